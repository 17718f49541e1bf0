/*
 * Runs the overlay over a small disk held in memory and compares what the layer shows with what
 * the disk still holds. Tests and table rows build their own Board, so nothing written in one
 * reaches the next. Write and ReadAll carry content through the FileSystem interface, while
 * TouchedPaths and LayerContent show what the layer has recorded.
 */
#include "os/overlay_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/memory_file_system.h"

namespace os {

namespace {

// The disk below the layer, and a copy of it to show that nothing changed.
struct Board {
  // The order of these two members matters: layer keeps a reference to disk, so disk has to be
  // constructed first and destroyed last.
  support::MemoryFileSystem disk;
  OverlayFileSystem layer{disk};
  Board() {
    disk.AddFile("/bbs/CALLER.LOG", "old month\r\n");
    disk.AddFile("/bbs/GEN/BLT1", "yesterday\r\n");
    disk.AddFile("/bbs/VESKORAN.ERR", "record 1\r\n");
    disk.AddDirectory("/bbs/EMPTY");
  }
  // Repeats the constructor's texts, so a change there must be made here too. The two absent names
  // are files the tests create through the layer; one of them on the disk would mean that a write
  // went through.
  void ExpectDiskUntouched() const {
    EXPECT_EQ(*disk.Content("/bbs/CALLER.LOG"), "old month\r\n");
    EXPECT_EQ(*disk.Content("/bbs/GEN/BLT1"), "yesterday\r\n");
    EXPECT_EQ(*disk.Content("/bbs/VESKORAN.ERR"), "record 1\r\n");
    EXPECT_FALSE(disk.Exists("/bbs/MAIL.$$$"));
    EXPECT_FALSE(disk.Exists("/bbs/NEW.TOT"));
  }
};

// A failed open comes back as text, "<error N>", so a test can expect an error with the same
// comparison as content.
std::string ReadAll(FileSystem& fs, const std::string& path) {
  int error = 0;
  std::unique_ptr<ByteSource> source = fs.OpenForReading(path, error);
  if (!source) return "<error " + std::to_string(error) + ">";
  std::string all;
  // Kept small so that most texts need several reads: the 11 bytes of "yesterday\r\n" cannot
  // arrive in fewer than two.
  char buffer[7];
  for (std::ptrdiff_t n; (n = source->Read(buffer, sizeof buffer)) > 0;) {
    all.append(buffer, static_cast<std::size_t>(n));
  }
  return all;
}

// The close is part of the job, since a kReplace write shows only after it. A failed ASSERT here
// leaves this helper, not the test that called it.
void Write(FileSystem& fs, const std::string& path, WriteMode mode, const std::string& text) {
  int error = 0;
  std::unique_ptr<ByteSink> sink = fs.OpenForWriting(path, mode, error);
  ASSERT_NE(sink, nullptr) << path << " " << error;
  ASSERT_EQ(sink->Write(text.data(), text.size()), 0);
  ASSERT_EQ(sink->Sync(), 0);
  ASSERT_EQ(sink->Close(), 0);
}

TEST(OverlayFileSystemTest, EveryWriteModeLandsInTheLayerOnly) {
  // `seen` is the whole file afterwards, not just the text written: the append to VESKORAN.ERR
  // gives 10 + 10 = 20 bytes, while an append to NEW.TOT, absent below, starts from nothing.
  const struct {
    std::string path;
    WriteMode mode;
    std::string text, seen;
  } cases[] = {
      {"/bbs/GEN/BLT1", WriteMode::kReplace, "today\r\n", "today\r\n"},
      {"/bbs/GEN/BLT1", WriteMode::kTruncate, "today\r\n", "today\r\n"},
      {"/bbs/VESKORAN.ERR", WriteMode::kAppend, "record 2\r\n", "record 1\r\nrecord 2\r\n"},
      {"/bbs/NEW.TOT", WriteMode::kAppend, "entry\r\n", "entry\r\n"},
      {"/bbs/MAIL.$$$", WriteMode::kCreateFresh, "*\r\n", "*\r\n"},
      {"/bbs/NEW.TOT", WriteMode::kReplace, "header\r\n", "header\r\n"},
  };
  for (const auto& c : cases) {
    Board b;
    Write(b.layer, c.path, c.mode, c.text);
    EXPECT_EQ(ReadAll(b.layer, c.path), c.seen) << c.path;
    EXPECT_EQ(b.layer.FileSize(c.path), c.seen.size()) << c.path;
    EXPECT_TRUE(b.layer.IsRegularFile(c.path)) << c.path;
    // An ASSERT, because the next check takes element 0 of the list.
    ASSERT_EQ(b.layer.TouchedPaths().size(), 1u) << c.path;
    EXPECT_EQ(b.layer.LayerContent(b.layer.TouchedPaths()[0]), c.seen) << c.path;
    b.ExpectDiskUntouched();
  }
}

TEST(OverlayFileSystemTest, AReplacementTakesPlaceAtCloseAndNotAtDrop) {
  Board b;
  int error = 0;
  std::unique_ptr<ByteSink> sink =
      b.layer.OpenForWriting("/bbs/GEN/BLT1", WriteMode::kReplace, error);
  ASSERT_NE(sink, nullptr);
  ASSERT_EQ(sink->Write("new", 3), 0);
  // The sink is still open, so readers must go on getting the old content.
  EXPECT_EQ(ReadAll(b.layer, "/bbs/GEN/BLT1"), "yesterday\r\n");
  sink->Drop();
  EXPECT_EQ(ReadAll(b.layer, "/bbs/GEN/BLT1"), "yesterday\r\n");
  // An abandoned replacement must not count as a change, or the dry run would report a file it
  // left alone.
  EXPECT_TRUE(b.layer.TouchedPaths().empty());
}

// The rollover's order: the new log beside the old one, the old one read
// on, the new one renamed over it, late lines appended, the log reopened.
TEST(OverlayFileSystemTest, TheLogReplacedAsARolloverDoes) {
  Board b;
  int error = 0;
  // Opened before the replacement on purpose: this reader has to stay with the old content when
  // the name passes to another file.
  std::unique_ptr<ByteSource> old_log = b.layer.OpenForReading("/bbs/CALLER.LOG", error);
  ASSERT_NE(old_log, nullptr);
  Write(b.layer, "/bbs/MAIL.$$$", WriteMode::kCreateFresh, "****\r\nnew month\r\n");
  ASSERT_EQ(b.layer.Replace("/bbs/MAIL.$$$", "/bbs/CALLER.LOG", std::nullopt), 0);
  Write(b.layer, "/bbs/CALLER.LOG", WriteMode::kAppend, "late line\r\n");

  EXPECT_EQ(ReadAll(b.layer, "/bbs/CALLER.LOG"), "****\r\nnew month\r\nlate line\r\n");
  EXPECT_FALSE(b.layer.IsRegularFile("/bbs/MAIL.$$$"));
  EXPECT_EQ(ReadAll(b.layer, "/bbs/MAIL.$$$"), "<error " + std::to_string(ENOENT) + ">");
  // The reader opened before still reads the old file.
  char buffer[64];
  // The old log is 9 characters and CR LF, 11 bytes. The new one has 6 + 11 + 11 = 28 by now, so a
  // reader that had moved to it would give another count.
  EXPECT_EQ(old_log->Read(buffer, sizeof buffer), 11);
  b.ExpectDiskUntouched();
  // The temporary file was made and removed: it leaves no content behind.
  EXPECT_EQ(b.layer.LayerContent(b.layer.CanonicalPath("/bbs/MAIL.$$$")), std::nullopt);
  // The first replacement used up the work file, so a second one finds no source.
  EXPECT_EQ(b.layer.Replace("/bbs/MAIL.$$$", "/bbs/CALLER.LOG", std::nullopt), ENOENT);
}

TEST(OverlayFileSystemTest, AReaderSeesWhatIsAppendedLater) {
  Board b;
  int error = 0;
  // The sink stays open throughout: appended bytes are visible at once, unlike those of a
  // replacement, which wait for the close.
  std::unique_ptr<ByteSink> sink =
      b.layer.OpenForWriting("/bbs/NEW.TOT", WriteMode::kAppend, error);
  ASSERT_NE(sink, nullptr);
  ASSERT_EQ(sink->Write("ab", 2), 0);
  std::unique_ptr<ByteSource> source = b.layer.OpenForReading("/bbs/NEW.TOT", error);
  ASSERT_NE(source, nullptr);
  char buffer[8];
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 2);
  // Reaching the end is not final. The reader keeps its position, 2, and after the next write it
  // returns just the two new bytes.
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 0);
  ASSERT_EQ(sink->Write("cd", 2), 0);
  EXPECT_EQ(source->Read(buffer, sizeof buffer), 2);
  EXPECT_EQ(std::string(buffer, 2), "cd");
}

