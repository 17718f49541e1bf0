// One record and one line on standard error per problem per run. Both
// passes meet the same networks list, the same missing directory, the same
// change of month that could not be archived; the error files and standard
// error say each such problem once, in the pass that met it first.
#pragma once

#include <string_view>

namespace statusgen {

struct RunContext;

// True the first time this run records the current ErrorMessage in the
// error file `file`; false after that, and the plain words waiting in
// Problem, said already, are dropped.
bool FirstRecordThisRun(RunContext& ctx, std::string_view file);

}  // namespace statusgen
