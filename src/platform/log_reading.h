// A log that can be read at any place as well as from its start, so that
// several threads may each take a part of one large log at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/platform.h"

class RandomAccessSource : public ByteSource {
 public:
  // Up to `size` bytes at `offset`, leaving the place Read reads from as it
  // is: the count (0 at or past the end) or -errno. Safe to call from
  // several threads at once.
  virtual std::ptrdiff_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset) = 0;
  // Makes Read go on from `offset`; false when it cannot.
  virtual bool SeekTo(std::uint64_t offset) = 0;
  // The size now, or nothing when it cannot be learnt.
  virtual std::optional<std::uint64_t> Size() = 0;
};

// A regular file of the host opened as a RandomAccessSource under a
// TextReader; nothing when `sys` works on another file system than the
// host's or the file cannot be opened so.
std::unique_ptr<TextReader> OpenLogForRandomAccess(Platform& sys, std::string_view dos_path);

// Bytes in memory (tests). Size() may be told to claim more than there is,
// as for a file cut short after its size was learnt.
class MemoryRandomSource : public RandomAccessSource {
 public:
  explicit MemoryRandomSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::ptrdiff_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset) override;
  bool SeekTo(std::uint64_t offset) override;
  std::optional<std::uint64_t> Size() override;
  void ClaimSize(std::uint64_t size) { claimed_ = size; }

 private:
  std::string bytes_;
  std::uint64_t place_ = 0;
  std::optional<std::uint64_t> claimed_;
};