TEST(OverlayFileSystemTest, RemovedFilesAreGoneAndNewOnesListed) {
  Board b;
  EXPECT_EQ(b.layer.Remove("/bbs/VESKORAN.ERR"), 0);
  // The disk still has this file, so the layer's record of the removal must hide it.
  EXPECT_EQ(b.layer.Remove("/bbs/VESKORAN.ERR"), ENOENT);
  EXPECT_EQ(b.layer.Remove("/bbs/NONE"), ENOENT);
  EXPECT_EQ(b.layer.Remove("/bbs/EMPTY"), EISDIR);
  Write(b.layer, "/bbs/NEW.TOT", WriteMode::kAppend, "x");
  EXPECT_FALSE(b.layer.IsRegularFile("/bbs/VESKORAN.ERR"));
  EXPECT_EQ(b.layer.FileSize("/bbs/VESKORAN.ERR"), std::nullopt);
  EXPECT_EQ(b.layer.FullPath("/bbs/VESKORAN.ERR"), std::nullopt);
  EXPECT_EQ(b.layer.Identity("/bbs/VESKORAN.ERR"), std::nullopt);
  std::vector<std::string> names = b.layer.ListDirectory("/bbs");
  // Sorted so that the test does not depend on the order of the listing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CALLER.LOG", "EMPTY", "GEN", "NEW.TOT"}));
  // Written again after its removal, it is there again.
  Write(b.layer, "/bbs/VESKORAN.ERR", WriteMode::kAppend, "again");
  // Not "record 1\r\nagain": an append after a removal starts empty and must not bring back the
  // content from below.
  EXPECT_EQ(ReadAll(b.layer, "/bbs/VESKORAN.ERR"), "again");
  b.ExpectDiskUntouched();
}

