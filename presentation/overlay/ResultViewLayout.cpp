/*
 * Shows a banner whose button hides it and then runs the callback of the latest Show. The click
 * listener is added once, at creation, and reads the stored callback at the click, so another Show
 * replaces the action instead of adding a second one.
 */
#include "presentation/overlay/ResultViewLayout.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/TextLabel.h"

namespace Ostrel::HyperCasualGame {

void ResultViewLayout::OnCreated() {
    SingletonBehaviour::OnCreated();
    button->onClick.AddListener([this] {
        // Hidden first, so a callback that opens another screen finds the banner gone.
        Hide();
        if (onConfirmed) onConfirmed();
    });
    Hide();
}

void ResultViewLayout::OnFrame(float) {
    // A fixed step per frame, not per second.
    static const engine::Quat step = engine::math::FromEuler(engine::Vec3(0.0f, 0.0f, 0.5f));
    if (concentratedLine) concentratedLine->Rotate(step);
}

void ResultViewLayout::Show(std::string_view text, std::function<void()> confirmed) {
    label->SetText(text);
    onConfirmed = std::move(confirmed);
    if (winEffectPrefab) {
        engine::Camera* camera = engine::Camera::Main();
        // Without a main camera the effect gets no parent. Its world position is set after the
        // parenting, so it sits at the world origin and not at the camera.
        engine::SceneObject& effect = winEffectPrefab.Instantiate(camera ? &camera->GetTransform() : nullptr);
        effect.GetTransform().SetPosition(engine::Vec3(0.0f));
    }
    body->GetSceneObject().SetActive(true);
}

void ResultViewLayout::Hide() { body->GetSceneObject().SetActive(false); }

}  // namespace Ostrel::HyperCasualGame
