// TempManager: the character's temperature and the phase it decides.
//
// Ice below 0.1 degrees, cloud above 99.9, water in between (strict comparisons; this
// is the one definition of the thresholds). Setting the temperature updates the gauge,
// the "{0:f0}℃" label and the phase's animation state, and lifts the character to the
// cloud height (local y 5.5) or lowers it to 1.0 when its phase crosses the cloud line.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/Slider.h"
#include "engine/uikit/TextLabel.h"
#include "game/actor/GameActorComponent.h"

namespace engine {
class EventHub;
}

namespace Ostrel::HyperCasualGame {

enum class Phase { Ice, Water, Cloud };

// Every setting is published as a PhaseChanged on the engine's event hub.
class TempManager : public GameActorComponent {
public:
    static constexpr float IceBelow = 0.1f;
    static constexpr float CloudAbove = 99.9f;
    static constexpr float CloudHeight = 5.5f;
    static constexpr float GroundHeight = 1.0f;
    static constexpr float MoveSeconds = 0.4f;

    engine::Ref<engine::Animator> animator;  // states "Ice", "Water", "Cloud"; set on the object
    engine::Ref<engine::Slider> slider;      // the gauge; set on the object
    engine::Ref<engine::TextLabel> label;    // the temperature text; set on the object

    // Degrees Celsius, not clamped; 0 until first set.
    float Temperature() const { return temperature; }
    bool IsIce() const { return temperature < IceBelow; }
    bool IsCloud() const { return temperature > CloudAbove; }
    bool IsWater() const { return !IsIce() && !IsCloud(); }
    static Phase PhaseAt(float degrees) {
        return degrees < IceBelow ? Phase::Ice : degrees > CloudAbove ? Phase::Cloud : Phase::Water;
    }
    Phase CurrentPhase() const { return PhaseAt(temperature); }

    void SetTemperature(float value);
    void AddTemperature(float value) { SetTemperature(temperature + value); }
    void GameReset() { SetTemperature(25.0f); }

    void OnCreated() override;

private:
    // Moves the character to the height of its phase unless it stands there already; a
    // move under way is killed where it stands and the new one starts from there.
    void Move();

    float temperature = 0.0f;
    bool isUpPosition = false;
    engine::Sequence tween;  // the last height move, or none
    engine::EventHub* events = nullptr;
};

}  // namespace Ostrel::HyperCasualGame
