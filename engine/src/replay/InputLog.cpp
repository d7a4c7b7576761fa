// InputLog: the record kinds, their varint coding, and the checks on reading.
#include "engine/replay/InputLog.h"

#include <cmath>
#include <cstring>

#include "engine/core/Time.h"
#include "replay/Varint.h"

namespace engine {

namespace {

// A record is the number of frames since the previous record, one of these kinds as a byte, then
// the kind's own fields. The values themselves are stored, so renumbering them changes how
// existing logs read. KindCount is the bound the reader tests against.
enum Kind : std::uint8_t {
    End,
    FrameGrains,
    FrameBits,
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,
    KeyDown,
    KeyUp,
    Text,
    OutsidePause,
    OutsideResume,
    Screen,
    KindCount
};

constexpr float GridSteps = 16.0f;                 // steps of the position grid per pixel
constexpr std::int64_t GridLimit = 1LL << 30;      // positions beyond it go as bits
constexpr std::int64_t MaxFrameGrains = 3600LL * FrameTimeGrainsPerSecond;  // an hour-long frame

// std::bit_cast, which the browser's libc++ lacks.
std::uint32_t BitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float FloatOf(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Folds the sign into the low bit, so that small steps either way stay small numbers: 0, -1, 1, -2
// become 0, 1, 2, 3.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// On the grid: the step from the last grid position, shifted up; off it (a fraction of a
// step, a signed zero, a NaN, far away): the bits, with the low bit set.
void PutCoordinate(std::vector<std::uint8_t>& out, std::int64_t& grid, float value) {
    const float scaled = value * GridSteps;  // exact: a power of two
    const bool onGrid = std::isfinite(scaled) && std::trunc(scaled) == scaled && std::fabs(scaled) < GridLimit &&
                        !(scaled == 0.0f && std::signbit(scaled));
    // The grid position stays put here, and ReadCoordinate leaves it alone in the same case. The
    // two must agree, or later steps are added to the wrong place.
    if (!onGrid) {
        varint::Put(out, (static_cast<std::uint64_t>(BitsOf(value)) << 1) | 1);
        return;
    }
    const auto steps = static_cast<std::int64_t>(scaled);
    // With the grid at 1600 (100 pixels), 100.25 pixels is 1604, a step of 4. Zigzag makes it 8
    // and the shift 16, whose clear low bit marks a step.
    varint::Put(out, ZigZag(steps - grid) << 1);
    grid = steps;
}

}  // namespace

// [SECTION] writing ----------------------------------------------------------------------

void InputLogWriter::Record(std::uint8_t kind) {
    // Zero for a further record in the same frame; records in frames 5 and 9 with none between
    // give 4.
    varint::Put(bytes_, static_cast<std::uint64_t>(frame_ - recordFrame_));
    bytes_.push_back(kind);
    recordFrame_ = frame_;
}

// Has to come before the reports of its frame, since Record stamps them with frame_. A time is
// written when its bits differ from the last one, and the reader carries the old one on otherwise.
// The first frame writes its time whatever frameTimeBits_ holds.
void InputLogWriter::BeginFrame(float frameDeltaTime) {
    ++frame_;
    const std::uint32_t bits = BitsOf(frameDeltaTime);
    if (frame_ > 1 && bits == frameTimeBits_) return;
    frameTimeBits_ = bits;
    const std::int64_t grains = std::isfinite(frameDeltaTime) && frameDeltaTime >= 0.0f
                                    ? std::llround(static_cast<double>(frameDeltaTime) * FrameTimeGrainsPerSecond)
                                    : -1;
    // Grains are used only if they turn back into exactly the same float. Otherwise the bits are
    // stored, so a replayed frame time equals the recorded one bit for bit.
    if (grains >= 0 && grains <= MaxFrameGrains && BitsOf(FrameTimeOfGrains(grains)) == bits) {
        Record(FrameGrains);
        varint::Put(bytes_, static_cast<std::uint64_t>(grains));
    } else {
        Record(FrameBits);
        varint::Put(bytes_, bits);
    }
}

void InputLogWriter::Add(const InputLogEvent& event) {
    using K = InputLogEvent::Kind;
    switch (event.kind) {
        case K::Pointer: {
            const PointerInput& p = event.pointer;
            if (p.kind == PointerEventKind::Scroll) {
                Record(Scroll);
                // A scroll is a distance, not a place, so each axis is coded from zero and the
                // pointers' grid is left untouched.
                std::int64_t origin = 0;
                PutCoordinate(bytes_, origin, p.scrollDelta.x);
                origin = 0;
                PutCoordinate(bytes_, origin, p.scrollDelta.y);
                return;
            }
            Record(p.kind == PointerEventKind::Down ? PointerDown : p.kind == PointerEventKind::Up ? PointerUp : PointerMove);
            varint::Put(bytes_, ZigZag(p.pointerId));
            // All pointers share one grid position per axis, so a report can be decoded only after
            // those before it.
            PutCoordinate(bytes_, gridX_, p.position.x);
            PutCoordinate(bytes_, gridY_, p.position.y);
            return;
        }
        case K::KeyDown:
        case K::KeyUp:
        case K::Text:
            Record(event.kind == K::KeyDown ? KeyDown : event.kind == K::KeyUp ? KeyUp : Text);
            // Cut to the length ReadText accepts, as one longer text would make the whole log fail
            // to read.
            varint::PutText(bytes_, event.text.substr(0, MaxLoggedText));
            return;
        case K::OutsidePause:
        case K::OutsideResume:
            Record(event.kind == K::OutsidePause ? OutsidePause : OutsideResume);
            return;
        case K::Screen: {
            Record(Screen);
            const LoggedScreen& s = event.screen;
            for (const int v : {s.width, s.height, s.insets.left, s.insets.top, s.insets.right, s.insets.bottom})
                varint::Put(bytes_, ZigZag(v));
            return;
        }
    }
}

// Closes a copy and leaves bytes_ as it is, so recording can go on afterwards. The last gap counts
// the closing frames that brought no record: with the last record in frame 7 of 10 it is 3.
std::vector<std::uint8_t> InputLogWriter::Finish() const {
    std::vector<std::uint8_t> log;
    log.reserve(bytes_.size() + 12);
    log = bytes_;
    varint::Put(log, static_cast<std::uint64_t>(frame_ - recordFrame_));
    log.push_back(End);
    return log;
}

// [SECTION] reading ----------------------------------------------------------------------

InputLogReader::InputLogReader(std::span<const std::uint8_t> log) : log_(log) {
    text_.reserve(MaxLoggedText);
    // The reader stays one header ahead: pendingKind_ and gapLeft_ describe the next record, and
    // at_ stands at its fields. log_ is a view, so the caller's bytes must outlive the reader.
    ReadHeader();
    // Reports before the first frame would belong to no frame.
    if (error_.empty() && gapLeft_ == 0 && pendingKind_ != End) Fail("a report before the first frame");
}

// Keeps the first error and returns false for the caller to pass on. Once an error is set,
// NextFrame and NextEvent give nothing more.
bool InputLogReader::Fail(const char* what) {
    if (error_.empty()) error_ = what;
    return false;
}

bool InputLogReader::ReadVarint(std::uint64_t& value) {
    switch (varint::Get(log_, at_, value)) {
        case varint::Read::Ok: return true;
        case varint::Read::Truncated: return Fail("the input ends inside a record");
        case varint::Read::TooLarge: break;
    }
    return Fail("a number too large");
}

void InputLogReader::ReadHeader() {
    std::uint64_t gap = 0;
    if (!ReadVarint(gap)) return;
    // The gap is bounded by itself first, which keeps the cast and the sum from overflowing.
    // Adding frame_ then bounds the total, as a header is read only when no earlier gap is left.
    if (gap > static_cast<std::uint64_t>(MaxLoggedFrames) || frame_ + static_cast<std::int64_t>(gap) > MaxLoggedFrames) {
        Fail("more frames than a replay may hold");
        return;
    }
    if (at_ >= log_.size()) {
        Fail("the input ends inside a record");
        return;
    }
    pendingKind_ = log_[at_++];
    if (pendingKind_ >= KindCount) {
        Fail("a record of an unknown kind");
        return;
    }
    if (pendingKind_ == End && at_ != log_.size()) Fail("bytes after the end of the input");
    gapLeft_ = static_cast<std::int64_t>(gap);
}

// The reverse of PutCoordinate: with the grid at 1600, a 16 is a step of 4, giving 1604 and so
// 100.25 pixels.
bool InputLogReader::ReadCoordinate(std::int64_t& grid, float& value) {
    std::uint64_t v = 0;
    if (!ReadVarint(v)) return false;
    if (v & 1) {
        if ((v >> 1) > 0xffffffffu) return Fail("a position out of range");
        value = FloatOf(static_cast<std::uint32_t>(v >> 1));
        return true;
    }
    const std::int64_t steps = grid + UnZigZag(v >> 1);
    if (steps <= -GridLimit || steps >= GridLimit) return Fail("a position out of range");
    grid = steps;
    value = static_cast<float>(steps) / GridSteps;
    return true;
}

bool InputLogReader::ReadText() {
    std::uint64_t size = 0;
    if (!ReadVarint(size)) return false;
    if (size > MaxLoggedText) return Fail("a text too long");
    if (size > log_.size() - at_) return Fail("the input ends inside a record");
    text_.assign(reinterpret_cast<const char*>(log_.data() + at_), static_cast<std::size_t>(size));
    at_ += static_cast<std::size_t>(size);
    return true;
}

// Moves to the next frame and gives its time. False means the end or an error, which Error() tells
// apart. Reports not yet fetched are read and dropped first, since the next header lies behind
// them and the grid has to follow their steps.
bool InputLogReader::NextFrame(float& frameDeltaTime) {
    InputLogEvent skipped;
    while (NextEvent(skipped)) {
    }
    // An End with a gap left still stands for frames without records, so the log is over only when
    // that gap is used up.
    if (!error_.empty() || (pendingKind_ == End && gapLeft_ == 0)) return false;
    --gapLeft_;
    ++frame_;
    // A frame's time comes first among its records.
    while (error_.empty() && gapLeft_ == 0 && (pendingKind_ == FrameGrains || pendingKind_ == FrameBits)) {
        std::uint64_t v = 0;
        if (!ReadVarint(v)) return false;
        if (pendingKind_ == FrameGrains) {
            if (v > static_cast<std::uint64_t>(MaxFrameGrains)) return Fail("a frame time out of range");
            frameTime_ = FrameTimeOfGrains(static_cast<std::int64_t>(v));
        } else {
            if (v > 0xffffffffu) return Fail("a frame time out of range");
            frameTime_ = FloatOf(static_cast<std::uint32_t>(v));
        }
        haveFrameTime_ = true;
        ReadHeader();
        if (error_.empty() && gapLeft_ == 0 && (pendingKind_ == FrameGrains || pendingKind_ == FrameBits))
            return Fail("two frame times for one frame");
    }
    if (!error_.empty()) return false;
    // Later frames without a time record reuse frameTime_; the first has nothing to reuse.
    if (!haveFrameTime_) return Fail("the first frame has no frame time");
    frameDeltaTime = frameTime_;
    return true;
}

// Gives the next report of the current frame, or false when there are no more or on an error. A
// gap above zero means the pending record belongs to a later frame.
bool InputLogReader::NextEvent(InputLogEvent& event) {
    if (!error_.empty() || gapLeft_ > 0 || pendingKind_ == End || frame_ == 0) return false;
    using K = InputLogEvent::Kind;
    switch (pendingKind_) {
        case FrameGrains:
        case FrameBits:
            return Fail("a frame time among a frame's reports");
        case PointerDown:
        case PointerMove:
        case PointerUp: {
            std::uint64_t id = 0;
            if (!ReadVarint(id)) return false;
            const std::int64_t pointerId = UnZigZag(id);
            if (pointerId < -1 || pointerId > 0xffff) return Fail("a pointer id out of range");
            event = {};
            event.kind = K::Pointer;
            event.pointer.kind = pendingKind_ == PointerDown ? PointerEventKind::Down
                                 : pendingKind_ == PointerUp ? PointerEventKind::Up
                                                             : PointerEventKind::Move;
            event.pointer.pointerId = static_cast<int>(pointerId);
            if (!ReadCoordinate(gridX_, event.pointer.position.x) || !ReadCoordinate(gridY_, event.pointer.position.y))
                return false;
            break;
        }
        case Scroll: {
            event = {};
            event.kind = K::Pointer;
            event.pointer.kind = PointerEventKind::Scroll;
            event.pointer.pointerId = InputSystem::MouseId;
            std::int64_t origin = 0;
            if (!ReadCoordinate(origin, event.pointer.scrollDelta.x)) return false;
            origin = 0;
            if (!ReadCoordinate(origin, event.pointer.scrollDelta.y)) return false;
            break;
        }
        case KeyDown:
        case KeyUp:
        case Text:
            if (!ReadText()) return false;
            event = {};
            event.kind = pendingKind_ == KeyDown ? K::KeyDown : pendingKind_ == KeyUp ? K::KeyUp : K::Text;
            event.text = text_;
            break;
        case OutsidePause:
        case OutsideResume:
            event = {};
            event.kind = pendingKind_ == OutsidePause ? K::OutsidePause : K::OutsideResume;
            break;
        case Screen: {
            std::int64_t v[6];
            for (std::int64_t& value : v) {
                std::uint64_t raw = 0;
                if (!ReadVarint(raw)) return false;
                value = UnZigZag(raw);
                // Tested while still 64 bits wide, so the casts to int below keep the value.
                if (value < 0 || value > 65536) return Fail("a screen size out of range");
            }
            event = {};
            event.kind = K::Screen;
            event.screen = {static_cast<int>(v[0]), static_cast<int>(v[1]),
                            {static_cast<int>(v[2]), static_cast<int>(v[3]), static_cast<int>(v[4]), static_cast<int>(v[5])}};
            break;
        }
        default:
            return Fail("a record of an unknown kind");
    }
    // The next header is read before the event is handed over: if it is damaged the call fails,
    // although this event was read whole.
    ReadHeader();
    return error_.empty();
}

// NextFrame reads through each frame's reports, so this loop decodes the log to its end or its
// first error. Returns the number of frames, which may be 0, or -1 with error set.
std::int64_t InputLogReader::Check(std::span<const std::uint8_t> log, std::string& error) {
    InputLogReader reader(log);
    float frameTime = 0.0f;
    while (reader.NextFrame(frameTime)) {
    }
    error = reader.Error();
    return error.empty() ? reader.Frame() : -1;
}

}  // namespace engine
