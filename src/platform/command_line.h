// The options both programs take besides their one argument: --help/-h,
// --version/-V, --dry-run/-n where the program has a dry run, and, for the
// status generator, --figures FILE (or --figures=FILE). "--" ends the
// options, so a name beginning with "-" can still be given; "-" alone is a
// name.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool dry_run = false;
  // The file named by --figures ("-": standard output); empty when not given.
  std::string figures;
  // An option given without the value it needs ("--figures" last); empty
  // when every option has its value.
  std::string missing_value;
  // The first argument that looks like an option and is none; empty when all are known.
  std::string unknown_option;
  // The other arguments, in order.
  std::vector<std::string> operands;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool takes_dry_run,
                             bool takes_figures = false);
