/*
 * Checks Crc32 against the standard check value, on empty input, and with the nine digits split
 * after the fourth.
 */
#include "os/crc32.h"

#include <gtest/gtest.h>

#include <string_view>

namespace os {

TEST(Crc32Test, KnownValuesAndPiecewiseEqualsWhole) {
  constexpr std::string_view kCheck = "123456789";
  EXPECT_EQ(Crc32(0, kCheck.data(), kCheck.size()), 0xCBF43926U);
  EXPECT_EQ(Crc32(0, "", 0), 0U);
  const std::uint32_t first = Crc32(0, kCheck.data(), 4);
  EXPECT_EQ(Crc32(first, kCheck.data() + 4, kCheck.size() - 4), 0xCBF43926U);
}

}  // namespace os
