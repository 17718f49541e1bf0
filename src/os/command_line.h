// The options both programs take besides their one argument: --help/-h,
// --version/-V, -C/--directory DIR, --dry-run/-n where the program has a
// dry run, and, for the status generator, --figures FILE (or
// --figures=FILE). "--" ends the options, so a name beginning with "-" can
// still be given; "-" alone is a name.
#pragma once

#include <string>
#include <vector>

namespace os {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool dry_run = false;
  // The directories of -C DIR, -CDIR, --directory DIR and --directory=DIR,
  // in the order given: the run changes to each in turn before anything
  // else, so a relative one is taken from the one before (as make -C and
  // git -C do).
  std::vector<std::string> directories;
  // The file named by --figures ("-": standard output); empty when not given.
  std::string figures;
  // The first argument that looks like an option and is none; empty when all are known.
  std::string unknown_option;
  // An option that takes a value and came last, without one ("-C",
  // "--figures"), or "--figures=" with an empty one.
  std::string option_without_value;
  // The other arguments, in order.
  std::vector<std::string> operands;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool takes_dry_run,
                             bool takes_figures = false);

}  // namespace os
