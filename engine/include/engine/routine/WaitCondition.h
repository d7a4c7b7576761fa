// WaitCondition: something a routine can wait on that is polled once per frame.
#pragma once

namespace engine {

class WaitCondition {
public:
    virtual ~WaitCondition() = default;
    // Polled in the routine stage of each frame after the wait began; the routine
    // goes on in the first frame this returns false.
    virtual bool KeepWaiting() const = 0;
};

}  // namespace engine
