/*
 * Builds bulletin lines from coloured pieces, measures them, and turns them into bytes with the
 * codes of a ColourSet. Codes enter only in Render, so width and indents are worked out on text
 * alone. VisibleText goes the other way and strips the codes from bytes already written.
 */
#include "statusgen/bulletins/bulletin_line.h"

#include <utility>

namespace statusgen {

BulletinLine& BulletinLine::Add(Colour colour, std::string_view text) {
  Pieces.push_back({colour, std::string(text)});
  return *this;
}

BulletinLine& BulletinLine::Plain(std::string_view text) {
  Pieces.push_back({std::nullopt, std::string(text)});
  return *this;
}

int Width(const BulletinLine& line) {
  std::size_t width = 0;
  for (const LinePiece& piece : line.Pieces) width += piece.Text.size();
  return static_cast<int>(width);
}

std::string VisibleTextOf(const BulletinLine& line) {
  std::string text;
  for (const LinePiece& piece : line.Pieces) text += piece.Text;
  return text;
}

BulletinLine IndentedBefore(std::string_view blanks, BulletinLine line) {
  // The blanks become a piece without a code, so they are shown in whatever colour was in force
  // before the line.
  line.Pieces.insert(line.Pieces.begin(), {std::nullopt, std::string(blanks)});
  return line;
}

BulletinLine IndentedAfterCode(std::string_view blanks, BulletinLine line) {
  // front() needs a piece to exist; an empty line gets an empty one to hold the blanks.
  if (line.Pieces.empty()) line.Plain("");
  line.Pieces.front().Text.insert(0, blanks);
  return line;
}

std::string Render(const BulletinLine& line, const ColourSet& c) {
  std::string out;
  for (const LinePiece& piece : line.Pieces) {
    if (piece.Code) out += CodeOf(c, *piece.Code);
    out += piece.Text;
  }
  return out;
}

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string VisibleText(std::string_view written) {
  std::string text;
  for (std::size_t i = 0; i < written.size(); ++i) {
    // All four characters must be there and both digits be hex, or the "@" is kept as text. The
    // skip of 3 plus the loop's own step passes the whole code.
    if (written[i] == '@' && i + 3 < written.size() && written[i + 1] == 'X' &&
        IsHexDigit(written[i + 2]) && IsHexDigit(written[i + 3])) {
      i += 3;
    } else if (written[i] == '\x1b' && i + 1 < written.size() && written[i + 1] == '[') {
      // Passes ESC and "[", then runs to the final byte, "@" to "~"; the loop's step passes that
      // one. For "\x1B[0;33;1m" it stops on the "m". A sequence without a final byte swallows the
      // rest of the line.
      i += 2;
      while (i < written.size() && !(written[i] >= '@' && written[i] <= '~')) ++i;
    } else {
      text += written[i];
    }
  }
  return text;
}

}  // namespace statusgen
