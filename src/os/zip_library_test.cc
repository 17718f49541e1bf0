// libzip loaded on demand: every function of the table found, the same
// table on every call, and the archiver working through it on the disk.
#include "os/zip_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "os/archive.h"

namespace os {

namespace {

TEST(ZipLibraryTest, EveryFunctionFoundOnce) {
  const ZipLibrary* lib = LoadZipLibrary();
  ASSERT_NE(lib, nullptr);
  const struct {
    const char* name;
    bool found;
  } functions[] = {
#define VESKORAN_ZIP_FOUND(name) {#name, lib->name != nullptr},
      VESKORAN_ZIP_FUNCTIONS(VESKORAN_ZIP_FOUND)
#undef VESKORAN_ZIP_FOUND
  };
  for (const auto& function : functions) EXPECT_TRUE(function.found) << "zip_" << function.name;
  EXPECT_EQ(LoadZipLibrary(), lib);
}

// Through the loaded table: a member added, named, found by its content,
// refused a second time; a missing archive holds nothing; a damaged one
// is an error.
TEST(ZipLibraryTest, ArchiverWorksThroughTheTable) {
  char pattern[] = "/tmp/zip_library_test.XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string log = dir + "/CALLER.LOG", other = dir + "/OTHER.LOG";
  const std::string archive = dir + "/MV010227.ZIP";
  std::ofstream(log, std::ios::binary) << "01-02-27 (10:00) a caller\r\n";
  std::ofstream(other, std::ios::binary) << "01-02-27 (10:01) a caller\r\n";
  ZipArchiver zip;

  std::vector<std::string> names = {"left over"};
  EXPECT_EQ(zip.MemberNames(archive, names), 0);
  EXPECT_TRUE(names.empty());
  bool holds = true;
  EXPECT_EQ(zip.HoldsCopyOf(archive, log, holds), 0);
  EXPECT_FALSE(holds);

  ASSERT_EQ(zip.Add(archive, {{"CALLER.LOG", log}}), 0);
  EXPECT_EQ(zip.MemberNames(archive, names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"CALLER.LOG"});
  EXPECT_EQ(zip.HoldsCopyOf(archive, log, holds), 0);
  EXPECT_TRUE(holds);
  EXPECT_EQ(zip.HoldsCopyOf(archive, other, holds), 0);
  EXPECT_FALSE(holds);
  EXPECT_EQ(zip.Add(archive, {{"CALLER.LOG", other}}), EEXIST);

  const std::string damaged = dir + "/DAMAGED.ZIP";
  std::ofstream(damaged, std::ios::binary) << "not an archive";
  EXPECT_NE(zip.MemberNames(damaged, names), 0);

  for (const std::string& path : {log, other, archive, damaged}) std::remove(path.c_str());
  ::rmdir(dir.c_str());
}

}  // namespace

}  // namespace os
