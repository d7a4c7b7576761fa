// CursorViewLayout: a cursor or tap mark drawn at the pointer; "C" cycles its mode.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/uikit/Sprite.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Transform;
}  // namespace engine

namespace Ostrel::HyperCasualGame {

class CursorViewLayout : public engine::Component {
public:
    enum class Mode {
        カーソル非表示 = 0,
        クリック時のみ表示 = 1,
        常に表示 = 2,
    };

    // Set on the scene object.
    engine::Ref<engine::Transform> cursorContainer;
    engine::Ref<engine::Image> cursorImage;
    engine::SpriteRef cursorSprite;
    engine::SpriteRef tapSprite;

    // The next mode in declaration order, then a redraw.
    void ChangeMode();
    Mode CurrentMode() const { return mode; }

    void OnCreated() override;
    void OnFrame(float deltaTime) override;

private:
    void Redraw();

    Mode mode = Mode::カーソル非表示;
    bool isPressed = false;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Ostrel::HyperCasualGame
