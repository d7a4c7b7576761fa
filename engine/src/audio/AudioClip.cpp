// AudioClip: reads the format and length of WAV (RIFF PCM or IEEE float) and Ogg
// Vorbis files from their headers; decoding for a device is left to the output.
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/PackageFiles.h"

namespace engine {

namespace {

// Finds the format, rate, channels and length of WAV or Ogg Vorbis bytes and keeps the bytes
// undecoded in the clip. Load and FromSamples both end in FromBytes, which hands the bytes to
// Take; Take picks a parser by the first four bytes and fills the clip only if the parser
// succeeds. A clip can also begin awaited, with a name but no bytes. Want then sends its request,
// and Arrive or Lose settles it once; later calls to either change nothing.
struct ClipInfo {
    AudioFormat format;
    int sampleRate;
    int channels;
    // In seconds: sample frames divided by the rate.
    double length;
};

// Puts the bytes together lowest first, so neither the host's byte order nor the alignment of `p`
// matters. The caller has to make sure that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Walks the chunks from byte 12 on and returns at the first data chunk, so the format chunk has to
// come before it. Chunks of other kinds are stepped over.
std::optional<ClipInfo> ReadWav(const std::vector<std::uint8_t>& bytes, std::string& problem) {
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        problem = "not a RIFF WAVE file";
        return std::nullopt;
    }
    int channels = 0, rate = 0, blockAlign = 0, format = 0;
    // Goes on only while a chunk's 8-byte head, its name and length, fits in the file.
    for (size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t length = ReadU32(chunk + 4);
        const size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below lie in the first 16 bytes of the body. A shorter chunk ends
            // the walk, and the file is refused for having no data chunk.
            if (length < 16 || body + 16 > size) break;
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = static_cast<int>(ReadU32(chunk + 12));
            blockAlign = ReadU16(chunk + 20);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // 1 PCM, 3 IEEE float, 0xFFFE extensible: the kinds a mixer decodes.
            if (channels <= 0 || rate <= 0 || blockAlign <= 0 || (format != 1 && format != 3 && format != 0xFFFE)) {
                problem = "unsupported or missing WAV format chunk";
                return std::nullopt;
            }
            // A truncated file counts for what it holds.
            const size_t available = std::min<size_t>(length, size - body);
            // The integer division drops a frame cut short: 10 bytes at 4 bytes a frame count as 2
            // frames.
            const double frames = static_cast<double>(available / static_cast<size_t>(blockAlign));
            return ClipInfo{AudioFormat::Wav, rate, channels, frames / rate};
        }
        // An odd length has one padding byte after it: a body of 5 bytes moves the walk on by 6.
        at = body + length + (length & 1);  // chunks are padded to even sizes
    }
    problem = "no WAV data chunk";
    return std::nullopt;
}

std::uint64_t ReadU64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(ReadU32(p)) | static_cast<std::uint64_t>(ReadU32(p + 4)) << 32;
}

