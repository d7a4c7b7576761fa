/*
 * Plays a parsed script by passing its commands to the input system, the host, the web panel or
 * the vibration just before each frame. BeforeFrame walks the list with `next_` and calls Advance
 * until a command needs more frames, a tap waits for its release, or an error is set. A command
 * that holds is called again in the next frame, with `started_` telling a wait that its end is
 * already fixed. The first error stops the script for good.
 */
#include "app/ScriptRunner.h"

#include "app/ShownButton.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/backend/Host.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Engine.h"
#include "device/Vibrate.h"
#include "engine/input/InputSystem.h"

namespace app {

namespace {
constexpr int Mouse = engine::InputSystem::MouseId;

// Plays one vibration and says what the device turned out to support.
void Vibrate(const std::string& strength) {
    using Ostrel::VibrateType;
    using Support = Ostrel::Vibrate::SupportsVibration;
    // Anything but "light" and "burst" plays as heavy; the parser lets only the three words
    // through, so here that is "heavy".
    Ostrel::Vibrate::Play(strength == "light"   ? VibrateType::Light
                          : strength == "burst" ? VibrateType::Burst
                                                : VibrateType::Heavy);
    const char* support = "NotSupport";
    switch (Ostrel::Vibrate::supports) {
        case Support::Android: support = "Android"; break;
        case Support::IOS: support = "IOS"; break;
        case Support::Web: support = "Web"; break;
        case Support::None:
        case Support::NotSupport: break;
    }
    std::printf("vibrate %s: %s\n", strength.c_str(), support);
    // Standard output to a pipe or a file is buffered, so without the flush a reader could see the
    // line much later.
    std::fflush(stdout);
}
}  // namespace

// Keeps references to the engine and the host, so both must outlive the runner. The script's own
// `error` is not looked at: a script that failed to parse has no commands and counts as finished
// at once.
ScriptRunner::ScriptRunner(engine::Engine& engine, engine::Host& host, Script script)
    : engine_(engine), host_(host), script_(std::move(script)) {}

void ScriptRunner::BeforeFrame() {
    if (!error_.empty()) return;
    auto& input = engine_.Service<engine::InputSystem>();
    // The release comes before any new command, and the script then goes on in the same frame.
    if (tapPending_) {
        input.PointerUp(Mouse, pointer_.x, pointer_.y);
        tapPending_ = false;
    }
    while (next_ < script_.commands.size() && error_.empty()) {
        // `next_` and `started_` stay as they are, so the same command carries on in the next
        // frame.
        if (!Advance(script_.commands[next_])) return;
        ++next_;
        started_ = false;
        if (tapPending_) return;  // the release belongs to the next frame
    }
}

bool ScriptRunner::Advance(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    auto& input = engine_.Service<engine::InputSystem>();
    const auto& clock = engine_.Clock();
    switch (c.kind) {
        case Kind::Wait:
            if (!started_) {
                started_ = true;
                waitUntil_ = clock.frameTime + c.seconds;
            }
            // A wait goes on behind a pause dialog, which holds game time; half a frame of
            // slack: time advances in whole frames.
            return clock.frameTime + 1e-6 >= waitUntil_;
        case Kind::Frames:
            if (!started_) {
                started_ = true;
                // Fixed once, at the first call: `frames 3` begun at frame count 100 holds at 100,
                // 101 and 102 and is done at 103. A count of 0 is done at once.
                framesUntil_ = static_cast<long long>(clock.frameCount) + c.frames;
            }
            return clock.frameCount >= framesUntil_;
        case Kind::Tap:
            return Tap(c);
        case Kind::Press:
            pointer_ = {c.x, c.y};
            input.PointerMove(Mouse, c.x, c.y);
            input.PointerDown(Mouse, c.x, c.y);
            return true;
        case Kind::Move:
            pointer_ = {c.x, c.y};
            input.PointerMove(Mouse, c.x, c.y);
            return true;
        case Kind::Release:
            input.PointerUp(Mouse, pointer_.x, pointer_.y);
            return true;
        case Kind::Key:
            // A press: down and up in one frame, so that no key stays held after it.
            input.KeyDown(c.text);
            input.KeyUp(c.text);
            return true;
        case Kind::Screenshot:
            host_.SaveScreenshot(c.text);
            return true;
        case Kind::Window:
            if (!host_.ResizeWindow(c.width, c.height))
                error_ = fmt::format("line {}: this run has no window to resize", c.line);
            return true;
        case Kind::WebPanel:
        case Kind::WebPanelJs: {
            std::string failure;
            const bool done = c.kind == Kind::WebPanel ? webPanel_.Open(c.text, failure)
                                                       : webPanel_.Evaluate(c.text, failure);
            // Checked apart from `done`, because either result may come with a failure;
            // BeforeFrame stops on `error_` in both cases.
            if (!failure.empty()) error_ = fmt::format("line {}: {}", c.line, failure);
            return done;
        }
        case Kind::Vibrate:
            Vibrate(c.text);
            return true;
        case Kind::Quit:
            host_.Quit();
            // Skips whatever follows. BeforeFrame still adds one, so with 5 commands `next_` ends
            // at 6; tests against the size must therefore be `<` or `>=`, not equality.
            next_ = script_.commands.size();
            return true;
    }
    return true;
}

bool ScriptRunner::Tap(const ScriptCommand& c) {
    // Searches what the last frame drew, so a button that an earlier command brings up can be
    // tapped only after it has been drawn; a `frames` or `wait` between them gives it time.
    const std::optional<engine::Vec2> centre = FindShownButton(engine_, c.text);
    if (!centre) {
        error_ = fmt::format("line {}: no button named '{}' is shown", c.line, engine::Excerpt(c.text));
        return false;
    }
    pointer_ = *centre;
    auto& input = engine_.Service<engine::InputSystem>();
    input.PointerMove(Mouse, pointer_.x, pointer_.y);
    input.PointerDown(Mouse, pointer_.x, pointer_.y);
    tapPending_ = true;
    return true;
}

}  // namespace app
