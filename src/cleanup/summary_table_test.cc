#include "cleanup/summary_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "os/failures.h"
#include "support/cleanup_test_fixture.h"

namespace cleanup {

namespace {

std::vector<std::string> Names(const SummaryTally& summary) {
  std::vector<std::string> names;
  for (int slot = 1; slot <= summary.Used; ++slot) names.push_back(summary.Names[slot].str());
  return names;
}

std::vector<std::int32_t> Counts(const SummaryTally& summary) {
  std::vector<std::int32_t> counts;
  for (int slot = 1; slot <= summary.Used; ++slot) counts.push_back(summary.Counts[slot][0]);
  return counts;
}

TEST(AddToSummaryTest, FindsOrMakesTheSlot) {
  support::CleanupFakes fakes;
  auto ctx = fakes.Context({"CALLER"});
  AddToSummary(*ctx, ctx->Summary, "ALPHA", 12);
  AddToSummary(*ctx, ctx->Summary, "BETA", std::nullopt);
  AddToSummary(*ctx, ctx->Summary, "ALPHA", 3);
  AddToSummary(*ctx, ctx->Summary, "alpha", 1);  // names compare exactly
  EXPECT_EQ(Names(ctx->Summary), (std::vector<std::string>{"ALPHA", "BETA", "alpha"}));
  EXPECT_EQ(Counts(ctx->Summary), (std::vector<std::int32_t>{15, 0, 1}));
}

TEST(AddToSummaryTest, ASumBeyond32BitsIsAnOverflow) {
  support::CleanupFakes fakes;
  auto ctx = fakes.Context({"CALLER"});
  AddToSummary(*ctx, ctx->Summary, "ALPHA", INT32_MAX);
  EXPECT_THROW(AddToSummary(*ctx, ctx->Summary, "ALPHA", 1), os::ArithmeticOverflow);
}

TEST(WriteSummaryTest, TheBlocksOfBothPasses) {
  support::CleanupFakes fakes;
  auto ctx = fakes.Context({"CALLER"});
  ctx->StatusRow = 2;
  ctx->TempLogFile = os::OpenTextForWritingOrFail(ctx->sys, "LOG.$$$", os::WriteMode::kCreateFresh);
  AddToSummary(*ctx, ctx->Summary, "ALPHA", 12);
  AddToSummary(*ctx, ctx->Summary, "BETA", std::nullopt);
  ctx->PrevDate = "01-15-95";
  ctx->PrevTime = "(03:12)";

  ctx->ExportPass = true;
  ctx->CountMarker = callerlog::kExportMarker;
  WriteSummary(*ctx);
  ctx->ExportPass = false;
  ctx->CountMarker = callerlog::kImportMarker;
  ctx->PrevDate.Clear();
  ctx->FirstDate = "01-14-95";
  WriteSummary(*ctx);
  ctx->TempLogFile->Close();

  EXPECT_EQ(support::Lines(*fakes.fs.Content("/board/LOG.$$$")),
            "01-15-95 (03:12) Beginning FIDO Message Export (Drimblet)\n"
            "         12 Msg(s)from area: ALPHA.\n"
            "         0 Msg(s)from area: BETA.\n"
            "01-15-95 (03:12) Ending FIDO Message Export (Drimblet)\n"
            "01-14-95 (03:12) Beginning FIDO mail import (Drimblet)\n"
            "      12 messages imported to area ALPHA.\n"
            "      0 messages imported to area BETA.\n"
            "01-14-95 (03:12) Ending message import (Drimblet)\n");
  EXPECT_EQ(ctx->TempLines, 8);
  // The slot number as progress.
  EXPECT_EQ(fakes.screen().RowText(2), std::string(32, ' ') + "2");
}

}  // namespace

}  // namespace cleanup
