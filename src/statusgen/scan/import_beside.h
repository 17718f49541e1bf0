// The Import pass's rule stepped beside the Export pass, so that one walk
// over the log gives both passes' results (statusgen/scan/one_walk.h). Its
// state and tally are its own: the Export pass's record stays as the
// Export pass alone leaves it, for its bulletin and the networks lists.
// What the Import pass would take from the record as the Export pass left
// it (the run time, the last count line, the too long names noted) is
// left unset here and settled when the result is taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "statusgen/import_beside_state.h"
#include "statusgen/pass_tally.h"
#include "statusgen/scan_state.h"

namespace statusgen {

struct ScanPass;   // statusgen/scan/scan_step.h
struct LineFacts;  // statusgen/scan/scan_step.h

// Begins the rule where the Export pass begins its line loop: `record` has
// found FirstDate; `head` holds the log's lines up to and including the
// first dated one (the first is the one the Import pass begins its loop
// at, the others it steps); the rule reads the run's facts of
// `export_pass`.
void StartImportBeside(ImportBeside& beside, const ScanState& record,
                       const std::vector<std::string>& head, const ScanPass& export_pass);

// The Import pass's step for line `line_number` of the log; `may_hold` as
// ScanLine takes it for the Import pass, `facts` the line's facts
// (FactsOf) shared with the Export pass's step. A change of month, a full
// table or a sum beyond the 32-bit range ends `live`: the Import pass must
// then read the log itself.
void StepImportBeside(ImportBeside& beside, const ScanPass& import_pass, std::string_view line,
                      unsigned may_hold, std::int32_t line_number, LineFacts& facts);

// Whether the result can stand for the Import pass on `table`, the Export
// pass's table as the Import pass would begin with it (names and slots
// kept): the walk is live and the Import pass would not fill the table.
bool ImportBesideFits(const ImportBeside& beside, const PassTally& table);

// The Import pass's result taken into `record` and `table` (its counts
// zero, ImportBesideFits true): the counts into the slots of their names,
// new names after the others in the order the pass would add them; the
// dates, the line counter and what the rule set of the rest; its too long
// names added to the record's.
void TakeImportBeside(const ImportBeside& beside, ScanState& record, PassTally& table);

}  // namespace statusgen
