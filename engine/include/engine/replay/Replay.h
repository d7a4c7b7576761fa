// Replay: a recorded run: what it started from, the input of each of its frames, and
// what it ended in. A small binary file, or the same bytes as base64url text for a link.
//
// The file: the magic "PRRP", one byte of format version, the body deflated by zlib, and
// a CRC-32 of all that came before it (little endian). The body: the game's version, the
// hash of the content that shapes a run, the random seed, the level, the stored progress
// the run started from and the end state it reached (each the application's own text),
// then the input log (InputLog.h).
//
// Decoding checks the bytes in that order and refuses at the first fault with one short
// line; it never reads past the end, nor inflates more than MaxInflatedReplayBytes. Whether
// the replay fits this build (its version, its content) is the application's to judge.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::uint8_t ReplayFormatVersion = 1;
// A replay file is at most this long: hours of play take a few hundred kilobytes.
inline constexpr std::size_t MaxReplayBytes = 4u << 20;
inline constexpr std::size_t MaxInflatedReplayBytes = 32u << 20;

struct Replay {
    std::string gameVersion;
    std::uint64_t contentHash = 0;
    std::uint32_t seed = 0;
    int level = 0;
    std::string progress;  // the stored progress the run started from
    std::string endState;  // what the run ended in, to compare a replay's end with
    std::vector<std::uint8_t> input;  // the input log
    std::int64_t frames = 0;          // frames in the input log (set by decoding)
};

struct ReplayDecoding {
    std::optional<Replay> replay;
    std::string error;  // why there is none
};

std::vector<std::uint8_t> EncodeReplay(const Replay& replay);
ReplayDecoding DecodeReplay(std::span<const std::uint8_t> bytes);

// The file's bytes as unpadded base64url, for the fragment of a link.
std::string ReplayLinkText(const Replay& replay);
ReplayDecoding DecodeReplayLinkText(std::string_view text);

// Reads and decodes a replay file, or a text file of a link's replay (the link whole, or
// what follows its "#replay="); a file longer than MaxReplayBytes is refused unread.
ReplayDecoding ReadReplayFile(const std::filesystem::path& file);
// Writes the file atomically. False with `error` set when it cannot.
bool WriteReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error);

}  // namespace engine
