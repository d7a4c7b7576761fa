// SwipeController: relative steering. A drag moves the destination from the actor's
// current x by the pointer's horizontal travel times speed x 0.001, so travel the walls
// absorbed is not stored up. Vertical travel is ignored. The Left and Right arrow keys
// steer as a drag would: held, each is a drag of KeyDragPixelsPerSecond that way.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/input/SteeringController.h"

namespace Ostrel::HyperCasualGame {

class SwipeController : public SteeringController {
public:
    static constexpr float Multiplier = 0.001f;
    static constexpr float KeyDragPixelsPerSecond = 300.0f;

    float speed = 0.0f;  // steering gain; set on the object (no built-in default)
    // Called at each steer of a bound mover that moves the pointer or a key sideways.
    std::function<void()> onSteered;

    void OnFrame(float deltaTime) override;

protected:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    void Steer(float travelPixels);

    engine::Vec2 currentPosition{0.0f};  // pointer at the last press or drag, pixels
    bool pointerDown = false;
    bool keysSteering = false;  // an arrow key held the mover's touch
};

}  // namespace Ostrel::HyperCasualGame
