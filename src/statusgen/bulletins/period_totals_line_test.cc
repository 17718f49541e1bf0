/*
 * Checks the builder's text and colours, then the parser against the builder's own output, then
 * lines the parser must refuse. Expected figures are compared as whole PeriodTotals values, so a
 * single differing field fails a case.
 */
#include "statusgen/bulletins/period_totals_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace statusgen {

namespace {

TEST(PeriodTotalsLineTest, TheLineInItsColours) {
  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  ctx->ConfiguredFormat = "PCB2";
  // Comes after the format is set, because the colour set that Render uses is filled from it.
  SelectDisplayFormat(*ctx);
  const BulletinLine line = PeriodTotalsLine({"03-01-96", "03-12-96", "3", "1,297"});
  EXPECT_EQ(VisibleTextOf(line),
            "Total Messages 03-01-96 through 03-12-96 in 3 conferences: 1,297");
  EXPECT_EQ(Render(line, ctx->Colours),
            "@X0FTotal Messages @X0E03-01-96@X0F through @X0E03-12-96@X0F in @X0B3@X0F "
            "conferences: @X0C1,297");
}

// What the builder writes, in every display format and tone, the parser
// reads back as the same figures.
TEST(PeriodTotalsLineTest, ParserReadsBackWhatTheBuilderWrites) {
  // The figures are texts, so a grouped total and an ungrouped one must each come back exactly as
  // written.
  const PeriodTotals cases[] = {
      {"03-01-96", "03-12-96", "3", "1,297"},
      {"11-01-95", "11-30-95", "1500", "2147483647"},
      {"12-01-96", "12-01-96", "0", "0"},
  };
  for (const DisplayFormatRow& row : DisplayFormats()) {
    for (TextTone tone : {TextTone::kBright, TextTone::kNormal}) {
      support::FakeSystem fake;
      auto ctx = support::MakeRunContext(fake);
      ctx->ConfiguredFormat = row.Name;
      ctx->Tone = tone;
      SelectDisplayFormat(*ctx);
      for (const PeriodTotals& totals : cases) {
        const std::string written = Render(PeriodTotalsLine(totals), ctx->Colours);
        SCOPED_TRACE(std::string(row.Name) + ": " + written);
        EXPECT_EQ(ParsePeriodTotalsLine(written), totals);
      }
    }
  }
}

TEST(PeriodTotalsLineTest, OtherLinesAreNotRead) {
  const PeriodTotals totals = {"11-01-95", "11-30-95", "2", "17"};
  const std::string good = VisibleTextOf(PeriodTotalsLine(totals));
  // The cut line keeps 43 characters, one fewer than the parser needs. In the today line
  // "Exported" fills the eight places of a date, so the mismatch shows only where " through "
  // should start. A blank in front or a short date moves the fixed positions by one.
  const std::string cases[] = {
      "",
      good.substr(0, good.size() - 18),                        // cut before " conferences: "
      " " + good,                                              // a leading blank
      "Total Messages Exported 11-30-95 in 2 conferences: 5",  // the today line
      VisibleTextOf(PeriodTotalsLine({"11-1-95", "11-30-95", "2", "17"})),  // a short date
  };
  for (const std::string& text : cases) EXPECT_FALSE(ParsePeriodTotalsLine(text)) << text;
  // The total is whatever follows " conferences: " up to the end, so trailing text becomes part of
  // it.
  EXPECT_EQ(ParsePeriodTotalsLine(good + " more"),
            (PeriodTotals{"11-01-95", "11-30-95", "2", "17 more"}));
}

}  // namespace

}  // namespace statusgen
