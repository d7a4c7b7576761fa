// Base64: encoding and strict decoding of the standard and the URL alphabets.
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view UrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::int8_t NotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable(std::string_view alphabet) {
    std::array<std::int8_t, 256> table{};
    table.fill(NotInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr std::array<std::int8_t, 256> DecodeTable = MakeDecodeTable(Alphabet);
constexpr std::array<std::int8_t, 256> UrlDecodeTable = MakeDecodeTable(UrlAlphabet);

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whole groups of three bytes as four characters, then the rest: two or three characters,
// followed by "=" up to four when `pad`.
std::string EncodeWith(std::string_view alphabet, bool pad, std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        if (rest == 2) out += alphabet[(group >> 6) & 63];
        if (pad) out.append(rest == 2 ? 1 : 2, '=');
    }
    return out;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) { return EncodeWith(Alphabet, true, bytes); }

std::string Base64::EncodeUrl(std::span<const std::uint8_t> bytes) { return EncodeWith(UrlAlphabet, false, bytes); }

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

std::optional<std::vector<std::uint8_t>> Base64::DecodeUrl(std::string_view text) {
    // Without padding the last group holds two or three characters: one alone holds no byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        const std::int8_t value = UrlDecodeTable[static_cast<unsigned char>(c)];
        if (value == NotInAlphabet) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(group >> bits));
            group &= (1u << bits) - 1;
        }
    }
    // The last character's unused bits are zero, so that each byte string has one text.
    if (group != 0) return std::nullopt;
    return out;
}

}  // namespace engine
