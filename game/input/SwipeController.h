// SwipeController: relative steering. A drag moves the destination from the actor's
// current x by the pointer's horizontal travel times speed x 0.001, so travel the walls
// absorbed is not stored up. Vertical travel is ignored.
#pragma once

#include "engine/core/Math.h"
#include "game/input/SteeringController.h"

namespace Ostrel::HyperCasualGame {

class SwipeController : public SteeringController {
public:
    static constexpr float Multiplier = 0.001f;

    float speed = 0.0f;  // steering gain; set on the object (no built-in default)

protected:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    engine::Vec2 currentPosition{0.0f};  // pointer at the last press or drag, pixels
};

}  // namespace Ostrel::HyperCasualGame
