#include "statusgen/scan/scan_tally.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/text_helpers.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan/conference_table.h"

namespace {

constexpr std::size_t kWorkLine = 200;
// The markers with their lengths, not measured at every line.
const std::string_view kExport(kExportMarker);
const std::string_view kImport(kImportMarker);
// Where FilterForPass takes each marker's first byte.
constexpr std::size_t kExportPairAt = 4;
constexpr std::size_t kImportPairAt = 6;

void SetDate(StretchTally& tally, std::string_view date) {
  tally.dated = true;
  tally.last_date = date;
}

// A count for `name`; `slot_only` for an Import line in the Export pass,
// which gives the conference its slot and counts nothing.
void Count(const PassLooks& looks, StretchTally& tally, const CountParts& parts, bool slot_only) {
  auto name_of = [&tally](int at) {
    return tally.names[static_cast<std::size_t>(at) - 1].name.view();
  };
  int at = tally.index.Find(parts.conference, name_of);
  if (at == 0) {
    tally.names.emplace_back();
    tally.names.back().name = parts.conference;
    at = static_cast<int>(tally.names.size());
    tally.index.Add(tally.names.back().name.view(), at, name_of);
  }
  if (slot_only) return;
  // The count text keeps at most 8 characters.
  std::int64_t value = ParseInt32(parts.count.substr(0, 8)).value_or(0);
  TallyName& entry = tally.names[static_cast<std::size_t>(at) - 1];
  entry.period += value;
  entry.magnitude += value < 0 ? -value : value;
  if (!tally.dated) {
    entry.head += value;
    tally.head_counted = tally.head_counted || looks.import;
  } else if (tally.last_date.view() == looks.today) {
    entry.today += value;
    tally.today_counted = tally.today_counted || looks.import;
  }
}

// One line as the loop processes it (at most the first 200 bytes); false
// for a change of month, which is the plain loop's.
bool TallyLine(const PassLooks& looks, std::string_view line, StretchTally& tally) {
  bool run = line.find(looks.run_text) != std::string_view::npos;
  bool date_line = IsDateLine(line);
  std::string_view month = line.substr(0, 2);
  std::string_view date = line.substr(0, 8);
  if ((run || date_line) && month != looks.first_month) return false;
  if (date_line && !looks.import) SetDate(tally, date);
  if (run) {
    SetDate(tally, date);
    if (date == looks.today) {
      tally.timed = true;
      tally.run_time = RunTimeOf(line);
    }
  }
  CountParts parts = ParseCount(line, looks.import ? kImport : kExport);
  if (!parts.conference.empty()) {
    Count(looks, tally, parts, false);
  } else if (!looks.import) {
    parts = ParseCount(line, kImport);
    if (!parts.conference.empty()) Count(looks, tally, parts, true);
  }
  return true;
}

// A count line with nothing else in it, which most lines the filter points
// at are, taken as TallyLine would take it but without its searches. No
// other hit in the line means no run text and no second marker; a date
// line, a line longer than 200 bytes, or one whose count word does not
// stand before the marker go to TallyLine (false).
bool TallyPlainCountLine(const PassLooks& looks, std::string_view line, std::size_t hit,
                         StretchTally& tally) {
  if (line.size() > kWorkLine || IsDateLine(line)) return false;
  struct Kind {
    std::string_view marker;
    std::size_t pair_at;
    bool slot_only;
  };
  const Kind kinds[] = {{kExport, kExportPairAt, false}, {kImport, kImportPairAt, !looks.import}};
  for (const Kind& kind : kinds) {
    if ((looks.import && kind.marker == kExport) || hit < kind.pair_at) continue;
    std::size_t at = hit - kind.pair_at;
    if (line.substr(at, kind.marker.size()) != kind.marker) continue;
    std::size_t word = line.find_first_not_of(' ');
    if (word > at) return false;
    std::string_view rest = line.substr(at + kind.marker.size(), 24);
    std::size_t dot = rest.rfind('.');
    // Without a name the line counts nothing in either attempt.
    if (dot == std::string_view::npos || dot == 0) return true;
    std::size_t word_end = std::min(line.find(' ', word), at + 1);
    Count(looks, tally, CountParts{rest.substr(0, dot), line.substr(word, word_end - word)},
          kind.slot_only);
    return true;
  }
  return false;
}

// The line of `lines` from `begin` to its line feed at `end`, without the
// CR before the line feed.
std::string_view LineAt(std::string_view lines, std::size_t begin, std::size_t end) {
  std::string_view line = lines.substr(begin, end - begin);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// LastDate from the last date line among the whole lines of
// lines[from, to), if there is one (Export pass: every date line of the
// month sets it, and the filter passes over them).
void TakeLastDate(StretchTally& tally, std::string_view lines, std::size_t from, std::size_t to) {
  const char* data = lines.data();
  std::size_t end = to;  // one past the line feed of the line looked at
  while (end > from) {
    const void* feed = ::memrchr(data + from, '\n', end - 1 - from);
    std::size_t begin = feed == nullptr ? from : static_cast<const char*>(feed) - data + 1;
    std::string_view line = LineAt(lines, begin, end - 1);
    if (IsDateLine(line)) {
      SetDate(tally, line.substr(0, 8));
      return;
    }
    end = begin;
  }
}

}  // namespace

LineFilter FilterForPass(const PassLooks& looks) {
  // "F" and "O" of "FIDO" in both run texts, "(" and ":" of the Export
  // marker, "g" and "p" of the Import marker.
  LineFilter filter;
  filter.pairs[filter.pair_count++] = PairOf(looks.run_text, 10, 13);
  if (!looks.import) filter.pairs[filter.pair_count++] = PairOf(kExportMarker, kExportPairAt, 16);
  filter.pairs[filter.pair_count++] = PairOf(kImportMarker, kImportPairAt, 12);
  filter.other_months = true;
  filter.month[0] = looks.first_month[0];
  filter.month[1] = looks.first_month[1];
  return filter;
}

bool TallyLines(const PassLooks& looks, const HitFinder& finder, std::string_view lines,
                std::uint64_t offset, StretchTally& tally) {
  const char* data = lines.data();
  std::size_t done = 0;   // lines before this are taken
  std::size_t feeds = 0;  // line feeds from done to hit
  std::size_t hit = finder.Next(lines, done, feeds);
  while (hit < lines.size()) {
    const void* feed = hit == done ? nullptr : ::memrchr(data + done, '\n', hit - done);
    std::size_t begin = feed == nullptr ? done : static_cast<const char*>(feed) - data + 1;
    std::size_t end =
        static_cast<const char*>(std::memchr(data + hit, '\n', lines.size() - hit)) - data;
    // The hit after this one tells whether the line holds another.
    std::size_t feeds_after = 0;
    std::size_t next = finder.Next(lines, hit + 1, feeds_after);
    if (!looks.import) TakeLastDate(tally, lines, done, begin);
    std::string_view line = LineAt(lines, begin, end);
    bool taken = tally.names.size() < kMaxTallyNames &&
                 ((next >= end && TallyPlainCountLine(looks, line, hit - begin, tally)) ||
                  TallyLine(looks, line.substr(0, kWorkLine), tally));
    if (!taken) {
      tally.lines += static_cast<std::int32_t>(feeds);
      tally.end = offset + begin;
      return false;
    }
    tally.lines += static_cast<std::int32_t>(feeds + 1);
    done = end + 1;
    if (next < end) {
      feeds = 0;
      next = finder.Next(lines, done, feeds);
    } else {
      feeds = feeds_after - 1;  // less the line feed ending this line
    }
    hit = next;
  }
  tally.lines += static_cast<std::int32_t>(feeds);
  if (!looks.import) TakeLastDate(tally, lines, done, lines.size());
  tally.end = offset + lines.size();
  return true;
}

bool AddTally(RunContext& ctx, const StretchTally& tally) {
  ConferenceTable& table = ctx.Conferences;
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  int added = 0;
  // The slots found here serve the adding below (0: a new name).
  std::vector<int> slots;
  slots.reserve(tally.names.size());
  for (const TallyName& entry : tally.names) {
    int slot = FindConference(table, entry.name);
    slots.push_back(slot);
    if (slot == 0) {
      ++added;
      if (entry.magnitude > kLargest) return false;
      continue;
    }
    if (std::llabs(table.PeriodCounts[slot]) + entry.magnitude > kLargest ||
        std::llabs(table.TodayCounts[slot]) + entry.magnitude > kLargest) {
      return false;
    }
  }
  // The loop stops at the line that fills the table.
  if (table.Used + added >= kMaxConferences) return false;

  const bool dated_today = ctx.LastDate.view() == ctx.TodayDate.view();
  for (std::size_t at = 0; at < tally.names.size(); ++at) {
    const TallyName& entry = tally.names[at];
    // A new name is new to the table still: the stretch holds each once.
    int slot = slots[at] != 0 ? slots[at] : FindOrAddConference(table, entry.name);
    table.PeriodCounts[slot] += static_cast<std::int32_t>(entry.period);
    table.TodayCounts[slot] +=
        static_cast<std::int32_t>(entry.today + (dated_today ? entry.head : 0));
  }
  if (tally.today_counted || (dated_today && tally.head_counted)) {
    ctx.LastImportDate = ctx.TodayDate;
  }
  if (tally.dated) ctx.LastDate = tally.last_date;
  if (tally.timed) ctx.LastRunTime = tally.run_time;
  ctx.LineCounter += tally.lines;
  return true;
}
