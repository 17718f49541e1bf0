/*
 * Compares HitFinder with a slow search that tries every position in turn. ExpectHitsAsDefined
 * walks through all hits of a text, at both widths, and checks each position and the line feeds
 * counted on the way. The tests feed it a log at many shifts, very short texts, random texts, and
 * a filter without the month test.
 */
#include "platform/line_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

LineFilter ExampleFilter() {
  LineFilter filter;
  // The three pairs are 'F' and 'O' at distance 3, '(' and ':' at 12, 'g' and 'p' at 6, so the
  // furthest look ahead is 12.
  filter.pairs[filter.pair_count++] = PairOf("Beginning FIDO", 10, 13);
  filter.pairs[filter.pair_count++] = PairOf(" Msg(s)from area: ", 4, 16);
  filter.pairs[filter.pair_count++] = PairOf(" messages imported", 6, 12);
  filter.other_months = true;
  filter.month[0] = '0';
  filter.month[1] = '3';
  return filter;
}

// The definition, one position at a time.
bool HoldsAt(const LineFilter& filter, const std::string& text, std::size_t p) {
  for (int k = 0; k < filter.pair_count; ++k) {
    const BytePair& pair = filter.pairs[k];
    std::size_t then = p + static_cast<std::size_t>(pair.distance);
    if (then < text.size() && text[p] == pair.first && text[then] == pair.second) return true;
  }
  // The length 2 is given because `month` has no closing NUL.
  return filter.other_months && p >= 2 && p + 3 < text.size() && text[p] == '-' &&
         text[p + 3] == '-' && text.compare(p - 2, 2, filter.month, 2) != 0;
}

// Every hit from `from` on, with the line feeds counted up to each, against
// the definition; both widths.
void ExpectHitsAsDefined(const LineFilter& filter, const std::string& text) {
  // Where the processor lacks AVX2, both rounds use the narrow way.
  for (bool wide : {false, true}) {
    HitFinder finder(filter, wide);
    std::size_t from = 0;
    for (;;) {
      std::size_t want = from;
      std::size_t want_feeds = 0;
      while (want < text.size() && !HoldsAt(filter, text, want)) {
        want_feeds += text[want] == '\n';
        ++want;
      }
      std::size_t feeds = 0;
      std::size_t got = finder.Next(text, from, feeds);
      ASSERT_EQ(got, want) << "wide " << wide << ", from " << from << " in " << text.size();
      ASSERT_EQ(feeds, want_feeds) << "wide " << wide << ", from " << from << " to " << got;
      if (got == text.size()) break;
      // Goes on one past the hit, as a scan would. After a hit on the last byte this is
      // text.size(), which must come back unchanged with no feeds.
      from = got + 1;
    }
  }
}

TEST(HitFinderTest, FindsEveryPairAndDateOfAnotherMonth) {
  LineFilter filter = ExampleFilter();
  // Positions in and around whole vectors, at the start and at the end.
  std::string log =
      "03-11-96 (01:00) Beginning FIDO Message Export\r\n"
      "      5 Msg(s)from area: ALPHA.\r\n"
      "      7 messages imported to area ALPHA.\r\n"
      "04-01-96 (00:10) a date of April\r\n"
      "      Read Messages 1396-6025 -- -  -\r\n"
      "FIDO";
  ExpectHitsAsDefined(filter, log);
  // The hit is at 2, the first position the month test allows. The dash at 5 is none, as 5 + 3 is
  // already the end.
  ExpectHitsAsDefined(filter, "04-01-96");
  ExpectHitsAsDefined(filter, "-");
  ExpectHitsAsDefined(filter, "");
  // 70 shifts are more than two vectors of 32 bytes, so each hit passes through every place in a
  // vector.
  for (std::size_t shift = 0; shift < 70; ++shift) {
    ExpectHitsAsDefined(filter, std::string(shift, ' ') + log);
  }
}

TEST(HitFinderTest, RandomTextsOfTheBytesThatMatter) {
  LineFilter filter = ExampleFilter();
  // Mostly bytes of the pairs, the dates and the line ends, so that hits and near misses are
  // frequent.
  const std::string alphabet = "-03FIO(s):gpd \n\r.";
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 300; ++round) {
    std::string text(random() % 400, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    ExpectHitsAsDefined(filter, text);
  }
}

TEST(HitFinderTest, WithoutTheMonthTestAndWithOnePair) {
  LineFilter filter;
  filter.pairs[filter.pair_count++] = BytePair{'a', 'b', 16};
  // The 40 dashes must not count with the month test off. The 'a' at 40 meets its 'b' at 56,
  // exactly 16 on; the search from 41 then passes 15 feeds and must not take the last 'a', which
  // has no byte 16 further on.
  ExpectHitsAsDefined(filter, std::string(40, '-') + "a" + std::string(15, '\n') + "b--a");
  std::mt19937 random(99);
  for (int round = 0; round < 100; ++round) {
    std::string text(random() % 300, ' ');
    for (char& c : text) c = "ab-\n"[random() % 4];
    ExpectHitsAsDefined(filter, text);
  }
}

}  // namespace
