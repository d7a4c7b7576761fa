/*
 * Plays a recorded input log back into the engine, one frame per BeforeFrame call. Each call reads
 * a frame's time, sends that frame's events in logged order to InputSystem, OutsidePause or the
 * screen setter, then hands the time to the engine. Once the log ends or proves unreadable,
 * finished_ stays set and later calls return false at once.
 */
#include "engine/replay/ReplayPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"
#include "engine/input/InputSystem.h"

namespace engine {

// reader_ is built from the member log_, as the parameter is already moved from; log_ must
// therefore be declared before reader_.
ReplayPlayer::ReplayPlayer(Engine& engine, std::vector<std::uint8_t> log, ScreenSetter setScreen)
    : engine_(engine), log_(std::move(log)), reader_(log_), setScreen_(std::move(setScreen)) {}

bool ReplayPlayer::BeforeFrame() {
    if (finished_) return false;
    float frameTime = 0.0f;
    if (!reader_.NextFrame(frameTime)) {
        finished_ = true;
        return false;
    }
    InputSystem& input = engine_.Service<InputSystem>();
    using Kind = InputLogEvent::Kind;
    InputLogEvent event;
    while (reader_.NextEvent(event)) {
        switch (event.kind) {
            case Kind::Pointer: {
                const PointerInput& p = event.pointer;
                switch (p.kind) {
                    case PointerEventKind::Down: input.PointerDown(p.pointerId, p.position.x, p.position.y); break;
                    case PointerEventKind::Move: input.PointerMove(p.pointerId, p.position.x, p.position.y); break;
                    case PointerEventKind::Up: input.PointerUp(p.pointerId, p.position.x, p.position.y); break;
                    case PointerEventKind::Scroll: input.Scroll(p.scrollDelta.x, p.scrollDelta.y); break;
                }
                break;
            }
            case Kind::KeyDown: input.KeyDown(event.text); break;
            case Kind::KeyUp: input.KeyUp(event.text); break;
            case Kind::Text: input.TextInput(event.text); break;
            case Kind::OutsidePause: engine_.Service<OutsidePause>().Pause(); break;
            case Kind::OutsideResume: engine_.Service<OutsidePause>().Resume(); break;
            case Kind::Screen:
                // Without a setter, logged screen changes are skipped.
                if (setScreen_) setScreen_(event.screen);
                break;
        }
    }
    // Events read before the error have already been delivered; only the frame time is withheld.
    if (!reader_.Error().empty()) {
        finished_ = true;
        return false;
    }
    engine_.OverrideNextFrameTime(frameTime);
    return true;
}

}  // namespace engine
