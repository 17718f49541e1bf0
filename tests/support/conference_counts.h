// Filling a conference table by hand, for tests of what is written from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statusgen/scan/conference_table.h"

struct Conference {
  std::string name;
  std::int32_t period;
  std::int32_t today;
};

// Each conference in a slot of its own, in the order given (as a sorted table
// would hold them), with its counts.
inline void AddConferences(ConferenceTable& table, const std::vector<Conference>& conferences) {
  for (const Conference& c : conferences) {
    int slot = FindOrAddConference(table, c.name);
    table.PeriodCounts[slot] = c.period;
    table.TodayCounts[slot] = c.today;
  }
}
