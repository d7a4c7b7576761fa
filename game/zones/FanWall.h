// FanWall: a fan that blows a cloud away.
#pragma once

#include "game/zones/PhaseObstacle.h"

namespace Ostrel::HyperCasualGame {

class FanWall : public PhaseObstacle {
protected:
    Phase StoppedPhase() const override { return Phase::Cloud; }
    void Report(GameManager& game) override;
};

}  // namespace Ostrel::HyperCasualGame
