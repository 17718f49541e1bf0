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
  const std::vector<bool> found = {lib->open != nullptr,
                                   lib->close != nullptr,
                                   lib->discard != nullptr,
                                   lib->get_error != nullptr,
                                   lib->error_init_with_code != nullptr,
                                   lib->error_fini != nullptr,
                                   lib->error_code_zip != nullptr,
                                   lib->error_code_system != nullptr,
                                   lib->error_system_type != nullptr,
                                   lib->get_num_entries != nullptr,
                                   lib->get_name != nullptr,
                                   lib->name_locate != nullptr,
                                   lib->source_file != nullptr,
                                   lib->source_free != nullptr,
                                   lib->file_add != nullptr,
                                   lib->set_file_compression != nullptr,
                                   lib->stat_init != nullptr,
                                   lib->stat_index != nullptr,
                                   lib->fopen_index != nullptr,
                                   lib->fread != nullptr,
                                   lib->fclose != nullptr};
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_TRUE(found[i]) << "function " << i;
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
