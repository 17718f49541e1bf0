// The routines every screen message of both programs goes through: colours
// (only on a colour display), help texts with highlighted parentheses, the
// cursor, and the date and time texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "os/clock.h"
#include "os/console.h"
#include "os/platform.h"
#include "text/short_text.h"

namespace console {

// The colour state of the console, shared by both programs' records. The
// console itself is held once, by the record's Platform, which `sys` names
// (each record points it at its own: `ConsoleState Out{&sys}`).
struct ConsoleState {
  const os::Platform* sys = nullptr;
  bool ColourEnabled = false;
  std::uint8_t SavedTextAttribute = 7;
};
inline os::Console& ConsoleOf(const ConsoleState& out) { return *out.sys->console; }

// Colour 0-15, plus 128 for blinking; the background is kept. Nothing
// happens unless ColourEnabled.
void SetColour(ConsoleState& out, int colour);
void WriteColoured(ConsoleState& out, int colour, std::string_view text);
void WriteLineColoured(ConsoleState& out, int colour, std::string_view text);
// Parentheses yellow, what stands between them light cyan, the rest white.
void WriteBracketed(ConsoleState& out, std::string_view text);
void UpperCaseWorkLine(text::ShortText<200>& work_line);
// A count in decimal from `column` of `row` (a status row's line counter),
// in the attribute in force; what stands after its digits stays.
void WriteCountAt(os::Console& con, int column, int row, std::int32_t count);
void HideCursor(ConsoleState& out);
void DetectColour(ConsoleState& out);

extern const char* const DayNames[7];

struct DateTimeTexts {
  text::ShortText<10> TodayDate;  // MM-DD-YY
  text::ShortText<10> TodayName;  // a DayNames entry
  text::ShortText<12> StartTime;  // hh:mm on the 12-hour clock, then "a" or "p"
};
DateTimeTexts MakeDateTimeTexts(const os::DateTime& now);

// hh:mm of a 24-hour time on the 12-hour clock with "a" or "p".
text::ShortText<12> TwelveHourTime(int hour, int minute);

}  // namespace console
