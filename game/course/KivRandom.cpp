/*
 * Seeds and draws by borrowing the shared generator. SetSeed and Range each open with a guard that
 * saves the shared state, run the generator and copy the result into the member; the guard then
 * restores what it saved. The same seed and the same calls therefore give the same numbers.
 */
#include "game/course/KivRandom.h"

#include <chrono>
#include <ctime>

namespace Ostrel::HyperCasualGame {

namespace {

// Puts the shared generator's state back when the scope ends, whatever happens inside.
class SharedStateGuard {
public:
    SharedStateGuard() : saved(engine::Random::GetState()) {}
    ~SharedStateGuard() { engine::Random::SetState(saved); }
    // A copy would restore the saved state a second time and undo draws made in between.
    SharedStateGuard(const SharedStateGuard&) = delete;
    SharedStateGuard& operator=(const SharedStateGuard&) = delete;

private:
    engine::RandomState saved;
};

std::int32_t LocalClockSeed() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
    constexpr std::int64_t EpochDays = 719162;
    constexpr std::int64_t TicksPerSecond = 10'000'000;
    // tm_gmtoff turns UTC into local time. The part below a second is added in ticks: 250,000,000
    // ns gives 2,500,000.
    const std::int64_t ticks = (EpochDays * 86400 + seconds + local.tm_gmtoff) * TicksPerSecond +
                               duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000 / 100;
    // Keeps the low 32 bits, so a seed may be negative and the values come round about every 429
    // seconds.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks));
}

}  // namespace

KivRandom::KivRandom() : KivRandom(LocalClockSeed()) {}

KivRandom::KivRandom(std::int32_t seedValue) { SetSeed(seedValue); }

void KivRandom::SetSeed(std::int32_t seedValue) {
    seed = seedValue;
    SharedStateGuard guard;
    engine::Random::InitState(static_cast<std::uint32_t>(seedValue));
    state = engine::Random::GetState();
}

int KivRandom::Range(int min, int max) {
    SharedStateGuard guard;
    engine::Random::SetState(state);
    const int drawn = engine::Random::Range(min, max);
    // Without this copy the next draw would start from the old state and repeat this one.
    state = engine::Random::GetState();
    return drawn;
}

}  // namespace Ostrel::HyperCasualGame
