#include "cleanup/filter_parts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/log_reading.h"
#include "support/cleanup_test_fixture.h"

namespace {

// The log of the memory file system, read at any place as a file is.
std::unique_ptr<TextReader> OpenAtAnyPlace(CleanupContext& ctx) {
  const std::string* log = static_cast<MemoryFileSystem*>(ctx.sys.fs)->Content("/board/CALLER");
  if (log == nullptr) return nullptr;
  return std::make_unique<TextReader>(std::make_unique<MemoryRandomSource>(*log), "CALLER");
}

// Taking the log in parts on threads ends exactly as the plain scan, with
// parts of any size against the lines: the log, the temporary file, the
// error file, the screen and the status; also where parts must give way to
// the plain scan (today's first line, another month, a full table, sums
// near 32 bits, long lines).
TEST(ScanExportInPartsTest, PartsEndAsThePlainScan) {
  std::mt19937 random(2026);
  const std::uint64_t part_sizes[] = {64, 300, 1000, 7000};
  for (int round = 0; round < 32; ++round) {
    const bool many_names = round % 8 == 7;
    int lines = many_names ? 40000 : 1 + static_cast<int>(random() % 4000);
    int names = many_names ? 3000 : 1 + static_cast<int>(random() % (round % 5 == 3 ? 4 : 60));
    std::string log = RandomCleanupLog(random, lines, names, round % 5 == 3);
    if (round % 6 == 5) log.insert(log.size() / 2, "04-01-96 (00:10) NODE 2\r\n");
    if (round % 4 == 1) log += "03-11-96 (23:00) no line end";
    const std::uint64_t part_bytes = part_sizes[round % 4];
    CleanupRunResult parts = RunCleanupOn(log, [part_bytes](CleanupContext& ctx) {
      ctx.OpenLogHook = OpenAtAnyPlace;
      ctx.Parts = PartsPlan{1, part_bytes, 3};
    });
    CleanupRunResult plain = RunCleanupOn(log, [](CleanupContext& ctx) {
      ctx.OpenLogHook = OpenAtAnyPlace;
      ctx.Parts.threads = 1;
    });
    ExpectSameRun(parts, plain, round);
  }
}

}  // namespace