TEST(OverlayFileSystemTest, RefusesWhatTheDiskWouldRefuse) {
  // In turn: the target is a directory, its parent does not exist, and its parent is a file.
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {"/bbs/EMPTY", EISDIR},
      {"/bbs/MISSING/BLT1", ENOENT},
      {"/bbs/GEN/BLT1/X", ENOTDIR},
  };
  for (const auto& c : cases) {
    for (WriteMode mode : {WriteMode::kReplace, WriteMode::kAppend, WriteMode::kCreateFresh}) {
      Board b;
      int error = 0;
      EXPECT_EQ(b.layer.OpenForWriting(c.path, mode, error), nullptr) << c.path;
      EXPECT_EQ(error, c.error) << c.path;
      // A refused open must leave no trace among the touched paths.
      EXPECT_TRUE(b.layer.TouchedPaths().empty());
    }
  }
}

TEST(OverlayFileSystemTest, IdentitiesPathsAndLocksComeFromBelowWhereThereIsAFile) {
  Board b;
  Write(b.layer, "/bbs/GEN/BLT1", WriteMode::kReplace, "x");
  Write(b.layer, "/bbs/NEW.TOT", WriteMode::kAppend, "x");
  Write(b.layer, "/bbs/GEN/../OTHER.TOT", WriteMode::kAppend, "x");
  // The content was replaced in memory, yet the file keeps the identity it has on the disk.
  EXPECT_EQ(b.layer.Identity("/bbs/GEN/BLT1"), b.disk.Identity("/bbs/GEN/BLT1"));
  const std::optional<FileId> made = b.layer.Identity("/bbs/NEW.TOT");
  ASSERT_TRUE(made);
  // Files that exist only in memory must still be told apart from each other.
  EXPECT_NE(made, b.layer.Identity("/bbs/OTHER.TOT"));
  EXPECT_EQ(b.layer.Identity("/bbs/GEN/../NEW.TOT"), made);
  EXPECT_EQ(b.layer.FullPath("/bbs/GEN/../NEW.TOT"), "/bbs/NEW.TOT");
  EXPECT_EQ(b.layer.CanonicalPath("/bbs/GEN/../OTHER.TOT"), "/bbs/OTHER.TOT");

  int error = 0;
  // Held in a variable so that the lock is still taken when the second attempt is made.
  std::unique_ptr<FileLock> lock = b.layer.TryLockDirectory("/bbs", error);
  EXPECT_NE(lock, nullptr);
  EXPECT_EQ(b.disk.locked.count("/bbs"), 1u);
  EXPECT_EQ(b.layer.TryLockDirectory("/bbs", error), nullptr);
  EXPECT_EQ(error, EWOULDBLOCK);
}

}  // namespace

}  // namespace os
