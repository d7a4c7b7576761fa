// Routines: first step inside Start, the waits, stopping, ending with the host, order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Records what routines do, stamped with the frame number.
struct Journal {
    Lines lines;
    // The stamp is the frame in which the note is made: "r 2@2" is the text "r 2" in frame 2.
    // Before the first Step the number is 0.
    void Note(const std::string& what) { lines.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    Lines Take() { return std::exchange(lines, {}); }
};

// Notes its destruction, to show when a routine's frame goes.
struct FrameProbe {
    Journal* journal;
    std::string tag;
    // The probe is a local of the routine and so lives in its coroutine frame; the note is written
    // when that frame is destroyed, be it by a stop or with its host.
    ~FrameProbe() { journal->Note(tag + " freed"); }
};

class CountingCondition : public WaitCondition {
public:
    explicit CountingCondition(int pollsToWait) : left_(pollsToWait) {}
    // Holds for the given number of polls and then lets go: with 2 the answers are true, true,
    // false, three polls in all. The counters are mutable because KeepWaiting is const.
    bool KeepWaiting() const override {
        ++polls;
        return left_-- > 0;
    }
    mutable int polls = 0;

private:
    mutable int left_;
};

// The tag is taken by value, since the coroutine frame has to keep it across the waits; the
// journal is only referred to and has to outlive the routine.
Routine Steps(Journal& journal, std::string tag) {
    journal.Note(tag + " 1");
    co_await NextFrame{};
    journal.Note(tag + " 2");
    co_await NextFrame{};
    journal.Note(tag + " 3");
}

Routine Seconds(Journal& journal, float seconds) {
    co_await WaitSeconds{seconds};
    journal.Note("due");
}

Routine WaitOn(Journal& journal, const WaitCondition& condition) {
    co_await condition;
    journal.Note("condition over");
}

Routine Forever(Journal& journal, std::string tag) {
    FrameProbe probe{&journal, tag};
    for (;;) {
        co_await NextFrame{};
        journal.Note(tag);
    }
}

Routine Sleeping(Journal& journal, std::string tag) {
    FrameProbe probe{&journal, tag};
    co_await WaitSeconds{1e6f};
    journal.Note(tag + " woke");
}

Routine DestroyNextFrame(Journal& journal, SceneObject& doomed) {
    co_await NextFrame{};
    journal.Note("destroying");
    doomed.GetScene().Destroy(doomed);
}

Routine Parent(Journal& journal) {
    journal.Note("parent before");
    // Awaiting a Routine starts it as a child that this one owns; compare Awaiting, which waits
    // for a routine started elsewhere.
    co_await Steps(journal, "child");
    journal.Note("parent after");
}

Routine Awaiting(Journal& journal, RoutineHandle other) {
    co_await other;
    journal.Note("other ended");
}

Routine Immediate(Journal& journal) {
    journal.Note("immediate");
    co_return;
}

Routine ParentOfImmediate(Journal& journal) {
    co_await Immediate(journal);
    journal.Note("parent went on");
}

class RoutineTest : public ::testing::Test {
protected:
    void Frame() { engine.Step(1 / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Journal journal;  // outlives the engine, whose shutdown frees routines that note it
    Engine engine;
    RoutineScheduler& scheduler = engine.Service<RoutineScheduler>();
    SceneObject& host = engine.GetScene().CreateObject("host");
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachFrameWaitResumesInTheNextFrame) {
    Frame();
    const RoutineHandle handle = scheduler.Start(host, Steps(journal, "r"));
    EXPECT_EQ(journal.Take(), (Lines{"r 1@1"}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(journal.Take(), (Lines{"r 2@2", "r 3@3"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

// Starts a routine from its own OnFrame in frame `startIn`, before the routine stage.
class StartsInFrame : public Component {
public:
    StartsInFrame(int startIn, std::function<Routine()> make) : startIn_(startIn), make_(std::move(make)) {}
    void OnFrame(float) override {
        if (Time::FrameCount() == startIn_) StartRoutine(*this, make_());
    }

private:
    int startIn_;
    std::function<Routine()> make_;
};

// OnFrame comes before the routine stage of the same frame. If that stage ended these waits,
// "frame 2" and "due" would carry frame 2 instead of 3; even a wait of 0 s lasts until the next
// frame's stage.
TEST_F(RoutineTest, WaitsBegunBeforeTheRoutineStageOfAFrameDoNotEndInIt) {
    host.AddComponent<StartsInFrame>(2, [this] { return Steps(journal, "frame"); });
    host.AddComponent<StartsInFrame>(2, [this] { return Seconds(journal, 0.0f); });
    Frames(3);
    EXPECT_EQ(journal.Take(), (Lines{"frame 1@2", "frame 2@3", "due@3"}));
}

// During frame n the clock shows the time of the frames before it, (n - 1) x frameTime. For 1.0 s
// at 0.3 s a frame, frame 4 has seen 0.9 s and frame 5 has seen 1.2 s, so the wait ends in frame
// 5.
TEST(RoutineSecondsTest, WaitEndsInTheFirstFrameAtWhichTheTimeHasPassed) {
    struct Case {
        float seconds;
        float frameTime;
        int dueFrame;  // started before frame 1
    };
    const Case cases[] = {
        {0.4f, 1 / 60.0f, 25},  // 24 frames of 1/60 s have passed at the start of frame 25
        {0.3f, 0.1f, 4},        // 3 x 0.1f falls a hair short of 0.3f in floating point
        {1.0f, 0.3f, 5},        // 1.2 s have passed: the first frame past the second
        {0.0f, 0.5f, 1},        // no time: the next routine stage
        {-2.0f, 0.5f, 1},
    };
    for (const Case& c : cases) {
        Engine local;  // the clock starts at 0 for each case
        Journal seen;
        local.Service<RoutineScheduler>().Start(local.GetScene().CreateObject("h"), Seconds(seen, c.seconds));
        // Stops at the first note; the bound of 40 keeps a wait that never ends from looping for
        // ever.
        for (int frame = 1; frame <= 40 && seen.lines.empty(); ++frame) local.Step(c.frameTime);
        EXPECT_EQ(seen.lines, (Lines{"due@" + std::to_string(c.dueFrame)})) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, ConditionIsPolledOncePerFrameAndNotAtAllWhenAlreadyOver) {
    CountingCondition holdsTwice(2);
    scheduler.Start(host, WaitOn(journal, holdsTwice));
    EXPECT_EQ(holdsTwice.polls, 1);  // the wait itself looks once
    // The second poll, in frame 1, still holds; the third, in frame 2, ends the wait, and frame 3
    // polls no more.
    Frames(3);
    EXPECT_EQ(journal.Take(), (Lines{"condition over@2"}));
    EXPECT_EQ(holdsTwice.polls, 3);

    CountingCondition over(0);
    scheduler.Start(host, WaitOn(journal, over));
    EXPECT_EQ(journal.Take(), (Lines{"condition over@3"}));
}

// The shared pointer is copied into the coroutine frame, so the operation lives as long as the
// routine waits on it.
Routine Load(Journal& journal, std::shared_ptr<AsyncOperation<std::string>> operation) {
    const std::string text = co_await operation;
    journal.Note("loaded " + text);
}

TEST_F(RoutineTest, AsyncOperationHoldsTheRoutineUntilDoneAndYieldsItsResult) {
    auto operation = std::make_shared<AsyncOperation<std::string>>();
    scheduler.Start(host, Load(journal, operation));
    Frames(2);
    EXPECT_TRUE(journal.lines.empty());
    // Completing does not resume the routine by itself; the next routine stage does, in frame 3.
    operation->Complete("clip");
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"loaded clip@3"}));

    scheduler.Start(host, Load(journal, operation));  // already done: no wait
    EXPECT_EQ(journal.Take(), (Lines{"loaded clip@3"}));
}

TEST_F(RoutineTest, OperationFinishedInTheBackgroundIsCompletedInTheFrameLoopAndResumesThatFrame) {
    auto operation = std::make_shared<AsyncOperation<std::string>>();
    scheduler.Start(host, Load(journal, operation));
    std::thread worker([&tasks = engine.Tasks(), operation] { tasks.Post([operation] { operation->Complete("bytes"); }); });
    // After the join the completion is posted but not yet run, which is what the next check needs;
    // the Step then runs it before the routine stage.
    worker.join();
    EXPECT_FALSE(operation->IsDone());  // nothing is completed off the main thread
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"loaded bytes@1"}));
}

// The child's last step and the parent's next one both carry frame 2; were the parent woken only
// by a later stage, it would say 3. A child that ends in its first step costs no wait at all.
TEST_F(RoutineTest, AwaitedRoutineRunsItsFirstStepAtOnceAndItsEndWakesTheParentInTheSameStage) {
    scheduler.Start(host, Parent(journal));
    EXPECT_EQ(journal.Take(), (Lines{"parent before@0", "child 1@0"}));
    Frames(2);
    EXPECT_EQ(journal.Take(), (Lines{"child 2@1", "child 3@2", "parent after@2"}));

    scheduler.Start(host, ParentOfImmediate(journal));
    EXPECT_EQ(journal.Take(), (Lines{"immediate@2", "parent went on@2"}));
}

TEST_F(RoutineTest, WaitingOnAHandleEndsWhenThatRoutineIsStoppedOrHasEnded) {
    const RoutineHandle forever = scheduler.Start(host, Forever(journal, "loop"));
    scheduler.Start(host, Awaiting(journal, forever));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"loop@1"}));
    // Stop frees the routine between frames, but the one waiting on it goes on only in the next
    // routine stage, hence 1 and then 2.
    forever.Stop();
    EXPECT_EQ(journal.Take(), (Lines{"loop freed@1"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"other ended@2"}));

