// SteeringController: base of the controllers that turn pointer events on a UI object
// into a destination for a HorizontalMover.
//
// At creation it fills the onPointerDown, onDrag and onPointerUp slots of the pointer
// relay on its own object (replacing what they held). The relay may outlive the
// controller, so the slots hold a weak handle and do nothing once it is gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/uikit/EventData.h"
#include "game/input/HorizontalMover.h"

namespace Ostrel::HyperCasualGame {

class SteeringController : public engine::Component {
public:
    // Binds the mover the pointer steers.
    virtual void Setup(HorizontalMover& boundMover) { mover = boundMover; }

    void OnCreated() override;

protected:
    virtual void OnPointerDown(engine::PointerEventData& eventData) = 0;
    virtual void OnDrag(engine::PointerEventData& eventData) = 0;
    virtual void OnPointerUp(engine::PointerEventData& eventData) = 0;

    engine::Ref<HorizontalMover> mover;  // none until Setup
};

}  // namespace Ostrel::HyperCasualGame