// Only the headers are read: the first page's identification packet gives the rate and the
// channels, the last page's granule position the stream's length in samples.
std::optional<ClipInfo> ReadVorbis(const std::vector<std::uint8_t>& bytes, std::string& problem) {
    constexpr size_t PageHeader = 27;
    const size_t size = bytes.size();
    const std::uint8_t* data = bytes.data();
    // The size is tested first, so byte 26, the number of entries in the segment table, is read
    // only when it exists.
    if (size < PageHeader || size < PageHeader + data[26]) {
        problem = "truncated Ogg page";
        return std::nullopt;
    }
    // The first packet follows the segment table: with one entry it starts at 27 + 1 = 28.
    const size_t packet = PageHeader + data[26];
    // The 16 bytes reach to the end of the rate: type at 0, "vorbis" at 1, channels at 11, rate at
    // 12 to 15.
    if (size < packet + 16 || data[packet] != 1 || std::memcmp(data + packet + 1, "vorbis", 6) != 0) {
        problem = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const int channels = data[packet + 11];
    const auto rate = static_cast<int>(ReadU32(data + packet + 12));
    if (channels <= 0 || rate <= 0) {
        problem = "Ogg Vorbis stream without audio";
        return std::nullopt;
    }
    // Searches backwards from the last place where a whole page header fits. With 100 bytes `at`
    // starts at 74 and the first place tried is 73 = 100 - 27. Testing before the decrement lets
    // the search reach 0 without the unsigned value wrapping.
    for (size_t at = size - PageHeader + 1; at-- > 0;) {
        if (std::memcmp(data + at, "OggS", 4) != 0) continue;
        const std::uint64_t granule = ReadU64(data + at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        // A granule position of 88200 at 44100 Hz makes 2 seconds.
        return ClipInfo{AudioFormat::OggVorbis, rate, channels, static_cast<double>(granule) / rate};
    }
    problem = "Ogg Vorbis stream without a last page";
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
    std::string content;
    std::string problem;
    if (!PackageFiles::Read(file, content, &problem)) {
        Log::Error(fmt::format("[audio] {}", problem));
        return nullptr;
    }
    // A clip without a name takes the file's, less folder and extension: "sounds/jump.ogg" gives
    // "jump".
    if (name.empty()) name = file.stem().string();
    return FromBytes(std::move(name), std::vector<std::uint8_t>(content.begin(), content.end()), file.string());
}

// On failure the clip and `bytes` stay as they were and `problem` says why; on success the bytes
// are moved into the clip. Whatever does not start with "OggS" is tried as WAV.
bool AudioClip::Take(std::vector<std::uint8_t>& bytes, std::string& problem) {
    std::optional<ClipInfo> info;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) info = ReadVorbis(bytes, problem);
    else info = ReadWav(bytes, problem);
    if (!info) return false;
    format_ = info->format;
    sampleRate_ = info->sampleRate;
    channels_ = info->channels;
    length_ = info->length;
    bytes_ = std::move(bytes);
    state_ = State::Ready;
    return true;
}

// Returns null, with the reason logged under `origin`, when the bytes cannot be read as either
// format.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                std::string_view origin) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    std::string problem;
    if (!clip->Take(bytes, problem)) {
        Log::Error(fmt::format("[audio] {}: {}", origin, problem));
        return nullptr;
    }
    clip->name_ = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Awaited(std::string name, std::function<void()> want) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->state_ = State::Awaited;
    clip->want_ = std::move(want);
    return clip;
}

// Sends the request at most once: a second call finds `want_` empty, and a clip that has arrived
// or been lost asks for nothing.
void AudioClip::Want() const {
    if (!IsAwaited() || !want_) return;
    // Emptied first: the request may answer at once, from inside the call.
    std::function<void()> want = std::exchange(want_, {});
    want();
}

// Only an awaited clip takes bytes, so a second arrival cannot replace the first. Bytes that do
// not parse lose the clip for good; Take has left it awaited, which Lose relies on.
bool AudioClip::Arrive(std::vector<std::uint8_t> bytes, std::string_view origin) {
    if (!IsAwaited()) return false;
    std::string problem;
    if (Take(bytes, problem)) return true;
    Lose(fmt::format("{}: {}", origin, problem));
    return false;
}

void AudioClip::Lose(std::string_view why) {
    if (!IsAwaited()) return;
    state_ = State::Lost;
    // Lets go of whatever the unsent request had captured.
    want_ = {};
    Log::Error(fmt::format("[audio] {}", why));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::span<const std::int16_t> samples) {
    // Going through a WAV image gives the samples the same checks as a file: a rate or channel
    // count of 0 yields null.
    return FromBytes(std::move(name), EncodeWav(sampleRate, channels, samples), "samples");
}

// Writes a 44-byte header and then the 16-bit samples, which are expected interleaved by channel.
// Four samples make 8 data bytes and 52 bytes in all.
std::vector<std::uint8_t> EncodeWav(int sampleRate, int channels, std::span<const std::int16_t> samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto count = static_cast<std::uint32_t>(channels);
    std::vector<std::uint8_t> out(44 + dataSize);
    size_t at = 0;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    auto tag = [&](const char (&text)[5]) {
        std::memcpy(out.data() + at, text, 4);
        at += 4;
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte head, hence 44 - 8 = 36 plus the data.
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(count, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put(rate * count * 2, 4);
    put(count * 2, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    // A negative sample keeps its two's complement bits: -2 becomes 0xFFFE and is written as FE
    // FF.
    for (std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace engine
