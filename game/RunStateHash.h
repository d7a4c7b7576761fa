// RunStateHash: one number for the state of the run that the game's rules decide — the
// actor's position and temperature, the score, the coins owned and the course's seed — so
// two builds that play the same input can be compared line by line: they played the same
// game exactly when their hashes agree at every point compared.
#pragma once

#include <string>

namespace Ostrel::HyperCasualGame {

class GameManager;

// Sixteen hex digits (engine::StableHash), the same on every build for the same bits.
std::string RunStateHash(const GameManager& game);

}  // namespace Ostrel::HyperCasualGame
