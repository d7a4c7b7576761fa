// ScriptRunner: plays an automation script into the running game, frame by frame.
//
// Before each frame the runner carries on with the script: commands that take no time
// (press, move, release, key, screenshot) run one after another in the same frame; a
// wait holds until its seconds of frames have passed (a pause dialog holds game time, not
// them), `frames` for its count of frames, and a tap presses in one frame and releases in
// the next; `webpanel` holds until its page has
// loaded and `webpanel-js` until its script has answered. Input goes through the engine's input
// feed, so the event system decides what the pointer really hits.
#pragma once

#include <string>

#include "app/Script.h"
#include "app/ScriptedWebPanel.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Host;
}  // namespace engine

namespace app {

class ScriptRunner {
public:
    ScriptRunner(engine::Engine& engine, engine::Host& host, Script script);

    // Runs what is due before the coming frame.
    void BeforeFrame();
    // Every command has run (or `quit` was reached).
    bool Finished() const { return next_ >= script_.commands.size() && !tapPending_; }
    // A command could not be carried out: "line N: ...". The run should stop.
    const std::string& Error() const { return error_; }

private:
    // Starts or continues the current command; true when it is done.
    bool Advance(const ScriptCommand& command);
    bool Tap(const ScriptCommand& command);

    engine::Engine& engine_;
    engine::Host& host_;
    Script script_;
    size_t next_ = 0;
    bool started_ = false;     // the current command has begun waiting
    double waitUntil_ = 0.0;   // wait: frame time at which it is over
    long long framesUntil_ = 0;  // frames: the frame count at which it is over
    bool tapPending_ = false;  // a tap pressed last frame, to release now
    // Where the script last put the pointer. A release goes there, not to the input
    // system's position, which lags by a frame when the press is still queued.
    engine::Vec2 pointer_{0.0f};
    ScriptedWebPanel webPanel_;
    std::string error_;
};

}  // namespace app
