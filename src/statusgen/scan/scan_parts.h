// A pass over a large log in parts on threads (platform/line_parts.h):
// each part stepped line by line by ScanLine on a scratch state and tally:
// the record's ScanState copied whole, but for where the pass stands, and
// the pass's facts (ScanPass). They are then taken into the record in
// order where that leaves it exactly as the line loop would:
// - the lines before the part's first line that sets LastDate do not know
//   whether they are dated today: from the first of them that counted
//   something, they are kept and stepped again on the record itself;
// - the counts are added where no sum could leave the 32-bit range on the
//   way (the part's Magnitude) and the table cannot fill up;
// - LastDate, LastRunTime and LastImportDate are taken where a line of the
//   part set them;
// - the too long names are added for the lines taken, at their lines'
//   numbers in the log.
// A change of month, a full scratch table, a failed read end a part: the
// plain loop goes on from there.
#pragma once

#include "platform/line_parts.h"
#include "statusgen/scan/caller_log_scanner.h"

struct RunContext;

// From the reader's place on; false when no part was taken (the reader
// then stands where it stood). Else the reader stands after the parts
// taken and LineCounter is drawn.
bool ScanInParts(RunContext& ctx, const ScanPass& pass, const PartSizes& sizes);
