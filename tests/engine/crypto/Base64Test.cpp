// Base64: the RFC 4648 vectors both ways, and the texts that must not decode.
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include "engine/crypto/Bytes.h"

namespace engine {
namespace {

// Checks both forms of Base64, the padded one and the unpadded URL form, by encoding known texts,
// decoding them back and trying texts that must be refused. The two forms share one vector table,
// from which the URL test cuts the padding. Each alphabet is also tried on a buffer holding all
// 256 byte values.
struct Vector {
    std::string_view plain;
    std::string_view encoded;
};

// The lengths 0 to 6 cover each remainder modulo 3: none left needs no padding, one byte left
// needs "==", two need "=".
constexpr Vector Rfc4648Vectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : Rfc4648Vectors) {
        EXPECT_EQ(Base64::Encode(BytesOf(v.plain)), v.encoded) << v.plain;
        const auto decoded = Base64::Decode(v.encoded);
        // Must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(decoded) << v.encoded;
        EXPECT_EQ(TextOf(*decoded), v.plain);
    }
}

TEST(Base64Test, UsesPlusAndSlashAndKeepsEveryByteValue) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const std::string encoded = Base64::Encode(all);
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(encoded), all);
}

TEST(Base64Test, SkipsLineBreaksOfWrappedText) {
    const auto decoded = Base64::Decode("Zm9v\r\nYmFy\n");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(TextOf(*decoded), "foobar");
}

TEST(Base64Test, RejectsWhatIsNotBase64) {
    for (const std::string_view bad : {"Zm9", "Zg", "Z", "Zm9v!", "Zm-v", "Zm_v", "=Zm9", "Z===", "Zg=a",
                                       "Zg==Zg==", "Zm9vYg=", "Zg==="}) {
        // Covers wrong lengths, foreign and URL characters, and padding that is misplaced,
        // miscounted or followed by more text.
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST(Base64Test, UrlFormLeavesOutPaddingAndUsesDashAndUnderscore) {
    for (const Vector& v : Rfc4648Vectors) {
        // Without padding, find gives npos and substr keeps the whole text.
        std::string unpadded(v.encoded.substr(0, v.encoded.find('=')));
        EXPECT_EQ(Base64::EncodeUrl(BytesOf(v.plain)), unpadded) << v.plain;
        const auto decoded = Base64::DecodeUrl(unpadded);
        ASSERT_TRUE(decoded) << unpadded;
        EXPECT_EQ(TextOf(*decoded), v.plain);
    }
    std::vector<std::uint8_t> all(256);
    // Counts down, so the text starts with FF FE FD, which encodes as "__79".
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    const std::string encoded = Base64::EncodeUrl(all);
    EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos);
    EXPECT_NE(encoded.find('-'), std::string::npos);
    EXPECT_NE(encoded.find('_'), std::string::npos);
    EXPECT_EQ(Base64::DecodeUrl(encoded), all);
}

TEST(Base64Test, UrlFormRejectsWhatIsNotUnpaddedBase64Url) {
    // "Zh" would be "f" with a stray bit: each byte string has one text only.
    for (const std::string_view bad : {"Z", "Zm9vY", "Zg==", "Zm8=", "Zm+v", "Zm/v", "Zm9v\nYmFy", "Zh", "Zm9"}) {
        // "Zm9" also has stray bits: "fo" is "Zm8". A lone last character holds 6 bits, too few
        // for a byte.
        EXPECT_FALSE(Base64::DecodeUrl(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
