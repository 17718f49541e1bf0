/*
 * Opens a real log in a fresh temporary directory and reads it both at chosen offsets and line by
 * line. It then checks the cases that must give no reader: a missing file, a directory, and a file
 * system in memory.
 */
#include "platform/log_reading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/memory_file_system.h"
#include "support/test_support.h"

namespace {

TEST(OpenLogForRandomAccessTest, ReadsAHostFileAtAnyPlace) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char dir[] = "/tmp/log_reading_XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  std::string path = std::string(dir) + "/caller.log";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("one\r\ntwo\r\n", file);
  std::fclose(file);

  RealFileSystem fs;
  MemoryEnvironment env;
  Platform sys;
  sys.fs = &fs;
  sys.env = &env;
  std::unique_ptr<TextReader> reader = OpenLogForRandomAccess(sys, path);
  ASSERT_NE(reader, nullptr);
  RandomAccessSource* source = reader->random_access();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Size(), 10u);
  char bytes[8];
  // Each line takes five bytes with its CR and LF, so "two" starts at 5 and only 5 of the 8 bytes
  // asked for are left.
  EXPECT_EQ(source->ReadAt(bytes, sizeof bytes, 5), 5);
  EXPECT_EQ(std::string(bytes, 3), "two");
  EXPECT_EQ(source->ReadAt(bytes, sizeof bytes, 10), 0);
  // Reading at a place leaves the reader where it was.
  ShortText<200> line;
  reader->ReadLineOrFail(line);
  EXPECT_EQ(line.view(), "one");

  EXPECT_EQ(OpenLogForRandomAccess(sys, std::string(dir) + "/missing.log"), nullptr);
  EXPECT_EQ(OpenLogForRandomAccess(sys, dir), nullptr);  // a directory
  ::unlink(path.c_str());
  ::rmdir(dir);

  // Only the host's own file system is read so.
  FakeSystem fake;
  fake.fs.AddFile("/board/CALLER.LOG", "one\r\n");
  Platform memory = fake.Services();
  EXPECT_EQ(OpenLogForRandomAccess(memory, "CALLER.LOG"), nullptr);
}

}  // namespace
