// FanWall: a fan that blows a cloud away.
#pragma once

#include "game/zones/PhaseObstacle.h"

namespace Ostrel::HyperCasualGame {

class FanWall : public PhaseObstacle {
protected:
    bool Harms(const TempManager& temperature) const override;
    void Report(GameManager& game) override;
};

}  // namespace Ostrel::HyperCasualGame
