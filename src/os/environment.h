// Environment variables, behind an interface so tests can set their own.
#pragma once

#include <optional>
#include <string>

namespace os {

class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::string> Get(const std::string& name) const = 0;
};

class RealEnvironment : public Environment {
 public:
  std::optional<std::string> Get(const std::string& name) const override;
};

}  // namespace os
