// Fakes of every platform service, and a status generator record wired to them.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "os/screen.h"
#include "statusgen/run_context.h"
#include "support/fixed_clock.h"
#include "support/memory_archiver.h"
#include "support/memory_environment.h"
#include "support/memory_file_system.h"

namespace support {

// The services of one test: an in-memory screen of 25 rows in colour, a file
// system in memory with the working directory /board, a fixed clock of
// Tuesday 03-12-96 19:45.
struct FakeSystem {
  FakeSystem();
  os::Platform Services();

  os::Screen screen{25, true};
  MemoryFileSystem fs;
  MemoryEnvironment env;
  FixedClock clock{os::DateTime{1996, 3, 12, 2, 19, 45}};
  MemoryArchiver archiver{fs};
};

// A status generator record on the fakes, with the texts of start-up set as
// the clock gives them and the console colour on.
std::unique_ptr<statusgen::RunContext> MakeRunContext(FakeSystem& fake);

// The board layout the status generator's tests share, on `disk` (the
// fake's own or another): drive C at host /c, the bulletins in C:\PCB\GEN
// (the Export and Import bulletins BLT1 and BLT2), the program directory
// C:\VES, the status row 2.
void UseDriveCBoard(FakeSystem& fake, MemoryFileSystem& disk, statusgen::RunContext& ctx);

// The text with every CR LF line end turned into "\n", for readable expectations.
std::string Lines(const std::string& crlf_text);
// The lines of a CR LF text without their ends.
std::vector<std::string> SplitLines(const std::string& crlf_text);

// Bytes in memory read at most `most` at a time, as a slow pipe or a file
// read in small parts gives them: a reader's buffer then holds few whole
// lines, and lines stand across the bounds of what it holds.
class ShortReads : public os::ByteSource {
 public:
  ShortReads(std::string bytes, std::size_t most) : bytes_(std::move(bytes)), most_(most) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, most_, bytes_.size() - at_});
    bytes_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  std::string bytes_;
  std::size_t most_;
  std::size_t at_ = 0;
};

}  // namespace support
