// Filling a conference table by hand, for tests of what is written from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "statusgen/pass_tally.h"

namespace support {

struct Conference {
  std::string name;
  std::int32_t period;
  std::int32_t today;
};

// Each conference in a slot of its own, in the order given (as a sorted table
// would hold them), with its counts.
inline void AddConferences(statusgen::PassTally& table,
                           const std::vector<Conference>& conferences) {
  for (const Conference& c : conferences) {
    int slot = callerlog::FindOrAddToTally(table, c.name);
    table.Counts[slot][statusgen::kPeriodCount] = c.period;
    table.Counts[slot][statusgen::kTodayCount] = c.today;
  }
}

}  // namespace support
