/*
 * Produces the game's reproducible random numbers and, separately, random identifiers. The Random
 * functions forward to one shared generator, seeded from the OS on first use, so a draw made
 * through them moves the sequence for later callers until InitState or SetState puts it at a known
 * point. Uuid::NewV4 draws from its own device and leaves that sequence alone.
 */
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <random>

namespace engine {

namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix32 spreads one seed word over the four state words, so no seed gives the
// all-zero state xoshiro cannot leave.
std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
}  // namespace

void Xoshiro128::Seed(std::uint32_t seed) {
    for (auto& word : state_) word = SplitMix(seed);
}

std::uint32_t Xoshiro128::Next() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Xoshiro128::Range(int min, int max) {
    // max itself is excluded, and an empty or reversed range yields min without consuming a draw.
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The high half of a 64-bit product scales the draw to the span: for 5 to 8 and a draw of
    // 0x80000000, 3 * 2^31 >> 32 is 1, giving 6.
    return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

float Xoshiro128::Range(float min, float max) {
    // 24 bits over [0, 2^24] inclusive, so both ends can come out.
    const float t = static_cast<float>(Next() % 16777217u) / 16777216.0f;
    return min + (max - min) * t;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and 1 is never returned.
float Xoshiro128::Value() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

Xoshiro128& Random::Shared() {
    static Xoshiro128 generator{std::random_device{}()};
    return generator;
}

void Random::InitState(std::uint32_t seed) { Shared().Seed(seed); }
RandomState Random::GetState() { return Shared().State(); }
void Random::SetState(const RandomState& state) { Shared().SetState(state); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
float Random::Value() { return Shared().Value(); }

Uuid Uuid::NewV4() {
    // Identifiers are not part of the game's reproducible state: they come from the OS.
    static thread_local std::random_device device;
    Uuid id;
    for (size_t i = 0; i < id.bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) id.bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // The high four bits of byte 6 become the version, 4, so 0xAB turns into 0x4B; the top two
    // bits of byte 8 become the variant, binary 10.
    id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x40);
    id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);
    return id;
}

std::string Uuid::ToString() const {
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out += fmt::format("{:02x}", bytes[i]);
    }
    return out;
}

}  // namespace engine
