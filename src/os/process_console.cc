/*
 * Picks between drawing on a live terminal and keeping the screen in memory, then builds that
 * console for the chosen output stream. The returned pointer's deleter finishes the console.
 */
#include "os/process_console.h"

#include <unistd.h>

#include <cstdio>

#include "os/screen.h"
#include "os/terminal_console.h"

namespace os {

ConsoleChoice ChooseConsole(bool stdout_is_terminal, const Environment& env) {
  const std::string term = env.Get("TERM").value_or("");
  ConsoleChoice choice;
  choice.terminal = stdout_is_terminal && !term.empty() && term != "dumb";
  choice.colour = choice.terminal && env.Get("NO_COLOR").value_or("").empty();
  return choice;
}

ProcessConsole MakeProcessConsole(const Environment& env, bool on_standard_error) {
  const int fd = on_standard_error ? STDERR_FILENO : STDOUT_FILENO;
  ConsoleChoice choice = ChooseConsole(::isatty(fd) != 0, env);
  if (!choice.terminal) {
    return ProcessConsole(
        new Screen(Screen::kUnbounded, false, on_standard_error ? stderr : stdout));
  }
  // Held by an ordinary unique_ptr until the signals are set up; release is needed because
  // ProcessConsole has a different deleter.
  auto console = std::make_unique<TerminalConsole>(fd, choice.colour);
  console->HandleStopSignals();
  return ProcessConsole(console.release());
}

}  // namespace os
