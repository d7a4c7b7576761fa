// Varint: the LEB128 numbers (seven bits a byte, low first) that replays are made of.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::varint {

inline void Put(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// Its length, then its bytes.
inline void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    Put(out, text.size());
    out.insert(out.end(), text.begin(), text.end());
}

enum class Read { Ok, Truncated, TooLarge };

// Reads one number at `at` and moves past it; never past the end of `bytes`.
inline Read Get(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= bytes.size()) return Read::Truncated;
        const std::uint8_t byte = bytes[at++];
        if (shift == 63 && byte > 1) return Read::TooLarge;
        value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return Read::Ok;
    }
    return Read::TooLarge;
}

}  // namespace engine::varint
