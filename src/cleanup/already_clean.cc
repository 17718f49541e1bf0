/*
 * Decides whether a clean-up changed anything by comparing the freshly written log with the
 * present one, sizes first and then block by block. When they match, the other two functions stand
 * in for the rewrite and its report, sharing the run's state through the context.
 */
#include "cleanup/already_clean.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cleanup/discard_temp_log.h"

namespace cleanup {

namespace {

constexpr std::size_t kCompareBytes = 64 << 10;

// Up to `buffer.size()` bytes, fewer only at the end; -errno on a failure.
std::ptrdiff_t ReadBlock(os::ByteSource& source, std::vector<char>& buffer) {
  // A read may bring fewer bytes than asked. Filling the buffer keeps both sources in step, so
  // unequal counts mean unequal files and not just differently split reads.
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const std::ptrdiff_t got = source.Read(buffer.data() + filled, buffer.size() - filled);
    if (got < 0) return got;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return static_cast<std::ptrdiff_t>(filled);
}

bool SameBytes(os::ByteSource& a, os::ByteSource& b) {
  std::vector<char> from_a(kCompareBytes);
  std::vector<char> from_b(kCompareBytes);
  for (;;) {
    const std::ptrdiff_t got_a = ReadBlock(a, from_a);
    const std::ptrdiff_t got_b = ReadBlock(b, from_b);
    if (got_a < 0 || got_b < 0 || got_a != got_b) return false;
    // Both counts are equal here, so zero means that both files ended together.
    if (got_a == 0) return true;
    if (std::memcmp(from_a.data(), from_b.data(), static_cast<std::size_t>(got_a)) != 0) {
      return false;
    }
  }
}

}  // namespace

bool NewLogIsTheLog(CleanupContext& ctx) {
  if (!ctx.TempLogFile) return false;
  // Lines still buffered would be missing from the size and from the second reader opened on the
  // same path.
  ctx.TempLogFile->Flush();
  const std::string temp_path = TempLogPath(ctx);
  const std::optional<std::uint64_t> log_size = os::FileSizeOf(ctx.sys, ctx.LogPath);
  // Different sizes settle it without reading either file; a size that can't be had also counts as
  // different.
  if (!log_size || log_size != os::FileSizeOf(ctx.sys, temp_path)) return false;
  int error = 0;
  const std::unique_ptr<os::TextReader> log = os::OpenTextForReading(ctx.sys, ctx.LogPath, error);
  if (!log) return false;
  const std::unique_ptr<os::TextReader> temp = os::OpenTextForReading(ctx.sys, temp_path, error);
  if (!temp) return false;
  return SameBytes(log->source(), temp->source());
}

void LeaveCleanLog(CleanupContext& ctx) {
  DiscardTempLog(ctx);
  ctx.CallerLogFile.reset();
  // With nothing replaced, the final line count is that of the identical new log.
  ctx.EndLines = ctx.TempLines;
  console::SetColour(ctx.Out, 14);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write("Whew! ");
  Con(ctx).ClearToEndOfLine();
}

void ShowLogAlreadyClean(CleanupContext& ctx) {
  os::Console& con = Con(ctx);
  ctx.StatusRow += 5;
  con.GoTo(1, ctx.StatusRow);
  con.EndLine();
  console::WriteColoured(ctx.Out, 13, "  Log already clean: nothing to do");
  con.ClearToEndOfLine();
}

}  // namespace cleanup
