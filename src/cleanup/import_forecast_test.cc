#include "cleanup/import_forecast.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/cleanup_test_fixture.h"

namespace {

// Replaying the import pass that the export pass foresaw ends exactly as
// reading the log again: the log, the temporary file, the error file, the
// screen and the status, also where the replay must give way (more names
// than the table holds, sums beyond 32 bits).
TEST(ImportForecastTest, TheReplayedPassEndsAsTheReadOne) {
  std::mt19937 random(1996);
  for (int round = 0; round < 40; ++round) {
    const bool many_names = round % 10 == 9;
    int lines = many_names ? 40000 : 1 + static_cast<int>(random() % 3000);
    int names = many_names ? 3000 : 1 + static_cast<int>(random() % (round % 7 == 3 ? 4 : 60));
    std::string log = RandomCleanupLog(random, lines, names, round % 7 == 3);
    CleanupRunResult replayed = RunCleanupOn(log, [](CleanupContext&) {});
    CleanupRunResult read =
        RunCleanupOn(log, [](CleanupContext& ctx) { ctx.ReadImportPass = true; });
    ExpectSameRun(replayed, read, round);
  }
}

}  // namespace
