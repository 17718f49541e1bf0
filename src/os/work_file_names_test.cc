/*
 * Checks both name tests against literal names, with no files involved. The refused names mostly
 * differ from an accepted one in a single place, so each exercises its own condition.
 */
#include "os/work_file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace os {

TEST(WorkFileNamesTest, AReplacementsWorkFileNamesItsTargetAndProcess) {
  struct Case {
    std::string_view entry;
    std::optional<long> pid;
  };
  const Case cases[] = {
      {".ORBNET.TOT.4711-1.new", 4711},
      {".ORBNET.TOT.12-345.new", 12},
      {"ORBNET.TOT.4711-1.new", std::nullopt},    // not hidden
      {".ORBNET.TOT.4711.new", std::nullopt},     // no count
      {".ORBNET.TOT.-1.new", std::nullopt},       // no process
      {".ORBNET.TOT.47x1-1.new", std::nullopt},   // not a number
      {".ORBNET.TOT.4711-1.old", std::nullopt},   // another end
      {".ORBNET.TOTX.4711-1.new", std::nullopt},  // another file's
      {".RIME.TOT.4711-1.new", std::nullopt},
      {".ORBNET.TOT.0-1.new", std::nullopt},
      {".ORBNET.TOT", std::nullopt},
  };
  // The target is "ORBNET.TOT", 10 characters, so an entry needs at least 16; the bare
  // ".ORBNET.TOT" has 11 and fails on length.
  for (const Case& c : cases) {
    EXPECT_EQ(ReplacementWorkFileProcess(c.entry, "ORBNET.TOT"), c.pid) << c.entry;
  }
  // An empty target matches nothing, even where the rest of the name looks plausible.
  EXPECT_EQ(ReplacementWorkFileProcess(".x.1-1.new", ""), std::nullopt);
}

TEST(WorkFileNamesTest, AnArchivesWorkFileIsTheArchiveNameAndSixCharacters) {
  EXPECT_TRUE(IsArchiveWorkFile("MV031296.ZIP.a1B2c3"));
  // This name and the next two have 12, 18 and 20 characters instead of 19; the later ones have
  // the right length and fail on their content.
  EXPECT_FALSE(IsArchiveWorkFile("MV031296.ZIP"));
  EXPECT_FALSE(IsArchiveWorkFile("MV031296.ZIP.a1B2c"));
  EXPECT_FALSE(IsArchiveWorkFile("MV031296.ZIP.a1B2c34"));
  EXPECT_FALSE(IsArchiveWorkFile("MV03129X.ZIP.a1B2c3"));
  EXPECT_FALSE(IsArchiveWorkFile("XX031296.ZIP.a1B2c3"));
  EXPECT_FALSE(IsArchiveWorkFile("MV031296.ZIP.a1.2c3"));
  EXPECT_FALSE(IsArchiveWorkFile("mv031296.zip.a1B2c3"));
}

}  // namespace os
