// Random: the shared uniform generator and random identifiers.
//
// The generator is xoshiro128** : its whole state is four 32-bit words, which can be
// read and restored (a seeded generator of its own swaps it in and out).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

using RandomState = std::array<std::uint32_t, 4>;

class Xoshiro128 {
public:
    explicit Xoshiro128(std::uint32_t seed = 0) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t Next();
    const RandomState& State() const { return state_; }
    void SetState(const RandomState& state) { state_ = state; }

    // Integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1).
    float Value();

private:
    RandomState state_{};
};

// The shared generator the game draws from.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static RandomState GetState();
    static void SetState(const RandomState& state);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();

private:
    static Xoshiro128& Shared();
};

// A random version-4 identifier (RFC 4122), 128 bits.
struct Uuid {
    std::array<std::uint8_t, 16> bytes{};
    static Uuid NewV4();
    std::string ToString() const;
    friend bool operator==(const Uuid&, const Uuid&) = default;
    // Byte order; spelled out because libc++ 14 (the browser's) gives std::array no <=>.
    friend bool operator<(const Uuid& a, const Uuid& b) { return a.bytes < b.bytes; }
};

}  // namespace engine
