/*
 * Builds a small directory on the real disk and checks pairs of paths in it, both ways of
 * comparing included: identity for files that exist, canonical path when one is missing.
 */
#include "os/same_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace os {

namespace {

// On the host's disk, where links and other spellings exist.
TEST(SameFileTest, LinksAndSpellingsOfOneFileAreOneFile) {
  char pattern[] = "/tmp/same_file_test.XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  // Taken after mkdtemp, which writes the directory's real name over the X's in the array.
  const std::string dir = pattern;
  ASSERT_EQ(::mkdir((dir + "/x").c_str(), 0700), 0);
  std::ofstream(dir + "/log") << "x";
  // Both files hold the same byte, so only their identity can tell them apart.
  std::ofstream(dir + "/other") << "x";
  ASSERT_EQ(::symlink("log", (dir + "/soft").c_str()), 0);
  ASSERT_EQ(::link((dir + "/log").c_str(), (dir + "/hard").c_str()), 0);
  // A link to the directory itself, so "here/new" and "new" name one file that is still to be
  // created.
  ASSERT_EQ(::symlink(dir.c_str(), (dir + "/here").c_str()), 0);
  RealFileSystem fs;
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {dir + "/log", dir + "/log", true},
      {dir + "/log", dir + "/./x/../log", true},
      {dir + "/log", dir + "/soft", true},
      {dir + "/log", dir + "/hard", true},
      {dir + "/log", dir + "/other", false},
      // Files not there yet: the same name in a directory reached by a link.
      {dir + "/new", dir + "/here/new", true},
      {dir + "/new", dir + "/here/new2", false},
      {dir + "/log", dir + "/new", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NameSameFile(fs, c.a, c.b), c.same) << c.a << " " << c.b;
  const std::string command = "rm -rf '" + dir + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace

}  // namespace os
