// FenceFloor: a floor of fencing that water falls through.
#pragma once

#include "game/zones/PhaseObstacle.h"

namespace Ostrel::HyperCasualGame {

class FenceFloor : public PhaseObstacle {
protected:
    bool Harms(const TempManager& temperature) const override;
    void Report(GameManager& game) override;
};

}  // namespace Ostrel::HyperCasualGame
