/*
 * Draws the counter on a fake screen, then checks the row's text, the cursor and the characters
 * around the digits.
 */
#include "cleanup/line_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

TEST(ShowLineCounterTest, TheCountAtColumn33OfTheStatusRow) {
  struct Case {
    std::int32_t count;
    std::string shown;
  };
  // The last case is the largest 32-bit count: ten digits from column 33 leave the cursor at 43.
  for (const Case& c : {Case{0, "0"}, Case{1024, "1024"}, Case{2147483647, "2147483647"}}) {
    support::CleanupFakes fakes;
    auto ctx = fakes.Context({});
    ctx->StatusRow = 7;
    ctx->LineCounter = c.count;
    // Starting on row 1 shows that the draw moves to the status row itself; row 1 must stay empty.
    fakes.screen().GoTo(1, 1);
    ShowLineCounter(*ctx);
    EXPECT_EQ(fakes.screen().RowText(7), std::string(32, ' ') + c.shown) << c.count;
    EXPECT_EQ(fakes.screen().RowText(1), "") << c.count;
    // The cursor stays after the digits, where the pass's text goes on.
    EXPECT_EQ(fakes.screen().Row(), 7) << c.count;
    EXPECT_EQ(fakes.screen().Column(), 33 + static_cast<int>(c.shown.size())) << c.count;
  }
}

TEST(ShowLineCounterTest, OverwritesOnlyItsDigits) {
  support::CleanupFakes fakes;
  auto ctx = fakes.Context({});
  ctx->StatusRow = 3;
  fakes.screen().GoTo(1, 3);
  // Fills columns 1 to 40: "56" takes 33 and 34, so six "x" remain after it.
  fakes.screen().Write(std::string(40, 'x'));
  ctx->LineCounter = 56;
  ShowLineCounter(*ctx);
  EXPECT_EQ(fakes.screen().RowText(3), std::string(32, 'x') + "56" + std::string(6, 'x'));
}

}  // namespace

}  // namespace cleanup
