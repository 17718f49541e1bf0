// The console of a running program on Windows: a console window is drawn
// on through the wide console calls (console_window.h); a pipe or a file
// gets the final screen as plain text. TERM is rarely set there, so only
// "dumb" counts.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "os/console_window.h"
#include "os/process_console.h"
#include "os/screen.h"

namespace os {

namespace {

// Standard output's console screen buffer; nullptr when it is none.
HANDLE ConsoleOfStandardOutput() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out == INVALID_HANDLE_VALUE || out == nullptr || !GetConsoleMode(out, &mode)) return nullptr;
  return out;
}

}  // namespace

ConsoleChoice ChooseConsole(bool stdout_is_terminal, const Environment& env) {
  ConsoleChoice choice;
  choice.terminal = stdout_is_terminal && env.Get("TERM").value_or("") != "dumb";
  choice.colour = choice.terminal && env.Get("NO_COLOR").value_or("").empty();
  return choice;
}

ProcessConsole MakeProcessConsole(const Environment& env, bool on_standard_error) {
  // Bytes as they are: the C library would make every line feed CR LF, and
  // the screen's and the messages' line ends are the programs' own.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The screen beside standard output is the final screen as plain text.
  if (on_standard_error) return ProcessConsole(new Screen(Screen::kUnbounded, false, stderr));
  HANDLE console = ConsoleOfStandardOutput();
  ConsoleChoice choice = ChooseConsole(console != nullptr, env);
  if (!choice.terminal) return ProcessConsole(new Screen(Screen::kUnbounded, false, stdout));
  return ProcessConsole(new ConsoleWindow(console, choice.colour));
}

}  // namespace os
