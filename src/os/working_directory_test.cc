/*
 * Runs a table of directory lists against an in-memory file system and compares both the returned
 * message and the directory the run ends in. Successes and failures share one loop, an empty
 * message standing for success.
 */
#include "os/working_directory.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace os {

namespace {

using Dirs = std::vector<std::string>;

TEST(WorkingDirectoryTest, ChangesToEachInTurnOrSaysWhy) {
  const struct {
    Dirs directories;
    std::string message;  // empty: all changed to
    std::string current;  // the working directory afterwards
  } cases[] = {
      {{}, "", "/home/sysop"},
      {{"/srv/bbs/c/PCB"}, "", "/srv/bbs/c/PCB"},
      // A relative one from the one before, as make -C and git -C take them.
      {{"/srv/bbs", "c/PCB"}, "", "/srv/bbs/c/PCB"},
      {{"../../srv/bbs/c"}, "", "/srv/bbs/c"},
      {{"/srv/nope"},
       "cannot change to the directory \"/srv/nope\" named by -C: No such file or directory; "
       "nothing was done",
       "/home/sysop"},
      {{"nope"},
       "cannot change to the directory \"/home/sysop/nope\" named by -C: No such file or "
       "directory; nothing was done",
       "/home/sysop"},
      {{"/srv/bbs/c/PCB/VESKORAN.CFG"},
       "cannot change to the directory \"/srv/bbs/c/PCB/VESKORAN.CFG\" named by -C: Not a "
       "directory; nothing was done",
       "/home/sysop"},
      {{""},
       "cannot change to the directory \"\" named by -C: No such file or directory; nothing was "
       "done",
       "/home/sysop"},
      // The second fails from where the first led.
      {{"/srv/bbs", "PCB"},
       "cannot change to the directory \"/srv/bbs/PCB\" named by -C: No such file or directory; "
       "nothing was done",
       "/srv/bbs"},
  };
  for (const auto& c : cases) {
    // A fresh file system for each case, since a successful change would otherwise move the
    // starting point of the next one.
    support::MemoryFileSystem fs;
    fs.AddDirectory("/home/sysop");
    // The one file gives the cases their tree: they change to its parent directories, and name the
    // file itself to get "Not a directory".
    fs.AddFile("/srv/bbs/c/PCB/VESKORAN.CFG", "Board\r\n");
    fs.current_directory = "/home/sysop";
    // Only a label for failed expectations; an empty list has no element 0 to show.
    const std::string first = c.directories.empty() ? "(none)" : c.directories[0];
    EXPECT_EQ(ChangeToDirectories(fs, c.directories), c.message) << first;
    // Checked after failures too: "/srv/bbs" then "PCB" must stay in "/srv/bbs", not return to
    // "/home/sysop".
    EXPECT_EQ(fs.CurrentDirectory(), c.current) << first;
  }
}

}  // namespace

}  // namespace os
