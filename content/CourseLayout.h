// CourseLayout: the measures every course piece shares.
//
// The floor is three lanes wide; a gate or pickup sits in one lane, a fence or fan spans
// the floor. Zones reach high enough to meet a cloud at its raised height.
#pragma once

#include <array>

namespace content::course {

inline constexpr std::array<float, 3> LaneX{-2.0f, 0.0f, 2.0f};
inline constexpr float FloorWidth = 6.0f;
inline constexpr float ZoneHeight = 8.0f;  // from the floor up: ground and cloud heights inside
inline constexpr float ZoneDepth = 0.6f;   // along the course
inline constexpr float GateWidth = 1.8f;   // one lane, with a gap to the next
inline constexpr float PickupWidth = 1.2f;
inline constexpr float RunSpeed = 6.0f;     // the player's forward speed, units per second
inline constexpr float SwipeSpeed = 20.0f;  // steering gain: 50 screen pixels per unit

}  // namespace content::course
