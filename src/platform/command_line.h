// The options both programs take besides their one argument: --help/-h,
// --version/-V and, for the clean-up, --dry-run/-n. "--" ends the options,
// so a name beginning with "-" can still be given; "-" alone is a name.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool dry_run = false;
  // The first argument that looks like an option and is none; empty when all are known.
  std::string unknown_option;
  // The other arguments, in order.
  std::vector<std::string> operands;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool takes_dry_run);
