/*
 * Checks that a short text cuts longer input to its capacity.
 */
#include <gtest/gtest.h>

#include "platform/short_text.h"

TEST(ShortTextTest, KeepsLeadingBytes) {
  ShortText<5> text = "abcdefgh";
  EXPECT_EQ(text.view(), "abcde");
}
