// StableHash: a 64-bit FNV-1a hash whose value is the same on every build and platform.
//
// Values go in as their exact bits, least significant byte first, so two builds agree on a
// hash exactly when they agree on every bit of what was hashed (a float's -0 and +0, or two
// NaNs, are different values here). Not for hash tables, not for security.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

class StableHash {
public:
    StableHash& Add(std::uint32_t value) { return AddBytes(value, 4); }
    StableHash& Add(std::int32_t value) { return Add(static_cast<std::uint32_t>(value)); }
    StableHash& Add(float value) { return Add(Bits<std::uint32_t>(value)); }
    StableHash& Add(std::uint64_t value) { return AddBytes(value, 8); }
    StableHash& Add(double value) { return Add(Bits<std::uint64_t>(value)); }
    // The text's bytes, then its length, so that "ab"+"c" and "a"+"bc" differ.
    StableHash& Add(std::string_view text) {
        for (const char c : text) AddBytes(static_cast<unsigned char>(c), 1);
        return Add(static_cast<std::uint64_t>(text.size()));
    }

    std::uint64_t Value() const { return state_; }
    // Sixteen lower-case hex digits.
    std::string Hex() const;

private:
    // std::bit_cast, which the browser's libc++ lacks.
    template <class Word, class Value>
    static Word Bits(Value value) {
        static_assert(sizeof(Word) == sizeof(Value));
        Word word;
        std::memcpy(&word, &value, sizeof word);
        return word;
    }
    StableHash& AddBytes(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            state_ ^= (value >> (8 * i)) & 0xFFu;
            state_ *= 0x100000001B3u;
        }
        return *this;
    }

    std::uint64_t state_ = 0xCBF29CE484222325u;
};

}  // namespace engine
