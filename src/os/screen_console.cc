/*
 * Passes each operation to the model at once and leaves drawing to Render, which runs when a frame
 * is due or a pause begins.
 */
#include "os/screen_console.h"

#include <thread>

#include "os/break_signal.h"

namespace os {

namespace {
constexpr auto kFrame = std::chrono::milliseconds(50);
}  // namespace

ScreenConsole::ScreenConsole(bool colour)
    : model_(Screen::kUnbounded, colour),
      colour_(colour),
      last_render_(std::chrono::steady_clock::now()) {}

void ScreenConsole::MaybeRender() {
  Watch();
  // Looking at the clock costs little, but not nothing: every 64th call.
  if ((++operations_ & 63) != 0) return;
  // Render must set last_render_ itself, or every 64th call would draw once the first frame has
  // passed.
  if (std::chrono::steady_clock::now() - last_render_ >= kFrame) Render();
}

void ScreenConsole::Write(std::string_view cp437) {
  model_.Write(cp437);
  MaybeRender();
}

void ScreenConsole::EndLine() {
  model_.EndLine();
  MaybeRender();
}

void ScreenConsole::GoTo(int column, int row) {
  model_.GoTo(column, row);
  MaybeRender();
}

void ScreenConsole::ClearScreen() {
  model_.ClearScreen();
  MaybeRender();
}

void ScreenConsole::ClearToEndOfLine() {
  model_.ClearToEndOfLine();
  MaybeRender();
}

void ScreenConsole::Pause(int milliseconds) {
  Render();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // Sleeping in 10 ms steps keeps a break from waiting for the whole pause.
  while (std::chrono::steady_clock::now() < until) {
    CheckForBreak();
    Watch();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace os
