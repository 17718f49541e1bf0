/*
 * Fills one index with 1501 names that are much alike and checks that each leads to its own slot
 * and that unknown names give 0. The same index then shows that the first of two equal names stays
 * and that Clear forgets them.
 */
#include "platform/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameIndexTest, FindsEverySlotOfAFullTableAndKeepsTheFirstOfEqualNames) {
  // Slot 0 means "not found", so its name stays unused.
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

  // Slot 7 was added long before slot 1501, so the search for their common name meets 7 first and
  // Add leaves the index as it is.
  names[1501] = names[7];
  index.Add(names[1501], 1501, name_of);
  EXPECT_EQ(index.Find(names[7], name_of), 7);

  index.Clear();
  EXPECT_EQ(index.Find(names[7], name_of), 0);
}

}  // namespace
