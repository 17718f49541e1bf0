/*
 * Picks the count and the conference name out of a log line. Both readers leave the name to
 * CountNameAfter and differ in the marker they start from: the first one for a count line, the
 * last one for a name alone.
 */
#include "cleanup/count_lines.h"

#include <algorithm>

#include "callerlog/vocabulary.h"
#include "text/text_helpers.h"

namespace cleanup {

namespace {

std::int32_t FirstWordCount(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  std::size_t end = first;
  while (end < line.size() && line[end] != ' ') ++end;
  if (first == end) return 0;
  // Only eight characters are parsed, which always fits 32 bits: 123456789 gives 12345678, and x12
  // gives 0.
  return text::ParseInt32(line.substr(first, std::min<std::size_t>(end - first, 8))).value_or(0);
}

// Forward searches: a backward one compares at every position, and most
// lines hold no marker at all.
std::size_t FindLastMarker(std::string_view line, std::string_view marker) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = callerlog::FindMarker(line, marker, 0); at != std::string_view::npos;
       at = callerlog::FindMarker(line, marker, at + 1)) {
    last = at;
  }
  return last;
}

}  // namespace

CountLine ReadCountLine(std::string_view line, std::string_view marker) {
  CountLine result;
  std::size_t at = callerlog::FindMarker(line, marker, 0);
  if (at == std::string_view::npos) return result;
  result.Name = callerlog::CountNameAfter(line, at, marker);
  // The count is filled in even when no valid name follows the marker, so callers must test Name
  // before they use Count.
  result.Count = FirstWordCount(line);
  return result;
}

text::ShortText<24> ReadCountName(std::string_view line, std::string_view marker) {
  std::size_t at = FindLastMarker(line, marker);
  if (at == std::string_view::npos) return {};
  return text::ShortText<24>(callerlog::CountNameAfter(line, at, marker));
}

}  // namespace cleanup
