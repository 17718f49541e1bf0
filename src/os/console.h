// The PC text console the programs draw on: 80 columns, rows counted from 1,
// a current attribute (foreground 0-15, blink 128, background kept). Text is
// code page 437 bytes; backspace (8), carriage return (13) and line feed (10)
// move the cursor, every other byte is shown as its glyph.
#pragma once

#include <cstdint>
#include <string_view>

namespace os {

class Console {
 public:
  virtual ~Console() = default;

  virtual void Write(std::string_view cp437) = 0;
  // Carriage return and line feed.
  virtual void EndLine() = 0;
  virtual void GoTo(int column, int row) = 0;
  virtual int Row() const = 0;
  virtual int Column() const = 0;
  virtual void ClearScreen() = 0;
  virtual void ClearToEndOfLine() = 0;
  virtual std::uint8_t Attribute() const = 0;
  virtual void SetAttribute(std::uint8_t attribute) = 0;
  virtual void HideCursor() = 0;
  virtual void ShowCursor() = 0;
  // A pause for a person watching; only made on a real terminal.
  virtual void Pause(int milliseconds) = 0;
  // Brings the real screen up to date now. A progress counter drawn only
  // now and then calls it with its final value, which the next text may
  // cover at once.
  virtual void Flush() {}
  // Whether colours are shown (false: "monochrome").
  virtual bool IsColour() const = 0;
  // The program ends: bring the real screen up to date, restore the
  // terminal, or print the final screen.
  virtual void Finish() = 0;
};

}  // namespace os
