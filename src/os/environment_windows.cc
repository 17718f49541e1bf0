// The environment on Windows, read wide and handed on in UTF-8, so a
// DOS_DRIVE_ folder or a PATH entry outside the ANSI code page still works.
#include <cstdlib>

#include "os/environment.h"
#include "os/windows_support.h"

namespace os {

std::optional<std::string> RealEnvironment::Get(const std::string& name) const {
  const wchar_t* value = _wgetenv(WideText(name).c_str());
  if (value == nullptr) return std::nullopt;
  return Utf8Text(value);
}

}  // namespace os
