// The game scene on screens of every shape, with and without a phone's unsafe edges: the
// portrait layout shows whole and unstretched, its corner elements sit in the safe
// corners, PLAY answers a tap, and the course stays across the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/CourseLayout.h"
#include "content/GameScene.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/StoragePaths.h"
#include "engine/uikit/UiRect.h"
#include "game/GameManager.h"
#include "presentation/screens/MainView.h"
#include "presentation/screens/TitleView.h"
#include "support/TempDirectory.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {
namespace {

using engine::Vec2;

// Opens the game scene at a range of screen sizes and unsafe edges and checks where its elements
// land in pixels. The fixture writes the shape into the device information before the scene is
// built, then waits for the title. Expected places are worked out from the shape alone, through
// the safe rectangle and one scale factor, and compared with the corners the running layout
// reports. One test examines the title; the other goes on to the play screen, its corner elements
// and the camera's view of the floor.
struct Shape {
    const char* name;
    int width, height;
    engine::ScreenInsets insets;
    friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
};

// A rectangle on screen, in pixels from the bottom left.
struct Box {
    Vec2 min, max;
    // The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 100
    // and one starting at 100 are apart.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    // The order matters: the data folder is set before the engine starts, and the screen's size
    // and edges before the scene is built, so that the first layout already uses them.
    void SetUp() override {
        const Shape& shape = GetParam();
        engine::StoragePaths::SetDataDirectory(data.Path());
        engine = std::make_unique<engine::Engine>();
        engine::DeviceInfo& device = engine::DeviceInfo::Current();
        device.screenWidth = shape.width;
        device.screenHeight = shape.height;
        device.safeAreaInsets = shape.insets;
        engine::Assets::Catalogue().loadInBackground = false;
        content::BuildGameScene();
        ASSERT_TRUE(RunUntil([] { return Open<HyperCasualGame::TitleView>(); }));
        Run(0.2f);
    }
    // The engine goes first, while its data folder is still set; the temporary folder itself is a
    // member and outlives this call.
    void TearDown() override {
        engine.reset();
        engine::StoragePaths::SetDataDirectory({});
    }

    template <class View>
    static bool Open() {
        auto* view = ViewManager::CurrentView();
        return view && view->IsActiveView && dynamic_cast<View*>(view);
    }
    // The condition is tested before each frame and once more after the last, so a state reached
    // on the final frame still counts. The default of 600 frames is ten seconds of game time.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->Step(1.0f / 60.0f);
        }
        return done();
    }
    void Run(float seconds) { RunUntil([] { return false; }, static_cast<int>(seconds * 60.0f)); }

    Box BoxOf(const std::string& name) const {
        engine::SceneObject* object = engine->GetScene().FindObject(name);
        EXPECT_TRUE(object) << name;
        // EXPECT does not stop the method, so a missing object returns an empty box here instead
        // of being dereferenced below.
        if (!object) return {};
        const auto corners = object->GetComponent<engine::UiRect>()->ScreenCorners();
        return {corners[0], corners[2]};
    }
    // The screen less the unsafe edges.
    Box Safe() const {
        const Shape& s = GetParam();
        // Since y is counted from the bottom, the bottom edge raises the minimum and the top edge
        // lowers the maximum. NotchedUpright, 390 x 844 with 47 above and 34 below, gives (0, 34)
        // to (390, 797).
        return {Vec2(static_cast<float>(s.insets.left), static_cast<float>(s.insets.bottom)),
                Vec2(static_cast<float>(s.width - s.insets.right), static_cast<float>(s.height - s.insets.top))};
    }
    // Pixels per unit of the 1080 x 1920 layout: the whole of it fits the safe area.
    float Scale() const {
        const Box safe = Safe();
        // The smaller ratio wins, so neither direction overflows. For NotchedUpright these are 390
        // / 1080 = 0.361 and 763 / 1920 = 0.397, so the scale is 0.361 and a 640-unit button is
        // about 231 pixels wide.
        return std::min((safe.max.x - safe.min.x) / 1080.0f, (safe.max.y - safe.min.y) / 1920.0f);
    }
    void ExpectInside(const std::string& name, const Box& area) const {
        const Box box = BoxOf(name);
        // Half a pixel of slack on every side absorbs rounding in the scaled layout.
        EXPECT_GE(box.min.x, area.min.x - 0.5f) << name;
        EXPECT_GE(box.min.y, area.min.y - 0.5f) << name;
        EXPECT_LE(box.max.x, area.max.x + 0.5f) << name;
        EXPECT_LE(box.max.y, area.max.y + 0.5f) << name;
    }
    void ExpectSize(const std::string& name, Vec2 layoutSize) const {
        const Box box = BoxOf(name);
        // Both directions use the same scale, so a stretched element fails in at least one of
        // them.
        EXPECT_NEAR(box.max.x - box.min.x, layoutSize.x * Scale(), 0.5f) << name;
        EXPECT_NEAR(box.max.y - box.min.y, layoutSize.y * Scale(), 0.5f) << name;
    }
    void Tap(const std::string& name) {
        const Box box = BoxOf(name);
        const Vec2 at = (box.min + box.max) * 0.5f;
        auto& input = engine->Service<engine::InputSystem>();
        input.PointerDown(engine::InputSystem::MouseId, at.x, at.y);
        engine->Step(1.0f / 60.0f);
        input.PointerUp(engine::InputSystem::MouseId, at.x, at.y);
        engine->Step(1.0f / 60.0f);
    }

    testing_support::TempDirectory data;
    std::unique_ptr<engine::Engine> engine;
};

