// The six display formats and the colour set a bulletin is written with.
#pragma once

#include "platform/short_text.h"

struct RunContext;

using DisplayFormat = ShortText<6>;

enum class TextTone { kBright, kNormal };

struct ColourSet {
  ShortText<12> White, Yellow, Magenta, Red, Cyan, Green, Blue;
  ShortText<1> RuleChar1, RuleChar2;
  ShortText<79> RuleLine1, RuleLine2;
  ShortText<79> ColumnHeader;
};

// True for the six names "PCB", "PCB2", "ANSI", "ANSI2", "ASCII", "ASCII2".
bool IsDisplayFormatName(std::string_view name);

// WorkingFormat and the whole ColourSet from ConfiguredFormat and Tone.
void SelectDisplayFormat(RunContext& ctx);

// The 69-character column header template.
extern const char* const kColumnHeaderTemplate;
