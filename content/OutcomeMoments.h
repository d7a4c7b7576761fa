// OutcomeMoments: how the end of a run looks and feels: each phase's failure, the clear.
#pragma once

namespace Ostrel::HyperCasualGame {
class CameraShake;
class GameActor;
}  // namespace Ostrel::HyperCasualGame

namespace content {

// Builds the effects' particle pool and what plays them at the end of a run of `player`,
// filmed through the camera that `shake` shakes.
void BuildOutcomeMoments(Ostrel::HyperCasualGame::GameActor& player,
                         Ostrel::HyperCasualGame::CameraShake& shake);

}  // namespace content
