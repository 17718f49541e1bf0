// The status generator's five-line banner box.
#pragma once

#include <string>

#include "console/console_routines.h"

namespace console {

// The notice in row 4: four pieces, 37 characters in all.
struct BannerNotice {
  const char* text1;  // light blue
  const char* text2;  // white
};
extern const BannerNotice kBannerNotice;
// The shorter notice that ends the help screen, so its last line fits 80 columns.
extern const BannerNotice kHelpNotice;

// A box rule of code page 437 characters: `left`, `first` times "─",
// `middle` (none when 0), `second` times "─", `right`.
std::string BoxRule(char left, int first, char middle, int second, char right);

// Draws the box at the cursor (which stands at the start of a line) and
// leaves the cursor at the end of its fifth row, white selected.
void DrawBanner(ConsoleState& out);
// The notice's four pieces at the cursor (used by the help screen too).
void WriteNotice(ConsoleState& out, const BannerNotice& notice);

}  // namespace console
