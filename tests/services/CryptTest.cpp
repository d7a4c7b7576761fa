// Crypt: the cipher text format (checked against `openssl enc -aes-128-cbc -nopad` on
// the zero-padded bytes), the kept padding, and the errors that reach the caller.
#include "services/Crypt.h"

#include <gtest/gtest.h>

#include "services/ServicesSetting.h"

namespace TextEncryptor {
namespace {

struct Vector {
    std::string_view plain;
    std::string_view cipher;  // Base64, with the default key and IV
    std::size_t padding;      // NUL characters that Decrypt gives back after the text
};

// Cipher texts from `openssl enc -aes-128-cbc -nopad -K 68346e6538726379327664366a613575
// -iv 7437777a336d7865357271306c633867 | base64` over the zero-padded text.
constexpr Vector Vectors[] = {
    {"", "", 0},
    {"hello", "ijyVBBmiA63QFnkMBnwPAg==", 11},
    {"0123456789abcdef", "78Ap5YPxEnrKPa+TePe8fw==", 0},
    // 9 characters, 20 bytes in UTF-8: padded to 32 bytes.
    {"温度は25度です", "9fUWYAXT+Cz5399W45ydKVAvPommUgxItEfrNjPD+nY=", 12},
    {"The quick brown fox jumps over the lazy dog",
     "VxpfyqqptFsjrXCtVyCBcC3fjxCY54z0EmYD3CRhtRD6gQNOLPZJmt3otBgQg2nN", 5},
};

TEST(CryptTest, EncryptsWithTheDefaultSettingsLikeOpenssl) {
    for (const Vector& v : Vectors) EXPECT_EQ(Crypt::Encrypt(v.plain), v.cipher) << v.plain;
}

TEST(CryptTest, DecryptGivesTheTextFollowedByItsPadding) {
    for (const Vector& v : Vectors) {
        EXPECT_EQ(Crypt::Decrypt(v.cipher), std::string(v.plain) + std::string(v.padding, '\0')) << v.plain;
    }
}

TEST(CryptTest, SixteenAsciiCharactersGiveTwentyFourBase64Characters) {
    EXPECT_EQ(Crypt::Encrypt("ABCDEFGHIJKLMNOP").size(), 24u);
    EXPECT_EQ(Crypt::Encrypt("ABCDE").size(), 24u);
    EXPECT_EQ(Crypt::Encrypt("ABCDEFGHIJKLMNOPQ").size(), 44u);
}

TEST(CryptTest, TheSameTextGivesTheSameCipherText) {
    EXPECT_EQ(Crypt::Encrypt("repeat"), Crypt::Encrypt("repeat"));
    EXPECT_NE(Crypt::Encrypt("repeat"), Crypt::Encrypt("repeat!"));
}

TEST(CryptTest, UsesTheKeyAndIvItIsGiven) {
    const std::string other = Crypt::Encrypt("hello", "0000000000000000", "1111111111111111");
    EXPECT_NE(other, Vectors[1].cipher);
    EXPECT_EQ(Crypt::Decrypt(other, "0000000000000000", "1111111111111111"), "hello" + std::string(11, '\0'));
}

TEST(CryptTest, RaisesForCipherTextThatIsNotBase64OrNotWholeBlocks) {
    for (const std::string_view bad :
         {"not base64!", "ijyVBBmiA63QFnkMBnwPAg=", "AAAA", "ijyVBBmiA63QFnkMBnwPAgAA"}) {
        EXPECT_THROW(Crypt::Decrypt(bad), CryptError) << bad;
    }
}

TEST(CryptTest, RaisesForAKeyOrIvThatIsNotSixteenBytes) {
    EXPECT_THROW(Crypt::Encrypt("x", "short", "t7wz3mxe5rq0lc8g"), CryptError);
    EXPECT_THROW(Crypt::Decrypt("", "h4ne8rcy2vd6ja5u", "t7wz3mxe5rq0lc8gX"), CryptError);
    // Sixteen characters but eighteen bytes in UTF-8.
    EXPECT_THROW(Crypt::Encrypt("x", "温h4ne8rcy2vd6ja5", "t7wz3mxe5rq0lc8g"), CryptError);
}

TEST(CryptTest, TheWrongKeyStillGivesValidUtf8) {
    const std::string garbled = Crypt::Decrypt(Vectors[3].cipher, "0000000000000000", "t7wz3mxe5rq0lc8g");
    // Every byte of the result is either ASCII or part of a well-formed sequence; an
    // ill-formed sequence shows up as U+FFFD.
    std::size_t i = 0;
    while (i < garbled.size()) {
        const auto lead = static_cast<unsigned char>(garbled[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        ASSERT_GE(lead < 0x80 ? 0xC2 : lead, 0xC2) << "stray continuation byte at " << i;
        ASSERT_LE(i + length, garbled.size());
        for (std::size_t k = 1; k < length; ++k)
            ASSERT_EQ(static_cast<unsigned char>(garbled[i + k]) & 0xC0, 0x80);
        i += length;
    }
}

TEST(CryptTest, ReplacesEachIllFormedSequenceOnce) {
    // Enciphering arbitrary bytes is allowed; deciphering shows how they are decoded.
    const std::string bytes =
        std::string("A\xC3") + "B" + "\xE2\x82" + "\xF0\x9F\x98\x80" + "\xFF" + "\xED\xA0\x80";
    const std::string decoded = Crypt::Decrypt(Crypt::Encrypt(bytes));
    const std::string fffd = "\xEF\xBF\xBD";
    // 13 bytes, so 3 bytes of padding.
    EXPECT_EQ(decoded, "A" + fffd + "B" + fffd + "\xF0\x9F\x98\x80" + fffd + fffd + fffd + fffd +
                           std::string(3, '\0'));
}

TEST(CryptTest, DefaultSettingsAreTheDocumentedOnes) {
    const Ostrel::ServicesSetting defaults;
    EXPECT_EQ(defaults.aesKey, "h4ne8rcy2vd6ja5u");
    EXPECT_EQ(defaults.aesIV, "t7wz3mxe5rq0lc8g");
}

}  // namespace
}  // namespace TextEncryptor
