#include "cleanup/size_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cleanup_test_fixture.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

const std::string kRule = "\xCD";

// Builds the expected rule by itself, without WriteReportRule, so that a change of the 14-column
// margin or of the character shows up as a failure.
std::string Rule(int width) {
  std::string out(14, ' ');
  for (int i = 0; i < width; ++i) out += kRule;
  return out;
}

// The report for the given figures, drawn with the "Working" line on row 2
// (so it starts on row 8); the screen's rows 8 to 16.
std::vector<std::string> Report(support::CleanupFakes& fakes, const char* start_size,
                                const char* end_size, int start_lines, int end_lines) {
  auto ctx = fakes.Context({"CALLER"});
  ctx->Out.ColourEnabled = true;
  ctx->StatusRow = 2;
  ctx->StartSizeText = start_size;
  ctx->EndSizeText = end_size;
  ctx->StartLines = start_lines;
  ctx->EndLines = end_lines;
  SizeReport(*ctx);
  EXPECT_EQ(ctx->StatusRow, 7);
  std::vector<std::string> rows;
  for (int row = 8; row <= 16; ++row) rows.push_back(fakes.screen().RowText(row));
  return rows;
}

TEST(SizeReportTest, TheExample) {
  support::CleanupFakes fakes;
  EXPECT_EQ(Report(fakes, "250000", "180000", 5000, 3600), (std::vector<std::string>{
                                                               "  Start Size: 250000",
                                                               "    End Size: 180000",
                                                               Rule(6),
                                                               "               70000 bytes smaller",
                                                               "",
                                                               "  Start Size:   5000",
                                                               "    End Size:   3600",
                                                               Rule(6),
                                                               "                1400 lines shorter",
                                                           }));
  const os::Screen& screen = fakes.screen();
  EXPECT_EQ(screen.At(3, 8).attribute, 15);
  EXPECT_EQ(screen.At(15, 8).attribute, 14);
  EXPECT_EQ(screen.At(15, 10).attribute, 15);
  EXPECT_EQ(screen.At(16, 11).attribute, 11);
  EXPECT_EQ(screen.At(22, 11).attribute, 10);
  // The last row is not ended.
  EXPECT_EQ(screen.Row(), 16);
}

TEST(SizeReportTest, EqualSizesOnlySayNoChange) {
  support::CleanupFakes fakes;
  EXPECT_EQ(Report(fakes, "1234", "1234", 50, 40),
            (std::vector<std::string>{"  No change in LOG file", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(fakes.screen().At(3, 8).attribute, 13);
}

TEST(SizeReportTest, EqualLineCounts) {
  support::CleanupFakes fakes;
  std::vector<std::string> rows = Report(fakes, "1234", "1200", 50, 50);
  EXPECT_EQ(rows[3], "                34 bytes smaller");
  EXPECT_EQ(rows[5], "  Start Size:   50");
  EXPECT_EQ(rows[6], "    End Size:   50");
  EXPECT_EQ(rows[8], "                 0 line change");
}

TEST(SizeReportTest, ALogThatGrewPastAPowerOfTen) {
  support::CleanupFakes fakes;
  EXPECT_EQ(Report(fakes, "9990", "10012", 100, 101), (std::vector<std::string>{
                                                          "  Start Size: 9990",
                                                          "    End Size: 10012",
                                                          Rule(5),
                                                          text::Blanks(17) + "22 bytes larger",
                                                          "",
                                                          "  Start Size:   100",
                                                          "    End Size:   101",
                                                          Rule(5),
                                                          text::Blanks(18) + "1 lines longer",
                                                      }));
}

TEST(SizeReportTest, AShorterEndSizeStandsUnderTheStartSize) {
  support::CleanupFakes fakes;
  std::vector<std::string> rows = Report(fakes, "10012", "998", 120, 9);
  EXPECT_EQ(rows[1], "    End Size:   998");
  EXPECT_EQ(rows[3], text::Blanks(15) + "9014 bytes smaller");
  EXPECT_EQ(rows[5], "  Start Size:   120");
  EXPECT_EQ(rows[6], "    End Size:     9");
  EXPECT_EQ(rows[8], text::Blanks(16) + "111 lines shorter");
}

// Sizes of nine digits and more: every digit shown and compared, so two
// sizes alike in their first eight digits are told apart.
TEST(SizeReportTest, LargeSizesKeepEveryDigit) {
  support::CleanupFakes fakes;
  std::vector<std::string> rows = Report(fakes, "177300003", "177300000", 3000000, 2999999);
  EXPECT_EQ(rows[0], "  Start Size: 177300003");
  EXPECT_EQ(rows[1], "    End Size: 177300000");
  EXPECT_EQ(rows[2], Rule(9));
  EXPECT_EQ(rows[3], text::Blanks(22) + "3 bytes smaller");
  EXPECT_EQ(rows[5], "  Start Size:   3000000");
  EXPECT_EQ(rows[8], text::Blanks(22) + "1 lines shorter");

  support::CleanupFakes beyond_32_bits;
  rows = Report(beyond_32_bits, "5000000000", "900000000", 10, 5);
  EXPECT_EQ(rows[1], "    End Size:  900000000");
  EXPECT_EQ(rows[3], text::Blanks(14) + "4100000000 bytes smaller");
}

}  // namespace

}  // namespace cleanup
