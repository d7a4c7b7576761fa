// SkewerController: tilts a body part of the character against its sideways motion and
// lets it swing back.
//
// Each fixed tick while the actor is not Idle: the tilt step turns `skewerBody` about
// its local y by the sideways travel since the last step, scaled by the cosine of the
// current yaw (so the turn fades towards +-90 degrees), then the return step slerps it
// a fraction of the way back to straight.
#pragma once

#include <cstring>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/actor/GameActorComponent.h"

namespace Ostrel::HyperCasualGame {

class SkewerController : public GameActorComponent {
public:
    float 傾きスピード = 5.0f;    // degrees of yaw per world unit of sideways travel
    float 戻るスピード = 0.1f;    // fraction of the remaining turn removed per fixed tick
    engine::Ref<engine::Transform> skewerBody;  // the part that turns; set on the object

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void 傾く();
    void もどーる();

    float previousX = 0.0f;  // actor's world x at the previous tilt step
    // A rotation (with the speeds then) that a tick without travel was seen to leave as it was.
    struct Rest {
        engine::Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
        float tilt = 0.0f;
        float back = 0.0f;
        // Bit for bit: the sign of a zero is an input too.
        bool operator==(const Rest& other) const { return std::memcmp(this, &other, sizeof(Rest)) == 0; }
    };
    static_assert(sizeof(Rest) == 6 * sizeof(float), "compared as bytes, so no padding");
    Rest rest;
};

}  // namespace Ostrel::HyperCasualGame
