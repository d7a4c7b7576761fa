// Base64: encoding and strict decoding of the standard alphabet.
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t NotInAlphabet = -1;

// Inverts Alphabet at compile time, so that decoding needs one lookup per character: 'A' maps to 0
// and '/' to 63.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(NotInAlphabet);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr std::array<std::int8_t, 256> DecodeTable = MakeDecodeTable();

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += Alphabet[(group >> 6) & 63];
        out += Alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing low bytes count as zero and "=" fills their places: the single byte 0xFF
        // yields the sextets 63 and 48, so "/w==".
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Skips spaces, tabs and line breaks anywhere, and returns nullopt on other stray characters,
// misplaced padding or an incomplete last group. Empty text gives an empty vector.
std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;  // sextets gathered for the current group of four characters
    int padding = 0;  // "=" seen; only more "=" (or white space) may follow
    for (const char c : text) {
        if (IsSkippedSpace(c)) continue;
        if (c == '=') {
            // "=" fills the third or fourth place of the last group only.
            if (inGroup < 2 || ++padding > 2) return std::nullopt;
            ++inGroup;
            // Padding shifts in zeros, so the bytes sit at the same bits as in a full group.
            group <<= 6;
        } else {
            // The cast matters where char is signed: a byte above 127 would otherwise index before
            // the table.
            const std::int8_t value = DecodeTable[static_cast<unsigned char>(c)];
            if (value == NotInAlphabet || padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
            ++inGroup;
        }
        if (inGroup == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            // Each "=" costs one byte: "/w==" makes group 0xFF0000 and yields the single byte
            // 0xFF.
            if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
            if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            inGroup = 0;
        }
    }
    // Padding may not be left out: "/w" alone ends with inGroup at 2 and is rejected.
    if (inGroup != 0) return std::nullopt;
    return out;
}

}  // namespace engine
