// One pass over the caller log: dates, today's runs and their time, and the
// count lines added to their conference slots; a change of month hands over
// to the rollover and starts the pass again.
#pragma once

struct RunContext;

extern const char* const kExportMarker;  // " Msg(s)from area: "
extern const char* const kImportMarker;  // " messages imported to area "

void ScanCallerLog(RunContext& ctx);
// CountConference and CountText from WorkLine and CountMarker.
void ParseCountLine(RunContext& ctx);
