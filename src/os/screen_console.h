// The one console layer over the screen model: every operation goes to an
// in-memory screen (screen.h) first, and a backend brings the real screen up
// to date from it (Render) at most about 20 times a second, before every
// pause, on Flush and at the end. The backends are the terminal
// (terminal_console.h, POSIX) and the console window (console_window.h,
// Windows); the in-memory screen alone, which prints its final text at the
// end, is the third (process_console.h picks one).
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "os/screen.h"

namespace os {

class ScreenConsole : public Console {
 public:
  void Write(std::string_view cp437) final;
  void EndLine() final;
  void GoTo(int column, int row) final;
  int Row() const final { return model_.Row(); }
  int Column() const final { return model_.Column(); }
  void ClearScreen() final;
  void ClearToEndOfLine() final;
  std::uint8_t Attribute() const final { return model_.Attribute(); }
  void SetAttribute(std::uint8_t attribute) final { model_.SetAttribute(attribute); }
  void HideCursor() final { model_.HideCursor(); }
  void ShowCursor() final { model_.ShowCursor(); }
  // Brings the screen up to date and waits, watching for the user's break.
  void Pause(int milliseconds) final;
  void Flush() final { Render(); }
  bool IsColour() const final { return colour_; }

  // The model, for tests.
  const Screen& model() const { return model_; }

 protected:
  // `colour` false: the backend shows no colours.
  explicit ScreenConsole(bool colour);
  // Draws what changed in the model since the last time.
  virtual void Render() = 0;
  // Before every operation and while a pause waits: the terminal's chance
  // to draw everything again after the program was continued.
  virtual void Watch() {}

  Screen model_;
  bool colour_;
  std::chrono::steady_clock::time_point last_render_;

 private:
  void MaybeRender();

  unsigned operations_ = 0;
};

}  // namespace os
