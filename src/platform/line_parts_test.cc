#include "platform/line_parts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A file in memory read at any place; it may claim a smaller size than it
// has (lines appended after the size was learnt), refuse reading at a
// place, or refuse random reading altogether.
class RandomBytes : public ByteSource {
 public:
  explicit RandomBytes(std::string bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}
  std::ptrdiff_t Read(char*, std::size_t) override { return -EIO; }
  std::ptrdiff_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset) override {
    if (!random) return -ENOSYS;
    if (offset <= failing_at && failing_at < offset + size) return -EIO;
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(size, bytes_.size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, count);
    return static_cast<std::ptrdiff_t>(count);
  }
  std::optional<std::uint64_t> SizeNow() override { return size_; }
  void ClaimSize(std::uint64_t size) { size_ = size; }
  bool random = true;
  std::uint64_t failing_at = ~std::uint64_t{0};

 private:
  std::string bytes_;
  std::uint64_t size_;
};

// Keeps the lines of each part and takes them in order, up to a line it
// refuses to scan or a part it refuses to take.
class Collect : public PartScan {
 public:
  void Prepare(unsigned slots) override { parts.resize(slots); }
  void Start(unsigned slot) override { parts[slot].clear(); }
  std::size_t Scan(unsigned slot, std::string_view lines) override {
    const std::size_t stop = lines.find(refused_line);
    const std::size_t scanned =
        refused_line.empty() || stop == std::string_view::npos ? lines.size() : stop;
    parts[slot].append(lines.substr(0, scanned));
    return scanned;
  }
  Taken Take(unsigned slot, std::size_t scanned) override {
    EXPECT_EQ(parts[slot].size(), scanned);
    if (++takes == refused_take) return {0, false};
    taken += parts[slot];
    return {scanned, true};
  }
  std::vector<std::string> parts;
  std::string taken;
  std::string refused_line;
  int takes = 0;
  int refused_take = 0;
};

std::string Lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text +=
        "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 23), '.') + "\r\n";
  }
  return text;
}

constexpr PartSizes kSmall{0, 700, 256, 3};

TEST(ReadInPartsTest, PartsTakenInOrderCoverEveryLineFromTheStart) {
  const std::string text = "skipped\n" + Lines(2000);
  for (std::size_t part_bytes : {1u, 97u, 700u, 5000u, 1u << 20}) {
    RandomBytes file(text);
    Collect collect;
    PartSizes sizes = kSmall;
    sizes.part_bytes = part_bytes;
    EXPECT_EQ(ReadInParts(file, 8, sizes, collect), text.size()) << part_bytes;
    EXPECT_EQ(collect.taken, text.substr(8)) << part_bytes;
  }
}

TEST(ReadInPartsTest, ThePlainReadingGoesOnWhereAPartIsNotTaken) {
  const std::string text = Lines(3000);
  const std::size_t line = text.find("line 1700.");
  struct Case {
    const char* what;
    std::string refused_line;
    int refused_take;
    std::uint64_t failing_at;
    std::uint64_t claimed;
    std::uint64_t resume;  // ~0: the end of the last line before `claimed`
  } cases[] = {
      {"a line the scan leaves", "line 1700.", 0, ~0ull, text.size(), line},
      {"a failed read", "", 0, line + 3, text.size(), ~0ull},
      // Its stretch of bytes: the fifth of parts of equal size, at most 700.
      {"the fifth part refused", "", 5, ~0ull, text.size(),
       text.size() * 4 / ((text.size() + 699) / 700)},
      {"lines appended after the start", "", 0, ~0ull, line + 3, ~0ull},
  };
  for (const Case& c : cases) {
    RandomBytes file(text);
    file.failing_at = c.failing_at;
    file.ClaimSize(c.claimed);
    Collect collect;
    collect.refused_line = c.refused_line;
    collect.refused_take = c.refused_take;
    const std::uint64_t resume = ReadInParts(file, 0, kSmall, collect);
    if (c.resume == ~0ull) {
      // Up to a line start at or before the failure, or through the line
      // that the claimed size ends in.
      EXPECT_LE(resume, std::min<std::uint64_t>(c.failing_at, text.size())) << c.what;
      if (c.failing_at == ~0ull) {
        EXPECT_EQ(resume, text.find('\n', line) + 1) << c.what;
      }
    } else if (c.refused_take != 0) {
      // The refused part starts at the first line from its stretch on.
      EXPECT_EQ(resume, text.find('\n', c.resume - 1) + 1) << c.what;
    } else {
      EXPECT_EQ(resume, c.resume) << c.what;
    }
    EXPECT_EQ(collect.taken, text.substr(0, resume)) << c.what;
  }
}

TEST(ReadInPartsTest, ALineLongerThanAWorkersBufferIsThePlainLoops) {
  const std::string text = Lines(500) + std::string(300, 'x') + "\n" + Lines(500);
  RandomBytes file(text);
  Collect collect;
  const std::uint64_t resume = ReadInParts(file, 0, kSmall, collect);
  EXPECT_EQ(resume, text.find('x'));
  EXPECT_EQ(collect.taken, text.substr(0, resume));
}

TEST(ReadInPartsTest, NothingIsTakenWhereThreadsCannotPayOrStart) {
  const std::string text = Lines(1000);
  struct Case {
    const char* what;
    PartSizes sizes;
    bool random;
  } cases[] = {
      {"a small file", {text.size() + 1, 700, 256, 3}, true},
      {"one thread", {0, 700, 256, 1}, true},
      {"no random reading", kSmall, false},
  };
  for (const Case& c : cases) {
    RandomBytes file(text);
    file.random = c.random;
    Collect collect;
    EXPECT_EQ(ReadInParts(file, 0, c.sizes, collect), 0u) << c.what;
    EXPECT_EQ(collect.takes, 0) << c.what;
  }
}

}  // namespace
