/*
 * Builds the period totals line from four texts and takes the same four texts back out of a
 * written one. Both directions use the same wording constants, so a changed phrase changes builder
 * and parser together.
 */
#include "statusgen/bulletins/period_totals_line.h"

#include <algorithm>

namespace statusgen {

namespace {

// The wording, read back by the parser below.
constexpr std::string_view kHead = "Total Messages ";
constexpr std::string_view kThrough = " through ";
constexpr std::string_view kIn = " in ";
constexpr std::string_view kConferences = " conferences: ";
constexpr std::size_t kDate = 8;

}  // namespace

BulletinLine PeriodTotalsLine(const PeriodTotals& totals) {
  BulletinLine line;
  line.Add(Colour::kWhite, kHead).Add(Colour::kYellow, totals.FirstDate);
  line.Add(Colour::kWhite, kThrough).Add(Colour::kYellow, totals.LastDate);
  line.Add(Colour::kWhite, kIn).Add(Colour::kCyan, totals.Conferences);
  line.Add(Colour::kWhite, kConferences).Add(Colour::kRed, totals.Total);
  return line;
}

std::optional<PeriodTotals> ParsePeriodTotalsLine(std::string_view written) {
  const std::string text = VisibleText(written);
  const std::string_view view = text;
  const std::size_t through = kHead.size() + kDate;
  const std::size_t in = through + kThrough.size() + kDate;
  // The size test must come first, since substr throws when its start lies past the end. The head
  // is 15 characters, so " through " belongs at 15 + 8 = 23 and " in " at 23 + 9 + 8 = 40, which
  // makes 44 the least length.
  if (text.size() < in + kIn.size() || !view.starts_with(kHead) ||
      view.substr(through, kThrough.size()) != kThrough || view.substr(in, kIn.size()) != kIn) {
    return std::nullopt;
  }
  const std::size_t conferences = view.find(kConferences, in);
  if (conferences == std::string_view::npos) return std::nullopt;
  // With no count, as in " in conferences: 5", one blank serves both phrases and the match is at
  // 43, before 44. The smaller value gives an empty count instead of a length that wraps around.
  const std::size_t count_start = std::min(in + kIn.size(), conferences);
  PeriodTotals totals;
  totals.FirstDate = view.substr(kHead.size(), kDate);
  totals.LastDate = view.substr(through + kThrough.size(), kDate);
  totals.Conferences = view.substr(count_start, conferences - count_start);
  totals.Total = view.substr(conferences + kConferences.size());
  return totals;
}

}  // namespace statusgen
