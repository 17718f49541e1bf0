// The export pass over a large log in parts on threads
// (platform/line_parts.h): each part stepped line by line by ScanLine on a
// scratch record whose new log is kept in memory, the step's facts and
// state copied into it by their types (cleanup/filter_state.h), and then
// taken into the record in order where that leaves the record and the new
// log exactly as the line loop would:
// - the lines before the part's first line that writes to the new log do
//   not know whether the line before them was a separator: they are kept
//   and stepped again on the record itself;
// - the counts are added where no sum could leave the 32-bit range on the
//   way (the part's Magnitude) and no name would need a slot past the last;
// - the dates are taken where a line of the part set them.
// Today's first line, a change of month, a full scratch table, a failed
// read end a part: the line loop goes on from there.
#pragma once

#include "cleanup/filter_scan.h"
#include "platform/line_parts.h"

// From the reader's place on; false when no part was taken (the reader
// then stands where it stood).
bool FilterInParts(Scan& scan, const PartSizes& sizes);
