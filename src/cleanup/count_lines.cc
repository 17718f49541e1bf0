#include "cleanup/count_lines.h"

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
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  std::size_t end = line.find(' ', first);
  std::string_view word = line.substr(first, end == std::string_view::npos ? end : end - first);
  return ParseInt32(word.substr(0, 8)).value_or(0);
}

}  // namespace

CountLine ReadCountLine(std::string_view line, std::string_view marker) {
  CountLine result;
  std::size_t at = line.find(marker);
  if (at == std::string_view::npos) return result;
  result.Name = NameAfter(line, at, marker.size());
  result.Count = FirstWordCount(line);
  return result;
}

ShortText<24> ReadCountName(std::string_view line, std::string_view marker) {
  std::size_t at = line.rfind(marker);
  if (at == std::string_view::npos) return {};
  return NameAfter(line, at, marker.size());
}
