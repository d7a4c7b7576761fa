// The order in which views live through push, pop and change: every hook, callback,
// activation, input-blocking change and destruction, one journal per case.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ViewStackFixture.h"
#include "ui/views/TransitionBase.h"

namespace Ostrel::testing {
namespace {

// Runs one parameterized test over a table of view operations and compares the complete journal
// with the expected one, so a missing, extra or swapped entry fails the case. The test body opens
// the title view, discards what that wrote, lets the case act and then runs on before it reads the
// journal. Cases that need a longer prelude finish it and call Take themselves, so that only the
// operation under test is compared. The class is declared ahead because the table's row type
// mentions it.
class ViewLifecycleTest;

struct LifecycleCase {
    const char* name;
    // Starts from the title view, fully open; every case then runs until all is still.
    std::function<void(ViewLifecycleTest&)> act;
    // Covers what was written since the last Take, whether that was the test body's or the case's
    // own.
    Journal expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds GetParam to a fixture that already is a GoogleTest test. TestWithParam
// would bring in a second Test base.
class ViewLifecycleTest : public ViewStackFixture, public ::testing::WithParamInterface<LifecycleCase> {
public:
    // A caller's callback that notes itself, then runs `then`.
    ViewManager::Callback Noting(std::string line, std::function<void()> then = {}) {
        return [this, line = std::move(line), then = std::move(then)] {
            // Noted before the nested action starts, so everything that action writes comes after
            // this line in the journal.
            journal.Note(line);
            // Calling an empty std::function throws, and most cases pass no second argument.
            if (then) then();
        };
    }
    using ViewStackFixture::Run;
    using ViewStackFixture::Tap;
    using ViewStackFixture::Take;
};

using T = ViewLifecycleTest;

TEST_P(ViewLifecycleTest, JournalFollowsTheOrderOfTheOperation) {
    RegisterViews();
    manager->Initialize();
    Run(0.5f);
    Take();
    GetParam().act(*this);
    // Has to outlast the longest case, in which a second transition starts from the first one's
    // onFinish.
    Run(2.0f);
    EXPECT_EQ(Take(), GetParam().expected);
}

// clang-format off
const LifecycleCase cases[] = {
    {"PushFade", [](T& t) { ViewManager::Push<MainProbeView>(nullptr, t.Noting("onFinish")); }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:deactivated",
        "Main:OnStartOpen", "Main:activated", "Title:deactivated",
        "overlay:free", "onFinish", "Main:IsActiveView=true", "Main:OnFinishOpen"}},
    {"PushSlide", [](T& t) { ViewManager::Push<MainProbeView>(TransitionBase::Slide(), t.Noting("onFinish")); }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:OnStartOpen",
        "overlay:free", "Title:deactivated", "onFinish", "Main:IsActiveView=true", "Main:OnFinishOpen"}},
    {"PushZoom", [](T& t) { ViewManager::Push<MainProbeView>(TransitionBase::Zoom(), t.Noting("onFinish")); }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:OnStartOpen",
        "overlay:free", "Title:deactivated", "onFinish", "Main:IsActiveView=true", "Main:OnFinishOpen"}},
    {"ChangeFade", [](T& t) { ViewManager::Change<MainProbeView>(nullptr, t.Noting("onFinish")); }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:deactivated",
        "Main:OnStartOpen", "Main:activated", "Title:deactivated",
        "overlay:free", "Title:destroyed", "onFinish", "Main:IsActiveView=true", "Main:OnFinishOpen"}},
    {"ChangeSlide", [](T& t) { ViewManager::Change<MainProbeView>(TransitionBase::Slide(), t.Noting("onFinish")); }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:OnStartOpen",
        "overlay:free", "Title:deactivated", "Title:destroyed", "onFinish",
        "Main:IsActiveView=true", "Main:OnFinishOpen"}},
    {"PopFade", [](T& t) {
        // The pushed view has to be fully open before the pop, as calls during a transition are
        // ignored. Take then drops the entries of the push.
        ViewManager::Push<MainProbeView>();
        t.Run(1.0f);
        t.Take();
        // In a fade the title is activated, switched off again, and activated for good only when
        // Main goes dark. A pop calls onFinish before the old view is destroyed, whereas a change
        // destroys it first.
        ViewManager::Pop(nullptr, t.Noting("onFinish"));
    }, {
        "Main:IsActiveView=false", "Title:activated", "overlay:blocks", "Title:deactivated",
        "Main:OnStartClose", "Main:deactivated", "Title:activated",
        "onFinish", "overlay:free", "Title:IsActiveView=true", "Main:destroyed", "Main:OnFinishClose"}},
    {"PopSlide", [](T& t) {
        ViewManager::Push<MainProbeView>();
        t.Run(1.0f);
        t.Take();
        // In a slide both views stay visible, so the title is activated once and Main is never
        // deactivated before its destruction.
        ViewManager::Pop(TransitionBase::Slide(), t.Noting("onFinish"));
    }, {
        "Main:IsActiveView=false", "Title:activated", "overlay:blocks", "Main:OnStartClose",
        "onFinish", "overlay:free", "Title:IsActiveView=true", "Main:destroyed", "Main:OnFinishClose"}},
    {"PopOfTheOnlyView", [](T& t) { ViewManager::Pop(nullptr, t.Noting("onFinish")); }, {
        "overlay:blocks", "Title:IsActiveView=false", "Title:OnStartClose",
        "onFinish", "overlay:free", "Title:destroyed", "Title:OnFinishClose"}},
    {"PopOfAnEmptyStackOpensTheFirstView", [](T& t) {
        // Pops the only view, so the pop under test meets an empty stack.
        ViewManager::Pop();
        t.Run(1.0f);
        t.Take();
        // With nothing to close, the pop opens the first registered view afresh, which the journal
        // calls Title2. The callback does not wait for that opening: onFinish stands before
        // Title2:OnStartOpen.
        ViewManager::Pop(nullptr, t.Noting("onFinish"));
    }, {
        "Title2:activated", "Title2:Initialize", "overlay:blocks", "onFinish", "Title2:OnStartOpen",
        "overlay:free", "Title2:IsActiveView=true", "Title2:OnFinishOpen"}},
    {"PushFromAPushsOnFinish", [](T& t) {
        // The overlay is already free when onFinish runs, so the nested push is accepted and
        // blocks it again. The new view is initialized inside the callback, then the outer push
        // ends with Main's activation and OnFinishOpen, and only then does Title2 start to open.
        ViewManager::Push<MainProbeView>(TransitionBase::Zoom(), t.Noting("onFinish", [&t] {
            ViewManager::Push<TitleProbeView>(TransitionBase::Zoom(), t.Noting("inner onFinish"));
        }));
    }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:OnStartOpen",
        "overlay:free", "Title:deactivated", "onFinish",
        "Title2:activated", "Title2:Initialize", "overlay:blocks", "Main:IsActiveView=true", "Main:OnFinishOpen",
        "Title2:OnStartOpen", "overlay:free", "Main:deactivated", "inner onFinish",
        "Title2:IsActiveView=true", "Title2:OnFinishOpen"}},
    {"ChangeFromAChangesOnFinish", [](T& t) {
        // Interleaves like the nested push, but each change also destroys the view it replaces,
        // before its own callback is noted.
        ViewManager::Change<MainProbeView>(TransitionBase::Zoom(), t.Noting("onFinish", [&t] {
            ViewManager::Change<TitleProbeView>(TransitionBase::Zoom(), t.Noting("inner onFinish"));
        }));
    }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:OnStartOpen",
        "overlay:free", "Title:deactivated", "Title:destroyed", "onFinish",
        "Title2:activated", "Title2:Initialize", "overlay:blocks", "Main:IsActiveView=true", "Main:OnFinishOpen",
        "Title2:OnStartOpen", "overlay:free", "Main:deactivated", "Main:destroyed",
        "inner onFinish", "Title2:IsActiveView=true", "Title2:OnFinishOpen"}},
    {"PushFromAPopsOnFinishAndATapDuringIt", [](T& t) {
        ViewManager::Push<MainProbeView>(TransitionBase::Slide());
        t.Run(1.0f);
        t.Take();
        // A pop calls onFinish while the overlay still blocks, and the push started there keeps it
        // so. That is why the journal holds a single overlay:blocks and a single overlay:free for
        // both transitions.
        ViewManager::Pop(TransitionBase::Slide(), t.Noting("onFinish", [] {
            ViewManager::Push<MainProbeView>(TransitionBase::Slide());
        }));
        t.Run(0.35f);
        // Expected to leave no entry. If the overlay were freed between the pop and the push, a
        // tap could reach a view in that gap.
        t.Tap();
    }, {
        "Main:IsActiveView=false", "Title:activated", "overlay:blocks", "Main:OnStartClose",
        "onFinish", "Main2:activated", "Main2:Initialize", "Title:IsActiveView=true", "Main:destroyed",
        "Main:OnFinishClose", "Main2:OnStartOpen", "overlay:free", "Main2:IsActiveView=true", "Main2:OnFinishOpen"}},
    {"TapsDuringAndAfterASlide", [](T& t) {
        ViewManager::Push<MainProbeView>(TransitionBase::Slide());
        // Falls into the slide, where the overlay blocks input, so it must not reach a view.
        t.Tap();
        t.Run(0.5f);
        // The slide is over after 0.5 s, and this tap produces the single Main:tap at the end of
        // the journal.
        t.Tap();
    }, {
        "Main:activated", "Main:Initialize", "overlay:blocks", "Title:IsActiveView=false", "Main:OnStartOpen",
        "overlay:free", "Title:deactivated", "Main:IsActiveView=true", "Main:OnFinishOpen", "Main:tap"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ViewLifecycleTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& param) {
                             // GoogleTest takes only letters, digits and underscores here and
                             // needs every name to be unique, so the names in the table must keep
                             // to that.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace Ostrel::testing
