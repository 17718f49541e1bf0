/*
 * Keeps conference names in numbered slots, with an index that finds a slot by name and reads
 * names back through NamesOf.
 */
#include "statusgen/scan/conference_table.h"

void ClearConferenceTable(ConferenceTable& table) {
  for (auto& name : table.Names) name.Clear();
  table.PeriodCounts.fill(0);
  table.TodayCounts.fill(0);
  table.Used = 0;
  table.Index.Clear();
}

// The index stays valid because no name moves.
void ZeroConferenceCounts(ConferenceTable& table) {
  table.PeriodCounts.fill(0);
  table.TodayCounts.fill(0);
}

namespace {
// The lambda refers to the table, so it must not outlive it.
auto NamesOf(const ConferenceTable& table) {
  return [&table](int slot) { return table.Names[slot].view(); };
}
}  // namespace

int FindConference(const ConferenceTable& table, std::string_view name) {
  return table.Index.Find(name, NamesOf(table));
}

int FindOrAddConference(ConferenceTable& table, std::string_view name) {
  int slot = FindConference(table, name);
  if (slot != 0) return slot;
  // Raised before use, keeping 0 free for "not found": with Used at 2, a new name gets slot 3.
  slot = ++table.Used;
  table.Names[slot] = name;
  table.Index.Add(table.Names[slot].view(), slot, NamesOf(table));
  return slot;
}

void RebuildConferenceIndex(ConferenceTable& table) {
  table.Index.Clear();
  for (int slot = 1; slot <= table.Used; ++slot) {
    // The first of equal names wins, as the linear search would find it.
    table.Index.Add(table.Names[slot].view(), slot, NamesOf(table));
  }
}
