// The memory disk of the status generator harnesses, watching the rules of
// files that hold data: the caller log is only ever replaced whole (never
// opened for writing), its replacement keeps every line from the new month
// on, and the monthly totals bulletin only grows (appended to, or replaced
// by a copy that begins with all it held).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "os/text_file.h"
#include "support/memory_file_system.h"

// The lines of a text as the programs read them (at most 200 bytes kept).
inline std::vector<std::string> ReadLines(const std::string& content) {
  class Source : public os::ByteSource {
   public:
    explicit Source(const std::string& text) : text_(text) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override {
      std::size_t count = std::min(size, text_.size() - position_);
      text_.copy(buffer, count, position_);
      position_ += count;
      return static_cast<std::ptrdiff_t>(count);
    }

   private:
    const std::string& text_;
    std::size_t position_ = 0;
  };
  os::TextReader reader(std::make_unique<Source>(content), "lines");
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    std::string_view line;
    reader.ReadLine(line, 200);
    lines.emplace_back(line);
  }
  return lines;
}

class BoardFileSystem : public support::MemoryFileSystem {
 public:
  std::string log_path;  // host path of the caller log
  int replacements = 0;

  std::unique_ptr<os::ByteSink> OpenForWriting(const std::string& path, os::WriteMode mode,
                                               int& error) override {
    Expect(path != log_path, "the caller log opened for writing: " + path);
    if (path.ends_with(".TOT") && Content(path) != nullptr) {
      Expect(mode == os::WriteMode::kAppend, "the monthly totals bulletin emptied: " + path);
    }
    return support::MemoryFileSystem::OpenForWriting(path, mode, error);
  }

  int Replace(const std::string& from, const std::string& to,
              const std::optional<os::FileId>& read_from) override {
    if (to == log_path) CheckNewLog(from);
    if (to.ends_with(".TOT") && Content(to) != nullptr) {
      Expect(Content(from) != nullptr && Content(from)->starts_with(*Content(to)),
             "the monthly totals bulletin lost what it held: " + to);
    }
    int result = support::MemoryFileSystem::Replace(from, to, read_from);
    if (result == 0 && to == log_path) ++replacements;
    return result;
  }

 private:
  // The new log: the line of 62 "*", then the old log's lines from some
  // line on, none left out.
  void CheckNewLog(const std::string& from) {
    const std::string* old_content = Content(log_path);
    const std::string* new_content = Content(from);
    Expect(old_content != nullptr && new_content != nullptr, "replacing a missing file");
    std::vector<std::string> old_lines = ReadLines(*old_content);
    std::vector<std::string> new_lines = ReadLines(*new_content);
    Expect(!new_lines.empty() && new_lines[0] == std::string(62, '*'),
           "the new log does not begin with the line of 62 \"*\"");
    Expect(new_lines.size() - 1 <= old_lines.size(), "the new log has more lines than the old");
    std::size_t skip = old_lines.size() - (new_lines.size() - 1);
    for (std::size_t i = 1; i < new_lines.size(); ++i) {
      Expect(new_lines[i] == old_lines[skip + i - 1],
             "the new log's line " + std::to_string(i + 1) + " is not the old log's line " +
                 std::to_string(skip + i));
    }
  }
};
