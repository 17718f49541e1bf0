// The caller log's line shapes as the clean-up sees them (columns from 1).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Column 3 and column 6 both hold "-": a date MM-DD-YY in columns 1 to 8,
// a time field in 10 to 16, the text from column 18.
inline bool IsDatedLine(std::string_view line) {
  return line.size() >= 6 && line[2] == '-' && line[5] == '-';
}
inline std::string_view DateOf(std::string_view line) { return line.substr(0, 8); }
inline std::string_view TimeFieldOf(std::string_view line) {
  return line.size() < 10 ? std::string_view() : line.substr(9, 7);
}
// Columns 1 and 2 of a date.
inline std::string_view MonthOf(std::string_view date) { return date.substr(0, 2); }

// Equality of the short texts lines are compared by (dates, months), which
// every dated line needs: without a call for the usual eight bytes.
inline bool SameShortText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() == 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a.data(), 8);
    std::memcpy(&y, b.data(), 8);
    return x == y;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The first 12 characters are "*". (Inline, and the first byte first:
// the clean-up asks this of every line.)
inline bool IsSeparatorLine(std::string_view line) {
  return line.size() >= 12 && line[0] == '*' && line.substr(0, 12) == "************";
}
// The separator this program writes: 62 "*".
extern const std::string kSeparatorLine;

// A summary line of an earlier clean-up: ends in "(Drimblet)".
inline bool IsCleanupLine(std::string_view line) {
  return line.size() >= 10 && line.back() == ')' && line.substr(line.size() - 10) == "(Drimblet)";
}
