// Crypt: zero padding and Base64 around the engine's AES-128-CBC.
#include "services/Crypt.h"

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Bytes.h"
#include "services/ServicesSetting.h"

namespace TextEncryptor {

namespace {

using engine::Aes128Cbc;

// Both ciphers pass the key and the IV through here before they touch the text, so a bad length is
// reported under the setting's name. Bytes are counted, not characters: fifteen ASCII letters and
// one "é" make 17 bytes and throw.
Aes128Cbc::Key SixteenBytes(std::string_view setting, const char* name) {
    if (setting.size() != Aes128Cbc::BlockSize) {
        throw CryptError(std::string("TextEncryptor.Crypt: the ") + name +
                         " setting must be 16 bytes in UTF-8, not " + std::to_string(setting.size()));
    }
    return Aes128Cbc::Key(engine::BytesOf(setting).data(), Aes128Cbc::BlockSize);
}

// The bytes as UTF-8 text: each ill-formed sequence (its longest valid start, or one
// byte) becomes U+FFFD, so that deciphering with the wrong key still yields valid text.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    std::string out;
    // A starting size only: one bad byte grows into the three bytes of U+FFFD, so the result can
    // be longer than the input.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        // Stays 0 for a byte that can start no sequence: a stray continuation byte (0x80 to 0xBF),
        // 0xC0, 0xC1, or anything above 0xF4.
        int length = 0;
        std::uint8_t low = 0x80;  // range of the second byte
        std::uint8_t high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        }
        // Counts the accepted bytes, lead included. The loop below stops at the first byte out of
        // range or at the end of the input, so a sequence cut short is never read past the buffer.
        int valid = length > 0 ? 1 : 0;
        while (valid > 0 && valid < length && i + static_cast<std::size_t>(valid) < bytes.size()) {
            const std::uint8_t next = bytes[i + static_cast<std::size_t>(valid)];
            const bool inRange = valid == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
            if (!inRange) break;
            ++valid;
        }
        if (length > 0 && valid == length) {
            out.append(reinterpret_cast<const char*>(&bytes[i]), static_cast<std::size_t>(length));
            i += static_cast<std::size_t>(length);
        } else {
            out += Replacement;
            // Skips just the accepted bytes, so the one that broke the sequence is examined again
            // as a possible lead: E2 82 41 gives one U+FFFD and then "A". The minimum of 1 keeps
            // the loop moving past a byte that is no lead.
            i += static_cast<std::size_t>(valid > 0 ? valid : 1);
        }
    }
    return out;
}

}  // namespace

std::string Crypt::Encrypt(std::string_view text) {
    return Encrypt(text, Ostrel::ServicesSetting::AesKey(), Ostrel::ServicesSetting::AesIV());
}

std::string Crypt::Decrypt(std::string_view cryptText) {
    return Decrypt(cryptText, Ostrel::ServicesSetting::AesKey(), Ostrel::ServicesSetting::AesIV());
}

std::string Crypt::Encrypt(std::string_view text, std::string_view aesKey, std::string_view aesIV) {
    const Aes128Cbc::Key key = SixteenBytes(aesKey, "AesKey");
    const Aes128Cbc::Iv iv = SixteenBytes(aesIV, "AesIV");
    std::vector<std::uint8_t> padded(engine::BytesOf(text).begin(), engine::BytesOf(text).end());
    // Rounds up to whole blocks: 5 bytes become (5 + 15) / 16 * 16 = 16, 16 stay 16, and an empty
    // text stays empty. The padding's length is stored nowhere, which is why Decrypt cannot strip
    // it.
    padded.resize((padded.size() + Aes128Cbc::BlockSize - 1) / Aes128Cbc::BlockSize * Aes128Cbc::BlockSize,
                  0);
    // Whole blocks by construction, so the cipher cannot refuse them.
    return engine::Base64::Encode(*Aes128Cbc::Encrypt(key, iv, padded));
}

std::string Crypt::Decrypt(std::string_view cryptText, std::string_view aesKey, std::string_view aesIV) {
    const Aes128Cbc::Key key = SixteenBytes(aesKey, "AesKey");
    const Aes128Cbc::Iv iv = SixteenBytes(aesIV, "AesIV");
    const auto cipherBytes = engine::Base64::Decode(cryptText);
    if (!cipherBytes) throw CryptError("TextEncryptor.Crypt: the cipher text is not valid Base64");
    const auto plainBytes = Aes128Cbc::Decrypt(key, iv, *cipherBytes);
    if (!plainBytes) {
        throw CryptError("TextEncryptor.Crypt: the cipher text is " + std::to_string(cipherBytes->size()) +
                         " bytes, not a whole number of 16-byte blocks");
    }
    // Padding NULs are valid one-byte characters and pass through: "hello" comes back as 16
    // characters, the last 11 of them NUL.
    return DecodeUtf8(*plainBytes);
}

}  // namespace TextEncryptor
