// The program's command line as the programs take it: argv[0] first, every
// argument in UTF-8. On Windows argv is in the ANSI code page, so the
// arguments are read again from the wide command line.
#pragma once

#include <string>
#include <vector>

namespace os {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace os
