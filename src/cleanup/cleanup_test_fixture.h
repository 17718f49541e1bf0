// Test helpers of the clean-up (included by its tests only): a record on the
// fakes, and a file system that tells what happened to the files and can
// fail or break at a chosen moment.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cleanup/cleanup_context.h"
#include "platform/failures.h"
#include "platform/memory_file_system.h"
#include "support/test_support.h"

// A memory file system that records opens for writing, syncs and replaces,
// and can end reads of one file with a break, or writes to one file with a
// full disk, after a number of bytes.
class WatchedFileSystem : public MemoryFileSystem {
 public:
  std::vector<std::string> events;
  std::string break_reading;  // host path whose reads end in UserBreak
  std::size_t break_after = 0;
  std::string fail_writing;  // host path whose writes end in ENOSPC
  std::size_t fail_after = 0;

  std::unique_ptr<ByteSource> OpenForReading(const std::string& path, int& error) override;
  std::unique_ptr<ByteSink> OpenForWriting(const std::string& path, WriteMode mode,
                                           int& error) override;
  // Free space by directory, where given.
  std::map<std::string, std::uint64_t> free_by_path;

  std::optional<std::uint64_t> FreeSpace(const std::string& path) override {
    auto it = free_by_path.find(path);
    if (it != free_by_path.end()) return it->second;
    return MemoryFileSystem::FreeSpace(path);
  }
  int Replace(const std::string& from, const std::string& to) override {
    events.push_back("replace " + from + " " + to);
    return MemoryFileSystem::Replace(from, to);
  }
};

namespace cleanup_test_detail {

class BreakingSource : public ByteSource {
 public:
  BreakingSource(std::unique_ptr<ByteSource> inner, std::size_t left)
      : inner_(std::move(inner)), left_(left) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (left_ == 0) throw UserBreak{};
    std::ptrdiff_t count = inner_->Read(buffer, std::min(size, left_));
    if (count > 0) left_ -= static_cast<std::size_t>(count);
    return count;
  }

 private:
  std::unique_ptr<ByteSource> inner_;
  std::size_t left_;
};

class WatchedSink : public ByteSink {
 public:
  WatchedSink(std::unique_ptr<ByteSink> inner, WatchedFileSystem& fs, std::string path,
              std::size_t budget)
      : inner_(std::move(inner)), fs_(fs), path_(std::move(path)), budget_(budget) {}
  int Write(const char* data, std::size_t size) override {
    if (size > budget_) {
      inner_->Write(data, budget_);
      budget_ = 0;
      return ENOSPC;
    }
    budget_ -= size;
    return inner_->Write(data, size);
  }
  int Sync() override {
    fs_.events.push_back("sync " + path_);
    return inner_->Sync();
  }
  int Close() override {
    fs_.events.push_back("close " + path_);
    return inner_->Close();
  }

 private:
  std::unique_ptr<ByteSink> inner_;
  WatchedFileSystem& fs_;
  std::string path_;
  std::size_t budget_;
};

}  // namespace cleanup_test_detail

inline std::unique_ptr<ByteSource> WatchedFileSystem::OpenForReading(const std::string& path,
                                                                     int& error) {
  std::unique_ptr<ByteSource> source = MemoryFileSystem::OpenForReading(path, error);
  if (source && path == break_reading) {
    return std::make_unique<cleanup_test_detail::BreakingSource>(std::move(source), break_after);
  }
  return source;
}

inline std::unique_ptr<ByteSink> WatchedFileSystem::OpenForWriting(const std::string& path,
                                                                   WriteMode mode, int& error) {
  const char* kinds[] = {"truncate", "append", "fresh"};
  events.push_back(std::string("open ") + kinds[static_cast<int>(mode)] + " " + path);
  std::unique_ptr<ByteSink> sink = MemoryFileSystem::OpenForWriting(path, mode, error);
  if (!sink) return sink;
  std::size_t budget = path == fail_writing ? fail_after : SIZE_MAX;
  return std::make_unique<cleanup_test_detail::WatchedSink>(std::move(sink), *this, path, budget);
}

// The services of one clean-up test: FakeSystem with the watched file system.
struct CleanupFakes {
  FakeSystem fake;
  WatchedFileSystem fs;

  CleanupFakes() {
    fs.current_directory = "/board";
    fs.AddDirectory("/board");
  }
  void SetToday(int year, int month, int day, int hour = 10, int minute = 0) {
    fake.clock = FixedClock(DateTime{year, month, day, 0, hour, minute});
  }
  // A record on these services with the given command line, colour on.
  std::unique_ptr<CleanupContext> Context(std::vector<std::string> arguments) {
    auto ctx = std::make_unique<CleanupContext>();
    ctx->sys = fake.Services();
    ctx->sys.fs = &fs;
    ctx->Out.console = &fake.screen;
    ctx->Arguments = std::move(arguments);
    return ctx;
  }
  Screen& screen() { return fake.screen; }
};

// CR LF lines.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

inline const std::string kStars62(62, '*');
