// AudioClip: reads the format and length of WAV (RIFF PCM or IEEE float) and Ogg
// Vorbis files; decoding for a device is left to the output.
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"

// The Vorbis decoder is only asked for the stream's length, so it is compiled without
// its file and stdio helpers.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

struct ClipInfo {
    AudioFormat format;
    int sampleRate;
    int channels;
    double length;
};

// Puts the value together from little-endian bytes, whatever the machine's byte order or the
// pointer's alignment: 44 AC 00 00 gives 0xAC44, which is 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Walks the RIFF chunks after the 12-byte header, remembers the format from "fmt " and returns at
// the first "data" chunk. Unknown chunks are skipped. On failure, problem holds the reason for the
// caller to log.
std::optional<ClipInfo> ReadWav(const std::vector<std::uint8_t>& bytes, std::string& problem) {
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        problem = "not a RIFF WAVE file";
        return std::nullopt;
    }
    int channels = 0, rate = 0, blockAlign = 0, format = 0;
    // Each turn needs the chunk's 8-byte header, a tag and a length, to lie within the file.
    for (size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t length = ReadU32(chunk + 4);
        const size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A format chunk that is too short or cut off ends the walk, and the file is then
            // reported as having no data chunk.
            if (length < 16 || body + 16 > size) break;
            // Fields are at fixed offsets from the chunk's start, its 8-byte header included; the
            // byte rate at 16 is not needed.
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
            // Whole frames only. 176400 bytes with a block of 4 (16-bit stereo) are 44100 frames,
            // or 1.0 second at 44100 Hz.
            const double frames = static_cast<double>(available / static_cast<size_t>(blockAlign));
            return ClipInfo{AudioFormat::Wav, rate, channels, frames / rate};
        }
        // A chunk of 3 bytes moves on by 8 + 3 + 1.
        at = body + length + (length & 1);  // chunks are padded to even sizes
    }
    problem = "no WAV data chunk";
    return std::nullopt;
}

std::optional<ClipInfo> ReadVorbis(const std::vector<std::uint8_t>& bytes, std::string& problem) {
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) {
        problem = fmt::format("unreadable Ogg Vorbis stream (error {})", error);
        return std::nullopt;
    }
    // Returned by value, so it can still be read after the decoder is closed.
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const double length = stb_vorbis_stream_length_in_seconds(vorbis);
    // Closed before the check below, so both ways out release the decoder.
    stb_vorbis_close(vorbis);
    if (info.sample_rate == 0 || info.channels <= 0) {
        problem = "Ogg Vorbis stream without audio";
        return std::nullopt;
    }
    return ClipInfo{AudioFormat::OggVorbis, static_cast<int>(info.sample_rate), info.channels, length};
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("[audio] cannot open {}", file.string()));
        return nullptr;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Without a name the file's stem is used: "music/theme.ogg" becomes "theme".
    if (name.empty()) name = file.stem().string();
    return FromBytes(std::move(name), std::move(bytes), file.string());
}

// Every clip is made here: Load and FromSamples both end in this call. Returns null, after logging
// the problem with origin, when the format cannot be read.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                std::string_view origin) {
    std::string problem;
    std::optional<ClipInfo> info;
    // The content decides the format, not the file name; whatever does not start with "OggS" is
    // tried as WAV.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) info = ReadVorbis(bytes, problem);
    else info = ReadWav(bytes, problem);
    if (!info) {
        Log::Error(fmt::format("[audio] {}: {}", origin, problem));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->format_ = info->format;
    clip->sampleRate_ = info->sampleRate;
    clip->channels_ = info->channels;
    clip->length_ = info->length;
    // The clip keeps the bytes still encoded. They are moved last, once the readers are done with
    // them.
    clip->bytes_ = std::move(bytes);
    return clip;
}

// Encodes the samples as a WAV in memory and reads that back, so they pass the same checks as a
// file: a rate or channel count of 0 gives null.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::span<const std::int16_t> samples) {
    return FromBytes(std::move(name), EncodeWav(sampleRate, channels, samples), "samples");
}

// Writes a 16-bit PCM WAV. The samples are expected interleaved, one per channel in turn, as the
// block size written below implies.
std::vector<std::uint8_t> EncodeWav(int sampleRate, int channels, std::span<const std::int16_t> samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const auto count = static_cast<std::uint32_t>(channels);
    // The header takes 12 bytes for RIFF and WAVE, 24 for the format chunk and 8 for the data
    // chunk's tag and length: 44.
    std::vector<std::uint8_t> out(44 + dataSize);
    size_t at = 0;
    auto put = [&](std::uint32_t value, int bytes) {
        // Lowest byte first, as ReadU16 and ReadU32 expect.
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    // The array of 5 is four letters and the terminator, which is not written.
    auto tag = [&](const char (&text)[5]) {
        std::memcpy(out.data() + at, text, 4);
        at += 4;
    };
    tag("RIFF");
    // RIFF counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(count, 2);
    put(rate, 4);
    // Bytes per second: 44100 * 2 channels * 2 bytes = 176400.
    put(rate * count * 2, 4);
    // Bytes per frame, the block size by which ReadWav divides to count frames.
    put(count * 2, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    // Negative samples keep their two's complement bits: -2 becomes 0xFFFE and is written as FE
    // FF.
    for (std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace engine
