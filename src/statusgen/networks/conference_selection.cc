/*
 * Matches the lines of a network block against the conference table and puts the chosen rows in
 * bulletin order. Matching runs on an upper-cased copy of the names, whose index i stands for slot
 * i + 1; the row itself is then taken from the table by that slot, so it keeps the name's own
 * case.
 */
#include "statusgen/networks/conference_selection.h"

#include <utility>

#include "text/text_helpers.h"

namespace statusgen {

std::vector<text::ShortText<24>> UpperCasedNames(const PassTally& table) {
  std::vector<text::ShortText<24>> names;
  names.reserve(static_cast<std::size_t>(table.Used));
  for (int slot = 1; slot <= table.Used; ++slot)
    names.emplace_back(text::UpperCase(table.Names[slot]));
  return names;
}

int FindConferenceByPrefix(const std::vector<text::ShortText<24>>& upper_names,
                           std::string_view prefix) {
  prefix = prefix.substr(0, 24);
  // An empty line would be the beginning of every name.
  if (prefix.empty()) return 0;
  for (std::size_t i = 0; i < upper_names.size(); ++i) {
    if (upper_names[i].view().starts_with(prefix)) return static_cast<int>(i) + 1;
  }
  return 0;
}

TableRow SelectedRow(const PassTally& table, int slot) {
  TableRow row;
  row.Name = table.Names[slot];
  row.Period = table.Counts[slot][kPeriodCount];
  row.Today = table.Counts[slot][kTodayCount];
  return row;
}

void SortSelectedConferences(std::vector<TableRow>& rows) {
  const std::size_t count = rows.size();
  std::size_t gap = count;
  while (gap > 1) {
    gap /= 2;
    bool exchanged = true;
    // Passes repeat until one makes no exchange, so the last gap, 1, leaves no neighbours out of
    // order. Equal names are not exchanged; otherwise this loop would not end.
    while (exchanged) {
      exchanged = false;
      for (std::size_t i = 0; i + gap < count; ++i) {
        // string_view compares bytes as unsigned characters: code order.
        if (rows[i + gap].Name.view() < rows[i].Name.view()) {
          std::swap(rows[i], rows[i + gap]);
          exchanged = true;
        }
      }
    }
  }
}

}  // namespace statusgen
