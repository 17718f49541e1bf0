// Count lines whose conference name is longer than a name can be
// (LongCountNameAfter, callerlog/vocabulary.h): they count nowhere or under
// a shorter name, and the run says so once. The scan notes them as it
// steps the lines, into LongNames (statusgen/long_count_names.h); nothing
// here reads or writes a file.
#pragma once

#include <cstdint>
#include <string_view>

#include "statusgen/long_count_names.h"

namespace statusgen {

// One more such line, at line `line` of the log.
void NoteLongName(LongNames& note, std::int32_t line, std::string_view name);

// The lines of `more` added to `note`: in any order, the first stays the
// one with the lowest number.
void AddLongNames(LongNames& note, const LongNames& more);

}  // namespace statusgen
