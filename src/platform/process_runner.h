// Running another program by argument vector: no shell ever sees a path.
#pragma once

#include <string>
#include <vector>

struct RunResult {
  bool started = false;  // the program was found and started
  int exit_code = 0;     // its exit code; 128 + signal when a signal ended it
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // argv[0] is looked for along PATH; output is discarded; waits for the end.
  virtual RunResult Run(const std::vector<std::string>& argv) = 0;
};

class RealProcessRunner : public ProcessRunner {
 public:
  RunResult Run(const std::vector<std::string>& argv) override;
};
