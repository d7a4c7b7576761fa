#include "content/PlayerActor.h"

#include "content/CourseLayout.h"
#include "content/MeshFactory.h"
#include "content/UiFactory.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/Slider.h"
#include "engine/uikit/UiRect.h"
#include "game/actor/GameActor.h"
#include "game/behaviours/Runner.h"
#include "game/behaviours/SkewerController.h"
#include "game/input/HorizontalMover.h"
#include "game/temperature/TempManager.h"
#include "presentation/camera/LookAtCamera.h"

namespace content {

namespace {

using namespace Ostrel::HyperCasualGame;
using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;

// The gauge and the degrees, on a small canvas that floats over the character.
void BuildGauge(engine::Transform& player, TempManager& temperature) {
    SceneObject& canvasObject = engine::Engine::Current().GetScene().CreateObject("Gauge", &player);
    canvasObject.GetTransform().SetLocalPosition(Vec3(0.0f, 1.45f, 0.0f));
    // Canvas units are hundredths of a world unit.
    canvasObject.GetTransform().SetLocalScale(Vec3(0.01f));
    // Always turned to the camera, from the title shot in front to the play shot behind;
    // a canvas is read from its -z side, so it turns its back to the camera.
    canvasObject.AddComponent<LookAtCamera>().isOpposite = true;
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas.Rect().SetSize(engine::Vec2(160.0f, 60.0f));

    engine::Transform& root = canvasObject.GetTransform();
    engine::Image& track =
        Panel("Track", root, Place{{0.5f, 1.0f}, {0, -8}, {150, 16}}, Color{0.1f, 0.12f, 0.2f, 0.7f});
    track.raycastTarget = false;
    auto& slider = track.GetSceneObject().AddComponent<engine::Slider>();
    slider.SetInteractable(false);  // a gauge, not a control
    engine::Image& fill = Panel("Fill", track.GetTransform(), Place{{0.0f, 0.5f}, {75, 0}, {150, 12}},
                                Color{1.0f, 0.45f, 0.25f, 1.0f});
    fill.raycastTarget = false;
    slider.fillRect = fill.Rect();
    // White on the white road, the sky and the pale gates alike: a dark rim keeps it read.
    engine::TextLabel& degrees = Label("Degrees", root, Place{{0.5f, 0.0f}, {0, 18}, {160, 36}}, "25℃", 30);
    degrees.outlineWidth = 3.0f;
    degrees.outlineColor = palette::Ink;
    degrees.raycastTarget = false;
    temperature.slider = slider;
    temperature.label = degrees;
}

}  // namespace

GameActor& BuildPlayerActor() {
    engine::Scene& scene = engine::Engine::Current().GetScene();
    SceneObject& player = scene.CreateObject("Player");
    player.GetTransform().SetPosition(Vec3(0.0f, TempManager::GroundHeight, 0.0f));

    // Moved by its behaviours, never pushed: kinematic, so only its triggers matter.
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    player.AddComponent<engine::BoxCollider>().SetSize(Vec3(1.0f));

    auto& animator = player.AddComponent<engine::Animator>();
    for (const char* state : {"Ice", "Water", "Cloud"}) animator.AddState({state, 0.25f, false, {}});

    // The behaviours, in the order the actor drives them.
    player.AddComponent<Runner>().runSpeed = course::RunSpeed;
    player.AddComponent<HorizontalMover>();
    auto& skewer = player.AddComponent<SkewerController>();
    auto& temperature = player.AddComponent<TempManager>();
    temperature.animator = animator;

    SceneObject& skewerBody = scene.CreateObject("Body", &player.GetTransform());
    skewer.skewerBody = skewerBody.GetTransform();
    engine::Transform& bodyTransform = skewerBody.GetTransform();
    MeshObject("Ice", bodyTransform, MeshShape::Crystal, Vec3(0.0f), Vec3(0.8f, 1.1f, 0.8f),
               Color{0.72f, 0.9f, 1.0f, 0.9f});
    MeshObject("Water", bodyTransform, MeshShape::Droplet, Vec3(0.0f), Vec3(0.9f, 1.0f, 0.9f),
               Color{0.2f, 0.55f, 1.0f, 0.85f});
    MeshObject("Cloud", bodyTransform, MeshShape::Cloud, Vec3(0.0f), Vec3(1.3f, 0.9f, 1.1f),
               Color{0.97f, 0.97f, 1.0f, 0.95f});
    animator.showStateChildrenOf = bodyTransform;

    BuildGauge(player.GetTransform(), temperature);
    return player.AddComponent<GameActor>();
}

}  // namespace content
