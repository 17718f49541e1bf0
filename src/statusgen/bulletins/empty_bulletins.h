// The "No Entries Found!" bulletins, written to both bulletin files.
#pragma once

namespace statusgen {

struct RunContext;

// Writes both files; false when one cannot be created, which the run cannot
// go on after: ctx.Problem then says why (after the words it held, if any),
// the Import file is not written and the caller ends the run.
[[nodiscard]] bool WriteEmptyBulletins(RunContext& ctx);
void LayOutEmptyBulletin(RunContext& ctx);
void WriteEmptyBulletin(RunContext& ctx);

}  // namespace statusgen
