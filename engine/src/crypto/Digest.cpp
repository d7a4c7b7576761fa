// Digest: SHA-256 and HMAC-SHA256 through OpenSSL 3's one-shot calls.
#include "engine/crypto/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/crypto/Bytes.h"

namespace engine {

// Computes digests as raw byte arrays from byte spans; the string forms view their text as bytes,
// call the span forms and pass the result through Hex. No state is kept between calls.
Digest::Sha256Bytes Digest::Sha256(std::span<const std::uint8_t> data) {
    Sha256Bytes out{};
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr);
    return out;
}

Digest::Sha256Bytes Digest::HmacSha256(std::span<const std::uint8_t> key,
                                       std::span<const std::uint8_t> data) {
    Sha256Bytes out{};
    unsigned int length = 0;
    // HMAC reads no key bytes when the length is zero, but wants a non-null pointer.
    static const std::uint8_t noKey = 0;
    // HMAC takes the key length as an int, hence the cast.
    HMAC(EVP_sha256(), key.empty() ? &noKey : key.data(), static_cast<int>(key.size()), data.data(),
         data.size(), out.data(), &length);
    return out;
}

std::string Digest::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    // Each byte becomes two digits, so the appends below never reallocate.
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // High four bits first: 0x3F gives 3, then 15, which is written "3f".
        out += Digits[b >> 4];
        out += Digits[b & 15];
    }
    return out;
}

std::string Digest::Sha256Hex(std::string_view data) { return Hex(Sha256(BytesOf(data))); }

std::string Digest::HmacSha256Hex(std::string_view key, std::string_view data) {
    return Hex(HmacSha256(BytesOf(key), BytesOf(data)));
}

}  // namespace engine
