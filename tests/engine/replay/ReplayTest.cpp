// Replay: the input log gives back every frame bit for bit, keeps only changes, and the
// file refuses each kind of damage with its own line.
#include "engine/replay/Replay.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Time.h"
#include "engine/replay/InputLog.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using Kind = InputLogEvent::Kind;

// A frame as the log holds it, to compare written and read.
struct Frame {
    float time = 0.0f;
    std::vector<InputLogEvent> events;  // texts: string literals
};

// The scroll delta stays zero, so scroll reports are built by hand where they are needed.
InputLogEvent Pointer(PointerEventKind kind, int id, float x, float y) {
    InputLogEvent e;
    e.kind = Kind::Pointer;
    e.pointer = {kind, id, {x, y}, {}};
    return e;
}
InputLogEvent Named(Kind kind, std::string_view text) {
    InputLogEvent e;
    e.kind = kind;
    e.text = text;
    return e;
}

// An event belongs to the frame begun last, so BeginFrame comes before the Adds of its frame, and
// Finish hands over the bytes once all frames are in.
std::vector<std::uint8_t> Write(const std::vector<Frame>& frames) {
    InputLogWriter writer;
    for (const Frame& f : frames) {
        writer.BeginFrame(f.time);
        for (const InputLogEvent& e : f.events) writer.Add(e);
    }
    return writer.Finish();
}

// Float equality is too weak and too strong here: -0.0f == 0.0f holds though the bits differ, and
// a NaN never equals itself though the bits are the same.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Compares the fields that the event's kind does not use as well, so a reader has to leave those
// at their defaults. The ASSERT leaves this helper only; the calling test goes on with its next
// event.
void ExpectSame(const InputLogEvent& a, const InputLogEvent& b, const std::string& where) {
    ASSERT_EQ(a.kind, b.kind) << where;
    EXPECT_EQ(a.text, b.text) << where;
    EXPECT_EQ(a.screen, b.screen) << where;
    EXPECT_EQ(a.pointer.kind, b.pointer.kind) << where;
    EXPECT_EQ(a.pointer.pointerId, b.pointer.pointerId) << where;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Bits(a.pointer.position[i]), Bits(b.pointer.position[i])) << where << " position " << i;
        EXPECT_EQ(Bits(a.pointer.scrollDelta[i]), Bits(b.pointer.scrollDelta[i])) << where << " scroll " << i;
    }
}

TEST(InputLogTest, GivesBackEveryFrameTimeAndReportBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    InputLogEvent scroll;
    scroll.kind = Kind::Pointer;
    scroll.pointer = {PointerEventKind::Scroll, InputSystem::MouseId, {}, {0.0f, -3.0f}};
    InputLogEvent screen;
    screen.kind = Kind::Screen;
    screen.screen = {540, 960, {0, 44, 0, 34}};
    // The list mixes repeated frame times, frames without events, and a return to an earlier time
    // at the end, so a log that stores only differences has to restore its state correctly after
    // each change.
    const std::vector<Frame> frames = {
        {1.0f / 60.0f, {screen, Pointer(PointerEventKind::Move, -1, 270.0f, 480.0f)}},
        {1.0f / 60.0f, {}},
        {1.0f / 60.0f, {}},
        // On the grid, off it by a fraction, a signed zero, far away, not a number.
        {QuantisedFrameTime(0.0171), {Pointer(PointerEventKind::Down, 0, 270.5f, 480.0625f),
                                      Pointer(PointerEventKind::Move, 0, 270.3f, -0.0f),
                                      Pointer(PointerEventKind::Move, 0, 3.0e12f, nan)}},
        {0.0123456f, {Pointer(PointerEventKind::Up, 0, 12.0f, 7.0f), scroll}},
        {0.0f, {Named(Kind::OutsidePause, ""), Named(Kind::OutsideResume, "")}},
        {0.1f, {Named(Kind::KeyDown, "Escape"), Named(Kind::KeyUp, "Escape"), Named(Kind::Text, "あa")}},
        {1.0f / 60.0f, {}},
    };
    const std::vector<std::uint8_t> log = Write(frames);
    InputLogReader reader(log);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // No written frame has this time, so a NextFrame that succeeds without setting it is
        // caught.
        float time = -1.0f;
        ASSERT_TRUE(reader.NextFrame(time)) << "frame " << i + 1 << ": " << reader.Error();
        EXPECT_EQ(Bits(time), Bits(frames[i].time)) << "frame " << i + 1;
        for (std::size_t j = 0; j < frames[i].events.size(); ++j) {
            InputLogEvent read;
            ASSERT_TRUE(reader.NextEvent(read)) << "frame " << i + 1 << " report " << j << ": " << reader.Error();
            ExpectSame(read, frames[i].events[j], "frame " + std::to_string(i + 1) + " report " + std::to_string(j));
        }
        InputLogEvent extra;
        // Asking once more after the last event must give false and must not run on into the next
        // frame's events.
        EXPECT_FALSE(reader.NextEvent(extra)) << "frame " << i + 1;
    }
    float time = 0.0f;
    EXPECT_FALSE(reader.NextFrame(time));
    // NextFrame returns false both at the end and on damage; the empty error marks the end.
    EXPECT_EQ(reader.Error(), "");
    std::string error;
    // Check walks the same bytes in one call and returns the number of frames, here the size of
    // the list.
    EXPECT_EQ(InputLogReader::Check(log, error), static_cast<std::int64_t>(frames.size()));
}

