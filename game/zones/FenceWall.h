// FenceWall: a fence that stops ice.
#pragma once

#include "game/zones/PhaseObstacle.h"

namespace Ostrel::HyperCasualGame {

class FenceWall : public PhaseObstacle {
protected:
    bool Harms(const TempManager& temperature) const override;
    void Report(GameManager& game) override;
};

}  // namespace Ostrel::HyperCasualGame
