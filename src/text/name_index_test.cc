#include "text/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {

namespace {

TEST(NameIndexTest, FindsEverySlotOfAFullTableAndKeepsTheFirstOfEqualNames) {
  std::vector<std::string> names(1502);
  auto name_of = [&names](int slot) { return std::string_view(names[slot]); };
  NameIndex index;
  for (int slot = 1; slot <= 1501; ++slot) {
    // Names that differ only late, in case or in length share a lot.
    names[slot] =
        slot % 2 ? "CONFERENCE_NUMBER_" + std::to_string(slot) : "c" + std::to_string(slot);
    index.Add(names[slot], slot, name_of);
  }
  for (int slot = 1; slot <= 1501; ++slot) EXPECT_EQ(index.Find(names[slot], name_of), slot);
  EXPECT_EQ(index.Find("CONFERENCE_NUMBER_", name_of), 0);
  EXPECT_EQ(index.Find("", name_of), 0);
  EXPECT_EQ(index.Find("C2", name_of), 0);

  names[1501] = names[7];
  index.Add(names[1501], 1501, name_of);
  EXPECT_EQ(index.Find(names[7], name_of), 7);

  index.Clear();
  EXPECT_EQ(index.Find(names[7], name_of), 0);
}

// Names are compared in a few loads of eight bytes: a name of every length
// up to past the longest, with one byte changed at every place, is not the
// name, however alike their hashes may be.
TEST(NameIndexTest, ANameDifferingInAnyOneByteIsAnother) {
  for (std::size_t length = 1; length <= 30; ++length) {
    std::vector<std::string> names = {"", std::string(length, 'A')};
    for (std::size_t at = 0; at < length; ++at) {
      names.push_back(names[1]);
      names.back()[at] = 'B';
    }
    auto name_of = [&names](int slot) { return std::string_view(names[slot]); };
    NameIndex index;
    for (std::size_t slot = 1; slot < names.size(); ++slot) {
      index.Add(names[slot], static_cast<int>(slot), name_of);
    }
    for (std::size_t slot = 1; slot < names.size(); ++slot) {
      EXPECT_EQ(index.Find(names[slot], name_of), static_cast<int>(slot)) << names[slot];
    }
    EXPECT_EQ(index.Find(std::string(length + 1, 'A'), name_of), 0) << length;
  }
}

}  // namespace

}  // namespace text
