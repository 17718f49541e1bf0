// The state of the Import pass's rule stepped beside the Export pass, for
// the one walk over the log (statusgen/scan/import_beside.h steps it): its
// scan state and tally are its own, so the Export pass's record stays as
// the Export pass alone leaves it.
#pragma once

#include "statusgen/pass_tally.h"
#include "statusgen/scan_state.h"

namespace statusgen {

struct ImportBeside {
  // The run asks for one walk (the program flow does; a pass scanned on
  // its own does not).
  bool wanted = false;
  // The walk has stepped every line of the log so far as the Import pass
  // would: false once it cannot give the Import pass's result.
  bool live = false;
  ScanState state;
  // The Import pass's counts, its names in the order they were first met.
  PassTally table;
};

}  // namespace statusgen
