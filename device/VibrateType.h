// VibrateType: the strengths of a short vibration.
#pragma once

namespace Ostrel {

enum class VibrateType : int { Light = 0, Heavy = 1, Burst = 2 };

}  // namespace Ostrel
