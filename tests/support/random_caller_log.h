// Random caller logs for the tests that hold one reading of the log against
// another: every line shape the passes tell apart, each knob of the shape
// driving the log across one of the ends a pass can meet.
#pragma once

#include <random>
#include <string>

namespace support {

struct RandomLogShape {
  int lines = 300;
  int conferences = 20;       // names of the count lines of both kinds
  int import_only_names = 0;  // names met only after an export count on the same line
  bool month_change = false;  // once, a line of the next month
  bool huge_counts = false;   // import counts whose sums leave the 32-bit range
  int undated_head = 2;       // at most this many lines before the first dated one
  int new_day_one_in = 40;    // a line begins a new day one time in this many
};

inline std::string RandomCallerLog(std::mt19937& random, const RandomLogShape& shape) {
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto name = [&](int pool) {
    switch (below(10)) {
      case 0:
        return std::string(30, 'L') + ".";  // too long to count whole
      case 1:
        return "C" + std::to_string(below(pool));  // no "."
      default:
        return "C" + std::to_string(below(pool)) + ".";
    }
  };
  auto count = [&](bool import) {
    // The largest count word a pass reads whole: eight bytes.
    if (import && shape.huge_counts && below(2) == 0) return std::string("99999999");
    const char* const words[] = {"12", "7", "x12", "-3", "+4", "0"};
    return std::string(words[below(6)]);
  };
  auto dated = [&](int day, const char* text) {
    const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
    const std::string hh = std::to_string(10 + below(12));
    return "03-" + dd + "-96 (" + hh + ":0" + std::to_string(below(10)) + ") " + text;
  };
  std::string log;
  auto line_out = [&log, &below](const std::string& line) {
    const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n"};
    log += line + ends[below(4)];
  };
  const int head = below(shape.undated_head + 1);
  for (int i = 0; i < head; ++i) {
    line_out(below(2) == 0 ? "      4 messages imported to area H" + std::to_string(i) + "."
                           : std::string(62, '*'));
  }
  int day = 1 + below(5);
  line_out(dated(day, "Beginning FIDO Message Export"));
  const int change_at = shape.month_change ? below(shape.lines) : -1;
  for (int i = 0; i < shape.lines; ++i) {
    if (i == change_at) line_out("04-01-96 (00:10) NODE 2 ONLINE");
    if (below(shape.new_day_one_in) == 0 && day < 12) ++day;  // the last days are today's, 03-12-96
    switch (below(12)) {
      case 0:
        line_out(dated(day, "Beginning FIDO Message Export"));
        break;
      case 1:
        line_out(dated(day, "Beginning FIDO mail import"));
        break;
      case 2:
        line_out(dated(day, "NODE 1 ONLINE"));
        break;
      case 3:
        // A stray line of an earlier month.
        line_out("02-28-96 (09:00) Beginning FIDO mail import");
        break;
      case 4:
      case 5:
        line_out("  " + count(false) + " Msg(s)from area: " + name(shape.conferences));
        break;
      case 6:
      case 7:
        line_out("  " + count(true) + " messages imported to area " + name(shape.conferences));
        break;
      case 8: {
        // Both markers: the Export pass counts the first and reserves no
        // slot for the second.
        const int pool = shape.import_only_names > 0 ? shape.import_only_names : shape.conferences;
        line_out("  3 Msg(s)from area: " + name(shape.conferences) +
                 " 4 messages imported to area I" + std::to_string(below(pool)) + ".");
        break;
      }
      case 9:
        // A marker past the first 200 bytes, which a pass does not see.
        line_out(std::string(190 + below(20), ' ') + "5 Msg(s)from area: FAR.");
        break;
      case 10:
        line_out("NODE 1 ONLINE Read Messages 1396-6025");
        break;
      default:
        line_out(std::string(62, '*'));
        break;
    }
  }
  if (below(2) == 0) log += "03-12-96 (23:00) Beginning FIDO mail import";  // no line end
  return log;
}

}  // namespace support
