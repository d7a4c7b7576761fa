/*
 * Connects the pointer relay on the controller's object to the virtual handlers, through which a
 * derived controller receives its events. Without a relay the error is logged and nothing is
 * connected. A derived class that overrides OnCreated has to call this one, or its handlers are
 * not hooked up.
 */
#include "game/input/SteeringController.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "shell/EventTriggerListener.h"

namespace Ostrel::HyperCasualGame {

void SteeringController::OnCreated() {
    auto* relay = GetSceneObject().GetComponent<EventTriggerListener>();
    if (!relay) {
        // typeid on the object names the derived controller in the message, not this base.
        engine::Log::Error(fmt::format("{} on '{}' has no EventTriggerListener: the pointer cannot steer",
                                       engine::TypeName(typeid(*this)), GetSceneObject().Name()));
        return;
    }
    const engine::Ref<SteeringController> self(this);
    relay->onPointerDown = [self](engine::PointerEventData& e) {
        if (SteeringController* controller = self.Get()) controller->OnPointerDown(e);
    };
    relay->onDrag = [self](engine::PointerEventData& e) {
        if (SteeringController* controller = self.Get()) controller->OnDrag(e);
    };
    relay->onPointerUp = [self](engine::PointerEventData& e) {
        if (SteeringController* controller = self.Get()) controller->OnPointerUp(e);
    };
}

}  // namespace Ostrel::HyperCasualGame
