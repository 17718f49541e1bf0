/*
 * Reads a log at any offset, from a host file or from a string in memory. Opening turns the DOS
 * path into a host path, opens it, checks on the open descriptor that it is a regular file, and
 * hands the descriptor to a source under a TextReader. In both sources Read and SeekTo share one
 * place, while ReadAt brings its own offset and leaves that place alone.
 */
#include "platform/log_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_path.h"

namespace {

// Owns the descriptor it is given: the destructor closes it, so the opener must not close it after
// handing it over.
class FileRandomSource : public RandomAccessSource {
 public:
  explicit FileRandomSource(int fd) : fd_(fd) {}
  ~FileRandomSource() override { ::close(fd_); }

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return n;
      // A signal before the first byte is no failure, so the read is made again. Other errors go
      // out negated, which keeps them apart from counts.
      if (errno != EINTR) return -errno;
    }
  }
  std::ptrdiff_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset) override {
    for (;;) {
      ssize_t n = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
      if (n >= 0) return n;
      if (errno != EINTR) return -errno;
    }
  }
  bool SeekTo(std::uint64_t offset) override {
    return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0;
  }
  std::optional<std::uint64_t> Size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<TextReader> OpenLogForRandomAccess(Platform& sys, std::string_view dos_path) {
  // The path is resolved through `sys.fs` but opened with ::open, so both must mean the host's own
  // disk.
  if (dynamic_cast<RealFileSystem*>(sys.fs) == nullptr) return nullptr;
  std::optional<std::string> host = ResolveDosPath(*sys.fs, *sys.env, dos_path);
  if (!host) return nullptr;
  // Without waiting on a FIFO; reads of a regular file never wait anyway.
  int fd = ::open(host->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Pipes and devices cannot be read at a place (nor are they read at all:
  // the plain opening refuses them).
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<TextReader>(std::make_unique<FileRandomSource>(fd),
                                      std::string(dos_path));
}

std::ptrdiff_t MemoryRandomSource::Read(char* buffer, std::size_t size) {
  std::ptrdiff_t count = ReadAt(buffer, size, place_);
  if (count > 0) place_ += static_cast<std::uint64_t>(count);
  return count;
}

std::ptrdiff_t MemoryRandomSource::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) {
  // Also keeps the subtraction below from wrapping around.
  if (offset >= bytes_.size()) return 0;
  std::size_t count = std::min<std::size_t>(size, bytes_.size() - offset);
  std::memcpy(buffer, bytes_.data() + offset, count);
  return static_cast<std::ptrdiff_t>(count);
}

bool MemoryRandomSource::SeekTo(std::uint64_t offset) {
  place_ = offset;
  return true;
}

std::optional<std::uint64_t> MemoryRandomSource::Size() {
  // A claim changes only this answer: ReadAt still stops at the real bytes.
  return claimed_ ? *claimed_ : static_cast<std::uint64_t>(bytes_.size());
}
