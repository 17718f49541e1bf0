/*
 * Checks ParseCommandLine with tables of argument lists and the CommandLine fields each should
 * give. Each test parses its rows in a loop and compares with EXPECT_EQ, so one failing row does
 * not hide the rows after it; the arguments streamed into each check tell which row failed. The
 * tables cover plain options and operands, the directory option, and the figures option.
 */
#include "os/command_line.h"

#include <gtest/gtest.h>

namespace os {

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, OptionsAndNames) {
  // dry_run_known is passed as takes_dry_run, so the same "--dry-run" is a known option in one row
  // and the unknown one in another. The "-x", "-y" row shows that only the first unknown option is
  // kept and that neither becomes an operand.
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
    // takes_figures is left at its default, false.
    CommandLine line = ParseCommandLine(c.arguments, c.dry_run_known);
    const std::string first = c.arguments.empty() ? "" : c.arguments[0];
    EXPECT_EQ(line.help, c.help) << first;
    EXPECT_EQ(line.version, c.version) << first;
    EXPECT_EQ(line.dry_run, c.dry_run) << first;
    EXPECT_EQ(line.unknown_option, c.unknown) << first;
    EXPECT_EQ(line.operands, c.operands) << first;
  }
}

// -C and --directory take a value, joined or as the next argument, which
// may begin with "-"; several are kept in order.
TEST(CommandLineTest, DirectoryOption) {
  // An empty value and a missing one differ: "--directory=" yields one directory, the empty
  // string, while a final "-C" yields none and is reported in without_value. "--directoryX" is
  // unknown because the character after the name is not "=". "-C", "-odd" shows that the next
  // argument is taken as the value before it can be read as an option.
  const struct {
    Args arguments;
    Args directories;
    std::string without_value;
    std::string unknown;
    Args operands;
  } cases[] = {
      {{"-C", "/srv/bbs", "X.CFG"}, {"/srv/bbs"}, "", "", {"X.CFG"}},
      {{"-C/srv/bbs", "X.CFG"}, {"/srv/bbs"}, "", "", {"X.CFG"}},
      {{"--directory", "/srv/bbs", "X.CFG"}, {"/srv/bbs"}, "", "", {"X.CFG"}},
      {{"--directory=/srv/bbs", "X.CFG"}, {"/srv/bbs"}, "", "", {"X.CFG"}},
      {{"--directory=", "X.CFG"}, {""}, "", "", {"X.CFG"}},
      {{"-C", "-odd", "X.CFG"}, {"-odd"}, "", "", {"X.CFG"}},
      {{"X.CFG", "-C", "/a", "-C", "b"}, {"/a", "b"}, "", "", {"X.CFG"}},
      {{"X.CFG", "-C"}, {}, "-C", "", {"X.CFG"}},
      {{"--directory"}, {}, "--directory", "", {}},
      {{"--directoryX"}, {}, "", "--directoryX", {}},
      {{"--", "-C", "X"}, {}, "", "", {"-C", "X"}},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments, true);
    // Rows that begin alike, such as the two with "X.CFG", share this label; the compared values
    // tell them apart.
    const std::string first = c.arguments.empty() ? "" : c.arguments[0];
    EXPECT_EQ(line.directories, c.directories) << first;
    EXPECT_EQ(line.option_without_value, c.without_value) << first;
    EXPECT_EQ(line.unknown_option, c.unknown) << first;
    EXPECT_EQ(line.operands, c.operands) << first;
  }
}

TEST(CommandLineTest, FiguresFile) {
  // Unlike the directory option, "--figures=" with nothing after it counts as a missing value, and
  // it is reported as "--figures", without the "=". When the option is not known, its would-be
  // value "A" is not consumed and stays an operand.
  const struct {
    Args arguments;
    bool figures_known;
    std::string figures, missing, unknown;
    Args operands;
  } cases[] = {
      {{"--figures", "RUN.JSON", "X.CFG"}, true, "RUN.JSON", "", "", {"X.CFG"}},
      {{"X.CFG", "--figures=RUN.JSON"}, true, "RUN.JSON", "", "", {"X.CFG"}},
      // "-" is standard output, and a value that looks like an option is
      // still the file.
      {{"--figures", "-", "X.CFG"}, true, "-", "", "", {"X.CFG"}},
      {{"--figures", "--odd", "X.CFG"}, true, "--odd", "", "", {"X.CFG"}},
      // The last one given counts.
      {{"--figures=A", "--figures", "B"}, true, "B", "", "", {}},
      {{"X.CFG", "--figures"}, true, "", "--figures", "", {"X.CFG"}},
      {{"--figures=", "X.CFG"}, true, "", "--figures", "", {"X.CFG"}},
      // After "--" it is a name.
      {{"--", "--figures", "A"}, true, "", "", "", {"--figures", "A"}},
      // A program without figures does not know the option.
      {{"--figures", "A"}, false, "", "", "--figures", {"A"}},
  };
  for (const auto& c : cases) {
    CommandLine line = ParseCommandLine(c.arguments, true, c.figures_known);
    // Both ends of the list are shown, since the option comes first in some rows and last in
    // others. front() and back() need at least one argument in each row.
    const std::string all = c.arguments.front() + " " + c.arguments.back();
    EXPECT_EQ(line.figures, c.figures) << all;
    EXPECT_EQ(line.option_without_value, c.missing) << all;
    EXPECT_EQ(line.unknown_option, c.unknown) << all;
    EXPECT_EQ(line.operands, c.operands) << all;
  }
}

}  // namespace

}  // namespace os
