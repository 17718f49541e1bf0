/*
 * Holds the table of display formats and fills a run's ColourSet from it. SelectDisplayFormat
 * looks up the configured name, takes the bright or normal codes of that row and rebuilds the
 * rules, column header and closing reset. The writers later fetch single codes from the set with
 * CodeOf. Names, help text and frame characters come from the same rows.
 */
#include "statusgen/bulletins/display_format.h"

#include <string>

#include "statusgen/run_context.h"

namespace statusgen {

// Copied into the ColourSet on each selection, so a writer may edit its copy without touching the
// template.
const char* const kColumnHeaderTemplate =
    " Conference             Today      Conference             Today      ";

namespace {

// PCBoard "@X" codes: black background, then the foreground digit.
constexpr ColourCodes kPcbCodes = {
    {"@X0F", "@X0E", "@X0D", "@X0C", "@X0B", "@X0A", "@X09"},
    {"@X07", "@X06", "@X05", "@X04", "@X03", "@X02", "@X01"},
    "use PCBoard codes",
};
// Every ANSI code starts with the reset, so each one sets the whole state.
constexpr ColourCodes kAnsiCodes = {
    {"\x1B[0;1;1m", "\x1B[0;33;1m", "\x1B[0;35;1m", "\x1B[0;31;1m", "\x1B[0;36;1m", "\x1B[0;32;1m",
     "\x1B[0;34;1m"},
    {"\x1B[0;37;2m", "\x1B[0;33;2m", "\x1B[0;35;2m", "\x1B[0;31;2m", "\x1B[0;36;2m", "\x1B[0;32;2m",
     "\x1B[0;34;2m"},
    "use Ansi codes",
};
// Empty codes let Render run unchanged: it appends nothing before each text.
constexpr ColourCodes kNoCodes = {{}, {}, "no color"};

// The ANSI bulletins leave the caller's terminal with its attributes reset.
constexpr std::string_view kAnsiReset = "\x1B[0;m";

// "PCB" is the graphic one of its pair, unlike the other two pairs.
constexpr DisplayFormatRow kFormats[] = {
    {"PCB", &kPcbCodes, "", true},
    {"PCB2", &kPcbCodes, "", false},
    {"ANSI", &kAnsiCodes, kAnsiReset, false},
    {"ANSI2", &kAnsiCodes, kAnsiReset, true},
    {"ASCII", &kNoCodes, "", false},
    {"ASCII2", &kNoCodes, "", true},
};

// Kept out of kFormats, so it is neither listed nor found by name.
constexpr DisplayFormatRow kUnknownFormat = {"", &kNoCodes, "", false};

}  // namespace

std::span<const DisplayFormatRow> DisplayFormats() { return kFormats; }

// The pointer leads into the static table and stays valid for the whole run. The comparison is
// exact, so "pcb" finds nothing.
const DisplayFormatRow* FindDisplayFormat(std::string_view name) {
  for (const DisplayFormatRow& row : kFormats) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

bool IsDisplayFormatName(std::string_view name) { return FindDisplayFormat(name) != nullptr; }

std::string DisplayFormatNames() {
  std::string names;
  for (const DisplayFormatRow& row : kFormats) {
    if (!names.empty()) names += ", ";
    names += row.Name;
  }
  return names;
}

// For ANSI this joins "use Ansi codes", " and no " and the common ending.
std::string DisplayFormatDescription(const DisplayFormatRow& row) {
  return std::string(row.Codes->HelpPhrase) + (row.ExtendedGraphics ? " and " : " and no ") +
         "IBM extended graphic characters.";
}

// The graphic pair is the double and the single horizontal line of code page 437, one byte each,
// so a rule's byte count is its width.
FrameCharacters FrameCharactersOf(const DisplayFormatRow& row) {
  return row.ExtendedGraphics ? FrameCharacters{'\xCD', '\xC4'} : FrameCharacters{'=', '-'};
}

// The result is a view into `c`, so use it before the set is selected anew or destroyed. A value
// outside the enum gives an empty code.
std::string_view CodeOf(const ColourSet& c, Colour colour) {
  switch (colour) {
    case Colour::kWhite:
      return c.White;
    case Colour::kYellow:
      return c.Yellow;
    case Colour::kMagenta:
      return c.Magenta;
    case Colour::kRed:
      return c.Red;
    case Colour::kCyan:
      return c.Cyan;
    case Colour::kGreen:
      return c.Green;
    case Colour::kBlue:
      return c.Blue;
  }
  return {};
}

void SelectDisplayFormat(RunContext& ctx) {
  ColourSet& colours = ctx.Colours;
  const DisplayFormatRow* found = FindDisplayFormat(ctx.ConfiguredFormat);
  const DisplayFormatRow& row = found != nullptr ? *found : kUnknownFormat;
  const auto& codes = ctx.Tone == TextTone::kBright ? row.Codes->Bright : row.Codes->Normal;
  // The slots must stand in the order of enum Colour, as the code arrays do, because they are
  // matched by index alone: slot 1 is Yellow and takes codes[1].
  text::ShortText<12>* slots[kColourCount] = {&colours.White, &colours.Yellow, &colours.Magenta,
                                              &colours.Red,   &colours.Cyan,   &colours.Green,
                                              &colours.Blue};
  for (int i = 0; i < kColourCount; ++i) *slots[i] = codes[i];

  const FrameCharacters frame = FrameCharactersOf(row);
  colours.RuleChar1 = std::string(1, frame.Heavy);
  colours.RuleChar2 = std::string(1, frame.Light);
  // Back to the full 79 characters each time: the layout of a bulletin may have cut the rules of
  // the previous one to its own width.
  colours.RuleLine1 = std::string(79, frame.Heavy);
  colours.RuleLine2 = std::string(79, frame.Light);
  colours.ColumnHeader = kColumnHeaderTemplate;
  colours.ClosingReset = row.ClosingReset;
}

}  // namespace statusgen
