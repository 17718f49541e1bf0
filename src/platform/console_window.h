// The console on a Windows console window, through the wide console calls
// (Windows only). As on a terminal, every operation goes to an in-memory
// screen first, and the window is brought up to date from it at most about
// 20 times a second, before every pause and at the end: each changed row is
// written whole into the window's buffer with its attributes, which moves
// no cursor and wraps nothing, so the window never depends on how a console
// takes escape sequences (older ones take none). Rows are counted from the
// row where the program started; the buffer scrolls up when rows reach its
// bottom.
#pragma once

#include <chrono>
#include <vector>

#include "platform/screen.h"

class ConsoleWindow final : public Console {
 public:
  // `handle` is the console's screen buffer; `colour` false shows grey only.
  ConsoleWindow(void* handle, bool colour);
  ~ConsoleWindow() override;

  void Write(std::string_view cp437) override;
  void EndLine() override;
  void GoTo(int column, int row) override;
  int Row() const override { return model_.Row(); }
  int Column() const override { return model_.Column(); }
  void ClearScreen() override;
  void ClearToEndOfLine() override;
  std::uint8_t Attribute() const override { return model_.Attribute(); }
  void SetAttribute(std::uint8_t attribute) override { model_.SetAttribute(attribute); }
  void HideCursor() override { model_.HideCursor(); }
  void ShowCursor() override { model_.ShowCursor(); }
  void Pause(int milliseconds) override;
  void Flush() override { Render(); }
  bool IsColour() const override { return colour_; }
  void Finish() override;

 private:
  void MaybeRender();
  void Render();
  // The buffer row of model row `row`, scrolling the buffer up first when
  // it lies below the bottom.
  int BufferRow(int row);
  void Restore();

  void* handle_;
  bool colour_;
  Screen model_;
  std::vector<ScreenRow> shown_;
  int shown_clears_ = 0;
  int top_ = 0;      // the buffer row of model row 1
  int width_ = 80;   // the buffer's columns
  int height_ = 25;  // the buffer's rows
  unsigned short start_attribute_ = 7;
  bool cursor_shown_ = true;
  bool finished_ = false;
  unsigned operations_ = 0;
  std::chrono::steady_clock::time_point last_render_;
};
