// Screen transitions: their lengths, the swap at the midpoint, the overlay and input.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ViewStackFixture.h"
#include "ui/views/TransitionBase.h"

namespace Ostrel::testing {
namespace {

// A frame and a half of slack: the tween runner moves in whole frames.
constexpr float Slack = 1.5f / 60.0f;

class ViewTransitionTest : public ViewStackFixture {
protected:
    // Registering here puts the templates in place before a test body initialises the manager.
    ViewTransitionTest() { RegisterViews(); }

    // Steps until the journal shows `line`; the seconds it took.
    float SecondsUntilNoted(const std::string& line) {
        // A line that never comes ends the wait at the 3 s limit, far from the lengths expected
        // here, so the comparison fails instead of hanging.
        return SecondsUntil([&] { return journal.Has(line); });
    }
    void OpenTitle() {
        manager->Initialize();
        // Half a second outlasts the 0.3 s opening fade, so tests start with the title view fully
        // open.
        Run(0.5f);
        Take();
    }
};

// With no earlier view to cover, the overlay is opaque before the first frame and only the
// uncovering half runs: 0.3 s, not 0.6 s.
TEST_F(ViewTransitionTest, TheFirstFadeUncoversTheViewInOneDuration) {
    manager->Initialize();
    EXPECT_FLOAT_EQ(overlay->alpha, 1.0f);
    EXPECT_NEAR(SecondsUntilNoted("Title:OnFinishOpen"), 0.3f, Slack);
    EXPECT_FLOAT_EQ(overlay->alpha, 0.0f);
}

TEST_F(ViewTransitionTest, AFadeBetweenViewsTakesTwoDurationsAndSwapsAtTheMidpoint) {
    OpenTitle();
    BaseView* title = ViewManager::CurrentView();
    BaseView* main = ViewManager::Push<MainProbeView>();
    EXPECT_FALSE(main->GetSceneObject().ActiveSelf());
    const float swap = SecondsUntil([&] { return main->GetSceneObject().ActiveSelf(); });
    EXPECT_NEAR(swap, 0.3f, Slack);
    EXPECT_NEAR(overlay->alpha, 1.0f, 0.05f);
    EXPECT_FALSE(title->GetSceneObject().ActiveSelf());
    // The second wait starts at the swap, so the two are added: about 0.3 s to cover plus 0.3 s to
    // uncover makes 0.6 s.
    EXPECT_NEAR(swap + SecondsUntilNoted("Main:OnFinishOpen"), 0.6f, Slack);
    EXPECT_FLOAT_EQ(overlay->alpha, 0.0f);
}

TEST_F(ViewTransitionTest, AFadeBackShowsThePreviousViewOnlyAtTheMidpoint) {
    OpenTitle();
    BaseView* title = ViewManager::CurrentView();
    BaseView* main = ViewManager::Push<MainProbeView>();
    Run(1.0f);
    ViewManager::Pop(TransitionBase::Fade());
    // One frame lets the pop begin, so the checks below see a running transition; that frame is
    // added back when the swap time is compared with 0.3 s.
    Run(Frame);
    EXPECT_FALSE(title->GetSceneObject().ActiveSelf()) << "the previous view showed at once";
    EXPECT_TRUE(main->GetSceneObject().ActiveSelf());
    const float swap = SecondsUntil([&] { return title->GetSceneObject().ActiveSelf(); });
    EXPECT_NEAR(swap + Frame, 0.3f, Slack);
    EXPECT_NEAR(overlay->alpha, 1.0f, 0.05f);
}

struct KindCase {
    const char* name;
    // A function rather than a ready transition, because Push and Pop take ownership and each test
    // needs its own.
    std::unique_ptr<TransitionBase> (*make)();
    float seconds;  // at the default duration
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of raw
    // bytes.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class TransitionKindTest : public ViewTransitionTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TransitionKindTest, PushTakesItsLength) {
    OpenTitle();
    ViewManager::Push<MainProbeView>(GetParam().make());
    EXPECT_NEAR(SecondsUntilNoted("Main:OnFinishOpen"), GetParam().seconds, Slack);
}

TEST_P(TransitionKindTest, PopTakesItsLength) {
    OpenTitle();
    // The push uses the default transition and is given a full second to end, so only the pop
    // depends on the parameter.
    ViewManager::Push<MainProbeView>();
    Run(1.0f);
    ViewManager::Pop(GetParam().make());
    EXPECT_NEAR(SecondsUntilNoted("Main:OnFinishClose"), GetParam().seconds, Slack);
}

TEST_P(TransitionKindTest, AShortDurationStillLastsTheMinimum) {
    OpenTitle();
    // Set after the title has opened, so the opening keeps the default length. The 0.1 s expected
    // below holds for the whole transition: a minimum applied to each half of a fade would give
    // 0.2 s.
    ViewManager::TransitionDuration = 0.05f;
    ViewManager::Push<MainProbeView>(GetParam().make());
    EXPECT_NEAR(SecondsUntilNoted("Main:OnFinishOpen"), 0.1f, Slack);
}

TEST_P(TransitionKindTest, InputIsBlockedForTheWholeTransition) {
    OpenTitle();
    Tap();
    // Without this baseline the blocking checks below would also pass if taps never reached any
    // view.
    ASSERT_EQ(taps, 1) << "the open title view takes a tap";
    ViewManager::Push<MainProbeView>(GetParam().make());
    bool finished = false;
    while (!finished) {
        Tap();
        finished = ViewManager::CurrentView()->IsActiveView;
        // Tap steps frames itself, so the transition may end during one and that tap may land. The
        // count is therefore checked only while the view is still inactive, and the final check
        // accepts 2 or more.
        if (!finished) {
            EXPECT_EQ(taps, 1) << "a tap reached a view during the transition";
        }
    }
    Tap();
    EXPECT_GE(taps, 2);
}

// At the default 0.3 s, Fade covers and then uncovers, taking 2 × 0.3 = 0.6 s, while Slide and
// Zoom take a single duration.
INSTANTIATE_TEST_SUITE_P(Kinds, TransitionKindTest,
                         ::testing::Values(KindCase{"Fade", &TransitionBase::Fade, 0.6f},
                                           KindCase{"Slide", &TransitionBase::Slide, 0.3f},
                                           KindCase{"Zoom", &TransitionBase::Zoom, 0.3f}),
                         [](const ::testing::TestParamInfo<KindCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ViewTransitionTest, ZoomLeavesTheOverlayClearAndTheViewsAtFullSize) {
    OpenTitle();
    BaseView* main = ViewManager::Push<MainProbeView>(TransitionBase::Zoom());
    // Checked before any frame runs: the pushed view must already be at its starting scale, or it
    // would show at full size first.
    EXPECT_EQ(main->GetTransform().LocalScale(), engine::Vec3(1.2f));
    EXPECT_FLOAT_EQ(overlay->alpha, 0.0f);
    Run(0.5f);
    EXPECT_EQ(main->GetTransform().LocalScale(), engine::Vec3(1.0f));
    EXPECT_FLOAT_EQ(overlay->alpha, 0.0f);
}

TEST_F(ViewTransitionTest, AZoomBackGrowsTheClosingViewToTheLargeScale) {
    OpenTitle();
    // The pop destroys this view, so a Ref is held to tell when it is gone.
    const engine::Ref<BaseView> main = ViewManager::Push<MainProbeView>(TransitionBase::Zoom());
    Run(0.5f);
    ViewManager::Pop(TransitionBase::Zoom());
    float largest = 0.0f;
    // The condition doubles as a sampler: it runs before each frame, records the scale and ends
    // the wait once the view is destroyed. The last sample may fall just short of 1.2, hence the
    // tolerance.
    SecondsUntil([&] {
        if (!main) return true;
        largest = std::max(largest, main->GetTransform().LocalScale().x);
        return false;
    });
    EXPECT_NEAR(largest, 1.2f, 0.02f);
}

TEST_F(ViewTransitionTest, SlideMovesTheViewsByTheViewWidth) {
    OpenTitle();
    BaseView* title = ViewManager::CurrentView();
    const float width = title->GetSceneObject().GetComponent<engine::UiRect>()->Size().x;
    // With a width of 0 the position checks below would hold even if nothing moved.
    ASSERT_GT(width, 0.0f);
    BaseView* main = ViewManager::Push<MainProbeView>(TransitionBase::Slide());
    EXPECT_FLOAT_EQ(main->GetTransform().LocalPosition().x, width);
    Run(0.5f);
    EXPECT_FLOAT_EQ(main->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(title->GetTransform().LocalPosition().x, -width);

    ViewManager::Pop(TransitionBase::Slide());
    // The covered view waits one width to the left, so sliding back starts from there and ends at
    // 0.
    EXPECT_FLOAT_EQ(title->GetTransform().LocalPosition().x, -width);
    Run(0.5f);
    EXPECT_FLOAT_EQ(title->GetTransform().LocalPosition().x, 0.0f);
}

// With no view beneath to uncover, closing takes one duration of 0.3 s rather than a fade's usual
// two.
TEST_F(ViewTransitionTest, ClosingTheLastViewStillGivesItOnFinishCloseAfterOneDuration) {
    OpenTitle();
    ViewManager::Pop();
    EXPECT_NEAR(SecondsUntilNoted("Title:OnFinishClose"), 0.3f, Slack);
}

}  // namespace
}  // namespace Ostrel::testing
