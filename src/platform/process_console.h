// The console of a running program: the terminal backend when stdout is a
// terminal that takes escape sequences (on Windows: a console window), else
// an in-memory screen that prints the final screen at the end.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/environment.h"

// Which backend and whether colours are shown, from the facts of the process.
struct ConsoleChoice {
  bool terminal = false;  // false: the final screen as plain text
  bool colour = false;
};
// A terminal whose TERM is unset or "dumb" (an editor's shell buffer) gets no
// escape sequence at all; NO_COLOR turns colours off only when not empty.
// On Windows the terminal is a console window, drawn on through the console
// calls, and only a TERM of "dumb" turns that off.
ConsoleChoice ChooseConsole(bool stdout_is_terminal, const Environment& env);

// With `on_standard_error` the screen goes to standard error instead, so
// that standard output carries only what the program prints there.
std::unique_ptr<Console> MakeProcessConsole(const Environment& env, bool on_standard_error = false);
