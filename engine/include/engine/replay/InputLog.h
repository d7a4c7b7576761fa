// InputLog: what each frame's input stage saw, frame after frame, as a compact byte stream.
//
// Only changes are kept: a frame's time when it differs from the frame before, and the
// reports of the frames that had any. Each record is a varint count of frames since the
// previous record, a varint kind and its payload; a frame time on the grain of
// FrameTimeGrainsPerSecond is its count of grains, any other its float's bits; a position
// on a 1/16 pixel grid is its step from the previous one, any other its float's bits. So
// every value reads back bit for bit, and a steady run costs a few bytes a second.
//
// The reader checks what it reads: a log that does not decode gives an error, never a
// wrong frame, and reads nothing past its end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {

// The screen the game laid itself out on: its size and unsafe edges, in pixels.
struct LoggedScreen {
    int width = 0, height = 0;
    ScreenInsets insets;
    friend bool operator==(const LoggedScreen&, const LoggedScreen&) = default;
};

struct InputLogEvent {
    enum class Kind : std::uint8_t { Pointer, KeyDown, KeyUp, Text, OutsidePause, OutsideResume, Screen };
    Kind kind = Kind::Pointer;
    PointerInput pointer;   // Pointer
    std::string_view text;  // KeyDown, KeyUp (the key's name), Text (UTF-8); valid until the next read
    LoggedScreen screen;    // Screen
};

// Bounds a log may not pass: four hours at 144 frames a second, and texts far longer than
// a key's name or a frame's typing.
inline constexpr std::int64_t MaxLoggedFrames = 4LL * 3600 * 144;
inline constexpr std::size_t MaxLoggedText = 4096;

class InputLogWriter {
public:
    // Room for an hour of busy input, so that a recording frame rarely grows it.
    InputLogWriter() { bytes_.reserve(256 * 1024); }

    // Starts the next frame, of `frameDeltaTime` seconds.
    void BeginFrame(float frameDeltaTime);
    // The frame's reports, in the order the input stage saw them.
    void Add(const InputLogEvent& event);

    std::int64_t Frames() const { return frame_; }
    // The log of the frames so far, closed.
    std::vector<std::uint8_t> Finish() const;

private:
    void Record(std::uint8_t kind);

    std::vector<std::uint8_t> bytes_;
    std::int64_t frame_ = 0;
    std::int64_t recordFrame_ = 0;  // the frame of the last record
    std::uint32_t frameTimeBits_ = 0;
    std::int64_t gridX_ = 0, gridY_ = 0;  // the last position on the grid, in sixteenths
};

class InputLogReader {
public:
    explicit InputLogReader(std::span<const std::uint8_t> log);

    // Moves to the next frame: true with its time, false at the end of the log or at an
    // error (Error()). The reports of the frame before that were not read are skipped.
    bool NextFrame(float& frameDeltaTime);
    // The current frame's next report: false when it has no more (or at an error).
    bool NextEvent(InputLogEvent& event);

    std::int64_t Frame() const { return frame_; }
    // Empty while the log reads well; otherwise what is wrong with it, in a few words.
    const std::string& Error() const { return error_; }

    // Reads the whole log: its number of frames, or -1 with `error` set.
    static std::int64_t Check(std::span<const std::uint8_t> log, std::string& error);

private:
    bool Fail(const char* what);
    void ReadHeader();
    bool ReadVarint(std::uint64_t& value);
    bool ReadCoordinate(std::int64_t& grid, float& value);
    bool ReadText();

    std::span<const std::uint8_t> log_;
    std::size_t at_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t gapLeft_ = 0;  // frames until the pending record's
    std::uint8_t pendingKind_ = 0;
    bool haveFrameTime_ = false;
    float frameTime_ = 0.0f;
    std::int64_t gridX_ = 0, gridY_ = 0;
    std::string text_;
    std::string error_;
};

}  // namespace engine
