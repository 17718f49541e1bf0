// The line loop of a pass over a large log in parts at once: threads of
// their own each read a part of whole lines and tally it (scan_tally.h);
// the tallies are then added to the record in the order of the parts, as
// far as each may be, and the log is left at the first line not taken.
#pragma once

#include <cstddef>
#include <cstdint>

#include "statusgen/scan/scan_tally.h"

struct PartSizes {
  std::uint64_t least_bytes;  // a shorter rest of the log is not worth threads
  std::uint64_t part_bytes;
  std::size_t read_bytes;  // a line longer than this ends a part
  unsigned threads;        // 0: as many as the processor has, up to 8
};

// Takes the lines from CallerLogFile's place up to the last whole line of
// the log's present size, when its source can be read at any place;
// `show` draws the line counter after each part. CallerLogFile is then at
// the first line not taken, for the plain loop. True when a line was taken.
bool ScanInParts(RunContext& ctx, const PassLooks& looks, const PartSizes& sizes,
                 void (*show)(RunContext&));
