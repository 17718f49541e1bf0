/*
 * Splits the process's wide command line, falling back to argv if that fails.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "os/program_arguments.h"
#include "os/windows_support.h"

namespace os {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  // One block holds the pointers and the strings, so it is freed after the loop.
  LocalFree(wide);
  return arguments;
}

}  // namespace os
