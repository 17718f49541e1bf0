// One pass over the caller log: dates, today's runs and their time, and the
// count lines added to their conference slots; a change of month hands over
// to the rollover and starts the pass again.
#pragma once

#include <string_view>

#include "platform/short_text.h"

struct RunContext;

extern const char* const kExportMarker;   // " Msg(s)from area: "
extern const char* const kImportMarker;   // " messages imported to area "
extern const char* const kExportRunText;  // "Beginning FIDO Message Export"
extern const char* const kImportRunText;  // "Beginning FIDO mail import"

// Needs CallerLogFile open at its first line, CurrentPass and CountMarker set
// and the counts zero. Fills the dates, LastRunTime, LastImportDate and the
// conference table; closes CallerLogFile. A log without a usable date line
// ends the run through FatalStop.
void ScanCallerLog(RunContext& ctx);

// kInBlocks (what ScanCallerLog does) tallies stretches of lines apart and
// draws the line counter once per stretch: parts of a large log on disk
// read by threads at once, else whole buffers of the reader. kLineByLine
// reads, draws and processes one line at a time: the plain way, which the
// others must match.
// kInTinyParts (tests) reads the log in parts of a few hundred bytes when
// CallerLogFile can be read at any place. All end with the same record,
// files and screen.
enum class ScanMethod { kInBlocks, kLineByLine, kInTinyParts };
void ScanCallerLog(RunContext& ctx, ScanMethod method);

// CountConference and CountText from WorkLine and CountMarker (both empty
// when the line is no count line).
void ParseCountLine(RunContext& ctx);

// The same on any line: the conference (up to 23 characters, empty when the
// line is no count line) and the count word (not yet cut to 8), as views
// into `line`.
struct CountParts {
  std::string_view conference;
  std::string_view count;
};
CountParts ParseCount(std::string_view line, std::string_view marker);

// The 3rd and the 6th character are both "-".
bool IsDateLine(std::string_view line);

// LastRunTime from characters 11-15 of WorkLine, on the 12-hour clock.
void TakeRunTime(RunContext& ctx);
// The same time text from characters 11-15 of any line.
ShortText<12> RunTimeOf(std::string_view line);
