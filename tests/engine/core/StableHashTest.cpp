// The state hash compares builds: its value for given bits must never depend on the
// compiler, the byte order of the machine or the value's sign of zero being "equal".
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/StableHash.h"

namespace engine {
namespace {

TEST(StableHashTest, GivesTheFnv1aOfTheValuesLittleEndianBytes) {
    EXPECT_EQ(StableHash().Hex(), "cbf29ce484222325");
    // Bytes 04 03 02 01: a big-endian or byte-swapped feed gives another value.
    EXPECT_EQ(StableHash().Add(std::uint32_t{0x01020304}).Hex(), "b345225e3644edb5");
    EXPECT_EQ(StableHash()
                  .Add(1.5f)
                  .Add(std::int32_t{-2})
                  .Add(std::uint64_t{0x0102030405060708})
                  .Add(-0.0)
                  .Hex(),
              "4242523a98022395");
}

TEST(StableHashTest, TellsApartFloatsThatCompareEqualButDifferInTheirBits) {
    EXPECT_EQ(StableHash().Add(0.0f).Hex(), "4d25767f9dce13f5");
    EXPECT_EQ(StableHash().Add(-0.0f).Hex(), "4d24f67f9dcd3a75");
}

}  // namespace
}  // namespace engine