TEST(InputLogTest, KeepsOnlyChanges) {
    // A minute at 60 frames a second on the window's grain, with a drag of one pixel a
    // frame: the frame time once, each move a few bytes.
    InputLogWriter steady;
    // Under 12 bytes for 3600 frames can be reached only if a run of equal, empty frames is
    // counted and not written out one by one.
    for (int i = 0; i < 3600; ++i) steady.BeginFrame(QuantisedFrameTime(1.0 / 60.0));
    EXPECT_LT(steady.Finish().size(), 12u);
    InputLogWriter drag;
    for (int i = 0; i < 3600; ++i) {
        drag.BeginFrame(1.0f / 60.0f);
        // The x position climbs from 100 to 299 and then falls back to 100, so the 3600 moves hold
        // 17 jumps of 199 pixels among the one-pixel steps. The limit of 6 bytes a frame is an
        // average that has to cover those too.
        drag.Add(Pointer(PointerEventKind::Move, 0, 100.0f + static_cast<float>(i % 200), 300.0f));
    }
    EXPECT_LT(drag.Finish().size(), 3600u * 6);
}

TEST(FrameTimeGrainTest, CommonRefreshRatesAndTheFixedTickAreWholeGrains) {
    // 120 grains in a sixtieth of a second make 7200 grains a second, and 144 of them are 0.02 s.
    // Each rate below divides 7200: 50 Hz takes 144 grains, 90 Hz takes 80 and 144 Hz takes 50.
    EXPECT_EQ(Bits(FrameTimeOfGrains(120)), Bits(1.0f / 60.0f));
    EXPECT_EQ(Bits(FrameTimeOfGrains(144)), Bits(0.02f));
    for (const int hz : {30, 50, 60, 75, 90, 120, 144}) {
        EXPECT_EQ(FrameTimeGrainsPerSecond % hz, 0) << hz;
        // The added 0.00002 s stands for jitter in the measured time. It is well under half a
        // grain, about 0.00007 s, so rounding must land on the rate's own grain count.
        EXPECT_EQ(Bits(QuantisedFrameTime(1.0 / hz + 2e-5)), Bits(FrameTimeOfGrains(FrameTimeGrainsPerSecond / hz)))
            << hz;
    }
    // Zero and negative times give no time at all. A positive time gives at least one grain, even
    // where rounding alone would make it zero, as with the microsecond below.
    EXPECT_EQ(QuantisedFrameTime(-1.0), 0.0f);
    EXPECT_EQ(QuantisedFrameTime(0.0), 0.0f);
    EXPECT_EQ(Bits(QuantisedFrameTime(1e-6)), Bits(FrameTimeOfGrains(1))) << "a quick frame still moves time on";
}

// The values are picked to show mistakes: the hash has eight different bytes, so a swapped byte
// order is seen, and the seed is above 2147483647, so it does not survive a signed 32-bit field.
Replay Sample() {
    Replay replay;
    replay.gameVersion = "1.2.3";
    replay.contentHash = 0x0123456789abcdefULL;
    replay.seed = 4000000000u;
    replay.level = 7;
    replay.progress = R"({"level":7})";
    replay.endState = R"({"score":12})";
    replay.input = Write({{1.0f / 60.0f, {Pointer(PointerEventKind::Down, 0, 10.0f, 20.0f)}},
                          {1.0f / 60.0f, {Pointer(PointerEventKind::Up, 0, 10.0f, 20.0f)}}});
    return replay;
}

// The ASSERT returns before the dereference below when decoding failed, and prints the decoder's
// reason.
void ExpectSampleBack(const ReplayDecoding& decoded) {
    ASSERT_TRUE(decoded.replay) << decoded.error;
    const Replay& r = *decoded.replay;
    const Replay expected = Sample();
    EXPECT_EQ(r.gameVersion, expected.gameVersion);
    EXPECT_EQ(r.contentHash, expected.contentHash);
    EXPECT_EQ(r.seed, expected.seed);
    EXPECT_EQ(r.level, expected.level);
    EXPECT_EQ(r.progress, expected.progress);
    EXPECT_EQ(r.endState, expected.endState);
    EXPECT_EQ(r.input, expected.input);
    // Sample() never sets the frame count, so the decoder has to supply it; the sample input has
    // two frames.
    EXPECT_EQ(r.frames, 2);
}

