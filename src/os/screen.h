// An in-memory 80-column PC text screen: characters and attributes per cell,
// wrap at column 80, scrolling, backspace, clear. It is the console of every
// test, the console of runs whose output is not a terminal (it prints the
// final screen when the program ends), and the model the terminal backend
// draws from.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "os/console.h"

namespace os {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  bool operator==(const Cell& other) const = default;
};

using ScreenRow = std::array<Cell, 80>;

class Screen : public Console {
 public:
  static constexpr int kColumns = 80;
  // Practically unbounded: rows are made as the cursor reaches them.
  static constexpr int kUnbounded = 1 << 20;

  // `height` rows; `colour` answers IsColour; `print_to` receives the final
  // screen as UTF-8 text on Finish (nothing when null).
  explicit Screen(int height = 25, bool colour = true, std::FILE* print_to = nullptr);

  void Write(std::string_view cp437) override;
  void EndLine() override;
  void GoTo(int column, int row) override;
  int Row() const override { return row_; }
  int Column() const override { return column_; }
  void ClearScreen() override;
  void ClearToEndOfLine() override;
  std::uint8_t Attribute() const override { return attribute_; }
  void SetAttribute(std::uint8_t attribute) override { attribute_ = attribute; }
  void HideCursor() override { cursor_visible_ = false; }
  void ShowCursor() override { cursor_visible_ = true; }
  void Pause(int milliseconds) override;
  bool IsColour() const override { return colour_; }
  void Finish() override;

  // For tests and the terminal backend.
  Cell At(int column, int row) const;
  // The row's bytes, trailing blanks trimmed.
  std::string RowText(int row) const;
  // Rows 1 to this one have been reached by the cursor.
  int UsedRows() const { return static_cast<int>(rows_.size()); }
  const ScreenRow& RowCells(int row) const;
  bool cursor_visible() const { return cursor_visible_; }
  int pause_count() const { return pause_count_; }
  int pause_milliseconds() const { return pause_milliseconds_; }
  // Rows scrolled off the top since the last clear, oldest first.
  const std::vector<ScreenRow>& history() const { return history_; }
  // Counts clears, so a renderer can tell the screen was cleared.
  int clear_count() const { return clear_count_; }
  // The row below which a shell prompt would appear after the program:
  // the cursor's row when it stands at column 1 below all text, else the
  // row after the last one with text.
  int PromptRow() const;
  // History and used rows up to the prompt row, as UTF-8 lines with
  // trailing blanks trimmed, without empty lines before the first line of
  // text or after the last.
  std::string FinalText() const;

 private:
  void Put(std::uint8_t character);
  void LineFeed();
  ScreenRow& MutableRow(int row);

  int height_;
  bool colour_;
  std::FILE* print_to_;
  std::vector<ScreenRow> rows_;
  std::vector<ScreenRow> history_;
  int column_ = 1;
  int row_ = 1;
  std::uint8_t attribute_ = 7;
  bool cursor_visible_ = true;
  int pause_count_ = 0;
  int pause_milliseconds_ = 0;
  int clear_count_ = 0;
};

}  // namespace os
