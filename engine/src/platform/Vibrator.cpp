// Vibrator: the process's one installed vibrator.
#include "engine/platform/Vibrator.h"

#include <utility>

namespace engine {

namespace {
Vibrator* installed = nullptr;
}  // namespace

Vibrator* Vibrator::Current() { return installed; }
Vibrator* Vibrator::Install(Vibrator* vibrator) { return std::exchange(installed, vibrator); }

}  // namespace engine
