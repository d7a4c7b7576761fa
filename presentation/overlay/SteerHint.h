// SteerHint: "drag to steer", a hand swinging over two arrows on the play screen, shown
// until the player first steers. The progress record keeps that the player has, so the
// hint never comes back after.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Ostrel::HyperCasualGame {

class SteerHint : public engine::Component {
public:
    static constexpr float SwingPixels = 160.0f;   // the hand's reach either side, canvas units
    static constexpr float SwingSeconds = 1.6f;    // one swing there and back

    engine::Ref<engine::Transform> hand;  // set on the object; swung from its start

    // Stores that the player has steered and hides the hint.
    void Steered();

    void OnCreated() override;
    void OnFrame(float deltaTime) override;

private:
    float startX = 0.0f;
    float clock = 0.0f;
};

}  // namespace Ostrel::HyperCasualGame
