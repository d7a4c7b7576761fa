// ReplayRecorder and ReplayPlayer: a recorded run's frames reach a second engine with the
// same times, the same reports, the same screen and the same pauses from outside.
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/OutsidePause.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// What one frame's input stage saw, read after the frame.
struct Seen {
    // Held as bits, so two times that differ in the last place already count as different.
    std::uint32_t frameTimeBits = 0;
    std::vector<std::tuple<PointerEventKind, int, float, float>> reports;
    std::vector<std::string> keysDown, keysUp;
    std::string text;
    int width = 0, height = 0;
    std::vector<bool> pauses;
    // Compares all members, so a field added here joins the check without further work.
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Call it once after each Step: the frame's reports are read from the input system, and the pauses
// heard so far are moved out, leaving the caller's list empty for the next frame.
Seen SeenBy(Engine& engine, std::vector<bool>& pauses) {
    const InputSystem& input = engine.Service<InputSystem>();
    Seen seen;
    seen.frameTimeBits = std::bit_cast<std::uint32_t>(engine.Clock().frameDeltaTime);
    for (const PointerInput& p : input.FrameReports())
        seen.reports.emplace_back(p.kind, p.pointerId, p.position.x, p.position.y);
    seen.keysDown.assign(input.FrameKeysDown().begin(), input.FrameKeysDown().end());
    seen.keysUp.assign(input.FrameKeysUp().begin(), input.FrameKeysUp().end());
    seen.text = input.TextThisFrame();
    seen.width = DeviceInfo::Current().screenWidth;
    seen.height = DeviceInfo::Current().screenHeight;
    seen.pauses = std::exchange(pauses, {});
    return seen;
}

TEST(ReplayRecorderTest, APlayedLogGivesEachFrameWhatItsRecordingSaw) {
    constexpr int Frames = 40;
    std::vector<Seen> recorded;
    std::vector<std::uint8_t> log;
    {
        Engine engine;
        engine.Service<ReplayRecorder>();
        std::vector<bool> pauses;
        // The callback writes to pauses by reference. That list is declared first, so it outlives
        // the subscription.
        const Subscription heard = engine.Service<EventHub>().Subscribe<OutsidePauseChanged>(
            "test", [&](const OutsidePauseChanged& c) { pauses.push_back(c.paused); });
        InputSystem& input = engine.Service<InputSystem>();
        for (int frame = 1; frame <= Frames; ++frame) {
            // The change comes in mid-run, so the log has to carry it at its own frame and not
            // just a starting size.
            if (frame == 3) {
                DeviceInfo::Current().screenWidth = 720;
                DeviceInfo::Current().screenHeight = 1280;
            }
            if (frame == 5) input.PointerDown(0, 100.0f, 200.25f);
            // Steps of 3.3 pixels give fractional positions, such as about 119.8 at frame 6, which
            // must come back exactly.
            if (frame > 5 && frame < 20) input.PointerMove(0, 100.0f + static_cast<float>(frame) * 3.3f, 200.25f);
            if (frame == 20) input.PointerUp(0, 150.0f, 200.25f);
            if (frame == 22) {
                // Down and up fall in the same frame, so both must be kept although the key is no
                // longer held when the frame ends.
                input.KeyDown("Escape");
                input.KeyUp("Escape");
                input.TextInput("ok");
            }
            if (frame == 25) engine.Service<OutsidePause>().Pause();
            if (frame == 26) engine.Service<OutsidePause>().Resume();
            // A window's frames: of varying length, on the grain and off it.
            engine.Step(frame % 7 == 0 ? 0.0123f : QuantisedFrameTime(1.0 / 60.0 + 0.001 * (frame % 3)));
            recorded.push_back(SeenBy(engine, pauses));
        }
        // Taken out while the engine still lives, as the recorder is one of its services.
        log = engine.Service<ReplayRecorder>().Log();
    }

    Engine engine;
    std::vector<bool> pauses;
    const Subscription heard = engine.Service<EventHub>().Subscribe<OutsidePauseChanged>(
        "test", [&](const OutsidePauseChanged& c) { pauses.push_back(c.paused); });
    // The player does not set the screen itself: it hands each logged size to this callback, which
    // writes it where the recording run did.
    ReplayPlayer player(engine, log, [](const LoggedScreen& screen) {
        DeviceInfo::Current().screenWidth = screen.width;
        DeviceInfo::Current().screenHeight = screen.height;
    });
    for (int frame = 1; frame <= Frames; ++frame) {
        // Must run before the Step it feeds. An ASSERT, because after one failed frame the later
        // comparisons would mean nothing.
        ASSERT_TRUE(player.BeforeFrame()) << "frame " << frame << ": " << player.Error();
        engine.Step(1.0f);  // what the host measured: the recording's time goes first
        EXPECT_TRUE(SeenBy(engine, pauses) == recorded[static_cast<std::size_t>(frame - 1)]) << "frame " << frame;
    }
    // The call after the last frame returns false as well. Finished() together with an empty error
    // tells this ordinary end from a damaged log.
    EXPECT_FALSE(player.BeforeFrame());
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(player.Error(), "");
}

}  // namespace
}  // namespace engine
