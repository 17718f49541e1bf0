/*
 * Draws the screen model into a Windows console buffer, row by row. Render compares each used row
 * of the model with shown_, the copy of what was last drawn, and writes only the rows that differ.
 * BufferRow maps model rows to buffer rows through top_, which moves when the buffer scrolls or
 * the screen is cleared. Finish and the destructor both end in Restore, which draws the last state
 * once and puts the start attribute back.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "os/console_window.h"
#include "text/cp437.h"

namespace os {

ConsoleWindow::ConsoleWindow(void* handle, bool colour) : ScreenConsole(colour), handle_(handle) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(handle_, &info)) {
    width_ = std::min<int>(info.dwSize.X, Screen::kColumns);
    height_ = info.dwSize.Y;
    // A cursor inside a line: the program's rows begin below it.
    top_ = info.dwCursorPosition.Y + (info.dwCursorPosition.X > 0 ? 1 : 0);
    start_attribute_ = info.wAttributes;
  }
}

ConsoleWindow::~ConsoleWindow() { Restore(); }

int ConsoleWindow::BufferRow(int row) {
  // With top_ 10 and height_ 25, row 17 wants buffer row 26: two line feeds scroll the buffer,
  // top_ becomes 8, and the row lands on 24, the last one. Lowering top_ keeps the rows already
  // drawn matched to their new places.
  const int wanted = top_ + row - 1;
  if (wanted < height_) return wanted;
  // Scrolled up by line feeds at the bottom, as a terminal scrolls.
  const int lines = wanted - height_ + 1;
  SetConsoleCursorPosition(handle_, COORD{0, static_cast<SHORT>(height_ - 1)});
  const std::wstring feeds(static_cast<std::size_t>(lines), L'\n');
  DWORD written = 0;
  WriteConsoleW(handle_, feeds.data(), static_cast<DWORD>(feeds.size()), &written, nullptr);
  top_ -= lines;
  return height_ - 1;
}

void ConsoleWindow::Render() {
  last_render_ = std::chrono::steady_clock::now();
  if (model_.clear_count() != shown_clears_) {
    // The window's visible part is cleared and the rows begin at its top.
    shown_clears_ = model_.clear_count();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(handle_, &info)) {
      const SHORT first = info.srWindow.Top;
      const DWORD cells = static_cast<DWORD>(info.dwSize.X) * (info.srWindow.Bottom - first + 1);
      DWORD done = 0;
      FillConsoleOutputCharacterW(handle_, L' ', cells, COORD{0, first}, &done);
      FillConsoleOutputAttribute(handle_, 7, cells, COORD{0, first}, &done);
      top_ = first;
    }
    // Forgetting the drawn rows makes the loop below write every used row again, as the clearing
    // wiped them from the window.
    shown_.clear();
  }
  std::vector<CHAR_INFO> line(static_cast<std::size_t>(width_));
  for (int row = 1; row <= model_.UsedRows(); ++row) {
    const ScreenRow& cells = model_.RowCells(row);
    // Rows are visited in order from 1, so shown_ grows by at most one row at a time.
    if (row <= static_cast<int>(shown_.size()) && shown_[row - 1] == cells) continue;
    for (int column = 0; column < width_; ++column) {
      line[column].Char.UnicodeChar =
          static_cast<WCHAR>(text::Cp437ToUnicode(cells[column].character));
      // The PC's attribute bits are the console's; blinking is not shown.
      line[column].Attributes = colour_ ? (cells[column].attribute & 0x7F) : 7;
    }
    const SHORT y = static_cast<SHORT>(BufferRow(row));
    SMALL_RECT region{0, y, static_cast<SHORT>(width_ - 1), y};
    WriteConsoleOutputW(handle_, line.data(), COORD{static_cast<SHORT>(width_), 1}, COORD{0, 0},
                        &region);
    if (row > static_cast<int>(shown_.size())) shown_.resize(row);
    shown_[row - 1] = cells;
  }
  // Model columns count from 1 and the console's from 0; the limit keeps the cursor inside a
  // buffer narrower than the model.
  const int column = std::min(model_.Column(), width_) - 1;
  SetConsoleCursorPosition(
      handle_, COORD{static_cast<SHORT>(column), static_cast<SHORT>(BufferRow(model_.Row()))});
  if (model_.cursor_visible() != cursor_shown_) {
    CONSOLE_CURSOR_INFO cursor{};
    if (GetConsoleCursorInfo(handle_, &cursor)) {
      cursor.bVisible = model_.cursor_visible() ? TRUE : FALSE;
      SetConsoleCursorInfo(handle_, &cursor);
    }
    cursor_shown_ = model_.cursor_visible();
  }
}

void ConsoleWindow::Finish() { Restore(); }

void ConsoleWindow::Restore() {
  // After Finish the destructor must not draw again, or it would move the cursor back over
  // whatever was printed since.
  if (finished_) return;
  finished_ = true;
  // Set in the model first, so that Render makes a hidden cursor visible.
  model_.ShowCursor();
  Render();
  // The cursor where a prompt can follow without covering any text.
  SetConsoleCursorPosition(handle_, COORD{0, static_cast<SHORT>(BufferRow(model_.PromptRow()))});
  SetConsoleTextAttribute(handle_, start_attribute_);
}

}  // namespace os
