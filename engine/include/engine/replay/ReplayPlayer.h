// ReplayPlayer: feeds a recorded input log into the running engine, frame by frame.
//
// Before each frame it gives the engine that frame's recorded time and its reports, through
// the same feed a backend uses (InputSystem), the pauses from outside (OutsidePause) and the
// screen (through the given setter: the host knows how to size it). So the frame's input
// stage sees what it saw when it was recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/replay/InputLog.h"

namespace engine {

class Engine;

class ReplayPlayer {
public:
    using ScreenSetter = std::function<void(const LoggedScreen&)>;

    ReplayPlayer(Engine& engine, std::vector<std::uint8_t> log, ScreenSetter setScreen);

    // Feeds the coming frame. False once the log has no more frames (or at an error).
    bool BeforeFrame();
    bool Finished() const { return finished_; }
    // Frames fed so far.
    std::int64_t Frame() const { return reader_.Frame(); }
    const std::string& Error() const { return reader_.Error(); }

private:
    Engine& engine_;
    std::vector<std::uint8_t> log_;
    InputLogReader reader_;
    ScreenSetter setScreen_;
    bool finished_ = false;
};

}  // namespace engine
