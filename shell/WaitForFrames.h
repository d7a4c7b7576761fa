// WaitForFrames: a wait condition that holds a routine for a number of frames.
#pragma once

#include "engine/routine/WaitCondition.h"

namespace Ostrel {

class WaitForFrames : public engine::WaitCondition {
public:
    // Over once the frame counter reaches the current frame number plus `numberOfFrames`.
    explicit WaitForFrames(int numberOfFrames);

    bool KeepWaiting() const override;

    int targetFrameCount = 0;  // the frame number at which the wait is over
};

}  // namespace Ostrel
