// Shared pieces of the fuzz harnesses: reading choices out of the input,
// reporting a broken invariant, and listing the files of the memory disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_file_system.h"

// Takes small choices from the front of the input; past its end every
// choice is 0, so any input gives a complete, reproducible case.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  // A number from 0 to limit - 1.
  unsigned Below(unsigned limit) {
    unsigned value = Byte();
    value = value << 8 | Byte();
    return limit == 0 ? 0 : value % limit;
  }
  bool Flag() { return (Byte() & 1) != 0; }
  bool Done() const { return position_ >= size_; }
  // The input not taken yet.
  std::string Rest() {
    std::string rest(reinterpret_cast<const char*>(data_) + position_, size_ - position_);
    position_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// The harnesses with two kinds of input: `simple` takes those whose first
// byte is even, `raw` the odd ones, each with the choices after that byte.
template <typename Simple, typename Raw>
int ByFirstByte(const std::uint8_t* data, std::size_t size, Simple simple, Raw raw) {
  Choices in(data, size);
  if ((in.Byte() & 1) == 0) {
    simple(in);
  } else {
    raw(in);
  }
  return 0;
}

// A broken invariant is a finding: it ends the run as a crash would, so the
// fuzzer keeps the input.
[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

inline void Expect(bool condition, const std::string& what) {
  if (!condition) Finding(what);
}

// Every file on the memory disk, by host path, with its content.
inline std::map<std::string, std::string> AllFiles(support::MemoryFileSystem& fs,
                                                   const std::string& dir = "/") {
  std::map<std::string, std::string> files;
  for (const std::string& name : fs.ListDirectory(dir)) {
    std::string path = dir == "/" ? "/" + name : dir + "/" + name;
    if (fs.IsDirectory(path)) {
      files.merge(AllFiles(fs, path));
    } else if (const std::string* content = fs.Content(path)) {
      files[path] = *content;
    }
  }
  return files;
}

inline std::string Normalised(const std::string& path) { return support::NormalisedPath(path); }

// The CR LF text of the lines.
template <typename Lines>
std::string CrLfText(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
