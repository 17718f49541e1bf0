#include "cleanup/rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cleanup/cleanup_test_fixture.h"
#include "cleanup/program_flow.h"

namespace {

// The caller log as the board keeps writing it during the clean-up: the
// log's reader sees what is appended to `text` after it has read to the end,
// and the board writes to the old file in the moment of the rename.
class GrowingLog : public WatchedFileSystem {
 public:
  std::string text;
  std::string at_end, at_replace;

  std::unique_ptr<ByteSource> OpenForReading(const std::string& path, int& error) override {
    if (path != "/board/CALLER") {
      return WatchedFileSystem::OpenForReading(path, error);
    }
    error = 0;
    return std::make_unique<Source>(*this);
  }
  int Replace(const std::string& from, const std::string& to) override {
    text += at_replace;
    return WatchedFileSystem::Replace(from, to);
  }

 private:
  struct Source : ByteSource {
    explicit Source(GrowingLog& log) : log(log) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override {
      std::size_t count = std::min(size, log.text.size() - position);
      log.text.copy(buffer, count, position);
      position += count;
      if (count == 0 && !log.ended) {
        log.ended = true;
        log.text += log.at_end;
      }
      return static_cast<std::ptrdiff_t>(count);
    }
    GrowingLog& log;
    std::size_t position = 0;
  };
  bool ended = false;  // once, whichever reader gets there first
};

TEST(RewriteLogTest, LinesTheBoardAddsDuringTheRunReachTheNewLog) {
  FakeSystem fake;
  fake.clock = FixedClock(DateTime{1995, 1, 16, 1, 10, 0});
  GrowingLog fs;
  fs.current_directory = "/board";
  fs.AddDirectory("/board");
  fs.text = CrLf({kStars62, "01-15-95 (03:10) Beginning FIDO Message Export",
                  "      12 Msg(s)from area: ALPHA.", kStars62, "01-16-95 (00:02) NODE 1 ONLINE"});
  fs.AddFile("/board/CALLER", fs.text);
  fs.at_end = "01-16-95 (10:00) after the end was read\r\n";
  fs.at_replace = "01-16-95 (10:00) in the moment of the rename\r\n";

  CleanupContext ctx;
  ctx.sys = fake.Services();
  ctx.sys.fs = &fs;
  ctx.Out.console = &fake.screen;
  ctx.Arguments = {"CALLER"};
  EXPECT_EQ(RunCleanup(ctx), 0);
  EXPECT_EQ(*fs.Content("/board/CALLER"),
            CrLf({kStars62, "01-15-95 (03:10) Beginning FIDO Message Export", kStars62,
                  "01-15-95 (03:10) Beginning FIDO Message Export (Drimblet)",
                  "         12 Msg(s)from area: ALPHA.",
                  "01-15-95 (03:10) Ending FIDO Message Export (Drimblet)", kStars62,
                  "01-15-95 (03:10) Beginning FIDO mail import (Drimblet)",
                  "      0 messages imported to area ALPHA.",
                  "01-15-95 (03:10) Ending message import (Drimblet)", kStars62,
                  "01-16-95 (00:02) NODE 1 ONLINE", "01-16-95 (10:00) after the end was read",
                  "01-16-95 (10:00) in the moment of the rename"}));
  EXPECT_EQ(ctx.EndLines, 14);
}

}  // namespace
