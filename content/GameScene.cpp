/*
 * Assembles the whole game scene in code: cameras and light, the player, the course with its run,
 * the HUD, the cursor, and the screens with audio and the app object. BuildGameScene registers the
 * view and dialog templates, then runs the builders in a fixed order, passing the player and the
 * camera shake to the later steps that need them. The builders mostly create objects, add
 * components and connect them by setting fields. Screen layers are separate overlay canvases whose
 * sorting orders decide what covers what.
 */
#include "content/GameScene.h"

#include <string>

#include "content/CoursePieces.h"
#include "content/DialogTemplates.h"
#include "content/OutcomeMoments.h"
#include "content/PlayerActor.h"
#include "content/UiFactory.h"
#include "content/ViewTemplates.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/SafeArea.h"
#include "engine/uikit/UiGroup.h"
#include "game/GameManager.h"
#include "game/actor/GameActor.h"
#include "game/course/GroundManager.h"
#include "presentation/GamePause.h"
#include "presentation/RunPresenter.h"
#include "presentation/audio/GameSoundCues.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/display/BonusText.h"
#include "presentation/display/CoinViewLayout.h"
#include "presentation/display/ScoreText.h"
#include "presentation/display/ScoreViewLayout.h"
#include "presentation/overlay/CursorViewLayout.h"
#include "presentation/overlay/ResultViewLayout.h"
#include "shell/AudioManager.h"
#include "ui/AppManager.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"
#include "ui/views/ViewTransition.h"

