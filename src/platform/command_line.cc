/*
 * Sorts arguments into flags and operands in one pass, without stopping at an unknown option, so
 * the caller sees everything given and decides what takes precedence.
 */
#include "platform/command_line.h"

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool takes_dry_run) {
  CommandLine line;
  bool options_end = false;
  for (const std::string& argument : arguments) {
    // The length test lets "-" and an empty argument through as operands. After "--" everything
    // lands here, even a second "--".
    if (options_end || argument.size() < 2 || argument[0] != '-') {
      line.operands.push_back(argument);
    } else if (argument == "--") {
      options_end = true;
    } else if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version" || argument == "-V") {
      line.version = true;
    } else if (takes_dry_run && (argument == "--dry-run" || argument == "-n")) {
      line.dry_run = true;
    } else if (line.unknown_option.empty()) {
      line.unknown_option = argument;
    }
  }
  return line;
}
