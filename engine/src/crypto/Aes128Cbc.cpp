// Aes128Cbc over OpenSSL 3's EVP interface (the AES_* calls are deprecated there).
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Serves both directions. Nullopt means a length that is not whole blocks or a failing OpenSSL
// call; a wrong key is not reported, since without padding there is nothing to check the output
// against.
std::optional<std::vector<std::uint8_t>> Run(bool encrypt, Aes128Cbc::Key key, Aes128Cbc::Iv iv,
                                             std::span<const std::uint8_t> bytes) {
    if (bytes.size() % Aes128Cbc::BlockSize != 0) return std::nullopt;
    std::vector<std::uint8_t> out(bytes.size());
    // Empty input is valid and gives empty output without calling OpenSSL.
    if (bytes.empty()) return out;

    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Whole blocks in, whole blocks out: OpenSSL's PKCS#7 padding would add a block.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, bytes.data(), static_cast<int>(bytes.size())) !=
        1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) return std::nullopt;
    // With padding off, whole blocks all come out of the update: 32 bytes give written 32 and
    // finalWritten 0.
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace

// The caller brings bytes to whole blocks beforehand; the output has the same length.
std::optional<std::vector<std::uint8_t>> Aes128Cbc::Encrypt(Key key, Iv iv,
                                                            std::span<const std::uint8_t> bytes) {
    return Run(true, key, iv, bytes);
}

// Padding that the plaintext carries is returned with it, for the caller to strip.
std::optional<std::vector<std::uint8_t>> Aes128Cbc::Decrypt(Key key, Iv iv,
                                                            std::span<const std::uint8_t> bytes) {
    return Run(false, key, iv, bytes);
}

}  // namespace engine
