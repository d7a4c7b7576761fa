// ReplayRecorder: keeps what each frame's input stage saw, for a replay of the run.
//
// In the input stage, after the input system has taken the frame's reports, it logs the
// frame's time, the screen when it changed, the pauses from outside since the frame before,
// and the reports as the backend gave them (InputSystem::FrameReports and the keys and
// text of the frame). It only reads: a recorded run plays as any other.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/EventHub.h"
#include "engine/replay/InputLog.h"

namespace engine {

class ReplayRecorder final : public EngineService {
public:
    explicit ReplayRecorder(Engine& engine);

    void InputStage() override;

    // The input log of the frames so far.
    std::vector<std::uint8_t> Log() const { return writer_.Finish(); }
    std::int64_t Frames() const { return writer_.Frames(); }

private:
    InputLogWriter writer_;
    LoggedScreen screen_;
    std::vector<bool> pauses_;  // outside pauses (true) and resumes since the last frame
    Subscription onPause_;
};

}  // namespace engine
