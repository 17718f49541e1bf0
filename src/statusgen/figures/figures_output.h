// Where the figures file goes: a file written whole (complete or absent,
// like the bulletins), or standard output for "-".
#pragma once

#include <string>
#include <vector>

namespace statusgen {

struct RunContext;

// The figures of a complete run to ctx.FiguresPath (a DOS path, or "-");
// nothing when none was asked for. Returns 0, or the DOS number of the
// failure, which is reported on standard error.
int PutFigures(RunContext& ctx);

// True when the command line sends the figures to standard output: the
// screen then goes to standard error, so that standard output is JSON only.
bool FiguresOnStandardOutput(const std::vector<std::string>& arguments);

}  // namespace statusgen
