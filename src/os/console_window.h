// The console on a Windows console window, through the wide console calls
// (Windows only): the screen console layer (screen_console.h) drawn by
// writing each changed row whole into the window's buffer with its
// attributes, which moves no cursor and wraps nothing, so the window never
// depends on how a console takes escape sequences (older ones take none). Rows are counted from the
// row where the program started; the buffer scrolls up when rows reach its
// bottom.
#pragma once

#include <vector>

#include "os/screen_console.h"

namespace os {

class ConsoleWindow final : public ScreenConsole {
 public:
  // `handle` is the console's screen buffer; `colour` false shows grey only.
  ConsoleWindow(void* handle, bool colour);
  ~ConsoleWindow() override;

  void Finish() override;

 private:
  void Render() override;
  // The buffer row of model row `row`, scrolling the buffer up first when
  // it lies below the bottom.
  int BufferRow(int row);
  void Restore();

  void* handle_;
  std::vector<ScreenRow> shown_;
  int shown_clears_ = 0;
  int top_ = 0;      // the buffer row of model row 1
  int width_ = 80;   // the buffer's columns
  int height_ = 25;  // the buffer's rows
  unsigned short start_attribute_ = 7;
  bool cursor_shown_ = true;
  bool finished_ = false;
};

}  // namespace os
