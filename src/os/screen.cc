/*
 * Keeps a grid of cells and a cursor that written bytes move through. Put handles each byte, and
 * LineFeed either steps down or, on the last row, scrolls the top row into the history. FinalText
 * later joins that history with the rows still on screen, and Finish prints the result. Columns
 * and rows count from 1 for callers and from 0 in the vectors.
 */
#include "os/screen.h"

#include <algorithm>

#include "text/cp437.h"

namespace os {

namespace {
ScreenRow BlankRow(std::uint8_t attribute) {
  ScreenRow row;
  row.fill(Cell{' ', attribute});
  return row;
}
}  // namespace

Screen::Screen(int height, bool colour, std::FILE* print_to)
    : height_(height), colour_(colour), print_to_(print_to) {
  rows_.push_back(BlankRow(7));
}

// Adds blank rows until `row` exists. The reference holds only until rows are next added or
// removed, as the vector may move them.
ScreenRow& Screen::MutableRow(int row) {
  while (static_cast<int>(rows_.size()) < row) rows_.push_back(BlankRow(7));
  return rows_[row - 1];
}

const ScreenRow& Screen::RowCells(int row) const {
  // Lets a caller read rows not reached yet without creating them, which would change UsedRows.
  static const ScreenRow blank = BlankRow(7);
  if (row < 1 || row > static_cast<int>(rows_.size())) return blank;
  return rows_[row - 1];
}

Cell Screen::At(int column, int row) const {
  if (column < 1 || column > kColumns) return Cell{};
  return RowCells(row)[column - 1];
}

std::string Screen::RowText(int row) const {
  const ScreenRow& cells = RowCells(row);
  std::string text;
  for (const Cell& cell : cells) text += static_cast<char>(cell.character);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void Screen::LineFeed() {
  if (row_ < height_) {
    ++row_;
    MutableRow(row_);
    return;
  }
  // One row leaves the top and one joins the bottom, so the row count and the cursor's row stay
  // the same. The new row takes the current attribute, while rows first reached by moving down
  // start with 7.
  MutableRow(height_);
  history_.push_back(rows_.front());
  rows_.erase(rows_.begin());
  rows_.push_back(BlankRow(attribute_));
}

void Screen::Put(std::uint8_t character) {
  switch (character) {
    case 8:
      // Moves without erasing, and stops at column 1 instead of going back to the row above.
      if (column_ > 1) --column_;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      column_ = 1;
      return;
    default:
      break;
  }
  MutableRow(row_)[column_ - 1] = Cell{character, attribute_};
  // Wraps as soon as column 80 is filled, so 80 characters followed by EndLine leave an empty row
  // between.
  if (++column_ > kColumns) {
    column_ = 1;
    LineFeed();
  }
}

void Screen::Write(std::string_view cp437) {
  for (char c : cp437) Put(static_cast<std::uint8_t>(c));
}

void Screen::EndLine() {
  column_ = 1;
  LineFeed();
}

void Screen::GoTo(int column, int row) {
  // As on the PC console, a position off the screen is ignored.
  if (column < 1 || column > kColumns || row < 1 || row > height_) return;
  column_ = column;
  row_ = row;
  MutableRow(row_);
}

void Screen::ClearScreen() {
  rows_.clear();
  history_.clear();
  rows_.push_back(BlankRow(attribute_));
  column_ = 1;
  row_ = 1;
  ++clear_count_;
}

void Screen::ClearToEndOfLine() {
  ScreenRow& cells = MutableRow(row_);
  std::fill(cells.begin() + (column_ - 1), cells.end(), Cell{' ', attribute_});
}

void Screen::Pause(int milliseconds) {
  ++pause_count_;
  pause_milliseconds_ += milliseconds;
}

int Screen::PromptRow() const {
  int last_text = 0;
  for (int row = 1; row <= UsedRows(); ++row) {
    if (!RowText(row).empty()) last_text = row;
  }
  // With the last text on row 3, a cursor at column 1 of row 6 gives 6, but one in the middle of
  // row 3 gives 4.
  if (column_ == 1 && row_ > last_text) return row_;
  return last_text + 1;
}

std::string Screen::FinalText() const {
  std::string out;
  auto append_row = [&out](const ScreenRow& cells) {
    std::string line;
    for (const Cell& cell : cells) text::AppendUtf8(line, cell.character);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  };
  for (const ScreenRow& row : history_) append_row(row);
  for (int row = 1; row < PromptRow(); ++row) append_row(RowCells(row));
  // A mail or a log shows the text alone: no empty lines before or after it.
  std::size_t first = out.find_first_not_of('\n');
  if (first == std::string::npos) return {};
  std::size_t last = out.find_last_not_of('\n');
  // The length runs one past the last text byte to keep its newline: "\n\nab\n\n" has first 2 and
  // last 3, so 3 bytes, "ab\n", remain.
  return out.substr(first, last + 2 - first);
}

void Screen::Finish() {
  if (print_to_ == nullptr) return;
  std::string text = FinalText();
  std::fwrite(text.data(), 1, text.size(), print_to_);
  std::fflush(print_to_);
}

}  // namespace os
