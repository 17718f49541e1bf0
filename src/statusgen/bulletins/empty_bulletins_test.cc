/*
 * Checks what is written when no conference was counted: the same framed text in both bulletin
 * files, a box width that follows the title, and the failure when a file cannot be created. Each
 * test sets names, day or format in a context over a fake system, calls WriteEmptyBulletins and
 * reads the files and layout values back. The format is chosen inside that call, so a test sets
 * just ConfiguredFormat beforehand.
 */
#include "statusgen/bulletins/empty_bulletins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/test_support.h"

namespace statusgen {

namespace {

class EmptyBulletinsTest : public ::testing::Test {
 protected:
  EmptyBulletinsTest() {
    ctx->BoardName = "The Example Board";
    ctx->NetworkName = "Orbnet";
    ctx->ConfiguredFormat = "ASCII";
    ctx->ExportBulletinPath = "EXPORT.BLT";
    ctx->ImportBulletinPath = "IMPORT.BLT";
  }

  // A file that is not there reads as <missing>, so the comparison fails with a clear text instead
  // of following a null pointer.
  std::string File(const char* path) const {
    const std::string* content = fake.fs.Content(path);
    return content ? *content : std::string("<missing>");
  }

  // Declared before ctx, which is made over it: built first and destroyed last.
  support::FakeSystem fake;
  std::unique_ptr<RunContext> ctx = support::MakeRunContext(fake);
};

// The title is 45 characters long and the box two wider, 47. Margin 16 and title indent 1 make the
// 17 blanks before the title; margin 16 and totals indent 4 make the 20 before the dots.
TEST_F(EmptyBulletinsTest, WritesTheExampleIntoBothFiles) {
  EXPECT_TRUE(WriteEmptyBulletins(*ctx));
  const std::string expected =
      "                ==============(The Example Board)==============\r\n"
      "                 Orbnet Network Mail Status: Tuesday, 03-12-96\r\n"
      "                -----------------------------------------------\r\n"
      "                    ......... No Entries Found! .........\r\n"
      "                =(Veskoran v2-A beta)==========================\r\n";
  EXPECT_EQ(File("/board/EXPORT.BLT"), expected);
  EXPECT_EQ(File("/board/IMPORT.BLT"), expected);
  EXPECT_EQ(ctx->Layout.BulletinWidth, 47);
  EXPECT_EQ(ctx->Layout.Margin.size(), 16u);
  EXPECT_EQ(ctx->Layout.TitleIndent.size(), 1u);
  EXPECT_EQ(ctx->Layout.TotalsIndent.size(), 4u);
}

TEST_F(EmptyBulletinsTest, PcbPutsTheCodeInFrontOfTheMargin) {
  ctx->ConfiguredFormat = "PCB";
  EXPECT_TRUE(WriteEmptyBulletins(*ctx));
  const std::string text = File("/board/EXPORT.BLT");
  EXPECT_EQ(text, File("/board/IMPORT.BLT"));
  // In the first and last line the margin stands before the colour code; in the three between, the
  // code comes first.
  EXPECT_EQ(support::Lines(text),
            std::string(16, ' ') + "@X0A" + std::string(14, '\xCD') +
                "(@X0CThe Example Board@X0A)" + std::string(14, '\xCD') + "\n" + "@X0F" +
                std::string(17, ' ') + "Orbnet Network Mail Status: @X0BTuesday, @X0D03-12-96\n" +
                "@X0A" + std::string(16, ' ') + std::string(47, '\xC4') + "\n" + "@X09" +
                std::string(20, ' ') + "......... @X0DNo Entries Found!@X09 .........\n" +
                std::string(16, ' ') + "@X0A\xCD(@X0CVeskoran v2-A beta@X0A)" +
                std::string(26, '\xCD') + "\n");
}

TEST_F(EmptyBulletinsTest, ShortTitleKeepsTheBoxAt38) {
  ctx->NetworkName = "";
  ctx->TodayName = "Monday";
  EXPECT_TRUE(WriteEmptyBulletins(*ctx));
  // " Network Mail Status: Monday, 03-12-96" is 38 characters: W 40.
  EXPECT_EQ(ctx->Layout.BulletinWidth, 40);
  ctx->TodayDate = "3-1-96";
  EXPECT_TRUE(WriteEmptyBulletins(*ctx));
  // 36 characters would give 38, which is also the least.
  EXPECT_EQ(ctx->Layout.BulletinWidth, 38);
  EXPECT_EQ(ctx->Layout.TotalsIndent.size(), 0u);
  EXPECT_EQ(ctx->Layout.TitleIndent.size(), 1u);
}

TEST_F(EmptyBulletinsTest, LongestNameAndDayWidenTheBox) {
  // 18 characters of name, 22 of fixed words, 11 for the day with its comma and blank and 8 of
  // date make 59, so the box is 61.
  ctx->NetworkName = "ABCDEFGHIJKLMNOPQR";
  ctx->TodayName = "Wednesday";
  ctx->ConfiguredFormat = "ANSI2";
  EXPECT_TRUE(WriteEmptyBulletins(*ctx));
  EXPECT_EQ(ctx->Layout.BulletinWidth, 61);
  EXPECT_EQ(ctx->Layout.Margin.size(), 9u);
  const std::string text = File("/board/IMPORT.BLT");
  const std::string reset = "\x1B[0;m\r\n";
  EXPECT_EQ(text.compare(text.size() - reset.size(), reset.size(), reset), 0);
}

TEST_F(EmptyBulletinsTest, ClosesTheCallerLogFirst) {
  fake.fs.AddFile("/board/CALLER.LOG", "line\r\n");
  int error = 0;
  // A log still open here must be gone after the call, and no bulletin may stay open either.
  ctx->CallerLogFile = os::OpenTextForReading(ctx->sys, "CALLER.LOG", error);
  EXPECT_TRUE(WriteEmptyBulletins(*ctx));
  EXPECT_EQ(ctx->CallerLogFile, nullptr);
  EXPECT_EQ(ctx->BulletinFile, nullptr);
}

TEST_F(EmptyBulletinsTest, AnUncreatableFileEndsTheWritingWithTheReason) {
  const struct {
    const char* export_path;
    const char* denied;  // a host path the file system refuses
    const char* problem;
    bool export_written;
  } cases[] = {
      {"\\NODIR\\EXPORT.BLT", "",
       "earlier words, and cannot create the bulletin \"/NODIR/EXPORT.BLT\": No such file or "
       "directory (there is no directory \"/NODIR\")",
       false},
      // The reason is the failed call's own.
      {"EXPORT.BLT", "/board/IMPORT.BLT",
       "earlier words, and cannot create the bulletin \"/board/IMPORT.BLT\": Permission denied",
       true},
  };
  for (const auto& c : cases) {
    // A new system for each case, so that a file left by one cannot answer the existence checks of
    // the next.
    support::FakeSystem system;
    std::unique_ptr<RunContext> run = support::MakeRunContext(system);
    run->ExportBulletinPath = c.export_path;
    run->ImportBulletinPath = "IMPORT.BLT";
    system.fs.denied.insert(c.denied);
    run->Problem = "earlier words";
    EXPECT_FALSE(WriteEmptyBulletins(*run)) << c.export_path;
    EXPECT_EQ(run->Problem, c.problem);
    // Export comes first: its failure leaves no Import file, while a failure at Import leaves the
    // Export bulletin in place.
    EXPECT_EQ(system.fs.Exists("/board/EXPORT.BLT"), c.export_written) << c.export_path;
    EXPECT_FALSE(system.fs.Exists("/board/IMPORT.BLT")) << c.export_path;
    // The stop is the caller's: nothing is recorded here.
    EXPECT_FALSE(system.fs.Exists("/board/VESKORAN.ERR")) << c.export_path;
  }
}

}  // namespace

}  // namespace statusgen
