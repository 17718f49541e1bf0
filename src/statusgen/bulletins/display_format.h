// The display formats a bulletin is written in, as one table, and the
// choice of the colour set (statusgen/colour_set.h) a bulletin is written
// with. Every writer reads the table: the bulletins, the configuration's
// check of the format name and its help screen, the fuzz harnesses and the
// tests, so a format is one row.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "statusgen/colour_set.h"

namespace statusgen {

struct RunContext;

// The seven colours a bulletin uses, in this order in every code family.
enum class Colour { kWhite, kYellow, kMagenta, kRed, kCyan, kGreen, kBlue };
inline constexpr int kColourCount = 7;

// One family of colour codes: the code of each colour in either tone, and
// how the help screen names the family.
struct ColourCodes {
  std::string_view Bright[kColourCount];
  std::string_view Normal[kColourCount];
  std::string_view HelpPhrase;  // "use PCBoard codes", "no color"
};

// One display format: its name in the configuration, its colour codes, what
// ends its bulletins (and the Import lines of the monthly totals), and
// whether its rules use the IBM extended graphic characters.
struct DisplayFormatRow {
  std::string_view Name;
  const ColourCodes* Codes;
  std::string_view ClosingReset;
  bool ExtendedGraphics;
};

// Every display format, in the order the help screen lists them.
std::span<const DisplayFormatRow> DisplayFormats();
// The row named exactly `name` (upper case), or nullptr.
const DisplayFormatRow* FindDisplayFormat(std::string_view name);
// True for the name of a row.
bool IsDisplayFormatName(std::string_view name);
// The names of all rows, "PCB, PCB2, ...".
std::string DisplayFormatNames();
// The help screen's description: "use Ansi codes and no IBM extended graphic characters."
std::string DisplayFormatDescription(const DisplayFormatRow& row);

// The heavy and light rule characters of a format.
struct FrameCharacters {
  char Heavy;
  char Light;
};
FrameCharacters FrameCharactersOf(const DisplayFormatRow& row);

// The code of `colour` in `c`.
std::string_view CodeOf(const ColourSet& c, Colour colour);

// The whole ColourSet from ConfiguredFormat and Tone. A name that is no row
// (never let through by the configuration) gets no codes and plain rules.
void SelectDisplayFormat(RunContext& ctx);

// The 69-character column header template.
extern const char* const kColumnHeaderTemplate;

}  // namespace statusgen
