/*
 * Checks line reading and writing against files in memory and against small sources that fail or
 * grow on purpose. The reader tests compare three views of the same data: single lines, whole
 * buffers of lines, and the question whether the last piece has a line end. Several inputs are
 * longer than the reader's buffer of 65536 bytes, since such lines take a path of their own. The
 * writer test covers line ends and a failure that appears only when the buffer goes out.
 */
#include "os/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "os/failures.h"
#include "support/memory_file_system.h"

namespace os {

namespace {

// The plain reading that other tests take as their measure: one ReadLine for each line until
// AtEnd, each line cut to 200 bytes.
std::vector<std::string> ReadAll(const std::string& content) {
  support::MemoryFileSystem fs;
  fs.AddFile("/f", content);
  int error = 0;
  TextReader reader(fs.OpenForReading("/f", error), "F");
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    text::ShortText<200> line;
    EXPECT_EQ(reader.ReadLine(line), 0);
    lines.push_back(line.str());
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextReaderTest, LineEndsAndTheEndOfTheFile) {
  EXPECT_EQ(ReadAll("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(ReadAll("a\nb"), (Lines{"a", "b"}));
  // The second CR LF closes an empty line, which counts; the end of the data after it does not
  // start another.
  EXPECT_EQ(ReadAll("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(ReadAll(""), Lines{});
  // With the final Ctrl-Z taken off nothing is left, so no empty third line appears.
  EXPECT_EQ(ReadAll("a\r\nb\r\n\x1a"), (Lines{"a", "b"}));
  EXPECT_EQ(ReadAll("a\r\nb\x1a"), (Lines{"a", "b"}));
  // A Ctrl-Z inside the file is an ordinary byte.
  EXPECT_EQ(ReadAll("a\x1a\r\nb"), (Lines{"a\x1a", "b"}));
  // A lone CR is part of the line.
  EXPECT_EQ(ReadAll("a\rb\r\n"), (Lines{"a\rb"}));
}

TEST(TextReaderTest, KeepsTheFirst200BytesOfAnyLine) {
  // The length is given because the text holds a NUL, which would otherwise end it after one byte.
  std::string nul_and_high("x\0\xFF\x80y", 5);
  std::string long5000(5000, 'q');
  // Fills the buffer more than four times without a line feed. The reader keeps the head from the
  // first buffer and drops the rest, and "end" shows that it finds the next line again. The 5000
  // bytes before it fit the buffer and are merely cut.
  std::string huge(300000, 'z');
  Lines lines = ReadAll(nul_and_high + "\r\n" + long5000 + "\r\n" + huge + "\r\nend");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], nul_and_high);
  EXPECT_EQ(lines[1], std::string(200, 'q'));
  EXPECT_EQ(lines[2], std::string(200, 'z'));
  EXPECT_EQ(lines[3], "end");
}

TEST(TextReaderTest, PastTheEndGivesEmptyLines) {
  support::MemoryFileSystem fs;
  fs.AddFile("/f", "only\r\n");
  int error = 0;
  TextReader reader(fs.OpenForReading("/f", error), "F");
  text::ShortText<200> line;
  reader.ReadLineOrFail(line);
  EXPECT_EQ(line.view(), "only");
  EXPECT_TRUE(reader.AtEnd());
  // Reading past the end is no failure: ReadLineOrFail does not throw and the line is emptied, so
  // "only" does not linger in it.
  reader.ReadLineOrFail(line);
  EXPECT_TRUE(line.empty());
}

// Gives one whole line, then fails at every further call; a failure is reported as a negative
// errno value.
class FailingSource : public ByteSource {
 public:
  std::ptrdiff_t Read(char* buffer, std::size_t) override {
    if (calls_++ == 0) {
      buffer[0] = 'a';
      buffer[1] = '\n';
      return 2;
    }
    return -EIO;
  }

 private:
  int calls_ = 0;
};

TEST(TextReaderTest, AFailedReadGivesItsNumberOnce) {
  TextReader reader(std::make_unique<FailingSource>(), "F");
  text::ShortText<200> line;
  EXPECT_EQ(reader.ReadLine(line), 0);
  EXPECT_EQ(line.view(), "a");
  // This call meets the failure and keeps it pending. AtEnd stays false until ReadLine has handed
  // the number out, so a loop on AtEnd cannot mistake a failed read for the end of the file.
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(line), kReadError);
  EXPECT_TRUE(reader.AtEnd());
}

// Whole buffers of lines first, each line as ReadLine gives it, and the
// rest through ReadLine.
std::vector<std::string> ReadAllInBuffers(const std::string& content, std::size_t& buffered) {
  support::MemoryFileSystem fs;
  fs.AddFile("/f", content);
  int error = 0;
  TextReader reader(fs.OpenForReading("/f", error), "F");
  std::vector<std::string> lines;
  buffered = 0;
  while (!reader.AtEnd()) {
    std::string_view view = reader.BufferedLines();
    // No whole line is in reach: the next one is too long for the buffer or has no line end.
    // ReadLine takes it, which also moves the loop forward.
    if (view.empty()) {
      text::ShortText<200> line;
      EXPECT_EQ(reader.ReadLine(line), 0);
      lines.push_back(line.str());
      continue;
    }
    EXPECT_EQ(view.back(), '\n');
    buffered += view.size();
    // Half the view now, the rest at the next call.
    std::size_t half = view.find('\n', view.size() / 2) + 1;
    // The half ends just after a line feed, as Consume expects whole lines. The view's last byte
    // is a line feed, so the search from the middle succeeds: in "a\r\nb\r\n" it starts at byte 3,
    // finds byte 5 and takes all 6.
    for (std::size_t at = 0; at < half;) {
      std::size_t end = view.find('\n', at);
      std::string_view line = view.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.emplace_back(line.substr(0, 200));
      at = end + 1;
    }
    reader.Consume(half);
  }
  return lines;
}

TEST(TextReaderTest, BufferedLinesGiveTheSameLines) {
  // Longer than the buffer, so that BufferedLines has to give way to ReadLine in the middle of a
  // file.
  std::string long_line(70000, 'q');
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  for (const std::string& content :
       {std::string("a\r\nb\r\n"), std::string("a\nb"), std::string("a\r\nb\r\n\x1a"),
        std::string("a\r\nb\x1a"), std::string("a\x1a\r\nb"), std::string("a\rb\r\n"),
        std::string("x\r\n") + long_line + "\r\ny\r\n", std::string("\n\n\r\n"), many,
        many + "last", std::string()}) {
    std::size_t buffered = 0;
    EXPECT_EQ(ReadAllInBuffers(content, buffered), ReadAll(content)) << content.substr(0, 40);
    // Guards against a reader that passes the comparison by leaving everything to ReadLine. Only
    // the 4 bytes of "last" may go that way, well within the 10 allowed.
    if (content.starts_with("line")) {
      EXPECT_GT(buffered, content.size() - 10);
    }
  }
}

TEST(TextReaderTest, BufferedLinesStopBeforeAFailedRead) {
  TextReader reader(std::make_unique<FailingSource>(), "F");
  EXPECT_EQ(reader.BufferedLines(), "a\n");
  reader.Consume(2);
  // The view is empty both at the end and before a failure; only the ReadLine that follows tells
  // them apart.
  EXPECT_EQ(reader.BufferedLines(), "");
  text::ShortText<200> line;
  EXPECT_EQ(reader.ReadLine(line), kReadError);
  EXPECT_TRUE(reader.AtEnd());
}

// A last piece without a line end is a line its writer may not have
// finished: told apart from one ended by a line feed or a final Ctrl-Z,
// both before it is read (AtUnendedPiece, which leaves it unread) and after
// (LastLineEnded), and copied through WriteLineAsRead as it was read.
TEST(TextReaderTest, TellsALastPieceWithoutALineEnd) {
  struct Case {
    std::string content;
    bool piece;          // AtUnendedPiece before the last line
    std::string copied;  // the lines through WriteLineAsRead
  };
  // A CR at the end of an unended piece is dropped as if its line feed had come, so "half\r" is
  // copied as "half". In the last case the line fills the buffer before its end is seen; it counts
  // as an ordinary line, and the copy gets 200 bytes and a CR LF.
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", false, "a\r\nb\r\n"},
      {"a\r\nhalf", true, "a\r\nhalf"},
      {"a\r\nhalf\r", true, "a\r\nhalf"},
      {"a\nhalf", true, "a\r\nhalf"},
      {"a\r\nb\x1a", false, "a\r\nb\r\n"},
      {"a\r\nb\r\n\x1a", false, "a\r\nb\r\n"},
      {"half", true, "half"},
      {"a\r\n" + std::string(70000, 'q') + "\r\n" + "z", true,
       "a\r\n" + std::string(200, 'q') + "\r\nz"},
      {"a\r\n" + std::string(70000, 'q'), false, "a\r\n" + std::string(200, 'q') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 12));
    support::MemoryFileSystem fs;
    fs.AddFile("/f", c.content);
    fs.AddDirectory("/d");
    int error = 0;
    TextReader reader(fs.OpenForReading("/f", error), "F");
    TextWriter writer(fs.OpenForWriting("/d/copy", WriteMode::kTruncate, error), "COPY");
    bool piece_seen = false;
    while (!reader.AtEnd()) {
      // Asked before the read, while the piece is still in the buffer; the answer of the last
      // round is the one compared with the case.
      piece_seen = reader.AtUnendedPiece();
      text::ShortText<200> line;
      reader.ReadLineOrFail(line);
      EXPECT_EQ(reader.LastLineEnded(), !piece_seen);
      WriteLineAsRead(writer, line, reader);
    }
    writer.Close();
    EXPECT_EQ(piece_seen, c.piece);
    EXPECT_EQ(*fs.Content("/d/copy"), c.copied);
  }
}

// The writer's next bytes complete the piece: read on after the end, the
// rest of the line comes as a line of its own, and the copy holds the line
// whole. A piece that stays one is still told apart.
TEST(TextReaderTest, APieceCompletedLaterGivesOneWholeLineInTheCopy) {
  // Returns 0 once all present text was given, yet gives more after the string grows, like a log
  // that another program appends to. It points at the test's own string, so the test can add to it
  // while the reader owns the source.
  struct Growing : ByteSource {
    std::string* text;
    std::size_t at = 0;
    explicit Growing(std::string* t) : text(t) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override {
      const std::size_t count = std::min(size, text->size() - at);
      text->copy(buffer, count, at);
      at += count;
      return static_cast<std::ptrdiff_t>(count);
    }
  };
  struct Case {
    std::string first, second;  // the rest of the line, in two writes
    std::string copied;
  };
  const std::vector<Case> cases = {
      {" and the", " rest\r\n", "a\r\nhalf and the rest\r\n"},
      {" and the rest\r", "\n", "a\r\nhalf and the rest\r\n"},
      {"", "\n", "a\r\nhalf\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + "|" + c.second);
    std::string text = "a\r\nhalf";
    support::MemoryFileSystem fs;
    fs.AddDirectory("/d");
    int error = 0;
    TextReader reader(std::make_unique<Growing>(&text), "F");
    TextWriter writer(fs.OpenForWriting("/d/copy", WriteMode::kTruncate, error), "COPY");
    text::ShortText<200> line;
    // Copies "a" and stops with "half" unread in the buffer. Reading it here would put it into the
    // copy as a piece of its own.
    while (!reader.AtEnd() && !reader.AtUnendedPiece()) {
      reader.ReadLineOrFail(line);
      WriteLineAsRead(writer, line, reader);
    }
    EXPECT_TRUE(reader.AtUnendedPiece());
    text += c.first;
    // Without this the reader would remember the end of the data and not ask the source again.
    reader.ReadOnAfterEnd();
    EXPECT_TRUE(reader.AtUnendedPiece());
    text += c.second;
    reader.ReadOnAfterEnd();
    // Now a line feed is there. In the second case the CR came with the first write and the line
    // feed with this one, and the pair is still taken as one line end.
    EXPECT_FALSE(reader.AtUnendedPiece());
    while (!reader.AtEnd()) {
      reader.ReadLineOrFail(line);
      WriteLineAsRead(writer, line, reader);
    }
    writer.Close();
    EXPECT_EQ(*fs.Content("/d/copy"), c.copied);
  }
}

TEST(TextWriterTest, EndsLinesWithCrLfAndReportsAFullDisk) {
  support::MemoryFileSystem fs;
  fs.AddDirectory("/d");
  int error = 0;
  TextWriter writer(fs.OpenForWriting("/d/f", WriteMode::kTruncate, error), "F");
  writer.WriteLine("one");
  writer.Write("two");
  writer.EndLine();
  writer.Close();
  EXPECT_EQ(*fs.Content("/d/f"), "one\r\ntwo\r\n");

  fs.write_budget = 3;
  // The ten bytes of "too long" and its CR LF only reach the writer's buffer, so WriteLine
  // succeeds and the full disk shows at Close. The buffer is emptied before the throw, so the
  // destructor does not try those bytes again.
  TextWriter full(fs.OpenForWriting("/d/g", WriteMode::kTruncate, error), "G");
  full.WriteLine("too long");
  try {
    full.Close();
    FAIL() << "no failure";
  } catch (const IoFailure& failure) {
    EXPECT_EQ(failure.code, kWriteError);
  }
}

}  // namespace

}  // namespace os
