// Marks a caller log in blocks of 64 KiB byte by byte and in vectors (16
// bytes, and the widest the processor has), with the keys of veskoran's
// Export pass (4 pairs) and of drimblet's export pass (8 pairs), and prints
// the best of five times per way in milliseconds (and MB/s). Built by hand,
// beside the sources:
//
//   g++ -O3 -std=c++20 -Isrc bench/mark_ways.cc src/callerlog/line_marks.cc -o mark_ways
//   ./mark_ways LOG
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "callerlog/line_marks.h"
#include "callerlog/vocabulary.h"

namespace {

void Add(callerlog::PairMarks& pairs, const callerlog::TextKey& key, int group) {
  pairs.Add(callerlog::PairOf(key.text, key.first, key.second), group);
}

double BestMilliseconds(const callerlog::PairMarks& pairs, const std::string& log,
                        callerlog::MarkWay way, std::size_t& lines) {
  constexpr std::size_t kBlock = 64 << 10;
  callerlog::LineMarks marks;
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < log.size(); at += kBlock) {
      const std::string_view block = std::string_view(log).substr(at, kBlock);
      callerlog::MarkLines(pairs, block, marks, way);
      std::string_view line;
      unsigned groups = 0;
      std::size_t passed = 0;
      callerlog::MarkedLines walk(marks, block);
      while (walk.NextMarked(line, groups, passed)) ++lines;
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mark_ways LOG\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  callerlog::PairMarks four;
  Add(four, callerlog::kExportMarkerKey, 0);
  Add(four, callerlog::kImportMarkerKey, 1);
  Add(four, callerlog::kExportRunKey, 2);
  Add(four, callerlog::kDateKey, 3);
  callerlog::PairMarks eight;
  for (const callerlog::AnywherePattern& pattern : callerlog::kMailerAnywhere)
    Add(eight, pattern.key, 0);
  Add(eight, callerlog::kExportMarkerKey, 1);
  Add(eight, callerlog::kImportMarkerKey, 2);
  const struct {
    callerlog::MarkWay way;
    const char* name;
  } ways[] = {{callerlog::MarkWay::kPlain, "plain"},
              {callerlog::MarkWay::kVectors, "vectors16"},
              {callerlog::MarkWay::kWidest, "widest"}};
  std::printf("%zu bytes\n", log.size());
  for (const auto& w : ways) {
    for (const callerlog::PairMarks* pairs : {&four, &eight}) {
      std::size_t lines = 0;
      const double ms = BestMilliseconds(*pairs, log, w.way, lines);
      std::printf("%-9s %d pairs: %8.1f ms %8.0f MB/s, %zu marked lines\n", w.name,
                  pairs->pair_count, ms, static_cast<double>(log.size()) / ms / 1000.0, lines);
    }
  }
}