namespace content {

namespace {

using namespace Ostrel;
using namespace Ostrel::HyperCasualGame;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// Asks the engine at each call and keeps no reference, so a builder that runs later, such as the
// win effect's, uses the scene current at that moment.
engine::Scene& CurrentScene() { return engine::Engine::Current().GetScene(); }

// A higher order covers a lower one: views 0, HUD 10, fade 15, dialogs 20, cursor 100. A new layer
// has to take a number that fits between these.
engine::Canvas& OverlayCanvas(const char* name, int sortingOrder) {
    SceneObject& object = CurrentScene().CreateObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::CanvasRenderMode::Overlay;
    // Any screen shows the whole portrait layout, its corners in the screen's corners.
    canvas.scaleMode = engine::CanvasScaleMode::Expand;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// The rendering camera comes first: what takes the main camera at creation finds it.
CameraShake& BuildLightAndMainCamera() {
    SceneObject& sun = CurrentScene().CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(Vec3(50.0f, 30.0f, 0.0f));
    sun.AddComponent<engine::Light>();

    SceneObject& main = CurrentScene().CreateObject("Main Camera");
    main.GetTransform().SetPosition(Vec3(0.0f, 9.0f, -12.0f));
    // A screen narrower than the portrait frame still shows the whole course across.
    main.AddComponent<engine::Camera>().referenceAspect = 9.0f / 16.0f;
    auto& brain = main.AddComponent<engine::CameraBrain>();
    brain.defaultBlend = {engine::CameraBlendStyle::EaseInOut, 1.0f};
    // The shake sits on the rendering camera itself, not on a virtual one, and is returned because
    // BuildOutcomeMoments needs it.
    return main.AddComponent<CameraShake>();
}

// Needs the finished player, whose transform the cameras both follow and look at. Offsets are
// relative to the character, with negative z behind it: the "Player" camera sits 7 above and 9
// behind, while "Goal" stands 6 to one side and 6 ahead, looking back.
void BuildVirtualCameras(GameActor& player) {
    // Both the title and play film the character from behind.
    auto virtualCamera = [&](const char* name, Vec3 offset, float damping) -> engine::VirtualCamera& {
        SceneObject& object = CurrentScene().CreateObject(name);
        // Starting at the offset already, a camera has no distance to catch up through its damping
        // at first.
        object.GetTransform().SetPosition(player.GetTransform().Position() + offset);
        auto& camera = object.AddComponent<engine::VirtualCamera>();
        camera.follow = player.GetTransform();
        camera.followOffset = offset;
        camera.followDamping = damping;
        camera.lookAt = player.GetTransform();
        // The default aim is 1 up and 4 ahead of the character, which shows more of the course in
        // front. The title and goal cameras replace it through the returned reference; the goal
        // camera drops the lead and aims at the character itself.
        camera.lookAtOffset = Vec3(0.0f, 1.0f, 4.0f);
        return camera;
    };
    // The title films the character from behind, low, the course running ahead of it
    // up into the sky behind the title, with the character under PLAY.
    virtualCamera("TitleCamera", Vec3(0.0f, 4.5f, -8.0f), 0.0f).lookAtOffset = Vec3(0.0f, 1.4f, 6.0f);
    virtualCamera("Player", Vec3(0.0f, 7.0f, -9.0f), 0.1f);
    virtualCamera("Goal", Vec3(-6.0f, 4.0f, 6.0f), 0.3f).lookAtOffset = Vec3(0.0f, 1.0f, 0.0f);
}

// The three groups of pieces come from the shared templates, and the run is then given the player
// and the ground made here. The player must therefore exist before this is called.
void BuildCourseAndRun(GameActor& player) {
    const CoursePieces& pieces = GetCoursePieces();
    SceneObject& course = CurrentScene().CreateObject("Course");
    auto& ground = course.AddComponent<GroundManager>();
    ground.startGroundUnit = pieces.start;
    ground.randomGroundUnits = pieces.middle;
    ground.goalGroundUnit = pieces.goal;
    ground.randomStageLength = 7;

    SceneObject& director = CurrentScene().CreateObject("CameraManager");
    // This must equal the name given to a camera in BuildVirtualCameras; the compiler cannot
    // notice if one of the two strings is changed alone.
    director.AddComponent<CameraManager>().defaultCameraName = "TitleCamera";

    SceneObject& run = CurrentScene().CreateObject("GameManager");
    auto& game = run.AddComponent<GameManager>();
    game.player = player;
    game.groundManager = ground;
    CurrentScene().CreateObject("RunPresenter").AddComponent<RunPresenter>();
    CurrentScene().CreateObject("GamePause").AddComponent<GamePause>();
}

// Confetti thrown up in front of the camera; the burst removes itself when it is done.
engine::Template<SceneObject> WinEffectTemplate() {
    // The template is made once, but its lambda runs anew for each effect, so every burst is an
    // object of its own and may remove itself without harming the next.
    static const engine::Template<SceneObject> effect("WinEffect", [](Transform* parent) -> SceneObject& {
        SceneObject& object = CurrentScene().CreateObject("WinEffect", parent);
        auto& burst = object.AddComponent<engine::ParticleBurst>();
        burst.count = 60;
        burst.origin = Vec3(0.0f, -1.0f, 6.0f);
        burst.speed = 5.0f;
        burst.lifetime = 2.0f;
        return object;
    });
    return effect;
}

// The score, bonus and coins hang under the safe area, while the clear banner hangs directly on
// the canvas and so fills the whole screen. Labels and pictures here do not catch taps: this
// canvas lies above the views, and they would otherwise take taps meant for the buttons below.
void BuildHud() {
    Transform& canvas = OverlayCanvas("HudCanvas", 10).GetTransform();
    // The score and the coins keep clear of a notch and rounded corners.
    SceneObject& safe = FullScreen("SafeArea", canvas);
    safe.AddComponent<engine::SafeArea>();
    Transform& hud = safe.GetTransform();

    engine::TextLabel& score =
        Label("ScoreLabel", hud, Place{{0.5f, 1.0f}, {0, -170}, {700, 160}}, "0", 130, palette::Ink);
    score.raycastTarget = false;
    auto& scoreText = score.GetSceneObject().AddComponent<ScoreText>();
    engine::TextLabel& bonus =
        Label("BonusLabel", hud, Place{{0.0f, 0.0f}, {0, 0}, {500, 120}}, "", 80, palette::Play);
    bonus.raycastTarget = false;
    auto& bonusText = bonus.GetSceneObject().AddComponent<BonusText>();
    // The layout component gets an object of its own at the score's place, apart from the two
    // labels it is given. If the score label is moved, this place has to be moved with it.
    SceneObject& scoreLayout = Element("ScoreView", hud, Place{{0.5f, 1.0f}, {0, -170}, {10, 10}});
    auto& scoreView = scoreLayout.AddComponent<ScoreViewLayout>();
    scoreView.scoreText = scoreText;
    scoreView.bonusText = bonusText;

    // Measured from the upper right corner, the area ends 30 from the right edge (-170 + 140) and
    // 40 from the top (-90 + 50). Inside its width of 280 the icon spans 10 to 90 and the label 90
    // to 270.
    SceneObject& coins = Element("CoinView", hud, Place{{1.0f, 1.0f}, {-170, -90}, {280, 100}});
    Panel("CoinIcon", coins.GetTransform(), Place{{0.0f, 0.5f}, {50, 0}, {80, 80}},
          Color{1.0f, 0.82f, 0.2f, 1.0f}, SpriteOf("coin", Vec2(80.0f)))
        .raycastTarget = false;
    engine::TextLabel& coinLabel = Label("CoinLabel", coins.GetTransform(),
                                         Place{{0.0f, 0.5f}, {180, 0}, {180, 100}}, "0", 64, palette::Ink);
    coinLabel.raycastTarget = false;
    coins.AddComponent<CoinViewLayout>().coinLabel = coinLabel;

    // The clear banner: spinning lines behind a card with the text and the confirm button.
    SceneObject& banner = FullScreen("ResultBanner", canvas);
    SceneObject& body = FullScreen("Body", banner.GetTransform());
    // Made first of the body's children, so that the card, the text and the button lie over it.
    engine::Image& lines =
        Panel("ConcentratedLines", body.GetTransform(), Place{{0.5f, 0.5f}, {0, 120}, {2200, 2200}},
              Color{1.0f, 0.95f, 0.7f, 0.9f}, SpriteOf("concentrated_lines", Vec2(1024.0f)));
    lines.raycastTarget = false;
    Panel("Card", body.GetTransform(), Place{{0.5f, 0.5f}, {0, 120}, {860, 520}}, palette::Card)
        .raycastTarget = false;
    engine::TextLabel& text = Label("BannerLabel", body.GetTransform(),
                                    Place{{0.5f, 0.5f}, {0, 200}, {800, 300}}, "Clear!", 110, palette::Play);
    text.raycastTarget = false;
    // The card spans -140 to 380 in height. The text takes 50 to 350 and this button -100 to 40,
    // so both stay inside and do not overlap.
    auto& confirm = MakeButton<engine::Button>(
        "ConfirmButton", body.GetTransform(), Place{{0.5f, 0.5f}, {0, -30}, {520, 140}}, "OK", palette::Calm);
    // The component comes last, when the parts it is connected to exist. It receives the effect as
    // a template, not as an object, so no confetti is made here.
    auto& result = banner.AddComponent<ResultViewLayout>();
    result.concentratedLine = lines.GetTransform();
    result.body = body.GetTransform();
    result.label = text;
    result.button = confirm;
    result.winEffectPrefab = WinEffectTemplate();
}

// The layout fills the screen and moves nothing itself here; the small container inside it is what
// the component gets as the cursor, together with its image and the two sprites.
void BuildCursor() {
    Transform& canvas = OverlayCanvas("CursorCanvas", 100).GetTransform();
    SceneObject& layoutObject = FullScreen("CursorLayout", canvas);
    SceneObject& container =
        Element("Cursor", layoutObject.GetTransform(), Place{{0.0f, 0.0f}, {0, 0}, {96, 96}});
    auto& image = container.AddComponent<engine::Image>();
    // The cursor's canvas lies above everything else, so an image that caught taps would block
    // whatever is under the pointer.
    image.raycastTarget = false;
    auto& cursor = layoutObject.AddComponent<CursorViewLayout>();
    cursor.cursorContainer = container.GetTransform();
    cursor.cursorImage = image;
    cursor.cursorSprite = SpriteOf("cursor", Vec2(160.0f));
    cursor.tapSprite = SpriteOf("tap", Vec2(128.0f));
}

// Sets up views, fade, dialogs and audio before the app object, which is made last so that the
// managers already exist when it is created.
void BuildScreensAndApp() {
    engine::Canvas& views = OverlayCanvas("ViewCanvas", 0);
    SceneObject& viewManagerObject = FullScreen("ViewManager", views.GetTransform());
    SceneObject& wrapper = FullScreen("MainWrapper", viewManagerObject.GetTransform());
    viewManagerObject.AddComponent<ViewManager>().mainWrapper = wrapper.GetComponent<engine::UiRect>();
    // Over the views and the HUD, under the dialogs: the curtain of the fades, which also
    // shields what it covers during a change.
    SceneObject& fade = FullScreen("Fade", OverlayCanvas("FadeCanvas", 15).GetTransform());
    // The colour is fully opaque; the group added next is what the transition is given to fade the
    // curtain with.
    fade.AddComponent<engine::Image>().color = Color{0.96f, 0.97f, 1.0f, 1.0f};
    viewManagerObject.AddComponent<ViewTransition>().fadeImage = fade.AddComponent<engine::UiGroup>();

    engine::Canvas& dialogs = OverlayCanvas("ModalCanvas", 20);
    FullScreen("ModalManager", dialogs.GetTransform()).AddComponent<ModalManager>();

    SceneObject& audio = CurrentScene().CreateObject("AudioManager");
    // Two players of the same type share this object, so a lookup by type could not tell them
    // apart. The references are kept and handed to the manager by role; only the music is set to
    // loop.
    auto& music = audio.AddComponent<engine::AudioPlayer>();
    music.loop = true;
    auto& effects = audio.AddComponent<engine::AudioPlayer>();
    auto& manager = audio.AddComponent<AudioManager>();
    manager.bgmAudioSource = music;
    manager.seAudioSource = effects;
    audio.AddComponent<GameSoundCues>();

    CurrentScene().CreateObject("AppManager").AddComponent<AppManager>();
}

}  // namespace

// Returns false when a loaded catalogue lacks a registered dialog, though the scene has been built
// by then; the caller decides what to do. A catalogue that is not loaded gives an empty text and
// so true, which makes true no proof that the dialogs can be opened.
bool BuildGameScene() {
    // Registered before the scene is built, so the templates can already be found by name when the
    // managers are created.
    RegisterViewTemplates();
    RegisterDialogTemplates();
    CurrentScene().Build([] {
        // The order follows the dependencies: the main camera before what looks for it, the player
        // before the cameras and the run that take it, and the shake before the outcome moments.
        CameraShake& shake = BuildLightAndMainCamera();
        GameActor& player = BuildPlayerActor();
        BuildVirtualCameras(player);
        BuildCourseAndRun(player);
        BuildOutcomeMoments(player, shake);
        BuildHud();
        BuildCursor();
        BuildScreensAndApp();
    });
    // Checked once the start-up has read the catalogue, not when a dialog is first opened.
    const std::string missing = MissingDialogLines(engine::Assets::Catalogue());
    if (!missing.empty()) engine::Log::Error(missing);
    return missing.empty();
}

}  // namespace content
