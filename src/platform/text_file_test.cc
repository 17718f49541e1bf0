/*
 * Checks how TextReader splits bytes into lines and how TextWriter puts them out, against files in
 * memory. Contents go in through a MemoryFileSystem, or through a scripted ByteSource where a read
 * has to fail. The cases cover line ends, the 200-byte limit, reading past the end, and errors
 * from either direction.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/failures.h"
#include "platform/memory_file_system.h"

namespace {

// Loops on AtEnd alone, as a caller would, so the number of lines returned also checks when the
// reader says it is done.
std::vector<std::string> ReadAll(const std::string& content) {
  MemoryFileSystem fs;
  fs.AddFile("/f", content);
  int error = 0;
  TextReader reader(fs.OpenForReading("/f", error), "F");
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    ShortText<200> line;
    EXPECT_EQ(reader.ReadLine(line), 0);
    lines.push_back(line.str());
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextReaderTest, LineEndsAndTheEndOfTheFile) {
  EXPECT_EQ(ReadAll("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(ReadAll("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(ReadAll("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(ReadAll(""), Lines{});
  // A Ctrl-Z as the last byte marks the end: it makes no third line here, and in the next case it
  // is dropped from "b".
  EXPECT_EQ(ReadAll("a\r\nb\r\n\x1a"), (Lines{"a", "b"}));
  EXPECT_EQ(ReadAll("a\r\nb\x1a"), (Lines{"a", "b"}));
  // A Ctrl-Z inside the file is an ordinary byte.
  EXPECT_EQ(ReadAll("a\x1a\r\nb"), (Lines{"a\x1a", "b"}));
  // A lone CR is part of the line.
  EXPECT_EQ(ReadAll("a\rb\r\n"), (Lines{"a\rb"}));
}

TEST(TextReaderTest, KeepsTheFirst200BytesOfAnyLine) {
  // The length 5 is given because the text holds a NUL, which would otherwise end it after "x".
  std::string nul_and_high("x\0\xFF\x80y", 5);
  std::string long5000(5000, 'q');
  std::string huge(300000, 'z');
  // What exceeds 200 bytes is dropped up to the line end, not passed on as further lines: four
  // lines go in and four come out.
  Lines lines = ReadAll(nul_and_high + "\r\n" + long5000 + "\r\n" + huge + "\r\nend");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], nul_and_high);
  EXPECT_EQ(lines[1], std::string(200, 'q'));
  EXPECT_EQ(lines[2], std::string(200, 'z'));
  EXPECT_EQ(lines[3], "end");
}

TEST(TextReaderTest, PastTheEndGivesEmptyLines) {
  MemoryFileSystem fs;
  fs.AddFile("/f", "only\r\n");
  int error = 0;
  TextReader reader(fs.OpenForReading("/f", error), "F");
  ShortText<200> line;
  reader.ReadLineOrFail(line);
  EXPECT_EQ(line.view(), "only");
  EXPECT_TRUE(reader.AtEnd());
  reader.ReadLineOrFail(line);
  EXPECT_TRUE(line.empty());
}

// Delivers "a\n" on the first call and the negative errno on each later one.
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
  ShortText<200> line;
  EXPECT_EQ(reader.ReadLine(line), 0);
  EXPECT_EQ(line.view(), "a");
  // The failure is still to be told, so the reader is not at its end yet. Once ReadLine has
  // returned kReadError it is, which lets a loop on AtEnd stop.
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(line), kReadError);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextWriterTest, EndsLinesWithCrLfAndReportsAFullDisk) {
  MemoryFileSystem fs;
  fs.AddDirectory("/d");
  int error = 0;
  TextWriter writer(fs.OpenForWriting("/d/f", WriteMode::kTruncate, error), "F");
  writer.WriteLine("one");
  writer.Write("two");
  writer.EndLine();
  writer.Close();
  EXPECT_EQ(*fs.Content("/d/f"), "one\r\ntwo\r\n");

  // The line needs 10 bytes with its CR LF, over the budget of 3. WriteLine stands outside the
  // try, so the failure has to come from Close.
  fs.write_budget = 3;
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
