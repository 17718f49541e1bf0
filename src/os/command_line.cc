/*
 * Sorts a program's arguments into a CommandLine in one pass from left to right. Options are
 * recognised until "--"; one that takes its value from the next argument moves the index past it,
 * so that value is not examined as an option or operand. Parsing does not stop at a mistake: the
 * first unknown option and the first option lacking its value are recorded, for the caller to act
 * on.
 */
#include "os/command_line.h"

#include <cstddef>
#include <string_view>

namespace os {

namespace {

constexpr std::string_view kLongDirectory = "--directory";
constexpr std::string_view kFigures = "--figures";

// The value of an option that takes one: joined to it, or the next argument.
void TakeValue(const std::vector<std::string>& arguments, std::size_t& i, std::size_t name_size,
               CommandLine& line) {
  const std::string& argument = arguments[i];
  // With name_size 2, "-C/srv" is cut at 2; with name_size 11, "--directory=/srv" is cut at 12. A
  // bare "--directory=" is cut at its own length, which substr allows, and adds an empty
  // directory.
  if (argument.size() > name_size) {
    // "-CDIR"; "--directory=DIR" has its "=" after the name.
    const std::size_t start = argument[1] == '-' ? name_size + 1 : name_size;
    line.directories.push_back(argument.substr(start));
  } else if (i + 1 < arguments.size()) {
    line.directories.push_back(arguments[++i]);
  } else if (line.option_without_value.empty()) {
    line.option_without_value = argument;
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool takes_dry_run,
                             bool takes_figures) {
  CommandLine line;
  bool options_end = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A second "--" is an operand too, since options_end is tested before it.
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
    } else if (argument.starts_with("-C")) {
      TakeValue(arguments, i, 2, line);
    } else if (argument == kLongDirectory ||
               (argument.starts_with(kLongDirectory) && argument[kLongDirectory.size()] == '=')) {
      TakeValue(arguments, i, kLongDirectory.size(), line);
    } else if (takes_figures && argument == kFigures) {
      // The next argument is the file, whatever it looks like ("-" too).
      if (i + 1 < arguments.size()) {
        line.figures = arguments[++i];
      } else if (line.option_without_value.empty()) {
        line.option_without_value = argument;
      }
    } else if (takes_figures && argument.starts_with(std::string(kFigures) + "=")) {
      line.figures = argument.substr(kFigures.size() + 1);
      // "--figures=" also wipes a file named earlier, because the assignment comes first.
      if (line.figures.empty() && line.option_without_value.empty())
        line.option_without_value = kFigures;
    } else if (line.unknown_option.empty()) {
      line.unknown_option = argument;
    }
  }
  return line;
}

}  // namespace os
