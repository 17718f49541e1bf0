// Where the run stands against its program directory. The configuration and
// the error files are in the program directory; the networks list (a name
// without a directory) and the totals file are in the current directory.
// The two are the board's directory when the program is started there (or
// with -C): where they differ, the messages say so.
#pragma once

#include <string>

namespace statusgen {

struct RunContext;

// True when the working directory is the program directory, whatever path
// or link names either; false when ProgramDir names no directory.
bool InProgramDirectory(RunContext& ctx);
// The working directory as a host path in quotes, for messages.
std::string QuotedCurrentDirectory(RunContext& ctx);

}  // namespace statusgen
