// Memory file systems that watch and disturb the programs' file work: reads
// that end in the user's break, writes that fill the disk, a record of opens,
// syncs and replaces, and a caller log the board keeps writing meanwhile.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "os/failures.h"
#include "support/memory_file_system.h"

namespace support {

// Reads that end in the user's break after `left` bytes.
class BreakingSource : public os::ByteSource {
 public:
  BreakingSource(std::unique_ptr<os::ByteSource> inner, std::size_t left)
      : inner_(std::move(inner)), left_(left) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    if (left_ == 0) throw os::UserBreak{};
    std::ptrdiff_t count = inner_->Read(buffer, std::min(size, left_));
    if (count > 0) left_ -= static_cast<std::size_t>(count);
    return count;
  }

 private:
  std::unique_ptr<os::ByteSource> inner_;
  std::size_t left_;
};

// A memory file system that records opens for writing, syncs and replaces,
// and can end reads of one file with a break, or writes to one file with a
// full disk, after a number of bytes, or find no memory to open one file.
class WatchedFileSystem : public MemoryFileSystem {
 public:
  std::vector<std::string> events;
  std::string break_reading;  // host path whose reads end in UserBreak
  std::size_t break_after = 0;
  std::string starve_reading;  // host path whose opening throws std::bad_alloc
  std::string fail_writing;    // host path whose writes end in ENOSPC
  std::size_t fail_after = 0;

  std::unique_ptr<os::ByteSource> OpenForReading(const std::string& path, int& error) override;
  std::unique_ptr<os::ByteSink> OpenForWriting(const std::string& path, os::WriteMode mode,
                                               int& error) override;
  // Free space by directory, where given.
  std::map<std::string, std::uint64_t> free_by_path;

  std::optional<std::uint64_t> FreeSpace(const std::string& path) override {
    auto it = free_by_path.find(path);
    if (it != free_by_path.end()) return it->second;
    return MemoryFileSystem::FreeSpace(path);
  }
  int Replace(const std::string& from, const std::string& to,
              const std::optional<os::FileId>& read_from) override {
    events.push_back("replace " + from + " " + to);
    return MemoryFileSystem::Replace(from, to, read_from);
  }
};

class WatchedSink : public os::ByteSink {
 public:
  WatchedSink(std::unique_ptr<os::ByteSink> inner, WatchedFileSystem& fs, std::string path,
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
  void Drop() override {
    fs_.events.push_back("drop " + path_);
    inner_->Drop();
  }

 private:
  std::unique_ptr<os::ByteSink> inner_;
  WatchedFileSystem& fs_;
  std::string path_;
  std::size_t budget_;
};

inline std::unique_ptr<os::ByteSource> WatchedFileSystem::OpenForReading(const std::string& path,
                                                                         int& error) {
  if (!starve_reading.empty() && path == starve_reading) throw std::bad_alloc();
  std::unique_ptr<os::ByteSource> source = MemoryFileSystem::OpenForReading(path, error);
  if (source && path == break_reading) {
    return std::make_unique<BreakingSource>(std::move(source), break_after);
  }
  return source;
}

inline std::unique_ptr<os::ByteSink> WatchedFileSystem::OpenForWriting(const std::string& path,
                                                                       os::WriteMode mode,
                                                                       int& error) {
  const char* kinds[] = {"truncate", "append", "fresh", "replace"};
  events.push_back(std::string("open ") + kinds[static_cast<int>(mode)] + " " + path);
  std::unique_ptr<os::ByteSink> sink = MemoryFileSystem::OpenForWriting(path, mode, error);
  if (!sink) return sink;
  std::size_t budget = path == fail_writing ? fail_after : SIZE_MAX;
  return std::make_unique<WatchedSink>(std::move(sink), *this, path, budget);
}

// The caller log at `log_path` as the board keeps writing it during a run:
// its readers until it is replaced see what is appended to `text` after the
// end has first been read, and the board writes to the old file in the
// moment it is replaced.
class GrowingLog : public WatchedFileSystem {
 public:
  std::string log_path;
  std::string text;
  // Appended when the log's end has been read for the first time, and when
  // the log is replaced.
  std::string at_end, at_replace;

  explicit GrowingLog(std::string log) : log_path(std::move(log)) {}

  std::unique_ptr<os::ByteSource> OpenForReading(const std::string& path, int& error) override {
    if (path != log_path || replaced_) return WatchedFileSystem::OpenForReading(path, error);
    error = 0;
    return std::make_unique<Source>(*this);
  }
  int Replace(const std::string& from, const std::string& to,
              const std::optional<os::FileId>& read_from) override {
    if (to == log_path) {
      text += at_replace;
      replaced_ = true;
    }
    return WatchedFileSystem::Replace(from, to, read_from);
  }

 private:
  struct Source : os::ByteSource {
    explicit Source(GrowingLog& log) : log(log) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override {
      std::size_t count = std::min(size, log.text.size() - position);
      log.text.copy(buffer, count, position);
      position += count;
      if (count == 0 && !log.ended_) {
        log.ended_ = true;
        log.text += log.at_end;
      }
      return static_cast<std::ptrdiff_t>(count);
    }
    GrowingLog& log;
    std::size_t position = 0;
  };
  bool ended_ = false;
  bool replaced_ = false;
};

// The caller log at `log_path` renamed over by another file (the sysop's or
// the board's) while a run works on it: `swapped_in` is that file's
// content, put in place in the moment before the programs' replacement of
// the log, or with `at_open` set, before the log is opened for the
// `at_open`-th time.
class SwappedLog : public WatchedFileSystem {
 public:
  std::string log_path;
  std::string swapped_in;
  int at_open = 0;

  explicit SwappedLog(std::string log) : log_path(std::move(log)) {}

  std::unique_ptr<os::ByteSource> OpenForReading(const std::string& path, int& error) override {
    if (path == log_path && at_open > 0 && ++opens_ == at_open) SwapIn();
    return WatchedFileSystem::OpenForReading(path, error);
  }
  int Replace(const std::string& from, const std::string& to,
              const std::optional<os::FileId>& read_from) override {
    if (to == log_path && at_open == 0) SwapIn();
    return WatchedFileSystem::Replace(from, to, read_from);
  }

 private:
  void SwapIn() {
    if (swapped_) return;
    swapped_ = true;
    AddFile(log_path + ".new", swapped_in);
    MemoryFileSystem::Replace(log_path + ".new", log_path, std::nullopt);
  }
  bool swapped_ = false;
  int opens_ = 0;
};

}  // namespace support
