// Reading a large file of lines in parts at once. The file, from a line
// start to its size when the reading begins, is cut into parts of whole
// lines (part k: the lines that start in its k-th stretch of bytes), each
// scanned on a worker thread into a scratch record of the caller's, and
// the parts are taken in their order on the caller's thread for as long
// as each leaves the caller's record as reading line by line would. From
// the first part that does not, or a failed read, a line longer than a
// worker's buffer, a thread that cannot start, the caller reads on plainly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"

struct PartSizes {
  // A file with fewer bytes left is read plainly: threads cannot pay there.
  std::uint64_t least_bytes = 4 << 20;
  std::size_t part_bytes = 1 << 20;
  // A worker's buffer: a line longer than this ends its part.
  std::size_t read_bytes = 1 << 16;
  // 0: one a usable processor, at most kMostThreads; fewer than 2: none.
  unsigned threads = 0;
  static constexpr unsigned kMostThreads = 8;
};

// The caller's side. Scratch records are numbered 0 to `slots` - 1; each
// holds one part at a time, from its Start to its Take.
class PartScan {
 public:
  virtual ~PartScan() = default;
  // On the caller's thread, before any other call: makes the records.
  virtual void Prepare(unsigned slots) = 0;
  // On a worker: a new part begins in scratch record `slot`.
  virtual void Start(unsigned slot) = 0;
  // On a worker: the next complete lines of the part in `slot`. Returns how
  // many of their bytes were scanned: fewer ends the part before the first
  // line not scanned. May throw: the part is then given up.
  virtual std::size_t Scan(unsigned slot, std::string_view lines) = 0;
  // On the caller's thread, the parts in order: how many bytes of the part
  // (`scanned` of them were scanned, from its first line) the caller's
  // record takes from `slot`, and whether the reading in parts goes on.
  struct Taken {
    std::size_t bytes;
    bool go_on;
  };
  virtual Taken Take(unsigned slot, std::size_t scanned) = 0;
};

// Reads the lines of `source` from `from`, a line start, in parts as told
// above. Returns the offset at which plain reading goes on: `from` when no
// part was taken (a small file, no random reading, no thread).
std::uint64_t ReadInParts(ByteSource& source, std::uint64_t from, const PartSizes& sizes,
                          PartScan& scan);
// Whether ReadInParts would read `source` from `from` in parts: enough
// bytes left, two usable processors or more, random reading.
bool MayReadInParts(ByteSource& source, std::uint64_t from, const PartSizes& sizes);
