// Aes128Cbc: the NIST CBC vector, chaining over several blocks, and partial blocks refused.
#include "engine/crypto/Aes128Cbc.h"

#include <gtest/gtest.h>

#include "engine/crypto/Digest.h"

namespace engine {
namespace {

// Reads two digits at a time, so "2b" gives 43. An odd last digit is dropped without notice, and a
// pair that does not start with a hex digit makes std::stoi throw.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// NIST SP 800-38A, F.2.1 and F.2.2 (CBC-AES128).
const std::vector<std::uint8_t> NistKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const std::vector<std::uint8_t> NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
// Four blocks of 16 bytes. Every block after the first is mixed with the ciphertext before it, so
// a fault in the chaining would show from the second block on.
const std::vector<std::uint8_t> NistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::vector<std::uint8_t> NistCipher = FromHex(
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

// Takes 16 bytes without looking at the size, so the vector must hold at least that many. It
// serves for the IV as well.
Aes128Cbc::Key KeyOf(const std::vector<std::uint8_t>& bytes) { return Aes128Cbc::Key(bytes.data(), 16); }

TEST(Aes128CbcTest, MatchesTheNistVectorBothWays) {
    EXPECT_EQ(Aes128Cbc::Encrypt(KeyOf(NistKey), KeyOf(NistIv), NistPlain), NistCipher);
    EXPECT_EQ(Aes128Cbc::Decrypt(KeyOf(NistKey), KeyOf(NistIv), NistCipher), NistPlain);
}

TEST(Aes128CbcTest, AddsNoPaddingBlock) {
    const auto one = Aes128Cbc::Encrypt(KeyOf(NistKey), KeyOf(NistIv), std::span(NistPlain).first(16));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 16u);
    // A padding scheme such as PKCS #7 would turn 16 bytes into 32 and none into 16. Here the
    // length stays the same, and empty input succeeds with an empty result.
    EXPECT_EQ(Aes128Cbc::Encrypt(KeyOf(NistKey), KeyOf(NistIv), {}), std::vector<std::uint8_t>{});
}

TEST(Aes128CbcTest, RefusesBytesThatAreNotWholeBlocks) {
    for (const std::size_t size : {1u, 15u, 17u, 63u}) {
        const std::span<const std::uint8_t> bytes = std::span(NistPlain).first(size);
        EXPECT_FALSE(Aes128Cbc::Encrypt(KeyOf(NistKey), KeyOf(NistIv), bytes)) << size;
        EXPECT_FALSE(Aes128Cbc::Decrypt(KeyOf(NistKey), KeyOf(NistIv), bytes)) << size;
    }
}

}  // namespace
}  // namespace engine
