// FenceFloor: a floor of fencing that water falls through.
#pragma once

#include "game/zones/PhaseObstacle.h"

namespace Ostrel::HyperCasualGame {

class FenceFloor : public PhaseObstacle {
protected:
    Phase StoppedPhase() const override { return Phase::Water; }
    void Report(GameManager& game) override;
};

}  // namespace Ostrel::HyperCasualGame
