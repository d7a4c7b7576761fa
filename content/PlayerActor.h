// PlayerActor: the character: its behaviours, body, looks of the three phases and gauge.
#pragma once

namespace Ostrel::HyperCasualGame {
class GameActor;
}

namespace content {

// Builds the player at its start position on the course.
Ostrel::HyperCasualGame::GameActor& BuildPlayerActor();

}  // namespace content
