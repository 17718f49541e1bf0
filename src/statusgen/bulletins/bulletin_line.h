// A bulletin line as pieces: each a colour (or none) and its text. A line is
// built once; its width on the page is measured on the pieces and the same
// pieces are written, so what is centred is what is shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statusgen/bulletins/display_format.h"

namespace statusgen {

struct LinePiece {
  std::optional<Colour> Code;  // none: the text follows the previous code
  std::string Text;
};

struct BulletinLine {
  std::vector<LinePiece> Pieces;

  // Appends a piece in `colour`.
  BulletinLine& Add(Colour colour, std::string_view text);
  // Appends a piece without a code of its own.
  BulletinLine& Plain(std::string_view text);
};

// The width on the page: the bytes of the texts, codes aside.
int Width(const BulletinLine& line);
// The line without any code, as a reader sees it.
std::string VisibleTextOf(const BulletinLine& line);
// `line` with `blanks` written before it, ahead of its first code.
BulletinLine IndentedBefore(std::string_view blanks, BulletinLine line);
// `line` with `blanks` written after its first code, in that colour.
BulletinLine IndentedAfterCode(std::string_view blanks, BulletinLine line);
// The bytes of `line` in the codes of `c`: each piece's code, then its text.
std::string Render(const BulletinLine& line, const ColourSet& c);

// The visible text of a written line: PCBoard "@X" codes and ANSI escape
// sequences left out.
std::string VisibleText(std::string_view written);

}  // namespace statusgen
