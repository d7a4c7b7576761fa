// Digest: the FIPS 180-2 and RFC 4231 vectors.
#include "engine/crypto/Digest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DigestTest, Sha256MatchesTheStandardVectors) {
    // The digests are compared as text, so the 32 bytes must come out as 64 hex digits in lower
    // case.
    EXPECT_EQ(Digest::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Digest::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(DigestTest, HmacSha256MatchesRfc4231) {
    EXPECT_EQ(Digest::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Test case 1: a 20-byte key of 0x0b.
    EXPECT_EQ(Digest::HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
}

// HMAC is defined for keys of any length, zero included, so an empty key has to give a digest like
// any other and not count as a failure.
TEST(DigestTest, AcceptsAnEmptyKey) {
    EXPECT_EQ(Digest::HmacSha256Hex("", ""),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

}  // namespace
}  // namespace engine
