// The names of the work files a run writes beside the files it puts in
// place, told apart from every other name, so that what a killed run left
// can be found and removed by the next one, and nothing else.
#pragma once

#include <optional>
#include <string_view>

namespace os {

// The process that made `entry` when it is a work file of a replacement of
// the file named `target` (".TARGET.<pid>-<n>.new"); nothing for any other
// name.
std::optional<long> ReplacementWorkFileProcess(std::string_view entry, std::string_view target);

// True when `entry` is the temporary file of an addition to a monthly
// archive: "MVmmddyy.ZIP." and six letters or digits.
bool IsArchiveWorkFile(std::string_view entry);

}  // namespace os
