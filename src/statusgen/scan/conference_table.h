// The table of every conference the scanner has met: name and the two counts
// of the running pass, in slots 1 to 1501 (slot 0 unused, 1501 never filled).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/name_index.h"
#include "platform/short_text.h"

constexpr int kConferenceSlots = 1501;
constexpr int kMaxConferences = 1500;
static_assert(kConferenceSlots <= NameIndex::kMaxSlot);

struct ConferenceTable {
  std::array<ShortText<24>, kConferenceSlots + 1> Names;
  std::array<std::int32_t, kConferenceSlots + 1> PeriodCounts{};
  std::array<std::int32_t, kConferenceSlots + 1> TodayCounts{};
  int Used = 0;
  // Index beside the table: name -> slot, so lookups do not scan the slots.
  // Kept in step by the functions below.
  NameIndex Index;
};

// Empties every name and count and the index.
void ClearConferenceTable(ConferenceTable& table);
// Sets every count of slots 1 to 1501 to 0; names and Used stay.
void ZeroConferenceCounts(ConferenceTable& table);
// The slot holding exactly `name`, or 0.
int FindConference(const ConferenceTable& table, std::string_view name);
// The slot of `name`, taking slot Used + 1 when it is new (Used < 1500 required).
int FindOrAddConference(ConferenceTable& table, std::string_view name);
// Rebuilds the index after the slots were reordered.
void RebuildConferenceIndex(ConferenceTable& table);