    scheduler.Start(host, Awaiting(journal, forever));  // long over
    EXPECT_EQ(journal.Take(), (Lines{"other ended@2"}));
}

TEST_F(RoutineTest, StopDropsTheRoutineAtOnceAndAStaleHandleNeverMatchesALaterRoutine) {
    const RoutineHandle first = scheduler.Start(host, Forever(journal, "first"));
    first.Stop();
    EXPECT_EQ(journal.Take(), (Lines{"first freed@0"}));
    EXPECT_FALSE(first.IsRunning());
    first.Stop();  // nothing

    const RoutineHandle second = scheduler.Start(host, Forever(journal, "second"));  // same slot
    // The stale handle refers to the slot now used by second, so it has to be told apart by more
    // than the slot, or this call would stop the wrong routine.
    first.Stop();
    EXPECT_TRUE(second.IsRunning());
    EXPECT_NE(first, second);
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"second@1"}));
    RoutineHandle{}.Stop();
    EXPECT_FALSE(RoutineHandle{}.IsRunning());
}

// Takes a pointer because the handle exists only once Start has returned; the first wait gives the
// test time to store it.
Routine StopsItself(Journal& journal, RoutineHandle* self) {
    co_await NextFrame{};
    self->Stop();
    journal.Note("rest of the step");
    co_await NextFrame{};
    journal.Note("never");
}