TEST_P(ScreenShapesTest, TheTitleShowsWholeUnstretchedAndApart) {
    const char* const shown[] = {"Logo", "Tagline", "LevelCard", "PlayButton", "VolumeButton", "AppInfoButton"};
    std::vector<Box> boxes;
    for (const char* name : shown) {
        ExpectInside(name, Safe());
        boxes.push_back(BoxOf(name));
    }
    ExpectSize("PlayButton", {640, 200});
    ExpectSize("VolumeButton", {180, 180});
    ExpectSize("Logo", {1000, 300});
    // Starting at i + 1 compares each pair once and never a box with itself: six elements make 15
    // pairs.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << shown[i] << " over " << shown[j];
    // The layout's column stays in the middle of the screen.
    const Box play = BoxOf("PlayButton");
    // Measured against the whole screen, not the safe area. The two middles agree here because
    // every shape in the list has equal left and right edges.
    EXPECT_NEAR((play.min.x + play.max.x) * 0.5f, GetParam().width * 0.5f, 0.5f);
}

TEST_P(ScreenShapesTest, PlayAnswersATapAndTheHudSitsInTheSafeCorners) {
    Tap("PlayButton");
    ASSERT_TRUE(RunUntil([] { return Open<HyperCasualGame::MainView>(); }));
    Run(0.5f);

    // The coins keep their distance from the safe top right corner, the score from the top.
    const Box safe = Safe();
    const Box coins = BoxOf("CoinView");
    // Distances are in layout units and shrink with the scale: at 540 x 960 it is 0.5, so the 30
    // and 40 units become 15 and 20 pixels.
    EXPECT_NEAR(safe.max.x - coins.max.x, 30 * Scale(), 0.5f);
    EXPECT_NEAR(safe.max.y - coins.max.y, 40 * Scale(), 0.5f);
    ExpectSize("CoinView", {280, 100});
    const Box score = BoxOf("ScoreLabel");
    EXPECT_NEAR(safe.max.y - score.max.y, 90 * Scale(), 0.5f);
    ExpectInside("ScoreLabel", safe);
    // The steering surface covers the safe area.
    ExpectInside("SteerHint", safe);
    const Box surface = BoxOf("DragSurface");
    // The comparisons run the opposite way from ExpectInside(): the surface has to reach the safe
    // edges and may go past them.
    EXPECT_LE(surface.min.x, safe.min.x + 0.5f);
    EXPECT_GE(surface.max.x, safe.max.x - 0.5f);

    // Both edges of the floor, beside the runner and ahead of it, are in the picture.
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec3 runner = HyperCasualGame::GameManager::Instance()->player->GetTransform().Position();
    // Four points are projected: the left and right edge of the floor, level with the runner and 4
    // units ahead, each 0.5 below the runner's position. Only their horizontal place on the screen
    // is checked.
    for (const float ahead : {0.0f, 4.0f}) {
        for (const float side : {-content::course::FloorWidth / 2, content::course::FloorWidth / 2}) {
            const engine::Vec3 at = camera.WorldToScreenPoint(runner + engine::Vec3(side, -0.5f, ahead));
            EXPECT_GT(at.x, 0.0f) << side << " " << ahead;
            EXPECT_LT(at.x, static_cast<float>(GetParam().width)) << side << " " << ahead;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapesTest, ::testing::Values(
    Shape{"Portrait540x960",    540,  960, {}},
    Shape{"Desktop1280x720",   1280,  720, {}},
    Shape{"Desktop1024x768",   1024,  768, {}},
    Shape{"PhoneUpright",       390,  844, {}},
    Shape{"PhoneTurned",        844,  390, {}},
    Shape{"NotchedUpright",     390,  844, {.left = 0, .top = 47, .right = 0, .bottom = 34}},
    Shape{"NotchedTurned",      844,  390, {.left = 47, .top = 0, .right = 47, .bottom = 21}},
    Shape{"NotchedPortrait",    540,  960, {.left = 0, .top = 47, .right = 0, .bottom = 34}}),
    [](const ::testing::TestParamInfo<Shape>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace Ostrel
