// The console of a running program: the terminal backend when stdout is a
// terminal that takes escape sequences (on Windows: a console window), else
// an in-memory screen that prints the final screen at the end.
#pragma once

#include <memory>

#include "os/console.h"
#include "os/environment.h"

namespace os {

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

// The console of main: when it goes, at every end of main (an exception's
// unwinding too), the console is finished (the real screen brought up to
// date and the terminal restored, or the final screen printed), exactly
// once. Both programs hold theirs this way, so no end can skip it.
struct FinishAndDelete {
  void operator()(Console* console) const noexcept {
    console->Finish();
    delete console;
  }
};
using ProcessConsole = std::unique_ptr<Console, FinishAndDelete>;

// With `on_standard_error` the screen goes to standard error instead, so
// that standard output carries only what the program prints there.
ProcessConsole MakeProcessConsole(const Environment& env, bool on_standard_error = false);

}  // namespace os
