/*
 * Writes the hash state as lowercase hex, zero-padded to sixteen digits.
 */
#include "engine/core/StableHash.h"

#include <fmt/format.h>

namespace engine {

std::string StableHash::Hex() const { return fmt::format("{:016x}", state_); }

}  // namespace engine
