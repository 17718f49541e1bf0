#include "cleanup/dry_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/memory_environment.h"
#include "support/memory_file_system.h"

namespace cleanup {

namespace {

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

const std::string kSeparator(62, '*');

// The worked example of the clean-up: the old part of the log and the new
// log after the rewrite, today 01-16-95.
TEST(DryRunTest, TheOldPartsLinesAreKeptFoldedOrDropped) {
  support::MemoryFileSystem fs;
  support::MemoryEnvironment env;
  const char* sep = kSeparator.c_str();
  fs.AddFile(
      "/OLD",
      Lines({sep, "01-14-95 (20:03) NODE 1 ONLINE", "      Dialing 1:234/5", "      CONNECT 14400",
             "01-14-95 (20:05) Beginning FIDO Message Export", "      12 Msg(s)from area: ALPHA.",
             "      3 Msg(s)from area: BETA.", "01-14-95 (20:06) Ending FIDO Message Export",
             "01-15-95 (03:10) Beginning FIDO mail import",
             "      7 messages imported to area ALPHA.", "01-15-95 (03:12) Ending message import",
             "      Carrier dropped", sep, "01-16-95 (00:02) Beginning FIDO Message Export",
             "      2 Msg(s)from area: BETA.", "01-16-95 (00:03) Ending FIDO Message Export"}));
  fs.AddFile(
      "/NEW",
      Lines({sep, "01-14-95 (20:03) NODE 1 ONLINE", sep,
             "01-15-95 (03:12) Beginning FIDO Message Export (Drimblet)",
             "         12 Msg(s)from area: ALPHA.", "         3 Msg(s)from area: BETA.",
             "01-15-95 (03:12) Ending FIDO Message Export (Drimblet)", sep,
             "01-15-95 (03:12) Beginning FIDO mail import (Drimblet)",
             "      7 messages imported to area ALPHA.", "      0 messages imported to area BETA.",
             "01-15-95 (03:12) Ending message import (Drimblet)", sep,
             "01-16-95 (00:02) Beginning FIDO Message Export", "      2 Msg(s)from area: BETA.",
             "01-16-95 (00:03) Ending FIDO Message Export"}));
  auto ctx = std::make_unique<CleanupContext>();
  ctx->sys.fs = &fs;
  ctx->sys.env = &env;
  ctx->TodayDate = "01-16-95";
  std::unique_ptr<os::TextReader> old_log = os::OpenTextForReadingOrFail(ctx->sys, "/OLD");
  std::unique_ptr<os::TextReader> new_log = os::OpenTextForReadingOrFail(ctx->sys, "/NEW");
  DryRunFigures figures = CompareOldAndNewLog(*ctx, *old_log, *new_log);
  EXPECT_EQ(figures.OldLines, 13);
  // Kept: both separators and the NODE line. Folded: the three count lines.
  // Dropped: the mailer lines and the four run lines.
  EXPECT_EQ(figures.FoldedCounts, 3);
  EXPECT_EQ(figures.DroppedLines, 7);
  // The blocks: ALPHA and BETA, export and import; today's count is no summary.
  EXPECT_EQ(figures.SummaryLines, 4);
}

}  // namespace

}  // namespace cleanup
