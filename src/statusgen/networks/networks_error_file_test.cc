/*
 * Runs AppendNetworksListError on an in-memory file system and compares the whole error file, once
 * created by the call and once already holding a record. The date and time in the expected text
 * are those the context from support::MakeRunContext already holds.
 */
#include "statusgen/networks/networks_error_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace statusgen {

namespace {

class NetworksErrorFileTest : public ::testing::Test {
 protected:
  NetworksErrorFileTest() {
    fake.env.values["DOS_DRIVE_C"] = "/c";
    fake.fs.AddDirectory("/c/VES");
    ctx->ProgramDir = "C:\\VES\\";
    ctx->NetworkName = "Orbnet";
  }

  // A missing file gives a text of its own, so that it cannot be taken for an empty one.
  std::string ErrorFile() const {
    const std::string* content = fake.fs.Content("/c/VES/GORVENT.ERR");
    return content ? support::Lines(*content) : std::string("<missing>");
  }

  // Declared before ctx, whose initialiser takes it; members are destroyed in reverse order, so it
  // also outlives the context.
  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
};

const std::string kStars(62, '*');

TEST_F(NetworksErrorFileTest, FirstRecordStartsTheFileWithASeparator) {
  ctx->ErrorMessage = "Unable to open EXPORT:C:\\NOPE\\ORBEXP";
  AppendNetworksListError(*ctx, "NETWORKS.LUP");
  EXPECT_EQ(ErrorFile(), kStars +
                             "\n"
                             "Error on: 03-12-96 - 07:45p\n"
                             "Orbnet\n"
                             "Unable to open EXPORT:C:\\NOPE\\ORBEXP\n"
                             "USE NO SPACES in IMPORT:/EXPORT: lines!\n"
                             "Vital! Check contents of NETWORKS.LUP for valid entries!\n" +
                             kStars + "\n");
  // Looks at the raw content, as the comparison above sees plain line feeds: 62 stars fill
  // positions 0 to 61, CR is at 62 and LF at 63.
  EXPECT_EQ(fake.fs.Content("/c/VES/GORVENT.ERR")->find("\n"), kStars.size() + 1);  // CR LF
}

TEST_F(NetworksErrorFileTest, LaterRecordsAreAppendedWithoutASecondSeparator) {
  fake.fs.AddFile("/c/VES/GORVENT.ERR", kStars + "\r\nold\r\n" + kStars + "\r\n");
  ctx->NetworkName = "";
  ctx->ErrorMessage = "second";
  AppendNetworksListError(*ctx, "NETS.LUP");
  EXPECT_EQ(ErrorFile(), kStars + "\nold\n" + kStars +
                             "\n"
                             "Error on: 03-12-96 - 07:45p\n"
                             "\n"  // an empty network name leaves its line empty
                             "second\n"
                             "USE NO SPACES in IMPORT:/EXPORT: lines!\n"
                             "Vital! Check contents of NETS.LUP for valid entries!\n" +
                             kStars + "\n");
}

}  // namespace

}  // namespace statusgen
