// A fake environment for tests: the variables a test sets in `values`.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "os/environment.h"

namespace support {

class MemoryEnvironment : public os::Environment {
 public:
  std::optional<std::string> Get(const std::string& name) const override {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> values;
};

}  // namespace support
