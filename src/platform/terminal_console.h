// The console on a real terminal. Every operation goes to an in-memory screen
// first; the terminal is brought up to date from it at most about 20 times a
// second, before every pause and at the end, with ANSI/VT sequences. Rows are
// counted from the row where the program started, so no terminal query is
// needed and scrolling at the bottom keeps positions right.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/screen.h"

class TerminalConsole final : public Console {
 public:
  // Writes to the file descriptor `fd`; `colour` false shows no colours.
  TerminalConsole(int fd, bool colour);
  ~TerminalConsole() override;

  void Write(std::string_view cp437) override;
  void EndLine() override;
  void GoTo(int column, int row) override;
  int Row() const override { return model_.Row(); }
  int Column() const override { return model_.Column(); }
  void ClearScreen() override;
  void ClearToEndOfLine() override;
  std::uint8_t Attribute() const override { return model_.Attribute(); }
  void SetAttribute(std::uint8_t attribute) override { model_.SetAttribute(attribute); }
  void HideCursor() override;
  void ShowCursor() override;
  void Pause(int milliseconds) override;
  void Flush() override { Render(); }
  bool IsColour() const override { return colour_; }
  void Finish() override;

  // Ctrl-Z (SIGTSTP) gives the shell a sane terminal (colours, cursor,
  // a line below the program's rows) before the program stops; after `fg`
  // (SIGCONT) the program's rows are drawn again from where the cursor now
  // is. For the process's own terminal only, one console at a time.
  void HandleStopSignals();

  // The model, for tests.
  const Screen& model() const { return model_; }

 private:
  // Brings the terminal up to date and back to its colours and cursor, once.
  void Restore();
  void MaybeRender();
  void Render();
  void MoveTo(int column, int row);
  void SelectAttribute(std::uint8_t attribute);
  void Emit();
  // After a stop: the terminal shows something else now; draw everything.
  void RedrawIfContinued();
  // What the stop signal writes, for the terminal as the last Emit left it.
  void PrepareLeaveSequence();

  int fd_;
  bool colour_;
  Screen model_;
  std::vector<ScreenRow> shown_;
  int shown_clears_ = 0;
  int physical_row_ = 1;
  int physical_column_ = 1;
  int physical_attribute_ = -1;
  bool cursor_shown_ = true;
  bool finished_ = false;
  bool handles_stop_ = false;
  unsigned operations_ = 0;
  std::chrono::steady_clock::time_point last_render_;
  std::string out_;
};

// SGR sequence for a PC attribute (foreground and blink; 7 is the default).
std::string AttributeSequence(std::uint8_t attribute);
