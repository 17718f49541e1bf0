// The caller log's vocabulary: every line shape, text and pattern that the
// status generator and the clean-up look for, defined here once. Columns
// count from 1; every comparison is exact and case-sensitive.
//
// The scans look at many lines at once and take a closer look only at the
// lines that hold a text's key: two bytes of the text at a fixed distance
// (callerlog/line_marks.h). Each text that may stand anywhere in a line
// carries its key beside it, checked when the program is compiled.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace callerlog {

// --- Dated lines ---

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr int TwoDigits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// A dated line begins with a real date MM-DD-YY: a month 01 to 12, a day
// 01 to 31 and a two-digit year, "-" in columns 3 and 6; a time field
// "(hh:mm)" in columns 10 to 16, the text from column 18. A row of dashes
// or "13-15-96" is an ordinary line: only a real date may move the dates
// or begin a new month.
// (The scans ask it of every dated line, twice in the one walk: the eight
// bytes are read as one number, byte i in bits 8i to 8i + 7, and the six
// digits tested together. A digit is 0x30 to 0x39: its high half 3, and
// still 3 with 6 added, which carries no byte of a digit into the next.)
constexpr bool IsDateLine(std::string_view line) {
  if (line.size() < 8 || line[2] != '-' || line[5] != '-') return false;
  std::uint64_t bytes = 0;
  if (std::is_constant_evaluated() || std::endian::native != std::endian::little) {
    for (std::size_t at = 0; at < 8; ++at) {
      bytes |= std::uint64_t{static_cast<unsigned char>(line[at])} << (8 * at);
    }
  } else {
    std::memcpy(&bytes, line.data(), sizeof bytes);
  }
  constexpr std::uint64_t kHighHalves = 0xF0F000F0F000F0F0ULL;  // bytes 0, 1, 3, 4, 6, 7
  constexpr std::uint64_t kThrees = 0x3030003030003030ULL;
  constexpr std::uint64_t kSixes = 0x0606000606000606ULL;
  if ((bytes & kHighHalves) != kThrees || ((bytes + kSixes) & kHighHalves) != kThrees) {
    return false;
  }
  const int month = TwoDigits(line, 0);
  const int day = TwoDigits(line, 3);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}
