// The console of a running program on Windows. A console window takes the
// same VT sequences as a terminal once its virtual-terminal mode is on, and
// UTF-8 once that is its output code page; a pipe or a file gets the final
// screen as plain text. TERM is rarely set there, so only "dumb" counts.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/process_console.h"
#include "platform/screen.h"
#include "platform/terminal_console.h"

namespace {

// Turns the virtual-terminal mode and UTF-8 output on for standard output
// when it is a console that has the mode; false else.
bool PrepareConsole() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out == INVALID_HANDLE_VALUE || out == nullptr || !GetConsoleMode(out, &mode)) return false;
  if (!SetConsoleMode(out, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
    return false;  // a console too old for VT sequences
  }
  SetConsoleOutputCP(CP_UTF8);
  return true;
}

}  // namespace

ConsoleChoice ChooseConsole(bool stdout_is_terminal, const Environment& env) {
  ConsoleChoice choice;
  choice.terminal = stdout_is_terminal && env.Get("TERM").value_or("") != "dumb";
  choice.colour = choice.terminal && env.Get("NO_COLOR").value_or("").empty();
  return choice;
}

std::unique_ptr<Console> MakeProcessConsole(const Environment& env) {
  // Bytes as they are: the C library would make every line feed CR LF, and
  // the screen's and the messages' line ends are the programs' own.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  ConsoleChoice choice = ChooseConsole(PrepareConsole(), env);
  if (!choice.terminal) return std::make_unique<Screen>(Screen::kUnbounded, false, stdout);
  return std::make_unique<TerminalConsole>(_fileno(stdout), choice.colour);
}
