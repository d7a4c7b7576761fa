// URL escaping of mail-link parts.
#include <gtest/gtest.h>

#include "engine/platform/UrlEscape.h"

namespace engine {
namespace {

TEST(UrlEscapeTest, KeepsUnreservedAndEncodesTheRestAsUtf8Bytes) {
    EXPECT_EQ(EscapeUrl("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(EscapeUrl("a b&c=d?\n"), "a%20b%26c%3Dd%3F%0A");
    EXPECT_EQ(EscapeUrl("：お"), "%EF%BC%9A%E3%81%8A");
    EXPECT_EQ(EscapeUrl(""), "");
}

}  // namespace
}  // namespace engine