// A coroutine must not be destroyed while it runs, so Stop from inside takes effect at the next
// co_await: the rest of the step is noted, the line after the wait is not.
TEST_F(RoutineTest, RoutineThatStopsItselfFinishesItsStepAndIsDroppedAtItsNextWait) {
    RoutineHandle self;
    self = scheduler.Start(host, StopsItself(journal, &self));
    Frames(3);
    EXPECT_EQ(journal.Take(), (Lines{"rest of the step@1"}));
    EXPECT_FALSE(self.IsRunning());
}

Routine ParentOfForever(Journal& journal) {
    co_await Forever(journal, "nested");
    journal.Note("never");
}

TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItAwaitsOnlyWhenItStartedIt) {
    const RoutineHandle parent = scheduler.Start(host, ParentOfForever(journal));
    parent.Stop();
    EXPECT_EQ(journal.Take(), (Lines{"nested freed@0"}));
    EXPECT_EQ(scheduler.RunningCount(), 0);

    const RoutineHandle other = scheduler.Start(host, Forever(journal, "other"));
    // This one waits on a handle and did not start the routine behind it, so its end leaves other
    // running.
    scheduler.Start(host, Awaiting(journal, other)).Stop();
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(RoutineTest, RoutineEndsWithItsHostAndIsNeverResumedAfterTheDestroyRequest) {
    SceneObject& doomed = engine.GetScene().CreateObject("doomed");
    Component& part = engine.GetScene().CreateObject("part").AddComponent<Component>();
    SceneObject& sleeper = engine.GetScene().CreateObject("sleeper");
    const RoutineHandle onObject = scheduler.Start(doomed, Forever(journal, "object"));
    const RoutineHandle onComponent = scheduler.Start(part, Forever(journal, "component"));
    // Far from due: nothing but the host's end frees it.
    const RoutineHandle asleep = scheduler.Start(sleeper, Sleeping(journal, "sleeper"));
    const RoutineHandle survivor = scheduler.Start(host, Forever(journal, "host"));
    // All three requests come before frame 1, whose routine stage ends their routines before it
    // resumes the one on host: no "object@1" appears. The freed lines follow the order of the
    // Destroy calls, not of the starts.
    engine.GetScene().Destroy(sleeper);
    engine.GetScene().Destroy(doomed);
    engine.GetScene().Destroy(part.GetSceneObject());  // its components go with it
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"sleeper freed@1", "object freed@1", "component freed@1", "host@1"}));
    EXPECT_FALSE(onObject.IsRunning());
    EXPECT_FALSE(onComponent.IsRunning());
    EXPECT_FALSE(asleep.IsRunning());
    EXPECT_TRUE(survivor.IsRunning());
}

