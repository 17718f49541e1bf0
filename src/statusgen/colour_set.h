// The display format the run's bulletins are written in, as configured (its
// name and tone), and the colour set chosen from it: each colour's code,
// the rule characters and lines, the column header and what ends a
// bulletin. The display format table (statusgen/bulletins/display_format.h)
// fills the set.
#pragma once

#include "text/short_text.h"

namespace statusgen {

using DisplayFormat = text::ShortText<6>;

enum class TextTone { kBright, kNormal };

struct ColourSet {
  text::ShortText<12> White, Yellow, Magenta, Red, Cyan, Green, Blue;
  text::ShortText<1> RuleChar1, RuleChar2;
  text::ShortText<79> RuleLine1, RuleLine2;
  text::ShortText<79> ColumnHeader;
  text::ShortText<8> ClosingReset;
};

}  // namespace statusgen
