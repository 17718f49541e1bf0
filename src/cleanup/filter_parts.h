// The export pass over a large log in parts at once. Threads of their own
// each scan a part of whole lines on a scratch record, as if the part began
// the scan; the parts are then taken into the real record in their order:
// the counter drawn as reading would draw it, the counts added, the kept
// lines written. A part begins at a line that is kept whatever came before
// it (IsPlainlyKept), so the lines before cannot change what the part does,
// except through what the scratch record cannot know: today's first line or
// another month in the part, a table or a sum near its limit, a failed
// read. From such a part on, the scan goes on plainly, line by line.
#pragma once

#include "cleanup/filter_scan.h"

// Takes the parts from the log's place up to its last whole line, when the
// log can be read at any place and is large enough; leaves the log at the
// first line not taken, from which the plain scan goes on.
void ScanExportInParts(Scan& scan, const PartsPlan& plan);
