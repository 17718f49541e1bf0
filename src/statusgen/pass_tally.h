// The status generator's tally of a pass (callerlog/conference_tally.h):
// two counts per conference, the period's and today's. A pass stops taking
// lines once 1,500 conferences are in use; the Import pass may begin with
// them all (the Export pass's names stay for it) and still count its first
// line, whose name may take slot 1501.
#pragma once

#include <cstddef>

#include "callerlog/conference_tally.h"

namespace statusgen {

constexpr int kConferenceSlots = 1501;
constexpr int kMaxConferences = 1500;
constexpr std::size_t kPeriodCount = 0;
constexpr std::size_t kTodayCount = 1;

using PassTally = callerlog::ConferenceTally<kConferenceSlots, 2>;

}  // namespace statusgen
