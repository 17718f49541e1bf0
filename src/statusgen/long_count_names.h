// What the scan keeps of count lines whose conference name is longer than a
// name can be (LongCountNameAfter, callerlog/vocabulary.h): how many, and
// the first of them in the log. The scan notes them
// (statusgen/scan/long_names.h); the run says so once
// (statusgen/scan/long_names_record.h).
#pragma once

#include <cstdint>
#include <string>

namespace statusgen {

// How many such lines, and the first of them in the log: its line number
// and its name as written.
struct LongNames {
  std::int32_t lines = 0;
  std::int32_t first_line = 0;
  std::string first_name;
  bool operator==(const LongNames&) const = default;
};

}  // namespace statusgen
