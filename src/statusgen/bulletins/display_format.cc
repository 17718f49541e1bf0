#include "statusgen/bulletins/display_format.h"

#include <string>

#include "statusgen/run_context.h"

const char* const kColumnHeaderTemplate =
    " Conference             Today      Conference             Today      ";

namespace {

struct ColourCodes {
  const char* White;
  const char* Yellow;
  const char* Magenta;
  const char* Red;
  const char* Cyan;
  const char* Green;
  const char* Blue;
};

// PCBoard "@X" codes: black background, then the foreground digit.
constexpr ColourCodes kPcbBright = {"@X0F", "@X0E", "@X0D", "@X0C", "@X0B", "@X0A", "@X09"};
constexpr ColourCodes kPcbNormal = {"@X07", "@X06", "@X05", "@X04", "@X03", "@X02", "@X01"};
// Every ANSI code starts with the reset, so each one sets the whole state.
constexpr ColourCodes kAnsiBright = {"\x1B[0;1;1m",  "\x1B[0;33;1m", "\x1B[0;35;1m", "\x1B[0;31;1m",
                                     "\x1B[0;36;1m", "\x1B[0;32;1m", "\x1B[0;34;1m"};
constexpr ColourCodes kAnsiNormal = {"\x1B[0;37;2m", "\x1B[0;33;2m", "\x1B[0;35;2m", "\x1B[0;31;2m",
                                     "\x1B[0;36;2m", "\x1B[0;32;2m", "\x1B[0;34;2m"};
constexpr ColourCodes kNoCodes = {"", "", "", "", "", "", ""};

void SetCodes(ColourSet& colours, const ColourCodes& codes) {
  colours.White = codes.White;
  colours.Yellow = codes.Yellow;
  colours.Magenta = codes.Magenta;
  colours.Red = codes.Red;
  colours.Cyan = codes.Cyan;
  colours.Green = codes.Green;
  colours.Blue = codes.Blue;
}

}  // namespace

bool IsDisplayFormatName(std::string_view name) {
  return name == "PCB" || name == "PCB2" || name == "ANSI" || name == "ANSI2" || name == "ASCII" ||
         name == "ASCII2";
}

void SelectDisplayFormat(RunContext& ctx) {
  ColourSet& colours = ctx.Colours;
  const bool bright = ctx.Tone == TextTone::kBright;
  ctx.WorkingFormat = ctx.ConfiguredFormat;
  const std::string_view format = ctx.WorkingFormat.view();

  if (format == "PCB" || format == "PCB2") {
    SetCodes(colours, bright ? kPcbBright : kPcbNormal);
  } else if (format == "ANSI" || format == "ANSI2") {
    SetCodes(colours, bright ? kAnsiBright : kAnsiNormal);
  } else {
    SetCodes(colours, kNoCodes);
  }

  // "PCB" is the graphic one of its pair, unlike the other two pairs.
  if (format == "ANSI2" || format == "ASCII2" || format == "PCB") {
    colours.RuleChar1 = "\xCD";
    colours.RuleChar2 = "\xC4";
    // Later tests for "ANSI" (the closing reset) then cover both ANSI formats.
    if (format == "ANSI2") ctx.WorkingFormat = "ANSI";
  } else {
    colours.RuleChar1 = "=";
    colours.RuleChar2 = "-";
  }

  colours.RuleLine1 = std::string(79, colours.RuleChar1[0]);
  colours.RuleLine2 = std::string(79, colours.RuleChar2[0]);
  colours.ColumnHeader = kColumnHeaderTemplate;
}
