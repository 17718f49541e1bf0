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

#include "callerlog/vocabulary.h"
#include "callerlog/line_marks.h"

namespace {

void Add(PairMarks& pairs, const TextKey& key, int group) {
  pairs.Add(PairOf(key.text, key.first, key.second), group);
}

double BestMilliseconds(const PairMarks& pairs, const std::string& log, MarkWay way,
                        std::size_t& lines) {
  constexpr std::size_t kBlock = 64 << 10;
  LineMarks marks;
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < log.size(); at += kBlock) {
      const std::string_view block = std::string_view(log).substr(at, kBlock);
      MarkLines(pairs, block, marks, way);
      std::string_view line;
      unsigned groups = 0;
      std::size_t passed = 0;
      MarkedLines walk(marks, block);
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
  PairMarks four;
  Add(four, kExportMarkerKey, 0);
  Add(four, kImportMarkerKey, 1);
  Add(four, kExportRunKey, 2);
  Add(four, kDateKey, 3);
  PairMarks eight;
  for (const AnywherePattern& pattern : kMailerAnywhere) Add(eight, pattern.key, 0);
  Add(eight, kExportMarkerKey, 1);
  Add(eight, kImportMarkerKey, 2);
  const struct {
    MarkWay way;
    const char* name;
  } ways[] = {
      {MarkWay::kPlain, "plain"}, {MarkWay::kVectors, "vectors16"}, {MarkWay::kWidest, "widest"}};
  std::printf("%zu bytes\n", log.size());
  for (const auto& w : ways) {
    for (const PairMarks* pairs : {&four, &eight}) {
      std::size_t lines = 0;
      const double ms = BestMilliseconds(*pairs, log, w.way, lines);
      std::printf("%-9s %d pairs: %8.1f ms %8.0f MB/s, %zu marked lines\n", w.name,
                  pairs->pair_count, ms, static_cast<double>(log.size()) / ms / 1000.0, lines);
    }
  }
}
