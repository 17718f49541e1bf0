// The tally of the count lines, as both programs keep it: every conference
// met in a pass in a slot of its own, numbered from 1 in the order met,
// with one count or more beside each name (the clean-up keeps one, the
// status generator the period's and today's). Slot numbers are what the
// sort leaves among names equal but for case, so they are part of what
// both programs write.
//
// The tally never stops a program: a name that finds no free slot and a
// sum beyond 32 bits are results its caller acts on, each program in its
// own way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/fixed_quicksort.h"
#include "text/name_index.h"
#include "text/short_text.h"
#include "text/text_helpers.h"

namespace callerlog {

// Names in slots 1 to Slots (slot 0 is never used), at most 24 bytes each
// (callerlog/vocabulary.h cuts a count line's name shorter); Columns counts
// per slot, Counts[slot][column].
template <int Slots, std::size_t Columns>
struct ConferenceTally {
  static_assert(Slots >= 1 && Slots <= text::NameIndex::kMaxSlot && Columns >= 1);
  static constexpr int kSlots = Slots;

  std::array<text::ShortText<24>, Slots + 1> Names;
  std::array<std::array<std::int32_t, Columns>, Slots + 1> Counts{};
  int Used = 0;
  // Name -> slot beside the slots, so that a tally of 1,500 names costs
  // what one of 10 does. Kept in step by the functions below.
  text::NameIndex Index;
};

// `total` + `count`, unless the sum lies beyond 32 bits: then false and
// `total` as it was. Inline: it runs once per count line.
[[nodiscard]] inline bool AddWithin32Bits(std::int32_t& total, std::int32_t count) {
  const std::int64_t sum = std::int64_t{total} + count;
  if (sum > std::numeric_limits<std::int32_t>::max() ||
      sum < std::numeric_limits<std::int32_t>::min()) {
    return false;
  }
  total = static_cast<std::int32_t>(sum);
  return true;
}

// No names, no slot in use, every count zero.
template <int Slots, std::size_t Columns>
void ClearTally(ConferenceTally<Slots, Columns>& tally) {
  for (auto& name : tally.Names) name.Clear();
  tally.Counts.fill({});
  tally.Used = 0;
  tally.Index.Clear();
}

// Every count zero; names and slots stay for the next pass.
template <int Slots, std::size_t Columns>
void ZeroTallyCounts(ConferenceTally<Slots, Columns>& tally) {
  tally.Counts.fill({});
}

// The first slot holding exactly `name`, as a search from slot 1 finds it;
// 0 when none does.
template <int Slots, std::size_t Columns>
int FindInTally(const ConferenceTally<Slots, Columns>& tally, std::string_view name) {
  return tally.Index.Find(name, [&tally](int slot) { return tally.Names[slot].view(); });
}

// Slot Used + 1 for `name`, which no slot holds; 0 when every slot is
// taken (the tally is left as it was).
template <int Slots, std::size_t Columns>
int AddToTallyAsNew(ConferenceTally<Slots, Columns>& tally, std::string_view name) {
  if (tally.Used == Slots) return 0;
  const int slot = ++tally.Used;
  tally.Names[slot] = name;
  tally.Index.Add(tally.Names[slot].view(), slot,
                  [&tally](int at) { return tally.Names[at].view(); });
  return slot;
}

// The slot of `name`, taking slot Used + 1 when it is new; 0 when it is new
// and every slot is taken (the tally is left as it was). The search is
// small enough to be inlined where each count line asks for its name.
template <int Slots, std::size_t Columns>
int FindOrAddToTally(ConferenceTally<Slots, Columns>& tally, std::string_view name) {
  const int slot = FindInTally(tally, name);
  return slot != 0 ? slot : AddToTallyAsNew(tally, name);
}

// Adds `count` to the column of the slot; false when the sum lies beyond
// 32 bits (the count stays as it was).
template <int Slots, std::size_t Columns>
[[nodiscard]] bool AddToTally(ConferenceTally<Slots, Columns>& tally, int slot, std::size_t column,
                              std::int32_t count) {
  return AddWithin32Bits(tally.Counts[slot][column], count);
}

// Sorts slots 1 to Used by upper-cased name (letters a to z, then bytes
// compared unsigned), counts moving with their names, with the fixed
// quicksort: the order it leaves among names equal but for case is the one
// both programs have always written. The index is rebuilt.
template <int Slots, std::size_t Columns>
void SortTally(ConferenceTally<Slots, Columns>& tally) {
  const int used = tally.Used;
  if (used < 1) return;
  // Keys live beside the slots and move with them, so that a comparison
  // does not upper-case again.
  std::vector<std::string> keys(static_cast<std::size_t>(used) + 1);
  for (int slot = 1; slot <= used; ++slot) keys[slot] = text::UpperCase(tally.Names[slot].view());
  text::FixedQuicksort(keys, used, [&tally](int a, int b) {
    std::swap(tally.Names[a], tally.Names[b]);
    std::swap(tally.Counts[a], tally.Counts[b]);
  });
  tally.Index.Clear();
  const auto name_of = [&tally](int slot) { return tally.Names[slot].view(); };
  // The first of equal names wins, as a search from slot 1 would find it.
  for (int slot = 1; slot <= used; ++slot) tally.Index.Add(tally.Names[slot].view(), slot, name_of);
}

// Whether MergeTally(into, from) would leave at most `slots` slots in use
// (a pass's limit, which may lie below Slots) with no sum beyond 32 bits.
// Names compare exactly, as the merge finds them.
template <int Slots, std::size_t Columns>
bool MergeWouldFit(const ConferenceTally<Slots, Columns>& into,
                   const ConferenceTally<Slots, Columns>& from, int slots) {
  int used = into.Used;
  for (int slot = 1; slot <= from.Used; ++slot) {
    const int at = FindInTally(into, from.Names[slot].view());
    if (at == 0) {
      ++used;
      continue;
    }
    for (std::size_t column = 0; column < Columns; ++column) {
      std::int32_t sum = into.Counts[at][column];
      if (!AddWithin32Bits(sum, from.Counts[slot][column])) return false;
    }
  }
  return used <= slots;
}

// Adds every slot of `from` to the slot of its name in `into`, in the
// order of `from`'s slots, as plain sums: the caller knows they fit
// (MergeWouldFit).
template <int Slots, std::size_t Columns>
void MergeTally(ConferenceTally<Slots, Columns>& into,
                const ConferenceTally<Slots, Columns>& from) {
  for (int slot = 1; slot <= from.Used; ++slot) {
    const int at = FindOrAddToTally(into, from.Names[slot].view());
    for (std::size_t column = 0; column < Columns; ++column) {
      into.Counts[at][column] += from.Counts[slot][column];
    }
  }
}

}  // namespace callerlog
