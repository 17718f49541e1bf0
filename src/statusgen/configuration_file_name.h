// The name the configuration file is opened by: the first argument
// upper-cased, with ProgramDir in front when it has no directory part;
// empty when no argument was given. Apart from the configuration, so that
// the error file and the output-path checks, which name the file too, do
// not reach back into the reading of it.
#pragma once

#include <string>

namespace statusgen {

struct RunContext;

std::string ConfigurationFileName(const RunContext& ctx);

}  // namespace statusgen
