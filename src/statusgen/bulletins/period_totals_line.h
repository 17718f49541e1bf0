// The period totals line, "Total Messages A through B in N conferences: T",
// that closes the Export, Import and last mail bulletins and that the
// monthly totals repeat: its one builder and the one parser that reads it
// back from a bulletin.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "statusgen/bulletins/bulletin_line.h"

namespace statusgen {

// The figures of the line, as the texts it shows.
struct PeriodTotals {
  std::string FirstDate, LastDate;  // MM-DD-YY
  std::string Conferences;          // the conference count
  std::string Total;                // the message total (grouped or not)
  bool operator==(const PeriodTotals&) const = default;
};

// The line without its indent.
BulletinLine PeriodTotalsLine(const PeriodTotals& totals);

// The figures of a written period totals line (colour codes aside, no
// leading blanks); none when `written` is not one: the wording of the
// builder around two dates of eight characters, then the conference count
// and the total.
std::optional<PeriodTotals> ParsePeriodTotalsLine(std::string_view written);

}  // namespace statusgen
