// The conferences one network block selects from the conference table by
// the beginnings of their names, and their order in the network's bulletin.
#pragma once

#include <string_view>
#include <vector>

#include "statusgen/pass_tally.h"
#include "statusgen/table_row.h"
#include "text/short_text.h"

namespace statusgen {

constexpr std::size_t kMaxSelectedConferences = 500;

// The names of slots 1 to Used upper-cased, index 0 holding slot 1, so the
// lines of every block are matched without upper-casing the table again.
std::vector<text::ShortText<24>> UpperCasedNames(const PassTally& table);

// The first slot, in table order, whose upper-cased name begins with
// `prefix` (an upper-cased conference line; only its first 24 characters
// count); 0 when none does. An empty prefix selects nothing.
int FindConferenceByPrefix(const std::vector<text::ShortText<24>>& upper_names,
                           std::string_view prefix);

// The slot's name and counts, as a row of the network's bulletin.
TableRow SelectedRow(const PassTally& table, int slot);

// Orders the rows by name in character codes, case kept (upper-case letters
// before lower-case ones), with the halving-gap shell sort.
void SortSelectedConferences(std::vector<TableRow>& rows);

}  // namespace statusgen
