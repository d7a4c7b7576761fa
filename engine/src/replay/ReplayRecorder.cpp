/*
 * Logs each input stage as one frame: its delta time, then pause changes, the screen, pointer
 * reports, keys down, keys up and text. Pause changes arrive through an event subscription and
 * wait in pauses_ until the next stage writes and clears them. The other input is read from
 * InputSystem during the stage itself.
 */
#include "engine/replay/ReplayRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"

namespace engine {

ReplayRecorder::ReplayRecorder(Engine& engine) : EngineService(engine) {
    pauses_.reserve(8);
    onPause_ = engine.Service<EventHub>().Subscribe<OutsidePauseChanged>(
        "ReplayRecorder",
        [this](const OutsidePauseChanged& change) { pauses_.push_back(change.paused); });
}

void ReplayRecorder::InputStage() {
    Engine& engine = GetEngine();
    writer_.BeginFrame(engine.Clock().frameDeltaTime);
    using Kind = InputLogEvent::Kind;
    InputLogEvent event;
    for (const bool paused : pauses_) {
        event.kind = paused ? Kind::OutsidePause : Kind::OutsideResume;
        writer_.Add(event);
    }
    pauses_.clear();
    const DeviceInfo& device = DeviceInfo::Current();
    const LoggedScreen screen{device.screenWidth, device.screenHeight, device.safeAreaInsets};
    // The screen is logged only when it differs from the last one logged, and on frame 1 even if
    // it equals the initial screen_.
    if (screen != screen_ || writer_.Frames() == 1) {
        screen_ = screen;
        event.kind = Kind::Screen;
        event.screen = screen;
        writer_.Add(event);
    }
    const InputSystem& input = engine.Service<InputSystem>();
    event.kind = Kind::Pointer;
    for (const PointerInput& report : input.FrameReports()) {
        event.pointer = report;
        writer_.Add(event);
    }
    const auto keys = [&](Kind kind, std::span<const std::string> names) {
        event.kind = kind;
        for (const std::string& name : names) {
            event.text = name;
            writer_.Add(event);
        }
    };
    // Downs go before ups, so a key pressed and released within one frame replays in that order.
    keys(Kind::KeyDown, input.FrameKeysDown());
    keys(Kind::KeyUp, input.FrameKeysUp());
    if (!input.TextThisFrame().empty()) {
        event.kind = Kind::Text;
        event.text = input.TextThisFrame();
        writer_.Add(event);
    }
}

}  // namespace engine
