#include "os/run_lock.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/test_support.h"

namespace os {

namespace {

struct RunLockTest : ::testing::Test {
  RunLockTest() {
    fake.env.values["DOS_DRIVE_C"] = "/c";
    fake.fs.AddFile("/c/pcb/caller.log", "x\r\n");
    sys = fake.Services();
  }
  support::FakeSystem fake;
  Platform sys;
};

TEST_F(RunLockTest, TheLogsDirectoryIsLockedUntilTheLockIsDropped) {
  {
    RunLock lock = TakeRunLock(sys, "C:\\PCB\\CALLER.LOG", std::chrono::milliseconds(0));
    EXPECT_NE(lock.held, nullptr);
    EXPECT_FALSE(lock.busy);
    EXPECT_EQ(lock.directory, "/c/pcb");
    EXPECT_EQ(fake.fs.locked.count("/c/pcb"), 1u);
    // A second run meanwhile: another path to the same log finds it taken.
    RunLock second = TakeRunLock(sys, "C:/pcb/Caller.Log", std::chrono::milliseconds(0));
    EXPECT_EQ(second.held, nullptr);
    EXPECT_TRUE(second.busy);
  }
  EXPECT_TRUE(fake.fs.locked.empty());
}

TEST_F(RunLockTest, ALogNotThereYetLocksItsDirectoryAndNoDirectoryNothing) {
  RunLock lock = TakeRunLock(sys, "C:\\PCB\\NEW.LOG", std::chrono::milliseconds(0));
  EXPECT_NE(lock.held, nullptr);
  EXPECT_EQ(lock.directory, "/c/pcb");
  // Nothing to lock: the run goes on, and meets the missing log as usual.
  for (const char* path : {"C:\\NOWHERE\\CALLER.LOG", "D:\\CALLER.LOG"}) {
    RunLock none = TakeRunLock(sys, path, std::chrono::milliseconds(0));
    EXPECT_EQ(none.held, nullptr) << path;
    EXPECT_FALSE(none.busy) << path;
  }
}

}  // namespace

}  // namespace os
