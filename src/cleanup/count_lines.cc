#include "cleanup/count_lines.h"

#include <algorithm>

#include "platform/text_helpers.h"

namespace {

// The characters after the marker at `at`, cut to 24, up to their last ".".
ShortText<24> NameAfter(std::string_view line, std::size_t at, std::size_t marker_size) {
  std::string_view after = line.substr(at + marker_size).substr(0, 24);
  std::size_t dot = after.rfind('.');
  if (dot == std::string_view::npos) return {};
  return ShortText<24>(after.substr(0, dot));
}

std::int32_t FirstWordCount(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  std::size_t end = first;
  while (end < line.size() && line[end] != ' ') ++end;
  if (first == end) return 0;
  return ParseInt32(line.substr(first, std::min<std::size_t>(end - first, 8))).value_or(0);
}

// The markers begin with a blank, of which lines are full: searching for
// the rest of the marker and then looking at the byte before it is quicker
// than stopping at every blank.
std::size_t FindMarker(std::string_view line, std::string_view marker, std::size_t from) {
  if (marker.size() < 2 || marker[0] != ' ') return line.find(marker, from);
  std::string_view tail = marker.substr(1);
  for (std::size_t after = from + 1;; ++after) {
    std::size_t at = line.find(tail, after);
    if (at == std::string_view::npos) return at;
    if (line[at - 1] == ' ') return at - 1;
    after = at;
  }
}

// Forward searches: a backward one compares at every position, and most
// lines hold no marker at all.
std::size_t FindLastMarker(std::string_view line, std::string_view marker) {
  std::size_t last = std::string_view::npos;
  for (std::size_t at = FindMarker(line, marker, 0); at != std::string_view::npos;
       at = FindMarker(line, marker, at + 1)) {
    last = at;
  }
  return last;
}

}  // namespace

CountLine ReadCountLine(std::string_view line, std::string_view marker) {
  CountLine result;
  std::size_t at = FindMarker(line, marker, 0);
  if (at == std::string_view::npos) return result;
  result.Name = NameAfter(line, at, marker.size());
  result.Count = FirstWordCount(line);
  return result;
}

ShortText<24> ReadCountName(std::string_view line, std::string_view marker) {
  std::size_t at = FindLastMarker(line, marker);
  if (at == std::string_view::npos) return {};
  return NameAfter(line, at, marker.size());
}
