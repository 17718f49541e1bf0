/*
 * Picks the console by what standard output is, consulting the environment only for a terminal.
 */
#include "platform/process_console.h"

#include <unistd.h>

#include <cstdio>

#include "platform/screen.h"
#include "platform/terminal_console.h"

std::unique_ptr<Console> MakeProcessConsole(const Environment& env) {
  // A closed descriptor also gives 0 here, so it gets the Screen.
  if (::isatty(STDOUT_FILENO) == 0) {
    return std::make_unique<Screen>(Screen::kUnbounded, false, stdout);
  }
  bool colour = !env.Get("NO_COLOR").has_value() && env.Get("TERM").value_or("") != "dumb";
  return std::make_unique<TerminalConsole>(STDOUT_FILENO, colour);
}
