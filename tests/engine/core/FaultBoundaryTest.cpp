// A throw from any lifecycle hook, fixed tick or main-thread task is logged once, counted
// against the run, and the frame goes on for everyone else.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Throws from one named hook, the first time it runs.
class Thrower : public Component {
public:
    // The name must match one of the strings passed to Maybe below; with any other, the component
    // never throws.
    explicit Thrower(std::string hook) : hook_(std::move(hook)) {}
    void OnCreated() override { Maybe("OnCreated"); }
    void OnEnabled() override { Maybe("OnEnabled"); }
    void OnFirstActivated() override { Maybe("OnFirstActivated"); }
    void OnFixedTick(float) override { Maybe("OnFixedTick"); }
    void OnFrame(float) override {
        // Counted before the possible throw, so a frame that throws is counted too.
        ++frames;
        Maybe("OnFrame");
    }
    void OnDisabled() override { Maybe("OnDisabled"); }
    void OnDestroyed() override { Maybe("OnDestroyed"); }

    int frames = 0;

private:
    void Maybe(const char* hook) {
        if (hook_ != hook || thrown_) return;
        // Set before the throw, since nothing after it would run. Without the flag, a hook such as
        // OnFrame would throw in every frame and log more than one line.
        thrown_ = true;
        throw std::runtime_error(std::string("broken ") + hook);
    }
    std::string hook_;
    bool thrown_ = false;
};

struct Seen {
    int ticks = 0;
    int frames = 0;
    bool destroyed = false;
};

// Sits behind the thrower and notes that its own hooks still come (in a record that
// outlives it).
class Witness : public Component {
public:
    explicit Witness(Seen& seen) : seen_(seen) {}
    void OnFixedTick(float) override { ++seen_.ticks; }
    void OnFrame(float) override { ++seen_.frames; }
    void OnDestroyed() override { seen_.destroyed = true; }

private:
    // Refers to a local of the test, while the engine belongs to the fixture and lives longer. The
    // witness must therefore be destroyed inside the test, which the third step does.
    Seen& seen_;
};

struct HookCase {
    const char* hook;
    bool switchedOff;  // the object is switched off and on again after the first frame
    // GoogleTest prints the parameter with this when it describes a case.
    friend std::ostream& operator<<(std::ostream& out, const HookCase& c) { return out << c.hook; }
};

class FaultBoundaryTest : public ::testing::TestWithParam<HookCase> {
protected:
    // Declared before the engine, so the capture is in place while the engine is built and until
    // after it is destroyed.
    testing_support::LogCapture log;
    Engine engine;
};

// Three frames of one fixed tick each; the object is destroyed in the third.
TEST_P(FaultBoundaryTest, AThrowingHookIsLoggedOnceAndEveryoneElseGoesOn) {
    const std::string hook = GetParam().hook;
    SceneObject& object = engine.GetScene().CreateObject("lamp");
    // OnCreated and OnEnabled run within this call, so for those two cases the throw happens here,
    // and the call must still return normally for the witness to be added.
    object.AddComponent<Thrower>(hook);
    Seen seen;
    object.AddComponent<Witness>(seen);
    engine.Step(0.02f);
    // Makes OnDisabled throw on an object that lives on. In the other OnDisabled case the hook
    // first runs as part of the destruction.
    if (GetParam().switchedOff) {
        object.SetActive(false);
        object.SetActive(true);
    }
    engine.Step(0.02f);
    // Requested before the third step, so the witness gets two ticks and two frames although the
    // engine counts three frames.
    engine.GetScene().Destroy(object);
    engine.Step(0.02f);

    // Comparing the whole list also proves that no second line was logged. The message names the
    // hook, the object, the component's type and the exception's type and text.
    EXPECT_EQ(log.errors, (Lines{"callback failed: " + hook + " of lamp (engine::(anonymous namespace)::Thrower) threw " +
                                 "std::runtime_error: broken " + hook}));
    EXPECT_EQ(engine.FaultCount(), 1);
    EXPECT_EQ(seen.ticks, 2);
    EXPECT_EQ(seen.frames, 2);
    EXPECT_TRUE(seen.destroyed);
    EXPECT_EQ(engine.Clock().frameCount, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryHook, FaultBoundaryTest,
                         ::testing::Values(HookCase{"OnCreated", false}, HookCase{"OnEnabled", false},
                                           HookCase{"OnFirstActivated", false}, HookCase{"OnFixedTick", false},
                                           HookCase{"OnFrame", false}, HookCase{"OnDisabled", true},
                                           HookCase{"OnDisabled", false}, HookCase{"OnDestroyed", false}),
                         [](const auto& param) {
                             // OnDisabled is listed twice, and GoogleTest needs distinct names
                             // within a suite; the suffix tells the two apart.
                             return std::string(param.param.hook) + (param.param.switchedOff ? "WhenSwitchedOff" : "");
                         });

TEST(FaultBoundary, AThrowingHookStillGetsItsLaterCallbacks) {
    testing_support::LogCapture log;
    Engine engine;
    Thrower& thrower = engine.GetScene().CreateObject("lamp").AddComponent<Thrower>("OnFrame");
    for (int i = 0; i < 3; ++i) engine.Step(0.02f);
    // The first frame throws and the next two run normally, so the component was not switched off
    // for its fault.
    EXPECT_EQ(thrower.frames, 3);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(FaultBoundary, AThrowOfAnyTypeIsNamedByItsType) {
    testing_support::LogCapture log;
    Engine engine;
    // An int carries no message, so the logged line ends with the type. The false result tells the
    // caller of the throw, and the fault is counted even though no frame is running.
    EXPECT_FALSE(InvokeCallback({"a test call"}, [] { throw 42; }));
    EXPECT_TRUE(InvokeCallback({"a test call"}, [] {}));
    EXPECT_EQ(log.errors, (Lines{"callback failed: a test call threw int"}));
    EXPECT_EQ(engine.FaultCount(), 1);
}

TEST(FaultBoundary, AThrowingMainThreadTaskLetsTheOthersRun) {
    testing_support::LogCapture log;
    Engine engine;
    Lines ran;
    engine.Tasks().Post([&] { ran.push_back("first"); });
    engine.Tasks().Post([] { throw std::logic_error("no"); });
    engine.Tasks().Post([&] { ran.push_back("third"); });
    engine.Step(0.02f);
    engine.Tasks().Post([&] { ran.push_back("next frame"); });
    engine.Step(0.02f);
    // The tasks run in the order they were posted. The one that threw is not tried again: the
    // second step would have logged another error.
    EXPECT_EQ(ran, (Lines{"first", "third", "next frame"}));
    EXPECT_EQ(log.errors, (Lines{"callback failed: main-thread task threw std::logic_error: no"}));
    EXPECT_EQ(engine.FaultCount(), 1);
}

TEST(FaultBoundary, EachEngineCountsOnlyItsOwnFaults) {
    testing_support::LogCapture log;
    {
        Engine first;
        // The call names no engine; its fault is charged to the one alive at the time.
        InvokeCallback({"a test call"}, [] { throw std::runtime_error("x"); });
        EXPECT_EQ(first.FaultCount(), 1);
    }
    // The first engine is gone by now. A count shared between engines would start at 1 here.
    Engine second;
    EXPECT_EQ(second.FaultCount(), 0);
}

}  // namespace
}  // namespace engine