TEST_F(RoutineTest, AHostDestroyedInTheRoutineStageEndsItsRoutinesInTheNextOne) {
    SceneObject& sleeper = engine.GetScene().CreateObject("sleeper");
    const RoutineHandle asleep = scheduler.Start(sleeper, Sleeping(journal, "sleeper"));
    // The request is made by a routine inside frame 1's stage, when that stage has already dealt
    // with ended hosts; the sleeper is therefore freed in frame 2.
    scheduler.Start(host, DestroyNextFrame(journal, sleeper));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"destroying@1"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"sleeper freed@2"}));
    EXPECT_FALSE(asleep.IsRunning());
}

TEST_F(RoutineTest, AHostRecordTakenOverByALiveHostKeepsItsRoutines) {
    // The ended host's routines are stopped before the stage that would end them, so its
    // record is free and goes to the next host.
    SceneObject& doomed = engine.GetScene().CreateObject("doomed");
    const RoutineHandle gone = scheduler.Start(doomed, Sleeping(journal, "doomed"));
    engine.GetScene().Destroy(doomed);
    gone.Stop();
    SceneObject& next = engine.GetScene().CreateObject("next");
    const RoutineHandle kept = scheduler.Start(next, Sleeping(journal, "next"));
    // The end of doomed is still to be handled in this frame; were it applied to the record alone,
    // it would now stop the routine of next.
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"doomed freed@0"}));
    EXPECT_TRUE(kept.IsRunning());
}

TEST_F(RoutineTest, RoutineStartedOnADestroyedHostNeverRuns) {
    SceneObject& doomed = engine.GetScene().CreateObject("doomed");
    engine.GetScene().Destroy(doomed);
    // Immediate is called here but its body has not begun, as a Routine runs only once started;
    // the refused Start gives a handle that tests false, and no note.
    EXPECT_FALSE(scheduler.Start(doomed, Immediate(journal)));  // destroyed at the end of the frame, still in memory
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(RoutineTest, StopAllStopsEveryRoutineOfOneHost) {
    SceneObject& other = engine.GetScene().CreateObject("other");
    scheduler.Start(host, Forever(journal, "a"));
    scheduler.Start(host, Forever(journal, "b"));
    scheduler.Start(other, Forever(journal, "c"));
    scheduler.StopAll(host);
    journal.Take();
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"c@1"}));
}

