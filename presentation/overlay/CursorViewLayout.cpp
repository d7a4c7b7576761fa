/*
 * Moves the cursor container to the pointer at each frame, but redraws its picture only when the
 * button state or the mode changes. Visibility, colour and sprite are derived from those two
 * values in one place, so code that changes either must redraw afterwards.
 */
#include "presentation/overlay/CursorViewLayout.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "shell/OtherUtil.h"

namespace Ostrel::HyperCasualGame {

void CursorViewLayout::OnCreated() {
    mode = Mode::カーソル非表示;
    Redraw();
    canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    mainCamera = engine::Camera::Main();
}

void CursorViewLayout::OnFrame(float) {
    cursorContainer->SetPosition(OtherUtil::GetMousePositionOnCanvas(canvas.Get(), mainCamera.Get()));
    const auto& input = engine::Engine::Current().Service<engine::InputSystem>();
    if (input.KeyPressedThisFrame("C")) ChangeMode();
    const bool held = input.PrimaryButtonHeld();
    // True only on the frame of a press or a release.
    if (held != isPressed) {
        isPressed = held;
        Redraw();
    }
}

void CursorViewLayout::ChangeMode() {
    // Wraps from 2 back to 0; the 3 must match the number of modes.
    mode = static_cast<Mode>((static_cast<int>(mode) + 1) % 3);
    Redraw();
}

void CursorViewLayout::Redraw() {
    engine::SceneObject& container = cursorContainer->GetSceneObject();
    switch (mode) {
        case Mode::カーソル非表示:
            container.SetActive(false);
            return;
        case Mode::クリック時のみ表示:
            container.SetActive(true);
            // Between clicks the image is made fully transparent while its container stays active.
            cursorImage->color = isPressed ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0};
            cursorImage->SetSprite(tapSprite);
            break;
        case Mode::常に表示:
            container.SetActive(true);
            cursorImage->color = engine::Color{1, 1, 1, 1};
            cursorImage->SetSprite(isPressed ? tapSprite : cursorSprite);
            break;
    }
    // The two sprites may differ in size, so the image takes the size of the one just set.
    cursorImage->SetNativeSize();
}

}  // namespace Ostrel::HyperCasualGame