constexpr std::string_view DateOf(std::string_view line) { return line.substr(0, 8); }
// Columns 1 and 2 of a line or a date.
constexpr std::string_view MonthOf(std::string_view line) { return line.substr(0, 2); }
// Whether two months or dates are the same, compared in place: the scans
// compare them on every dated and every count line, where a call to
// compare a few bytes costs more than the comparison. Two whole dates are
// one comparison of eight bytes.
constexpr bool SameDate(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (!std::is_constant_evaluated() && a.size() == 8) {
    return std::memcmp(a.data(), b.data(), 8) == 0;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// --- The change of month ---

// Where the month of `subject` lies from the month of `reference`, both
// real dates (IsDateLine). Years have two digits and no century: of two
// years the later is the one less than 50 years ahead of the other,
// counted modulo 100, so 99 is followed by 00 and 79 by 80 without a fixed
// pivot.
enum class MonthOrder { kEarlier, kSame, kLater };
constexpr MonthOrder MonthOrderOf(std::string_view subject, std::string_view reference) {
  const int year = TwoDigits(subject, 6);
  const int of_year = TwoDigits(reference, 6);
  if (year == of_year) {
    const int month = TwoDigits(subject, 0);
    const int of_month = TwoDigits(reference, 0);
    if (month == of_month) return MonthOrder::kSame;
    return month > of_month ? MonthOrder::kLater : MonthOrder::kEarlier;
  }
  return (year - of_year + 100) % 100 < 50 ? MonthOrder::kLater : MonthOrder::kEarlier;
}

// What a line's date means to a log whose month is that of `log_date`
// (the date of its first dated line), on a day `today`:
// - kNone: no dated line;
// - kSameMonth: a dated line of the log's month;
// - kChangeOfMonth: the first line of a later month, where the log is
//   archived and begun anew;
// - kStray: a line of an earlier month (a node whose clock is behind), an
//   ordinary line that moves no date and begins nothing. A line dated
//   today is never stray: today's part is today's, whatever the clocks say.
enum class DateKind { kNone, kSameMonth, kChangeOfMonth, kStray };
constexpr DateKind DateKindOf(std::string_view line, std::string_view log_date,
                              std::string_view today) {
  if (!IsDateLine(line)) return DateKind::kNone;
  if (!IsDateLine(log_date)) return DateKind::kSameMonth;
  switch (MonthOrderOf(DateOf(line), log_date)) {
    case MonthOrder::kSame:
      return DateKind::kSameMonth;
    case MonthOrder::kLater:
      return DateKind::kChangeOfMonth;
    case MonthOrder::kEarlier:
      break;
  }
  return SameDate(DateOf(line), today) ? DateKind::kSameMonth : DateKind::kStray;
}
// Whether two real dates lie in the same month of the same year.
constexpr bool InSameMonth(std::string_view date, std::string_view month_date) {
  return IsDateLine(date) && IsDateLine(month_date) &&
         MonthOrderOf(date, month_date) == MonthOrder::kSame;
}

// Columns 10 to 16, the time with its parentheses.
constexpr std::string_view TimeFieldOf(std::string_view line) {
  return line.size() < 10 ? std::string_view() : line.substr(9, 7);
}
// Columns 11 to 15, the 24-hour time HH:MM.
constexpr std::string_view TimeOf(std::string_view line) {
  return line.size() < 11 ? std::string_view() : line.substr(10, 5);
}

// --- Separator lines ---

// The first 12 characters are "*". (The first byte first: the clean-up
// asks this of every line.)
constexpr bool IsSeparatorLine(std::string_view line) {
  return line.size() >= 12 && line[0] == '*' && line.substr(0, 12) == "************";
}
// The separator line the programs write: 62 "*".
inline constexpr std::string_view kSeparatorLine =
    "**************************************************************";
static_assert(kSeparatorLine.size() == 62 && IsSeparatorLine(kSeparatorLine));

// --- FIDO runs ---

inline constexpr const char* kExportRunText = "Beginning FIDO Message Export";
inline constexpr const char* kExportEndText = "Ending FIDO Message Export";
inline constexpr const char* kImportRunText = "Beginning FIDO mail import";
inline constexpr const char* kImportEndText = "Ending message import";
inline constexpr const char* kNetmailRunText = "Beginning NETMAIL export";
inline constexpr const char* kNetmailEndText = "Ending NETMAIL export";

// The clean-up's summary lines end with this mark.
inline constexpr std::string_view kCleanupMark = "(Drimblet)";
constexpr bool IsCleanupLine(std::string_view line) {
  return line.size() >= kCleanupMark.size() && line.back() == ')' && line.ends_with(kCleanupMark);
}
// The lines a clean-up writes after its export block and after its import
// block when the log held no line of today.
inline constexpr std::string_view kEndOfExportDataLine = "      ***** End Of New Export Data *****";
inline constexpr std::string_view kEndOfOldLogLine =
    "****** Found End Of File before current date or rollover ******";
// The clean-up's own lines: the begin and end lines of its summaries and
// those two. A later clean-up drops them from the old part (and folds the
// summaries' count lines in), so a log cleaned again gains nothing.
constexpr bool IsCleanupOwnLine(std::string_view line) {
  return IsCleanupLine(line) || line == kEndOfExportDataLine || line == kEndOfOldLogLine;
}

// --- Count lines ---

// A count word, the pass's marker, and a conference name ended by "."
// within 24 characters after the marker: "      12 Msg(s)from area: ALPHA.".
inline constexpr const char* kExportMarker = " Msg(s)from area: ";
inline constexpr const char* kImportMarker = " messages imported to area ";
inline constexpr std::size_t kNameWindow = 24;

// The first place at or after `from` where `marker` stands. The markers
// begin with a blank, of which lines are full: the rest of the marker is
// looked for first, then the byte before it.
constexpr std::size_t FindMarker(std::string_view line, std::string_view marker,
                                 std::size_t from = 0) {
  if (marker.size() < 2 || marker[0] != ' ') return line.find(marker, from);
  const std::string_view tail = marker.substr(1);
  for (std::size_t after = from + 1; after <= line.size(); ++after) {
    const std::size_t at = line.find(tail, after);
    if (at == std::string_view::npos) return at;
    if (line[at - 1] == ' ') return at - 1;
    after = at;
  }
  return std::string_view::npos;
}

// The conference named after the marker found at `at`: the characters
// after it, cut to 24, up to their last "."; empty without a "." or when
// the only "." stands first. So a name has at most 23 characters.
constexpr std::string_view CountNameAfter(std::string_view line, std::size_t at,
                                          std::string_view marker) {
  const std::string_view after = line.substr(at + marker.size()).substr(0, kNameWindow);
  const std::size_t dot = after.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return after.substr(0, dot);
}

// The name as written after the marker found at `at`, when it is longer
// than a name can be: the characters after the marker up to the last "."
// of the line, more than 23 of them. Such a line counts nowhere (no "."
// within the 24) or under a name cut at an earlier "."; empty for every
// other line.
constexpr std::string_view LongCountNameAfter(std::string_view line, std::size_t at,
                                              std::string_view marker) {
  const std::string_view after = line.substr(at + marker.size());
  if (after.size() <= kNameWindow) return {};
  const std::size_t dot = after.rfind('.');
  if (dot == std::string_view::npos || dot < kNameWindow) return {};
  return after.substr(0, dot);
}

// --- Keys for the scans ---

// Bytes `first` and `second` of `text` (zero-based), which every
// occurrence of the text holds: uncommon ones, at most 16 apart, and
// neither a blank nor a digit, of which every log is full (indents,
// counts, dates and times).
struct TextKey {
  std::string_view text;
  std::size_t first;
  std::size_t second;
};
constexpr bool IsUncommonKeyByte(char c) { return c != ' ' && !(c >= '0' && c <= '9'); }
constexpr bool IsUsableKey(const TextKey& key) {
  return key.first < key.second && key.second < key.text.size() && key.second - key.first <= 16 &&
         IsUncommonKeyByte(key.text[key.first]) && IsUncommonKeyByte(key.text[key.second]);
}

inline constexpr TextKey kExportMarkerKey{kExportMarker, 6, 7};    // ")f"
inline constexpr TextKey kImportMarkerKey{kImportMarker, 10, 12};  // "i" and "p" of "imported"
inline constexpr TextKey kExportRunKey{kExportRunText, 10, 13};    // "F" and "O" of "FIDO"
inline constexpr TextKey kImportRunKey{kImportRunText, 10, 13};
// The two "-" of every date line.
inline constexpr TextKey kDateKey{"MM-DD-YY", 2, 5};
static_assert(IsUsableKey(kExportMarkerKey) && IsUsableKey(kImportMarkerKey) &&
              IsUsableKey(kExportRunKey) && IsUsableKey(kImportRunKey) && IsUsableKey(kDateKey));
static_assert(kDateKey.text[kDateKey.first] == '-' && kDateKey.text[kDateKey.second] == '-');

// --- The front-end mailer's lines (dropped by the clean-up) ---

// A line of the mailer when its first 24 characters are blanks, it ends in
// "reque", or one of these patterns begins at column 7 or at column 18, or
// one of the last ones begins anywhere from column 7 on. A count line of
// either marker (one that gives a name) is never the mailer's, whatever its
// conference is called ("Presentations" holds "sent"): the clean-up asks
// whether a line is a count line first, so that no count is lost.
inline constexpr std::size_t kMailerIndent = 24;
inline constexpr std::string_view kMailerEnding = "reque";

inline constexpr std::array<std::string_view, 29> kMailerAtColumn7 = {"Carrier dropped",
                                                                      "EMSI",
                                                                      "Sent ACK",
                                                                      "Sent EMSI",
                                                                      "Received emsi",
                                                                      "Connected to",
                                                                      "In receive",
                                                                      "In state",
                                                                      "Incoming connection",
                                                                      "send emsi",
                                                                      "Sending Emsi",
                                                                      "Sending EMSI",
                                                                      "Remote AKA",
                                                                      "Beginning mail",
                                                                      "Shelling to",
                                                                      "End of mail",
                                                                      "Disconnected from",
                                                                      "Removing",
                                                                      "Dialing",
                                                                      "CONNECT",
                                                                      "Nothing to send",
                                                                      "Event",
                                                                      "Exporting",
                                                                      "Line was busy",
                                                                      "Packet",
                                                                      "POLL",
                                                                      "(POLL)",
                                                                      "Private",
                                                                      "Sending netmail"};

// Where a dated line's text starts.
inline constexpr std::array<std::string_view, 11> kMailerAtColumn18 = {
    "Beginning mail run", "Beginning incoming mail transfer",
    "Ending mail run",    "Removing POLL",
    "Adding POLL",        kExportRunText,
    kExportEndText,       kImportRunText,
    kImportEndText,       kNetmailRunText,
    kNetmailEndText};

// The patterns that may stand anywhere, each with its scan key and a byte
// (`unique`) that none of the others has: a search of the line looks for
// those bytes only and compares a whole pattern only where its byte stands.
struct AnywherePattern {
  TextKey key;
  std::size_t unique;
};
inline constexpr std::array<AnywherePattern, 6> kMailerAnywhere = {{
    {{"received", 5, 7}, 5},
    {{"requested", 2, 5}, 2},
    {{"duplicate", 0, 2}, 2},
    {{" bps ", 1, 3}, 1},
    {{"sent", 0, 2}, 2},
    {{"from this packet", 13, 15}, 13},
}};

constexpr bool MailerPatternsFitTheirScans() {
  // Each search tests four bytes at once, and keeps one bit per pattern.
  if (kMailerAtColumn7.size() > 32 || kMailerAtColumn18.size() > 32) return false;
  for (std::string_view pattern : kMailerAtColumn7) {
    if (pattern.size() < 4) return false;
  }
  for (std::string_view pattern : kMailerAtColumn18) {
    if (pattern.size() < 4) return false;
  }
  for (std::size_t k = 0; k < kMailerAnywhere.size(); ++k) {
    const AnywherePattern& a = kMailerAnywhere[k];
    if (!IsUsableKey(a.key) || a.unique >= a.key.text.size()) return false;
    for (std::size_t j = 0; j < k; ++j) {
      const AnywherePattern& b = kMailerAnywhere[j];
      if (a.key.text[a.unique] == b.key.text[b.unique]) return false;
    }
  }
  return true;
}
static_assert(MailerPatternsFitTheirScans());

}  // namespace callerlog
