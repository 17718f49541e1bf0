/*
 * Copies argc strings from argv byte for byte, converting nothing.
 */
#include "os/program_arguments.h"

namespace os {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace os
