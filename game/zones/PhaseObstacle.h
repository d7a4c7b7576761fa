// PhaseObstacle: base of the obstacles that end the run when the character touches them
// in one particular phase.
//
// The first contact spends the obstacle whatever the phase: met in a harmless phase it
// stays harmless for the rest of its life, even if the phase changes inside it.
#pragma once

#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

class GameManager;

class PhaseObstacle : public CourseZone {
public:
    ZoneKind Kind() const final { return ZoneKind::Stops(StoppedPhase()); }

protected:
    bool IsSpent() const final { return isTouched; }
    // The phase this obstacle stops.
    virtual Phase StoppedPhase() const = 0;
    // Tells the run controller which obstacle was hit.
    virtual void Report(GameManager& game) = 0;

private:
    void OnActorEntered(GameActor& actor) final;

    bool isTouched = false;
};

}  // namespace Ostrel::HyperCasualGame
