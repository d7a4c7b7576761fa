// AudioClip: a named sound, loaded from a WAV or Ogg Vorbis file.
//
// The clip keeps the file's bytes (an output decodes them for its device) and what the
// engine needs without a device: the name, the format and the length. Clips are shared:
// players and outputs hold them by shared_ptr.
//
// A clip may also be awaited: its file is not there yet (a page fetches its music after it
// starts). Until Arrive gives it the file it has its name only, no bytes and no length;
// an output holds the voices of it and starts them when the file has come.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class AudioFormat { Wav, OggVorbis };

class AudioClip {
public:
    // Loads `file`; the name defaults to the file name without its extension. On failure
    // logs one "[audio] ..." line and returns null.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name = {});
    // The same from bytes already in memory; `origin` names them in the log.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                std::string_view origin = "memory");
    // A 16-bit PCM clip from interleaved samples (tools and tests make sounds this way).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::span<const std::int16_t> samples);

    // An awaited clip; `want` runs once, on the first Want, to send for the file.
    static std::shared_ptr<AudioClip> Awaited(std::string name, std::function<void()> want);

    // Main thread only, as are the calls below on an awaited clip.
    bool IsAwaited() const { return state_ == State::Awaited; }
    // The file was asked for and could not be had: the clip will never sound.
    bool IsLost() const { return state_ == State::Lost; }
    // Asks for an awaited clip's file, once; nothing on any other clip.
    void Want() const;
    // Takes an awaited clip's file; false, with one "[audio] ..." line, when it is not a
    // sound, and the clip is lost then. `origin` names the file in that line.
    bool Arrive(std::vector<std::uint8_t> bytes, std::string_view origin);
    // The awaited file cannot be had; `why` is logged once.
    void Lose(std::string_view why);

    const std::string& Name() const { return name_; }
    AudioFormat Format() const { return format_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Length in seconds.
    double Length() const { return length_; }
    // The encoded file.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    enum class State { Ready, Awaited, Lost };
    AudioClip() = default;
    // Reads the format and length of `bytes` into the clip; false with `problem` set.
    bool Take(std::vector<std::uint8_t>& bytes, std::string& problem);

    State state_ = State::Ready;
    mutable std::function<void()> want_;  // emptied once it has run
    std::string name_;
    AudioFormat format_ = AudioFormat::Wav;
    int sampleRate_ = 0;
    int channels_ = 0;
    double length_ = 0.0;
    std::vector<std::uint8_t> bytes_;
};

// Encodes interleaved 16-bit samples as a PCM WAV file.
std::vector<std::uint8_t> EncodeWav(int sampleRate, int channels, std::span<const std::int16_t> samples);

}  // namespace engine
