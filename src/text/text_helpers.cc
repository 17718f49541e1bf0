/*
 * Byte-wise text helpers that stand alone and share no state; letters and digits are tested as
 * ASCII ranges, so the locale plays no part.
 */
#include "text/text_helpers.h"

#include <limits>

namespace text {

std::string_view Columns(std::string_view text, std::size_t first, std::size_t count) {
  // Column 0 would wrap in `first - 1`, and a start past the end would make substr throw, so both
  // are caught here.
  if (first < 1 || first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::string Blanks(int count) { return count > 0 ? std::string(count, ' ') : std::string(); }

std::string Decimal(std::int64_t value) { return std::to_string(value); }

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t pos = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    pos = 1;
  }
  if (pos == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // One above the maximum is let through, since -2147483648 is collected as 2147483648 before
    // its sign is applied. Stopping here also keeps long digit strings from overflowing 64 bits.
    if (value > std::numeric_limits<std::int32_t>::max() + std::int64_t{1}) return std::nullopt;
  }
  if (negative) value = -value;
  // Refuses 2147483648 without a minus, which the loop let pass.
  if (value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace text
