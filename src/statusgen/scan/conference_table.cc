#include "statusgen/scan/conference_table.h"

void ClearConferenceTable(ConferenceTable& table) {
  for (auto& name : table.Names) name.Clear();
  table.PeriodCounts.fill(0);
  table.TodayCounts.fill(0);
  table.Used = 0;
  table.Index.clear();
}

void ZeroConferenceCounts(ConferenceTable& table) {
  table.PeriodCounts.fill(0);
  table.TodayCounts.fill(0);
}

int FindConference(const ConferenceTable& table, std::string_view name) {
  auto it = table.Index.find(name);
  return it == table.Index.end() ? 0 : it->second;
}

int FindOrAddConference(ConferenceTable& table, std::string_view name) {
  int slot = FindConference(table, name);
  if (slot != 0) return slot;
  slot = ++table.Used;
  table.Names[slot] = name;
  table.Index.emplace(table.Names[slot].view(), slot);
  return slot;
}

void RebuildConferenceIndex(ConferenceTable& table) {
  table.Index.clear();
  for (int slot = 1; slot <= table.Used; ++slot) {
    // The first of equal names wins, as the linear search would find it.
    table.Index.emplace(table.Names[slot].view(), slot);
  }
}
