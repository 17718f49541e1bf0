#include "callerlog/line_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace callerlog {

namespace {

// Eight pairs 3 to 16 bytes apart, in groups of their own or shared.
PairMarks EightPairs(bool shared_groups) {
  PairMarks pairs;
  int k = 0;
  for (const char* text : {"received", "requested", "duplicate", " bps ", "sent",
                           "from this packet", " Msg(s)from area: ", "messages"}) {
    std::string_view t(text);
    pairs.Add(PairOf(t, 0, std::min<std::size_t>(t.size() - 1, 16)),
              shared_groups ? k % 3 : (k * 5) % 8);
    ++k;
  }
  return pairs;
}

// The first `count` of them.
PairMarks FirstOf(const PairMarks& pairs, int count) {
  PairMarks first;
  for (int k = 0; k < count; ++k) first.Add(pairs.pairs[k], pairs.group[k]);
  return first;
}

// As many pairs as a set may hold, of bytes the random texts are made of,
// several at each distance and in every group: most bytes start a pair.
PairMarks AllPairs() {
  const std::string_view bytes = "sentdupbq( )\r-*\n";
  PairMarks pairs;
  for (int k = 0; k < PairMarks::kMaxPairs; ++k) {
    pairs.Add({bytes[static_cast<std::size_t>(k) % bytes.size()],
               bytes[static_cast<std::size_t>(k * 7 + 3) % bytes.size()], 1 + k % 16},
              k % PairMarks::kMaxGroups);
  }
  return pairs;
}

// The widest vectors are the 16-byte ones where the processor has no wider.
constexpr MarkWay kEveryWay[] = {MarkWay::kWidest, MarkWay::kVectors, MarkWay::kPlain};

struct Walked {
  std::string line;
  unsigned groups;
  bool operator==(const Walked&) const = default;
};

// The lines with their feeds and the groups of the pairs that start
// inside, by the definition.
std::vector<Walked> AsDefined(const PairMarks& pairs, const std::string& text) {
  std::vector<Walked> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       start = end + 1, end = text.find('\n', start)) {
    unsigned groups = 0;
    for (std::size_t p = start; p <= end; ++p) {
      for (int k = 0; k < pairs.pair_count; ++k) {
        const BytePair& pair = pairs.pairs[k];
        std::size_t then = p + static_cast<std::size_t>(pair.distance);
        if (text[p] == pair.first && then < text.size() && text[then] == pair.second) {
          groups |= 1u << pairs.group[k];
        }
      }
    }
    lines.push_back({text.substr(start, end + 1 - start), groups});
  }
  return lines;
}

void ExpectWalkAsDefined(const PairMarks& pairs, const std::string& text) {
  for (MarkWay way : kEveryWay) {
    LineMarks marks;
    MarkLines(pairs, text, marks, way);
    MarkedLines walk(marks, text);
    std::vector<Walked> got;
    std::string_view line;
    unsigned groups = 0;
    while (walk.Next(line, groups)) got.push_back({std::string(line), groups});
    const std::vector<Walked> defined = AsDefined(pairs, text);
    EXPECT_EQ(got, defined) << static_cast<int>(way);
    std::size_t last_feed = text.rfind('\n');
    EXPECT_EQ(walk.Walked(), last_feed == std::string::npos ? 0 : last_feed + 1);

    // Only the marked lines, each with the number of lines passed over
    // before it, and those after the last.
    std::vector<std::pair<Walked, std::size_t>> marked, marked_defined;
    std::size_t unmarked = 0;
    for (const Walked& w : defined) {
      if (w.groups == 0) {
        ++unmarked;
      } else {
        marked_defined.push_back({w, unmarked});
        unmarked = 0;
      }
    }
    MarkedLines skipping(marks, text);
    std::size_t passed = 0;
    while (skipping.NextMarked(line, groups, passed)) {
      marked.push_back({{std::string(line), groups}, passed});
      passed = 0;
    }
    EXPECT_EQ(marked, marked_defined) << static_cast<int>(way);
    EXPECT_EQ(passed, unmarked) << static_cast<int>(way);
    EXPECT_EQ(skipping.Walked(), walk.Walked());
  }
}

TEST(LineMarksTest, LinesAndMarksOfRandomTextsAreAsDefined) {
  std::mt19937 random(7);
  const std::string alphabet = "\n\nsentdupbq( )abcdefg hijklmnopqrstuv\r-*";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::size_t size = random() % 700;
    for (std::size_t i = 0; i < size; ++i) text += alphabet[random() % alphabet.size()];
    if (round % 3 == 0) {
      // Whole patterns, also across word and vector borders.
      text.insert(random() % (text.size() + 1), "sent\nfrom this packet");
    }
    const PairMarks pairs = EightPairs(round % 2 == 0);
    ExpectWalkAsDefined(pairs, text);
    ExpectWalkAsDefined(FirstOf(pairs, 1 + round % 5), text);
    // Equal pairs in other groups, as texts that share their key add.
    PairMarks twice = FirstOf(pairs, 1 + round % 5);
    for (int k = 0; k <= round % 5; ++k) {
      twice.Add(pairs.pairs[k], (pairs.group[k] + 1 + round % 7) % PairMarks::kMaxGroups);
    }
    ExpectWalkAsDefined(twice, text);
    ExpectWalkAsDefined(AllPairs(), text);
  }
}

// Each pattern and a line feed at every place against the bounds of 16,
// 32 and 64 bytes and the end of the text, where the vectors stop and the
// rest is marked byte by byte.
TEST(LineMarksTest, EveryPlaceAgainstTheBounds) {
  const PairMarks eight = EightPairs(false);
  for (const std::string pattern : {"received", "requested", "duplicate", " bps ", "sent",
                                    "from this packet", " Msg(s)from area: ", "messages", "\n"}) {
    for (std::size_t at = 0; at < 140; ++at) {
      for (std::size_t after : {0u, 1u, 15u, 16u, 17u, 64u}) {
        const std::string text =
            std::string(at, 'x') + pattern + std::string(after, 'y') + (at % 2 ? "\n" : "");
        for (int count : {8, 4}) {
          const PairMarks pairs = FirstOf(eight, count);
          ExpectWalkAsDefined(pairs, text);
          ExpectWalkAsDefined(pairs, std::string(at, '\n') + pattern + "\n" + text);
        }
      }
    }
  }
}

TEST(LineMarksTest, EdgesOfTheText) {
  PairMarks pairs = EightPairs(true);
  std::string long_line(200, 'x');
  for (const std::string& text :
       {std::string(), std::string("\n"), std::string("no feed at all"), std::string("sent"),
        std::string("sen\nt\n"), long_line + "\n" + long_line + " bps \n",
        std::string(63, 'a') + "\n" + "s" + std::string(62, 'x') + "\n", std::string(64, '\n'),
        std::string(130, 'y') + "sent"}) {
    ExpectWalkAsDefined(pairs, text);
  }
  PairMarks none;
  ExpectWalkAsDefined(none, "one\ntwo\n\nfour");
}

}  // namespace

}  // namespace callerlog
