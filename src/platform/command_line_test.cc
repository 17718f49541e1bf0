/*
 * Feeds a table of argument lists to the parser and compares all five result fields for each row,
 * so a row also proves that the other flags stayed off.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, OptionsAndNames) {
  // `dry_run_known` is passed as takes_dry_run; the two --dry-run rows differ in it and show the
  // same word as a flag and as an unknown option. The row with -x and -y expects only the first to
  // be kept, and -h with X.CFG shows that operands are still collected after a help request.
  const struct {
    Args arguments;
    bool dry_run_known;
    bool help, version, dry_run;
    std::string unknown;
    Args operands;
  } cases[] = {
      {{"VESKORAN.CFG"}, false, false, false, false, "", {"VESKORAN.CFG"}},
      {{"--help"}, false, true, false, false, "", {}},
      {{"-h", "X.CFG"}, false, true, false, false, "", {"X.CFG"}},
      {{"--version"}, false, false, true, false, "", {}},
      {{"-V"}, true, false, true, false, "", {}},
      {{"-n", "CALLER"}, true, false, false, true, "", {"CALLER"}},
      {{"--dry-run", "CALLER"}, true, false, false, true, "", {"CALLER"}},
      // veskoran has no dry run: the option is unknown there.
      {{"--dry-run", "X.CFG"}, false, false, false, false, "--dry-run", {"X.CFG"}},
      {{"-x", "-y"}, false, false, false, false, "-x", {}},
      {{"--", "-ODD.LOG"}, true, false, false, false, "", {"-ODD.LOG"}},
      {{"-", "B"}, false, false, false, false, "", {"-", "B"}},
      {{"A", "B"}, false, false, false, false, "", {"A", "B"}},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments, c.dry_run_known);
    // Labels a failure with the row's first argument; the test for an empty list keeps the index
    // valid.
    const std::string first = c.arguments.empty() ? "" : c.arguments[0];
    EXPECT_EQ(line.help, c.help) << first;
    EXPECT_EQ(line.version, c.version) << first;
    EXPECT_EQ(line.dry_run, c.dry_run) << first;
    EXPECT_EQ(line.unknown_option, c.unknown) << first;
    EXPECT_EQ(line.operands, c.operands) << first;
  }
}

}  // namespace
