#include "os/terminal_console.h"

#include <unistd.h>

#include <cerrno>

#include "os/terminal_stop.h"
#include "text/cp437.h"

namespace os {

namespace {
// PC colour order (black, blue, green, cyan, red, magenta, brown, grey)
// to the ANSI one.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

std::string AttributeSequence(std::uint8_t attribute) {
  if (attribute == 7) return "\x1b[0m";
  int foreground = attribute & 15;
  std::string sequence = "\x1b[0;";
  if (foreground >= 8) sequence += "1;";
  if ((attribute & 128) != 0) sequence += "5;";
  sequence += "3";
  sequence += static_cast<char>('0' + kAnsiColour[foreground & 7]);
  sequence += "m";
  return sequence;
}

TerminalConsole::TerminalConsole(int fd, bool colour) : ScreenConsole(colour), fd_(fd) {}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::HandleStopSignals() {
  handles_stop_ = true;
  PrepareLeaveSequence();
  WatchStopSignals(fd_);
}

void TerminalConsole::PrepareLeaveSequence() {
  // Default colours, the cursor shown, and the cursor on a fresh line below
  // every row drawn, where the shell's words cover nothing.
  std::string text = "\x1b[0m\x1b[?25h";
  const int below = static_cast<int>(shown_.size()) - physical_row_;
  if (below > 0) text += "\x1b[" + std::to_string(below) + "B";
  text += "\r\n";
  SetLeaveSequence(text);
}

void TerminalConsole::Watch() {
  if (!handles_stop_ || !TakeContinued()) return;
  // The cursor stands at the start of a line below the shell's words; the
  // program's rows are drawn anew from there (after a clear, from the top).
  shown_.clear();
  if (model_.clear_count() > 0) shown_clears_ = model_.clear_count() - 1;
  physical_row_ = 1;
  physical_column_ = 1;
  physical_attribute_ = -1;
  cursor_shown_ = true;
  Render();
}

void TerminalConsole::MoveTo(int column, int row) {
  if (row < physical_row_) {
    out_ += "\x1b[" + std::to_string(physical_row_ - row) + "A";
  } else if (row > physical_row_) {
    // Line feeds create the rows below and scroll at the bottom.
    SelectAttribute(7);
    for (int i = physical_row_; i < row; ++i) out_ += "\r\n";
    physical_column_ = 1;
  }
  physical_row_ = row;
  if (column != physical_column_) {
    out_ += '\r';
    if (column > 1) out_ += "\x1b[" + std::to_string(column - 1) + "C";
    physical_column_ = column;
  }
}

void TerminalConsole::SelectAttribute(std::uint8_t attribute) {
  if (!colour_) attribute = 7;
  if (attribute == physical_attribute_) return;
  out_ += AttributeSequence(attribute);
  physical_attribute_ = attribute;
}

void TerminalConsole::Render() {
  last_render_ = std::chrono::steady_clock::now();
  if (model_.clear_count() != shown_clears_) {
    shown_clears_ = model_.clear_count();
    SelectAttribute(7);
    out_ += "\x1b[H\x1b[2J";
    shown_.clear();
    physical_row_ = 1;
    physical_column_ = 1;
  }
  // Rows that scrolled off the model's top are gone from the model; the
  // model is unbounded, so this only happens after a clear.
  for (int row = 1; row <= model_.UsedRows(); ++row) {
    const ScreenRow& cells = model_.RowCells(row);
    if (row <= static_cast<int>(shown_.size()) && shown_[row - 1] == cells) continue;
    int last = Screen::kColumns;
    while (last > 0 && cells[last - 1].character == ' ' && (cells[last - 1].attribute & 0x70) == 0)
      --last;
    MoveTo(1, row);
    for (int column = 1; column <= last; ++column) {
      SelectAttribute(cells[column - 1].attribute);
      text::AppendUtf8(out_, cells[column - 1].character);
    }
    SelectAttribute(7);
    if (last < Screen::kColumns) {
      out_ += "\x1b[K";
      physical_column_ = last + 1;
    } else {
      // Column 80 written: the terminal waits to wrap; a carriage return settles it.
      out_ += '\r';
      physical_column_ = 1;
    }
    if (row > static_cast<int>(shown_.size())) shown_.resize(row);
    shown_[row - 1] = cells;
  }
  MoveTo(model_.Column(), model_.Row());
  if (model_.cursor_visible() != cursor_shown_) {
    out_ += model_.cursor_visible() ? "\x1b[?25h" : "\x1b[?25l";
    cursor_shown_ = model_.cursor_visible();
  }
  Emit();
}

void TerminalConsole::Emit() {
  StopSignalBlock block(handles_stop_);
  const char* data = out_.data();
  std::size_t size = out_.size();
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;  // a terminal that went away takes no more output
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  out_.clear();
  if (handles_stop_) PrepareLeaveSequence();
}

void TerminalConsole::Finish() { Restore(); }

void TerminalConsole::Restore() {
  if (finished_) return;
  finished_ = true;
  model_.ShowCursor();
  Render();
  // Leave the cursor where a prompt can follow without covering any text.
  MoveTo(1, model_.PromptRow());
  SelectAttribute(7);
  out_ += "\x1b[0m\x1b[?25h";
  Emit();
  if (handles_stop_) {
    UnwatchStopSignals();
    handles_stop_ = false;
  }
}

}  // namespace os
