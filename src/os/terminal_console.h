// The console on a real terminal (POSIX): the screen console layer
// (screen_console.h) drawn with ANSI/VT sequences. Rows are counted from the
// row where the program started, so no terminal query is needed and
// scrolling at the bottom keeps positions right.
#pragma once

#include <string>
#include <vector>

#include "os/screen_console.h"

namespace os {

class TerminalConsole final : public ScreenConsole {
 public:
  // Writes to the file descriptor `fd`; `colour` false shows no colours.
  TerminalConsole(int fd, bool colour);
  ~TerminalConsole() override;

  void Finish() override;

  // Ctrl-Z (SIGTSTP) gives the shell a sane terminal (colours, cursor,
  // a line below the program's rows) before the program stops; after `fg`
  // (SIGCONT) the program's rows are drawn again from where the cursor now
  // is. For the process's own terminal only, one console at a time.
  void HandleStopSignals();

 private:
  // Brings the terminal up to date and back to its colours and cursor, once.
  void Restore();
  void Render() override;
  // After a stop: the terminal shows something else now; draw everything.
  void Watch() override;
  void MoveTo(int column, int row);
  void SelectAttribute(std::uint8_t attribute);
  void Emit();
  // What the stop signal writes, for the terminal as the last Emit left it.
  void PrepareLeaveSequence();

  int fd_;
  std::vector<ScreenRow> shown_;
  int shown_clears_ = 0;
  int physical_row_ = 1;
  int physical_column_ = 1;
  int physical_attribute_ = -1;
  bool cursor_shown_ = true;
  bool finished_ = false;
  bool handles_stop_ = false;
  std::string out_;
};

// SGR sequence for a PC attribute (foreground and blink; 7 is the default).
std::string AttributeSequence(std::uint8_t attribute);

}  // namespace os
