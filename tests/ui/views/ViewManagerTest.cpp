// The view stack: the initial view, push, pop, change, the busy flag and the margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "ViewStackFixture.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace Ostrel::testing {
namespace {

// Calls ViewManager's static operations on a small set of probe views and checks the returned
// pointers, the stack, the callbacks and the views' flags. Most tests begin with OpenTitle, since
// a call made while a transition runs is refused, and let Run finish one operation before starting
// the next. Checks placed before a Run show what takes effect at once. A second, parameterized
// fixture describes a device and its banners, calls Initialize and compares the wrapper's offsets
// with a table.
class ViewManagerTest : public ViewStackFixture {
protected:
    // Registers the views and lets the initial title view open completely.
    void OpenTitle() {
        // Registration comes first, because Initialize opens the first registered view and only
        // logs an error when there is none.
        RegisterViews();
        manager->Initialize();
        Run(0.5f);
        Take();
    }
};

TEST_F(ViewManagerTest, InitializeOpensTheFirstRegisteredViewWithAFade) {
    RegisterViews();
    manager->Initialize();
    ASSERT_EQ(Stack().size(), 1u);
    // The cast gives null both for a view of another type and for no view at all, so this one
    // check covers the two.
    EXPECT_NE(dynamic_cast<TitleProbeView*>(ViewManager::CurrentView()), nullptr);
    EXPECT_EQ(ViewManager::PreviousView(), nullptr);
    // The view is on the stack at once but still covered. The overlay starts opaque and is clear
    // again within 0.5 s.
    EXPECT_FLOAT_EQ(overlay->alpha, 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(overlay->alpha, 0.0f);
    EXPECT_TRUE(ViewManager::CurrentView()->IsActiveView);
}

TEST_F(ViewManagerTest, InitializeOverAnOpenViewOpensNothing) {
    OpenTitle();
    BaseView* title = ViewManager::CurrentView();
    // Serves as a marker: if Initialize opened or resumed the title once more, the flag would turn
    // true again. The change is itself noted in the journal, hence the Take that follows.
    title->IsActiveView = false;
    Take();
    manager->Initialize();
    Run(0.5f);
    EXPECT_EQ(Stack(), (std::vector<BaseView*>{title}));
    EXPECT_FALSE(title->IsActiveView);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ViewManagerTest, WithoutRegisteredViewsInitializeLogsAndOpensNothing) {
    std::vector<std::string> errors;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    manager->Initialize();
    EXPECT_TRUE(Stack().empty());
    // Looks for the exact line anywhere in the list, so further errors beside it do not fail the
    // test.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "viewPrefabを登録してください"), errors.end());
}

// A refused call is dropped, not queued. Its callback has not run even after the running
// transition is over, so callers must not count on it.
TEST_F(ViewManagerTest, CallsDuringATransitionReturnNothingAndNeverCallBack) {
    OpenTitle();
    int finished = 0;
    auto* main = ViewManager::Push<MainProbeView>(nullptr, [&] { ++finished; });
    ASSERT_NE(main, nullptr);
    int ignored = 0;
    EXPECT_EQ(ViewManager::Push<MainProbeView>(nullptr, [&] { ++ignored; }), nullptr);
    EXPECT_EQ(ViewManager::Change<TitleProbeView>(nullptr, [&] { ++ignored; }), nullptr);
    ViewManager::Pop(nullptr, [&] { ++ignored; });
    // Still inside the fade: TheTopViewIsNotUpdatedWhileItOpens finds a pushed view not yet
    // running after 0.5 s.
    Run(0.3f);
    EXPECT_EQ(ViewManager::Push<TitleProbeView>(nullptr, [&] { ++ignored; }), nullptr);
    Run(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ignored, 0);
    EXPECT_EQ(Stack().size(), 2u);
    EXPECT_EQ(ViewManager::CurrentView(), main);
}

// Each hook of a view pushed from a pop's completion is game code like any other: its throw
// is one reported failure, and the stack stays usable.
TEST_F(ViewManagerTest, AThrowInAViewPushedFromAPopsCompletionIsReportedAndTheStackGoesOn) {
    OpenTitle();
    ViewManager::Push<MainProbeView>();
    Run(1.0f);
    // Each round starts with Main on top of the title and must leave the stack like that for the
    // next one. The pop removes Main, and its completion pushes a new Main whose named hook
    // throws.
    for (const char* hook : {"Initialize", "OnStartOpen", "OnFinishOpen"}) {
        SCOPED_TRACE(hook);
        // Made anew in each round, so the count of one error below belongs to this hook alone.
        testing_support::LogCapture log;
        ProbeView::throwingHook = hook;
        ViewManager::Pop(nullptr, [] { ViewManager::Push<MainProbeView>(); });
        Run(2.0f);
        // The hook name is static and shared by the probe views. It is cleared before the push
        // further down, which would throw too, and before the first ASSERT, which could leave the
        // test with the name still set.
        ProbeView::throwingHook.clear();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("callback failed"), std::string::npos) << log.errors[0];
        // The title and the new Main: a view stays on the stack even when one of its own hooks
        // threw.
        EXPECT_EQ(Stack().size(), 2u);
        EXPECT_NE(ViewManager::Push<TitleProbeView>(), nullptr) << "the stack is still busy";
        Run(1.0f);
        // Takes the extra title view off again, which brings the stack back to two for the next
        // round.
        ViewManager::Pop();
        Run(1.0f);
        Take();
    }
}

TEST_F(ViewManagerTest, ChangeLeavesOnlyTheNewViewAndDestroysTheOld) {
    OpenTitle();
    // The Ref lets the test see the old view's destruction, as it turns false with it.
    engine::Ref<BaseView> title = ViewManager::CurrentView();
    int finished = 0;
    auto* main = ViewManager::Change<MainProbeView>(nullptr, [&] { ++finished; });
    ASSERT_NE(main, nullptr);
    Run(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(title);
    EXPECT_EQ(Stack(), (std::vector<BaseView*>{main}));
    EXPECT_TRUE(main->IsActiveView);
}

TEST_F(ViewManagerTest, ChangeOnAnEmptyStackPushesTheNewView) {
    RegisterViews();
    manager->Initialize();
    Run(0.5f);
    // Popping the only view leaves the stack empty, so the change below has nothing to replace and
    // acts as a push.
    ViewManager::Pop();
    Run(0.5f);
    ASSERT_TRUE(Stack().empty());
    int finished = 0;
    auto* main = ViewManager::Change<MainProbeView>(nullptr, [&] { ++finished; });
    Run(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Stack(), (std::vector<BaseView*>{main}));
    EXPECT_NE(ViewManager::Push<TitleProbeView>(), nullptr) << "the busy flag was cleared";
}

// Differs from a call refused during a transition: here the callback does run, at once, though no
// view is returned.
TEST_F(ViewManagerTest, AnUnregisteredTypeFinishesAtOnceAndChangesNothing) {
    OpenTitle();
    BaseView* title = ViewManager::CurrentView();
    int finished = 0;
    EXPECT_EQ(ViewManager::Push<UnregisteredView>(nullptr, [&] { ++finished; }), nullptr);
    EXPECT_EQ(ViewManager::Change<UnregisteredView>(nullptr, [&] { ++finished; }), nullptr);
    // Both callbacks have run before any frame has passed.
    EXPECT_EQ(finished, 2);
    Run(0.5f);
    EXPECT_EQ(Stack(), (std::vector<BaseView*>{title}));
    // Accepted, so the two failed calls did not leave the stack marked as busy.
    EXPECT_NE(ViewManager::Push<MainProbeView>(), nullptr);
}

TEST_F(ViewManagerTest, PopWithTwoViewsDestroysTheTopAndResumesTheOneBelow) {
    OpenTitle();
    auto* title = static_cast<ProbeView*>(ViewManager::CurrentView());
    engine::Ref<BaseView> main = ViewManager::Push<MainProbeView>();
    Run(1.0f);
    Take();
    // Taken while Main covers the title. The count has to grow after the pop, which shows that the
    // title really runs again and is not merely visible.
    const int updatesBefore = title->updates;

    ViewManager::Pop();
    Run(1.0f);
    EXPECT_FALSE(main);
    EXPECT_EQ(Stack(), (std::vector<BaseView*>{title}));
    EXPECT_TRUE(title->IsActiveView);
    EXPECT_TRUE(title->GetSceneObject().ActiveSelf());
    Run(0.1f);
    EXPECT_GT(title->updates, updatesBefore);
}

TEST_F(ViewManagerTest, PopOfTheOnlyViewEmptiesTheStackAndTheNextPopOpensTheFirstView) {
    OpenTitle();
    int finished = 0;
    ViewManager::Pop(nullptr, [&] { ++finished; });
    Run(0.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(ViewManager::CurrentView(), nullptr);

    ViewManager::Pop(nullptr, [&] { ++finished; });
    // Rises from 1 to 2 with no Run since the second pop, so on an empty stack the callback is
    // called inside Pop itself.
    EXPECT_EQ(finished, 2);
    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_NE(dynamic_cast<TitleProbeView*>(ViewManager::CurrentView()), nullptr);
    // The initial view opens without the busy flag: the stack takes a push at once.
    EXPECT_NE(ViewManager::Push<MainProbeView>(), nullptr);
}

// The manager keeps no list of its own: the wrapper's last child is the current view and the one
// before it the previous view, whoever arranged them.
TEST_F(ViewManagerTest, TheCurrentAndPreviousViewsFollowTheWrappersChildrenWhoeverChangesThem) {
    OpenTitle();
    BaseView* title = ViewManager::CurrentView();
    BaseView* main = ViewManager::Push<MainProbeView>();
    Run(1.0f);
    ASSERT_EQ(ViewManager::CurrentView(), main);

    // Reorders the children from title, Main to Main, title without going through ViewManager.
    title->GetTransform().SetAsLastSibling();
    EXPECT_EQ(ViewManager::CurrentView(), title);
    EXPECT_EQ(ViewManager::PreviousView(), main);

    // The children are now Main, title, NotAView. The last one carries no view, so there is no
    // current view, and the title moves to the previous place. Positions count children, not
    // views.
    engine::SceneObject& plain = scene.CreateObject("NotAView", &wrapper->GetTransform());
    EXPECT_EQ(ViewManager::CurrentView(), nullptr);
    EXPECT_EQ(ViewManager::PreviousView(), title);

    scene.Destroy(plain);
    EXPECT_EQ(ViewManager::CurrentView(), title);
    // Fetched before the component is destroyed, since the title pointer must not be used after
    // that.
    engine::SceneObject& top = title->GetSceneObject();
    scene.Destroy(*title);  // the component only: its object stays on top without a view
    EXPECT_EQ(ViewManager::CurrentView(), nullptr);
    EXPECT_EQ(ViewManager::PreviousView(), main);
    // A view component added by hand makes the top object current again, without registration or a
    // push.
    BaseView& another = top.AddComponent<UnregisteredView>();
    EXPECT_EQ(ViewManager::CurrentView(), &another);
}

// Together the two checks place the end of the opening between 0.5 and 0.7 s after the push.
TEST_F(ViewManagerTest, TheTopViewIsNotUpdatedWhileItOpens) {
    OpenTitle();
    auto* main = ViewManager::Push<MainProbeView>();
    Run(0.5f);
    EXPECT_EQ(main->updates, 0);
    Run(0.2f);
    EXPECT_GT(main->updates, 0);
}

TEST_F(ViewManagerTest, CanvasSizeIsTheManagersOwnRectangle) {
    engine::DeviceInfo::Current().screenWidth = 540;
    engine::DeviceInfo::Current().screenHeight = 960;
    // The screen size is set before this frame and read after it. 540 by 960 pixels then give 1080
    // by 1920 canvas units, two per pixel.
    engine.Step(Frame);
    EXPECT_EQ(ViewManager::CanvasSize(), engine::Vec2(1080.0f, 1920.0f));
}

struct MarginCase {
    const char* name;
    engine::DevicePlatform platform;
    bool editor;
    int width, height;
    bool topBanner, bottomBanner;
    // The minimum holds the left and bottom margins as positive numbers, the maximum the right and
    // top ones as negative. Margins of 100 at the right and 180 at the top thus read {-100, -180}.
    engine::Vec2 offsetMin, offsetMax;  // expected on the wrapper
    // In the rows the left inset comes first, the top second and the bottom fourth: {0, 47, 0, 34}
    // is expected as 47 off the top and 34 off the bottom. Rows that leave it out report none.
    engine::ScreenInsets insets{};      // what the device reports as unsafe, in pixels
    friend void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }
};

class ViewMarginsTest : public ViewStackFixture, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(ViewMarginsTest, InitializeInsetsTheWrapper) {
    const MarginCase& c = GetParam();
    engine::DeviceInfo& info = engine::DeviceInfo::Current();
    info.platform = c.platform;
    info.isEditor = c.editor;
    info.screenWidth = c.width;
    info.screenHeight = c.height;
    info.safeAreaInsets = c.insets;
    // Lets a frame pass with the new screen size before Initialize works out the margins.
    engine.Step(Frame);
    // Both flags are static and have to be set before Initialize, as nothing runs between it and
    // the checks.
    ViewManager::HasTopBanner = c.topBanner;
    ViewManager::HasBottomBanner = c.bottomBanner;
    // Left as it is wherever no insets apply.
    wrapper->SetOffsetMin({7.0f, 7.0f});
    // No row expects 7 as a real margin, so a wrapper that was left alone can be told from one
    // that was set to zero.
    wrapper->SetOffsetMax({-7.0f, -7.0f});
    RegisterViews();
    manager->Initialize();
    // In PhoneReportingInsets the bottom banner needs 100 and the device reports 40, so 100 stays,
    // while the top has no banner and takes the reported 120. In TabletWiderInsets the reported
    // 150 beats the tablet's 100 on the left, and the right keeps 100.
    EXPECT_EQ(wrapper->OffsetMin(), c.offsetMin);
    EXPECT_EQ(wrapper->OffsetMax(), c.offsetMax);
}

using engine::DevicePlatform;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ViewMarginsTest, ::testing::Values(
    //         name                     platform                 editor width height top    bottom offsetMin  offsetMax
    MarginCase{"AndroidPhone",          DevicePlatform::Android, false, 1080, 1920, false, false, {0, 0},   {0, 0}},
    MarginCase{"AndroidTablet",         DevicePlatform::Android, false, 1536, 2048, false, false, {100, 0}, {-100, 0}},
    MarginCase{"TabletWithTopBanner",   DevicePlatform::Android, false, 1536, 2048, true,  false, {100, 0}, {-100, -180}},
    MarginCase{"PhoneWithBottomBanner", DevicePlatform::Android, false, 1080, 1920, false, true,  {0, 100}, {0, 0}},
    MarginCase{"NotchedIPhone",         DevicePlatform::Ios,     false, 1125, 2436, true,  false, {0, 0},   {0, -260}},
    MarginCase{"EditorTablet",          DevicePlatform::Android, true,  1536, 2048, true,  true,  {7, 7},   {-7, -7}},
    MarginCase{"Desktop",               DevicePlatform::Desktop, false, 1536, 2048, false, false, {7, 7},   {-7, -7}},
    // Reported insets (pixels, here one per canvas unit): each edge keeps the larger.
    MarginCase{"PhoneReportingInsets",  DevicePlatform::Android, false, 1080, 1920, false, true,  {0, 100}, {0, -120}, {0, 120, 0, 40}},
    MarginCase{"TabletWiderInsets",     DevicePlatform::Android, false, 1440, 1920, false, false, {150, 0}, {-100, 0}, {150, 0, 0, 0}},
    MarginCase{"DesktopReportingInsets",DevicePlatform::Desktop, false, 1080, 1920, false, false, {0, 34}, {0, -47}, {0, 47, 0, 34}}),
    [](const ::testing::TestParamInfo<MarginCase>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace Ostrel::testing
