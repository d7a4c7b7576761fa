// Fuzzes the reading of a replay three ways: the input as a file (its frame and checksum),
// the input as the body of a well-framed file (the fields and the inflated log, past the
// checksum a random file never passes), and the input as an input log, read frame by frame.
// What decodes must encode back to the same replay.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/replay/InputLog.h"
#include "engine/replay/Replay.h"

namespace {

std::vector<std::uint8_t> FramedBody(std::span<const std::uint8_t> body) {
    std::vector<std::uint8_t> file{'P', 'R', 'R', 'P', engine::ReplayFormatVersion};
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    file.resize(file.size() + size);
    compress2(file.data() + 5, &size, body.data(), static_cast<uLong>(body.size()), 1);
    file.resize(5 + size);
    const auto crc = static_cast<std::uint32_t>(crc32(0, file.data(), static_cast<uInt>(file.size())));
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return file;
}

void CheckDecoded(const engine::ReplayDecoding& decoded) {
    if (!decoded.replay) {
        if (decoded.error.empty()) std::abort();
        return;
    }
    const engine::Replay& replay = *decoded.replay;
    const engine::ReplayDecoding again = engine::DecodeReplay(engine::EncodeReplay(replay));
    if (!again.replay || again.replay->input != replay.input || again.replay->frames != replay.frames ||
        again.replay->gameVersion != replay.gameVersion || again.replay->endState != replay.endState ||
        again.replay->seed != replay.seed || again.replay->level != replay.level)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    CheckDecoded(engine::DecodeReplay(input));
    CheckDecoded(engine::DecodeReplay(FramedBody(input)));

    engine::InputLogReader reader(input);
    float frameTime = 0.0f;
    engine::InputLogEvent event;
    while (reader.NextFrame(frameTime)) {
        while (reader.NextEvent(event)) {
            if (event.text.size() > engine::MaxLoggedText) std::abort();
        }
    }
    if (reader.Frame() > engine::MaxLoggedFrames) std::abort();
    return 0;
}