Routine Note(Journal& journal, std::string tag, float seconds) {
    if (seconds < 0) {
        co_await NextFrame{};
    } else {
        co_await WaitSeconds{seconds};
    }
    journal.Note(tag);
}

TEST_F(RoutineTest, ResumeOrderFollowsTheKindOfWaitThenDueTimeThenStartOrder) {
    scheduler.Start(host, Note(journal, "late", 0.05f));
    scheduler.Start(host, Note(journal, "early", 0.01f));
    scheduler.Start(host, Note(journal, "frame A", -1));
    scheduler.Start(host, Note(journal, "tie 1", 0.01f));
    scheduler.Start(host, Note(journal, "frame B", -1));
    // In frame 1 the clock still stands at 0, so only the frame waits end. Frame 2 sees 0.1 s: the
    // other three are due and go by due time 0.01, 0.01, 0.05, and early comes before tie 1
    // because it was started first.
    engine.Step(0.1f);
    EXPECT_EQ(journal.Take(), (Lines{"frame A@1", "frame B@1"}));
    engine.Step(0.1f);
    EXPECT_EQ(journal.Take(), (Lines{"early@2", "tie 1@2", "late@2"}));
}

Routine Throws(Journal& journal) {
    // Waits first so that the exception leaves a resumed step, not the call to Start.
    co_await NextFrame{};
    journal.Note("about to throw");
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, UnhandledExceptionIsLoggedUnderItsHostCountedAndEndsTheRoutine) {
    Lines errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    const RoutineHandle thrower = scheduler.Start(host, Throws(journal));
    scheduler.Start(host, Awaiting(journal, thrower));
    // The waiting routine wakes in frame 1, as after a normal end; the second frame shows that
    // nothing is logged or counted again.
    Frames(2);
    EXPECT_EQ(errors, (Lines{"callback failed: routine of host threw std::runtime_error: boom"}));
    EXPECT_EQ(journal.Take(), (Lines{"about to throw@1", "other ended@1"}));
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_EQ(engine.FaultCount(), 1);
}

TEST_F(RoutineTest, ManyStoppedSecondWaitsLeaveTheRestOnTime) {
    std::vector<RoutineHandle> handles;
    // Due times run from 0.5 to 0.7999 s, and every third routine is kept. The clock reads 0, 0.4
    // and 0.8 s in the three frames, so the 1000 left end together in the third.
    for (int i = 0; i < 3000; ++i) handles.push_back(scheduler.Start(host, Note(journal, "w", 0.5f + i * 1e-4f)));
    for (int i = 0; i < 3000; ++i)
        if (i % 3 != 0) handles[i].Stop();
    EXPECT_EQ(scheduler.RunningCount(), 1000);
    engine.Step(0.4f);
    EXPECT_TRUE(journal.lines.empty());
    engine.Step(0.4f);
    EXPECT_TRUE(journal.lines.empty());
    engine.Step(0.4f);  // 0.8 s have passed
    EXPECT_EQ(journal.Take(), Lines(1000, "w@3"));
}

TEST(RoutineEngineTest, HandlesOfAnEarlierEngineDoNotMatchAndShutdownFreesPendingRoutines) {
    Journal journal;
    RoutineHandle old;
    {
        Engine first;
        old = first.Service<RoutineScheduler>().Start(first.GetScene().CreateObject("h"), Forever(journal, "old"));
    }
    EXPECT_EQ(journal.Take(), (Lines{"old freed@0"}));
    Engine second;
    const RoutineHandle fresh = StartRoutine(second.GetScene().CreateObject("h"), Forever(journal, "new"));
    EXPECT_FALSE(old.IsRunning());
    // Old was the first routine of its engine, as fresh is of the second, so a handle has to tell
    // engines apart too, or this would stop fresh.
    old.Stop();
    EXPECT_TRUE(fresh.IsRunning());
}

}  // namespace
}  // namespace engine
