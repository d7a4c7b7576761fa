// FenceWall: a fence that stops ice.
#pragma once

#include "game/zones/PhaseObstacle.h"

namespace Ostrel::HyperCasualGame {

class FenceWall : public PhaseObstacle {
protected:
    Phase StoppedPhase() const override { return Phase::Ice; }
    void Report(GameManager& game) override;
};

}  // namespace Ostrel::HyperCasualGame
