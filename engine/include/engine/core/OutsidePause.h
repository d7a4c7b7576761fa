// OutsidePause: the one way something outside the game stands it still and gives it back:
// a hidden window or page, a window that lost its player's focus, an ad over the game, a
// portal's own pause. Whoever it is calls Pause and, when it is done, Resume.
//
// While any such pause lasts the whole frame clock stands still (FrameClock::paused) and
// the audio output is paused. Each change is published on the engine's event hub as an
// OutsidePauseChanged, so the game can hold itself too: it hears that the outside paused
// it, never who did. Pauses nest: the game is given back when the last one resumes.
#pragma once

#include "engine/core/EngineService.h"

namespace engine {

struct OutsidePauseChanged {
    bool paused;  // true: paused by the outside; false: resumed by it
};

class OutsidePause final : public EngineService {
public:
    using EngineService::EngineService;

    void Pause();
    // A Resume without a Pause before it logs one error and changes nothing.
    void Resume();
    bool Paused() const { return depth_ > 0; }

private:
    void Publish(bool paused);

    int depth_ = 0;
};

}  // namespace engine
