// replay: what a recorded run costs to keep and to share, over the autopilot's plays of the
// first level with ten seeds, headless, recorded as every run is. Figures:
//   replay.bytes_per_minute        bytes of the replay files per minute of play (target <= 1500)
//   replay.link_chars_60s_level    characters of a link's replay for a minute-long level, at
//                                  the plays' rate of characters a frame (target <= 2000)
// A play that does not clear its level, or a replay that does not decode, fails the program.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "engine/backend/HeadlessHost.h"
#include "engine/replay/Replay.h"

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pr-bench-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;
    double bytes = 0.0, chars = 0.0, frames = 0.0;
    int status = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        app::Options options;
        options.headless = true;
        options.autopilot = true;
        options.seed = seed;
        options.dataDir = (folder / std::to_string(seed)).string();
        app::GameSession session(options);
        const int played = session.Run([](engine::Engine& engine, const app::Options&) {
            return std::make_unique<engine::HeadlessHost>(engine);
        });
        const engine::Replay replay = session.Recording();
        const auto decoded = engine::DecodeReplay(engine::EncodeReplay(replay));
        if (played != 0 || !decoded.replay) {
            std::fprintf(stderr, "replay: the play with seed %u failed or did not decode: %s\n", seed,
                         decoded.error.c_str());
            status = 1;
            continue;
        }
        bytes += static_cast<double>(engine::EncodeReplay(replay).size());
        chars += static_cast<double>(engine::ReplayLinkText(replay).size());
        frames += static_cast<double>(decoded.replay->frames);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (frames <= 0) return 1;
    const double framesPerMinute = 60.0 * 60.0;  // headless: 1/60 s a frame
    std::printf("replay.bytes_per_minute: %.0f\n", bytes / frames * framesPerMinute);
    std::printf("replay.link_chars_60s_level: %.0f\n", chars / frames * framesPerMinute);
    return status;
}
