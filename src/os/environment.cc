/*
 * Reads a process variable through getenv, keeping unset apart from set but empty.
 */
#include "os/environment.h"

#include <cstdlib>

namespace os {

std::optional<std::string> RealEnvironment::Get(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace os