TEST(ReplayTest, FileAndLinkTextGiveTheReplayBack) {
    const std::vector<std::uint8_t> file = EncodeReplay(Sample());
    // The file opens with four fixed characters, followed by the format version as a single byte.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "PRRP");
    EXPECT_EQ(file[4], ReplayFormatVersion);
    ExpectSampleBack(DecodeReplay(file));
    const std::string link = ReplayLinkText(Sample());
    // Link text may hold base64url characters alone, without the = padding, so that it can stand
    // in a URL unescaped.
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    ExpectSampleBack(DecodeReplayLinkText(link));

    testing_support::TempDirectory dir;
    std::string error;
    ASSERT_TRUE(WriteReplayFile(dir / "run.replay", Sample(), error)) << error;
    ExpectSampleBack(ReadReplayFile(dir / "run.replay"));
}

// A well-formed file around `body`: the damage is in what it says, not in its frame.
std::vector<std::uint8_t> FileAround(const std::vector<std::uint8_t>& body, std::uint8_t version = ReplayFormatVersion) {
    // Builds the layout by hand: four characters, the version byte, the zlib stream of the body,
    // then a CRC-32. The checksum is right for whatever body is given, so a refusal has to come
    // from the version or the contents.
    std::vector<std::uint8_t> file{'P', 'R', 'R', 'P', version};
    // compressBound gives the worst case, which makes room for the stream. compress2 then
    // overwrites size with the length really used, and the second resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    file.resize(5 + size);
    compress2(file.data() + 5, &size, body.data(), static_cast<uLong>(body.size()), 9);
    file.resize(5 + size);
    // Computed before its own four bytes are appended, so it covers the opening characters and the
    // version as well as the stream.
    const auto crc = static_cast<std::uint32_t>(crc32(0, file.data(), static_cast<uInt>(file.size())));
    // Low byte first: a checksum of 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return file;
}

TEST(ReplayTest, RefusesEachKindOfDamageWithItsOwnLine) {
    const std::vector<std::uint8_t> good = EncodeReplay(Sample());
    std::vector<std::uint8_t> magic = good;
    // The checksum is not renewed, so it is wrong as well. Expecting "not a replay" fixes the
    // order: the opening characters are judged before the checksum.
    magic[0] = 'X';
    // 40 MiB of zeros pack into some tens of kilobytes, so the file itself is small and the limit
    // has to act on the unpacked size.
    std::vector<std::uint8_t> zeros(40u << 20, 0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "truncated"},
        {"not a replay", magic, "not a replay"},
        {"another format", FileAround({}, 2), "format 2"},
        {"a bomb", FileAround(zeros), "too large"},
        {"a header cut short", FileAround({5, '1', '.', '2'}), "damaged: its header"},
        {"an input cut short", FileAround({1, '1', 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1}), "damaged: its input"},
    };
    for (const Case& c : cases) {
        const ReplayDecoding decoded = DecodeReplay(c.bytes);
        EXPECT_FALSE(decoded.replay) << c.name;
        // Looks for a fragment, so the wording around it may change freely, but each case must
        // keep its own fragment.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.name << ": " << decoded.error;
    }
    // Every cut and every flipped bit is refused.
    for (std::size_t size = 0; size < good.size(); ++size) {
        // Runs from an empty file up to one byte short of the whole; the full file is left out
        // because it decodes.
        const ReplayDecoding decoded = DecodeReplay(std::span(good).first(size));
        EXPECT_FALSE(decoded.replay) << "cut to " << size;
        EXPECT_FALSE(decoded.error.empty()) << "cut to " << size;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> flipped = good;
            // Flips one bit at a time on a fresh copy. CRC-32 detects any single flipped bit, and
            // flips inside the stored checksum make it disagree with the bytes before it.
            flipped[at] ^= static_cast<std::uint8_t>(1 << bit);
            const ReplayDecoding decoded = DecodeReplay(flipped);
            EXPECT_FALSE(decoded.replay) << "byte " << at << " bit " << bit;
            EXPECT_FALSE(decoded.error.empty()) << "byte " << at << " bit " << bit;
        }
    }
    // The exclamation mark lies outside the base64url alphabet, so the text fails before there are
    // any bytes to look at.
    EXPECT_NE(DecodeReplayLinkText("PRRP!").error.find("base64url"), std::string::npos);
}

TEST(ReplayTest, A100MegabyteFileIsRefusedUnread) {
    testing_support::TempDirectory dir;
    const auto path = dir / "huge.replay";
    {
        // The inner scope closes the stream, so the real bytes are in the file before it is
        // stretched.
        std::ofstream out(path, std::ios::binary);
        // A genuine replay stands at the front, so the size is the first thing that can be
        // objected to.
        const std::vector<std::uint8_t> good = EncodeReplay(Sample());
        out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    }
    std::filesystem::resize_file(path, 100u << 20);  // sparse: no 100 MB written
    const ReplayDecoding decoded = ReadReplayFile(path);
    EXPECT_FALSE(decoded.replay);
    EXPECT_NE(decoded.error.find("too large"), std::string::npos) << decoded.error;
    // The shifts give 104857600 characters. Base64 turns four characters into three bytes, so this
    // would decode to 75 MiB.
    EXPECT_NE(DecodeReplayLinkText(std::string(200u << 20 >> 1, 'A')).error.find("too large"), std::string::npos);
}

}  // namespace
}  // namespace engine
