// Vibrator: a platform's own vibration for a length in milliseconds, such as a browser's
// navigator.vibrate.
//
// A host installs one where the platform vibrates by itself, without the Java bridge;
// elsewhere Current() is none. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(std::int64_t milliseconds) = 0;

    // The installed vibrator, or none.
    static Vibrator* Current();
    // Installs `vibrator` (not owned; none uninstalls) and returns the previous one.
    static Vibrator* Install(Vibrator* vibrator);
};

// Installs a vibrator for its lifetime, then puts the previous one back.
class ScopedVibrator {
public:
    explicit ScopedVibrator(Vibrator& vibrator) : previous_(Vibrator::Install(&vibrator)) {}
    ~ScopedVibrator() { Vibrator::Install(previous_); }
    ScopedVibrator(const ScopedVibrator&) = delete;
    ScopedVibrator& operator=(const ScopedVibrator&) = delete;

private:
    Vibrator* previous_;
};

}  // namespace engine
