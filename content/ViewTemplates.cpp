/*
 * Builds the title and play screens as trees of UI elements and registers each under a name, so
 * that a screen is made when its template is asked for rather than at registration. Each builder
 * creates a stretched root with the view component on it, adds the visible parts below, and hands
 * the view the parts it works with. The builders take the current engine's scene when they run, so
 * an engine with a scene has to be current by then.
 */
#include "content/ViewTemplates.h"

#include "content/CourseLayout.h"
#include "content/UiFactory.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/uikit/Image.h"
#include "game/input/SwipeController.h"
#include "presentation/overlay/SteerHint.h"
#include "presentation/screens/MainView.h"
#include "presentation/screens/TitleView.h"
#include "presentation/screens/TitleViewCommonLayout.h"
#include "shell/EventTriggerListener.h"
#include "ui/buttons/IgnoreDoubleTapButton.h"

namespace content {

namespace {

using namespace Ostrel;
using namespace Ostrel::HyperCasualGame;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

SceneObject& BuildTitleView(engine::Transform* parent) {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    SceneObject& root = scene.CreateObject("TitleView", parent);
    root.AddComponent<engine::UiRect>().Stretch();
    auto& view = root.AddComponent<TitleView>();

    SceneObject& layoutObject = FullScreen("TitleLayout", root.GetTransform());
    engine::Transform& layout = layoutObject.GetTransform();
    // From the top: logo, tagline, level, best, PLAY; the character and its gauge stand
    // on the course between PLAY and the round buttons at the bottom.
    Label("Logo", layout, Place{{0.5f, 1.0f}, {0, -400}, {1000, 300}}, "PHASE\nRUNNER", 130, palette::Ink)
        .raycastTarget = false;
    Label("Tagline", layout, Place{{0.5f, 1.0f}, {0, -600}, {1000, 80}}, "ice  ·  water  ·  cloud", 52,
          palette::Calm)
        .raycastTarget = false;
    // The course runs up behind the level and the best: a card keeps them off it.
    Panel("LevelCard", layout, Place{{0.5f, 1.0f}, {0, -780}, {620, 250}}, Color{0.97f, 0.97f, 1.0f, 0.92f},
          SpriteOf("panel", Vec2(128.0f)))
        .raycastTarget = false;
    // The level spans 670 to 790 below the top and the best 790 to 880, so the two meet without
    // overlapping and both lie inside the card's 655 to 905. Moving one means checking all three.
    engine::TextLabel& level =
        Label("LevelLabel", layout, Place{{0.5f, 1.0f}, {0, -730}, {580, 120}}, "Level 1", 96, palette::Ink);
    level.raycastTarget = false;
    engine::TextLabel& best =
        Label("BestLabel", layout, Place{{0.5f, 1.0f}, {0, -835}, {580, 90}}, "", 64, palette::Play);
    // Orange is light beside the card's white: an ink rim gives it the weight to read.
    best.outlineWidth = 2.0f;
    best.outlineColor = palette::Ink;
    best.raycastTarget = false;

    // One family: a pill and two round buttons, all drawn pictures.
    auto pictured = [&](const char* name, const Place& place, engine::SpriteRef picture, std::string_view caption,
                        int fontSize) -> IgnoreDoubleTapButton& {
        auto& button = MakeButton<IgnoreDoubleTapButton>(name, layout, place, caption, palette::White, fontSize);
        // MakeButton has to leave an Image on the button's own object, since that is where it is
        // looked up and the result is used at once.
        button.GetSceneObject().GetComponent<engine::Image>()->SetSprite(std::move(picture));
        return button;
    };
    // PLAY hangs from the middle while the card hangs from the top, so their gap depends on the
    // screen's height. At 1920 units its upper edge is 960 + 80 - 100 = 940 down, 35 below the
    // card's edge at 905; at 1850 they touch.
    auto& play = pictured("PlayButton", Place{{0.5f, 0.5f}, {0, -80}, {640, 200}},
                          SpriteOf("play_button", Vec2(640.0f, 200.0f)), "PLAY", 100);
    auto& volume = pictured("VolumeButton", Place{{0.5f, 0.0f}, {-170, 260}, {180, 180}},
                            SpriteOf("volume_3", Vec2(180.0f)), "", 56);
    auto& info = pictured("AppInfoButton", Place{{0.5f, 0.0f}, {170, 260}, {180, 180}},
                          SpriteOf("info", Vec2(180.0f)), "", 56);

    auto& common = layoutObject.AddComponent<TitleViewCommonLayout>();
    common.playButton = play;
    common.volumeButton = volume;
    common.appInfoButton = info;
    common.levelTextLabel = level;
    common.bestTextLabel = best;
    // Pushed in rising order so that index i holds volume_i, from 0 to 3.
    for (int i = 0; i < 4; ++i)
        common.volumeSprites.push_back(SpriteOf("volume_" + std::to_string(i), Vec2(180.0f)));
    view.titleViewCommonLayout = common;
    return root;
}

SceneObject& BuildMainView(engine::Transform* parent) {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    SceneObject& root = scene.CreateObject("MainView", parent);
    root.AddComponent<engine::UiRect>().Stretch();
    auto& view = root.AddComponent<MainView>();
    // The whole screen is the steering surface: seen by the pointer, not by the eye.
    SceneObject& surface = FullScreen("DragSurface", root.GetTransform());
    surface.AddComponent<engine::Image>().color = palette::Clear;
    surface.AddComponent<EventTriggerListener>();
    auto& swipe = surface.AddComponent<SwipeController>();
    swipe.speed = course::SwipeSpeed;
    view.swipeController = swipe;

    SceneObject& hintObject = Element("SteerHint", root.GetTransform(), Place{{0.5f, 0.0f}, {0, 250}, {900, 420}});
    engine::Transform& hint = hintObject.GetTransform();
    // None of the hint's parts is a raycast target, so a drag that starts on them still reaches
    // the steering surface they lie over.
    Panel("HintArrows", hint, Place{{0.5f, 1.0f}, {0, -130}, {520, 520}}, palette::White,
          SpriteOf("hint_arrows", Vec2(256.0f)))
        .raycastTarget = false;
    engine::Image& hand = Panel("HintHand", hint, Place{{0.5f, 1.0f}, {0, -170}, {220, 220}}, palette::White,
                                SpriteOf("hint_hand", Vec2(160.0f)));
    hand.raycastTarget = false;
    Label("HintLabel", hint, Place{{0.5f, 0.0f}, {0, 40}, {900, 90}}, "drag to steer", 64, palette::Ink)
        .raycastTarget = false;
    auto& steerHint = hintObject.AddComponent<SteerHint>();
    steerHint.hand = hand.GetTransform();
    view.steerHint = steerHint;

    // Over the steering surface, in the corner the score and the coins leave free.
    auto& pause = MakeButton<IgnoreDoubleTapButton>("PauseButton", root.GetTransform(),
                                                    Place{{0.0f, 1.0f}, {140, -170}, {160, 160}}, "", palette::White);
    pause.GetSceneObject().GetComponent<engine::Image>()->SetSprite(SpriteOf("pause", Vec2(180.0f)));
    view.pauseButton = pause;
    return root;
}

engine::ObjectTemplate Registered(const char* name, SceneObject& (*build)(engine::Transform*)) {
    // The explicit return type is needed: without it the lambda would deduce a plain SceneObject
    // and try to return a copy. Only the function pointer is captured, by value, so the template
    // holds nothing that can go out of scope.
    return engine::ObjectTemplate(
        name, [build](engine::Transform* parent) -> SceneObject& { return build(parent); });
}

}  // namespace

// Has to run before either screen is asked for by name; only the recipes are stored, and no object
// is created yet.
void RegisterViewTemplates() {
    engine::TemplateRegistry::Register(Registered("TitleView", &BuildTitleView));
    engine::TemplateRegistry::Register(Registered("MainView", &BuildMainView));
}

}  // namespace content
