#include "console/console_routines.h"

#include <charconv>
#include <string>

#include "text/text_helpers.h"

namespace console {

const char* const DayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

void SetColour(ConsoleState& out, int colour) {
  if (!out.ColourEnabled) return;
  std::uint8_t attribute = ConsoleOf(out).Attribute();
  ConsoleOf(out).SetAttribute(static_cast<std::uint8_t>((attribute & 0x70) | (colour & 0x8F)));
}

void WriteColoured(ConsoleState& out, int colour, std::string_view text) {
  SetColour(out, colour);
  ConsoleOf(out).Write(text);
}

void WriteLineColoured(ConsoleState& out, int colour, std::string_view text) {
  WriteColoured(out, colour, text);
  ConsoleOf(out).EndLine();
}

void WriteBracketed(ConsoleState& out, std::string_view text) {
  SetColour(out, 15);
  for (char c : text) {
    if (c == '(') {
      WriteColoured(out, 14, "(");
      SetColour(out, 11);
    } else if (c == ')') {
      WriteColoured(out, 14, ")");
      SetColour(out, 15);
    } else {
      ConsoleOf(out).Write(std::string_view(&c, 1));
    }
  }
}

void UpperCaseWorkLine(text::ShortText<200>& work_line) { work_line = text::UpperCase(work_line); }

void HideCursor(ConsoleState& out) { ConsoleOf(out).HideCursor(); }

void DetectColour(ConsoleState& out) { out.ColourEnabled = ConsoleOf(out).IsColour(); }

namespace {
std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}
}  // namespace

text::ShortText<12> TwelveHourTime(int hour, int minute) {
  std::string suffix = "a";
  if (hour > 11) {
    suffix = "p";
    if (hour > 12) hour -= 12;
  }
  return text::ShortText<12>(TwoDigits(hour) + ":" + TwoDigits(minute) + suffix);
}

DateTimeTexts MakeDateTimeTexts(const os::DateTime& now) {
  DateTimeTexts texts;
  std::string year = std::to_string(now.year);
  std::string year_digits = year.size() >= 4 ? year.substr(2, 2) : year;
  texts.TodayDate = TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + year_digits;
  texts.TodayName = DayNames[now.weekday % 7];
  texts.StartTime = TwelveHourTime(now.hour, now.minute);
  return texts;
}

void WriteCountAt(os::Console& con, int column, int row, std::int32_t count) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, count);
  con.GoTo(column, row);
  con.Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace console
