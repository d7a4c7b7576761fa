// Deferred calls: frame and second timing, repetition, the handle's state table, calls
// that outlive their requester and scene changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "shell/CoroutineCommon.h"
#include "shell/WaitForFrames.h"
#include "support/LogCapture.h"

namespace Ostrel {
namespace {

// Steps an engine by hand and checks in which frames deferred callbacks run, how often, and what
// the returned handle reports. Where timing matters the callback comes from Recorder, which
// appends the current frame number to firedAt, so timing, count and order are read from one list.
// The frame count is 0 before the first step, and frame n starts (n - 1) / 60 s into the run,
// which is why a wait of 0.5 s begun at frame 0 ends in frame 31.
constexpr float Frame60 = 1 / 60.0f;

class DeferredCallTest : public ::testing::Test {
protected:
    void Frames(int n, float deltaTime = Frame60) {
        for (int i = 0; i < n; ++i) engine.Step(deltaTime);
    }
    // The callback holds the fixture pointer and reads the frame number when it runs, not when it
    // is requested.
    std::function<void()> Recorder() {
        return [this] { firedAt.push_back(engine::Time::FrameCount()); };
    }

    engine::Engine engine;
    std::vector<int> firedAt;  // frame numbers at which the callback ran
};

// Asks for a one-frame call from its own OnFrame, in frame `askIn`.
class Requester : public engine::Component {
public:
    Requester(int askIn, std::function<void()> callback) : askIn_(askIn), callback_(std::move(callback)) {}
    void OnFrame(float) override {
        // Asking from inside a frame tests that the rest of this same frame does not count towards
        // the wait, whatever the order in which components are updated.
        if (engine::Time::FrameCount() == askIn_) CoroutineCommon::CallWaitForFrame(1, callback_);
    }

private:
    int askIn_;
    std::function<void()> callback_;
};

TEST_F(DeferredCallTest, OneFrameCallAskedInFrameNRunsInFrameNPlusOne) {
    engine.GetScene().CreateObject("asker").AddComponent<Requester>(3, Recorder());
    Frames(6);
    EXPECT_EQ(firedAt, (std::vector<int>{4}));

    // The count stands at 6, so the target is 8. The third step reaches frame 9 and would show a
    // second run.
    CoroutineCommon::CallWaitForFrame(2, Recorder());  // between frames 6 and 7
    Frames(3);
    EXPECT_EQ(firedAt, (std::vector<int>{4, 8}));
}

TEST_F(DeferredCallTest, FrameCallOfNoFramesRunsAtItsFirstCheck) {
    for (int frames : {0, -3}) {
        firedAt.clear();
        // No step separates the request from the check, so the callback has to run inside the call
        // itself. A negative count behaves like 0.
        CoroutineCommon::CallWaitForFrame(frames, Recorder());
        EXPECT_EQ(firedAt, (std::vector<int>{engine::Time::FrameCount()}));
    }
}

TEST_F(DeferredCallTest, SecondCallRunsInTheFirstFrameAtWhichTheTimeHasPassedNeverInsideTheCall) {
    Frames(1);
    auto call = CoroutineCommon::CallWaitForSeconds(0.4f, Recorder());
    EXPECT_TRUE(firedAt.empty());
    // These steps end with frame 25, which starts 23/60 s, about 0.383 s, after the call and so is
    // still short of 0.4 s.
    Frames(24);
    EXPECT_TRUE(firedAt.empty());
    Frames(1);  // frame 26 starts 24 frames of 1/60 s after the call
    EXPECT_EQ(firedAt, (std::vector<int>{26}));
    EXPECT_EQ(call->invokeCount, 1);
    EXPECT_FALSE(call->coroutine.IsRunning());
}

TEST_F(DeferredCallTest, RepeatingRunsAtOnceThenEveryRateAndEndsOneRateAfterTheLast) {
    auto call = CoroutineCommon::CallRepeating(3, 1.0f, Recorder());
    EXPECT_EQ(firedAt, (std::vector<int>{0}));  // before the call returned
    Frames(180);
    EXPECT_TRUE(call->coroutine.IsRunning());
    Frames(1);  // frame 181 starts 3 s after the call
    EXPECT_FALSE(call->coroutine.IsRunning());
    // Two more seconds give a wrong fourth run the time to appear.
    Frames(120);
    EXPECT_EQ(firedAt, (std::vector<int>{0, 61, 121}));
    EXPECT_EQ(call->invokeCount, 3);
}

TEST_F(DeferredCallTest, RepeatingNoTimesNeverRunsButCompleteFiresItOnce) {
    auto call = CoroutineCommon::CallRepeating(0, 1.0f, Recorder());
    // A count of 0 ends the routine before the call returns, so the only run can come from the
    // handle.
    EXPECT_FALSE(call->coroutine.IsRunning());
    Frames(120);
    EXPECT_TRUE(firedAt.empty());
    call->Complete();
    // The first Complete raised invokeCount to 1, and Complete runs the callback only while
    // nothing has run yet, so this one does nothing.
    call->Complete();
    EXPECT_EQ(firedAt.size(), 1u);
    EXPECT_EQ(call->invokeCount, 1);
}

TEST_F(DeferredCallTest, RepeatingForeverRunsEveryRateUntilKilled) {
    auto call = CoroutineCommon::CallRepeating(-1, 0.5f, Recorder());
    // Stops just short of the sixth run: frame 150 starts at about 2.48 s, while 2.5 s falls in
    // frame 151.
    Frames(150);  // 2.5 s
    EXPECT_EQ(firedAt, (std::vector<int>{0, 31, 61, 91, 121}));
    call->Kill();
    Frames(120);
    EXPECT_EQ(firedAt.size(), 5u);
    call->Complete();  // fired before: no run
    EXPECT_EQ(firedAt.size(), 5u);
    EXPECT_EQ(call->invokeCount, 5);
}

// The one-shot state table, for both kinds of one-shot call.
TEST_F(DeferredCallTest, OneShotHandleFollowsItsStateTable) {
    using Make = std::function<std::shared_ptr<KivCoroutine>(std::function<void()>)>;
    // Both kinds come due after half a second, 30 frames at 60 per second, so one table of
    // expectations and one length of wait serve both.
    const std::pair<std::string, Make> kinds[] = {
        {"frames", [](std::function<void()> f) { return CoroutineCommon::CallWaitForFrame(30, std::move(f)); }},
        {"seconds", [](std::function<void()> f) { return CoroutineCommon::CallWaitForSeconds(0.5f, std::move(f)); }},
    };
    struct Case {
        std::string events;  // w: wait until long past due, k: Kill, c: Complete, e: Exec
        int runs;
        int invokeCount;
    };
    // The rows follow three rules. Exec runs the callback each time and cancels the pending
    // automatic run; Complete does the same, but only if nothing has run before; Kill cancels the
    // pending run and leaves later Exec and Complete calls working. So "eew" gives 2, because the
    // wait adds nothing, and "kec" gives 1, because Exec already ran when Complete comes.
    const Case cases[] = {
        {"w", 1, 1},     {"kw", 0, 0},   {"cw", 1, 1},  {"ew", 1, 1},   {"kcw", 1, 1},
        {"cc", 1, 1},    {"ee", 2, 2},   {"eew", 2, 2}, {"wk", 1, 1},   {"wc", 1, 1},
        {"wke", 2, 2},   {"kwe", 1, 1},  {"kwc", 1, 1}, {"ce", 2, 2},   {"kec", 1, 1},
    };
    for (const auto& [kind, make] : kinds) {
        for (const Case& c : cases) {
            // Adds the kind and event string to a failure message, since the checks below are
            // shared by all rows.
            SCOPED_TRACE(kind + " " + c.events);
            int runs = 0;
            auto call = make([&] { ++runs; });
            for (char event : c.events) {
                switch (event) {
                case 'w': Frames(60); break;
                case 'k': call->Kill(); break;
                case 'c': call->Complete(); break;
                case 'e': call->Exec(); break;
                }
            }
            // Catches a late run that the events should have cancelled. It also carries a pending
            // call past its due time while runs, captured by reference, is still in scope.
            Frames(60);
            EXPECT_EQ(runs, c.runs);
            EXPECT_EQ(call->invokeCount, c.invokeCount);
            EXPECT_FALSE(call->coroutine.IsRunning());
        }
    }
}

TEST_F(DeferredCallTest, HandleWithoutCallbackOnlyCounts) {
    auto waited = CoroutineCommon::CallWaitForSeconds(0.1f, nullptr);
    Frames(10);
    EXPECT_EQ(waited->invokeCount, 1);

    // Exec counts 1, Kill changes nothing, Complete sees an earlier run and does nothing, and the
    // last Exec counts 2.
    auto handled = CoroutineCommon::CallWaitForFrame(5, {});
    handled->Exec();
    handled->Kill();
    handled->Complete();
    handled->Exec();
    EXPECT_EQ(handled->invokeCount, 2);

    // A missing callback does not stop the repetition: one count comes inside the call, the other
    // 0.1 s later, well within 30 frames.
    auto repeating = CoroutineCommon::CallRepeating(2, 0.1f, nullptr);
    Frames(30);
    EXPECT_EQ(repeating->invokeCount, 2);
}

TEST_F(DeferredCallTest, CallOutlivesItsRequesterAndItsDroppedHandle) {
    engine::SceneObject& requester = engine.GetScene().CreateObject("requester");
    bool ran = false;
    CoroutineCommon::CallWaitForSeconds(0.5f, [&] { ran = true; });  // handle dropped at once
    // The request carried only a delay and a callback, so nothing ties it to this object and
    // destroying it leaves the wait running.
    engine.GetScene().Destroy(requester);
    Frames(40);
    EXPECT_TRUE(ran);
}

TEST_F(DeferredCallTest, RunnerIsOneObjectThatSurvivesSceneChangesAndSoDoItsCalls) {
    CoroutineCommon& runner = CoroutineCommon::Instance();
    EXPECT_EQ(&CoroutineCommon::Instance(), &runner);
    EXPECT_EQ(runner.GetSceneObject().Name(), "CoroutineCommon");
    auto call = CoroutineCommon::CallWaitForSeconds(0.5f, Recorder());
    engine.GetScene().CreateObject("level");
    // The pending call has to survive the unload along with the runner that drives it, and its
    // half second is not restarted: it still ends in frame 31.
    engine.GetScene().UnloadAll();
    Frames(40);
    EXPECT_EQ(firedAt, (std::vector<int>{31}));
    EXPECT_EQ(&CoroutineCommon::Instance(), &runner);
    // Looks for a second runner that Instance might have created after the unload.
    EXPECT_EQ(engine.GetScene().FindObjectsOfType<CoroutineCommon>().size(), 1u);
    // Stopping an empty handle must be accepted, as there is no routine behind it.
    CoroutineCommon::StopSharedCoroutine({});
}

TEST_F(DeferredCallTest, WaitForFramesHoldsUntilItsTargetFrame) {
    Frames(4);
    // The target is fixed at construction, 4 + 2 = 6. The wait holds in frames 4 and 5 and lets go
    // in frame 6 itself.
    const WaitForFrames wait(2);
    EXPECT_EQ(wait.targetFrameCount, 6);
    EXPECT_TRUE(wait.KeepWaiting());
    Frames(1);
    EXPECT_TRUE(wait.KeepWaiting());
    Frames(1);
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST_F(DeferredCallTest, AThrowingCallIsLoggedOnceAndTheRunnerKeepsCalling) {
    testing_support::LogCapture log;
    CoroutineCommon::CallWaitForFrame(1, [] { throw std::runtime_error("deferred"); });
    // Due in the same frame as the throwing call, so it shows that one failure does not take the
    // other pending calls with it.
    CoroutineCommon::CallWaitForFrame(1, Recorder());
    Frames(2);
    // Requested after the failure, at frame 2, to show that the runner still accepts work; it runs
    // in frame 3.
    CoroutineCommon::CallWaitForFrame(1, Recorder());
    Frames(1);
    EXPECT_EQ(firedAt, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.errors,
              (std::vector<std::string>{"callback failed: routine of CoroutineCommon (Ostrel::CoroutineCommon) threw "
                                        "std::runtime_error: deferred"}));
    EXPECT_EQ(engine.FaultCount(), 1);
}

}  // namespace
}  // namespace Ostrel
