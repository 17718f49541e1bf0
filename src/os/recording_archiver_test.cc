/*
 * Runs the recorder over an archiver and a file system held in memory, checking that additions
 * reach only the recorder's own list and that a refused one leaves nothing there.
 */
#include "os/recording_archiver.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/memory_archiver.h"
#include "support/memory_file_system.h"

namespace os {

namespace {

struct Board {
  // The order matters: zip is built on disk, and recorder on both.
  support::MemoryFileSystem disk;
  support::MemoryArchiver zip{disk};
  RecordingArchiver recorder{zip, disk};
  Board() {
    disk.AddFile("/bbs/CALLER.LOG", "month\r\n");
    disk.AddFile("/bbs/BLT1", "bulletin\r\n");
    zip.archives["/bbs/MV120196.ZIP"] = {{"OLD.LOG", "x"}};
  }
};

TEST(RecordingArchiverTest, RecordsInsteadOfAdding) {
  Board b;
  ASSERT_EQ(b.recorder.Add("/bbs/MV120196.ZIP", {{"CALLER.LOG", "/bbs/CALLER.LOG"}}), 0);
  ASSERT_EQ(b.recorder.Add("/bbs/MV120196.ZIP", {{"BLT1", "/bbs/BLT1"}}), 0);
  // Names are taken per archive, so BLT1 is accepted again here.
  ASSERT_EQ(b.recorder.Add("/bbs/NEW.ZIP", {{"BLT1", "/bbs/BLT1"}}), 0);
  // The archives are as they were.
  EXPECT_EQ(b.zip.additions, 0);
  EXPECT_EQ(b.zip.archives.count("/bbs/NEW.ZIP"), 0u);
  ASSERT_EQ(b.recorder.Additions().size(), 3u);
  const RecordedAddition& first = b.recorder.Additions()[0];
  EXPECT_EQ(first.archive, "/bbs/MV120196.ZIP");
  ASSERT_EQ(first.members.size(), 1u);
  EXPECT_EQ(first.members[0].name, "CALLER.LOG");
  EXPECT_EQ(first.members[0].host_path, "/bbs/CALLER.LOG");
  // Five letters, then CR and LF.
  EXPECT_EQ(first.members[0].size, 7u);
  // Later questions see the members on the disk and those recorded.
  std::vector<std::string> names;
  ASSERT_EQ(b.recorder.MemberNames("/bbs/MV120196.ZIP", names), 0);
  // The disk's names come first, then the recorded ones in order of addition; BLT1 of NEW.ZIP is
  // not among them.
  EXPECT_EQ(names, (std::vector<std::string>{"OLD.LOG", "CALLER.LOG", "BLT1"}));
}

TEST(RecordingArchiverTest, RefusesWhatTheRealArchiverRefuses) {
  // In the second case the first A passes and is read before the second is refused, so a
  // half-built addition must be dropped.
  const struct {
    std::vector<ArchiveMember> members;
    int error;
  } cases[] = {
      {{{"OLD.LOG", "/bbs/CALLER.LOG"}}, EEXIST},
      {{{"A", "/bbs/BLT1"}, {"A", "/bbs/CALLER.LOG"}}, EEXIST},
      {{{"GONE", "/bbs/GONE"}}, ENOENT},
  };
  for (const auto& c : cases) {
    // A fresh board each time, so the list checked below belongs to this case alone.
    Board b;
    EXPECT_EQ(b.recorder.Add("/bbs/MV120196.ZIP", c.members), c.error) << c.members[0].name;
    EXPECT_TRUE(b.recorder.Additions().empty());
  }
}

}  // namespace

}  // namespace os
