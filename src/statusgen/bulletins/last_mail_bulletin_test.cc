/*
 * Checks the last mail bulletin byte for byte, its fallback for the run time, the fitting of the
 * rule and the stop when the file cannot be created. The fixture selects a format and fills a
 * tally of three conferences; Write then runs the writer, closes the file it leaves open and
 * returns the content.
 */
#include "statusgen/bulletins/last_mail_bulletin.h"

#include <gtest/gtest.h>

#include <string>

#include "os/failures.h"
#include "statusgen/bulletins/display_format.h"
#include "support/test_support.h"

namespace statusgen {

namespace {

class LastMailBulletinTest : public ::testing::Test {
 protected:
  LastMailBulletinTest() {
    ctx->BoardName = "The Example Board";
    ctx->NetworkName = "Orbnet";
    ctx->ConfiguredFormat = "ASCII";
    SelectDisplayFormat(*ctx);
    ctx->CurrentPass = "Import";
    ctx->TransferBulletinPath = "LASTMAIL.BLT";
    ctx->FirstDate = "03-01-96";
    ctx->LastDate = "03-12-96";
    ctx->LastImportDate = "03-12-96";
    ctx->LastRunTime = "07:40p";
    // The screen row on which the stop message is looked for below.
    ctx->StatusRow = 2;
    AddConference("ALPHA.CHAT", 1234, 12);
    AddConference("BETA.TECH", 56, 0);
    AddConference("GAMMA.NEWS", 7, 3);
  }

  void AddConference(const char* name, std::int32_t period, std::int32_t today) {
    // The slot is found or added by name, so a second call with the same name sets its counts
    // again.
    int slot = callerlog::FindOrAddToTally(ctx->Conferences, name);
    ctx->Conferences.Counts[slot][kPeriodCount] = period;
    ctx->Conferences.Counts[slot][kTodayCount] = today;
  }

  std::string Write() {
    WriteLastMailBulletin(*ctx);
    ctx->BulletinFile->Close();
    return *fake.fs.Content("/board/LASTMAIL.BLT");
  }

  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
};

// The period counts 1234 + 56 + 7 make 1,297 over all three conferences; today's 12 + 3 make 15
// over the two that had any.
TEST_F(LastMailBulletinTest, WritesTheExampleByteForByte) {
  EXPECT_EQ(Write(),
            "     ========================(The Example Board)=========================\r\n"
            "              The Last Orbnet Import Mail was 03-12-96 at 07:40p\r\n"
            "                 Total Messages Imported in 2 conferences: 15\r\n"
            "       Total Messages 03-01-96 through 03-12-96 in 3 conferences: 1,297\r\n"
            "     =(Veskoran v2-A beta)===============================================\r\n");
  EXPECT_EQ(ctx->Layout.BulletinWidth, 68);
  EXPECT_EQ(ctx->Layout.Margin.size(), 5u);
  EXPECT_EQ(ctx->Layout.TitleIndent.size(), 9u);
}

TEST_F(LastMailBulletinTest, EmptyRunTimeShowsTheStartTime) {
  ctx->LastRunTime.Clear();
  // The start time of the test context is 07:45p, and it is also stored as the run time.
  EXPECT_NE(Write().find("03-12-96 at 07:45p\r\n"), std::string::npos);
  EXPECT_EQ(ctx->LastRunTime, "07:45p");
}

TEST_F(LastMailBulletinTest, LengthensAShortRuleWithItsOwnCharacter) {
  ctx->ConfiguredFormat = "ASCII2";
  SelectDisplayFormat(*ctx);
  ctx->Colours.RuleLine1 = std::string(40, '\xCD');
  std::string text = Write();
  EXPECT_EQ(ctx->Colours.RuleLine1, std::string(68, '\xCD'));
  // The box of 68 less 17 for the name and 2 for the brackets leaves 49, so 24 rule characters
  // stand on the left.
  EXPECT_EQ(text.substr(0, 5 + 24), std::string(5, ' ') + std::string(24, '\xCD'));
  // Finding no '=' shows that the added characters came from the rule itself and not from the last
  // fallback.
  EXPECT_EQ(text.find('='), std::string::npos);
}

TEST_F(LastMailBulletinTest, AnsiEndsWithTheReset) {
  ctx->ConfiguredFormat = "ANSI2";
  SelectDisplayFormat(*ctx);
  const std::string text = Write();
  const std::string reset = "\x1B[0;m\r\n";
  EXPECT_EQ(text.compare(text.size() - reset.size(), reset.size(), reset), 0);
}

TEST_F(LastMailBulletinTest, UncreatableFileStopsWithErrorOpening) {
  ctx->TransferBulletinPath = "\\NODIR\\LASTMAIL.BLT";
  // The stop arrives as an exception, so returning normally is the failure. Screen and error
  // record both show the path as configured, with its backslashes.
  try {
    WriteLastMailBulletin(*ctx);
    FAIL() << "no stop";
  } catch (const os::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(fake.screen.RowText(2), "   Error opening \\NODIR\\LASTMAIL.BLT");
  const std::string* record = fake.fs.Content("/board/VESKORAN.ERR");
  ASSERT_NE(record, nullptr);
  EXPECT_NE(record->find("\r\nError opening \\NODIR\\LASTMAIL.BLT\r\n"), std::string::npos);
}

}  // namespace

}  // namespace statusgen
