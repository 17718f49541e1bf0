/*
 * Recognises work files purely by the shape of their names, without touching the disk. One
 * function also recovers the process number, the other only answers yes or no. Both rest on the
 * ASCII character tests below, which do not depend on the locale.
 */
#include "os/work_file_names.h"

#include <algorithm>
#include <charconv>

namespace os {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// The empty check matters because all_of is true for an empty range: it is what refuses "-1", with
// nothing before the dash.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

}  // namespace

std::optional<long> ReplacementWorkFileProcess(std::string_view entry, std::string_view target) {
  constexpr std::string_view kEnd = ".new";
  // The length test comes first, so every index and substr after it stays inside the entry; the 2
  // counts the dots on either side of the target.
  if (target.empty() || entry.size() < target.size() + 2 + kEnd.size() || entry[0] != '.' ||
      entry.substr(1, target.size()) != target || entry[target.size() + 1] != '.' ||
      !entry.ends_with(kEnd)) {
    return std::nullopt;
  }
  const std::string_view numbers =
      entry.substr(target.size() + 2, entry.size() - target.size() - 2 - kEnd.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) ||
      !AllDigits(numbers.substr(dash + 1))) {
    return std::nullopt;
  }
  long pid = 0;
  const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dash, pid);
  // Digits alone are not enough: a number too large for long comes back as an error, and 0 is
  // refused.
  if (error != std::errc() || end != numbers.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

bool IsArchiveWorkFile(std::string_view entry) {
  constexpr std::string_view kZip = ".ZIP.";
  // The exact length, 19, is settled first, so the fixed positions below exist.
  return entry.size() == 2 + 6 + kZip.size() + 6 && entry.starts_with("MV") &&
         AllDigits(entry.substr(2, 6)) && entry.substr(8, kZip.size()) == kZip &&
         std::all_of(entry.begin() + 8 + static_cast<std::ptrdiff_t>(kZip.size()), entry.end(),
                     IsLetterOrDigit);
}

}  // namespace os
