#include "statusgen/rollover/monthly_totals.h"

#include <gtest/gtest.h>

#include "support/caller_log_test_board.h"

namespace {

const char* const kExportTotals =
    "   @X0FTotal Messages 11-01-95 through 11-30-95 in 2 conferences: @X0E17";
const char* const kImportTotals =
    "   @X0FTotal Messages 11-01-95 through 11-30-95 in 3 conferences: @X0E1,204";

class MonthlyTotalsTest : public ::testing::Test {
 protected:
  MonthlyTotalsTest() {
    SetBulletin("BLT1", {"top rule", kExportTotals, "tag line"});
    SetBulletin("BLT2", {"top rule", "  body", kImportTotals, "tag line"});
  }
  void SetBulletin(const std::string& name, const std::vector<std::string>& lines) {
    board.fake.fs.AddFile("/c/PCB/GEN/" + name, CallerLogTestBoard::Crlf(lines));
  }
  void Update(const char* format) {
    ctx.ConfiguredFormat = format;
    SelectDisplayFormat(ctx);
    UpdateMonthlyTotals(ctx);
  }
  std::string Totals() const { return Lines(board.File("/board/RIME.TOT")); }

  CallerLogTestBoard board;
  RunContext& ctx = *board.ctx;
};

TEST_F(MonthlyTotalsTest, HeaderOnceThenOneEntryPerUpdate) {
  const std::string header = "@X0A" + std::string(32, '=') + "(@X0CSample Board@X0A)" +
                             std::string(33, '=') + "\n" + std::string(21, ' ') +
                             "@X0FRime@X0D Monthly @X0BExport@X0D and @X0BImport@X0D Totals\n" +
                             "@X0A" + std::string(79, '-') + "\n";
  const std::string entry =
      "@X0DExport: @X0FTotal Messages 11-01-95 through 11-30-95 in 2 conferences: @X0E17\n"
      "@X0BImport: @X0FTotal Messages 11-01-95 through 11-30-95 in 3 conferences: @X0E1,204\n"
      "\n";
  Update("PCB2");
  EXPECT_EQ(Totals(), header + entry);
  // A later header would differ; the file keeps the one it was made with.
  ctx.BoardName = "Renamed Board";
  Update("PCB2");
  EXPECT_EQ(Totals(), header + entry + entry);
  EXPECT_EQ(board.ErrorFile(), "");
}

TEST_F(MonthlyTotalsTest, AnsiResetOnlyAtTheEndOfEachImportLine) {
  for (const char* format : {"ANSI", "ANSI2"}) {
    board.fake.fs.Remove("/board/RIME.TOT");
    Update(format);
    Update(format);
    std::string text = Totals();
    std::size_t lines = 0, resets = 0;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      std::size_t at = line.find("\x1b[0;m");
      if (at != std::string::npos) {
        ++resets;
        EXPECT_EQ(line.rfind("\x1b[0;36;1mImport: ", 0), 0u) << format << ": " << line;
        EXPECT_EQ(at + 5, line.size()) << format;
      }
      ++lines;
      start = end + 1;
    }
    EXPECT_EQ(lines, 9u) << format;
    EXPECT_EQ(resets, 2u) << format;
  }
}

TEST_F(MonthlyTotalsTest, AsciiHasNoMarkup) {
  SetBulletin("BLT1",
              {"top", "   Total Messages 11-01-95 through 11-30-95 in 2 conferences: 17", "tag"});
  SetBulletin("BLT2",
              {"top", "   Total Messages 11-01-95 through 11-30-95 in 3 conferences: 9", "tag"});
  for (const char* format : {"ASCII", "ASCII2"}) {
    board.fake.fs.Remove("/board/RIME.TOT");
    Update(format);
    std::string text = Totals();
    EXPECT_EQ(text.find_first_of("@\x1b"), std::string::npos) << format;
    EXPECT_NE(text.find("\nExport: Total Messages"), std::string::npos) << format;
  }
}

TEST_F(MonthlyTotalsTest, MissingBulletinLeavesTheFileAlone) {
  for (const char* missing : {"/c/PCB/GEN/BLT1", "/c/PCB/GEN/BLT2"}) {
    CallerLogTestBoard fresh;
    fresh.fake.fs.AddFile("/c/PCB/GEN/BLT1", CallerLogTestBoard::Crlf({"a", "b", "c"}));
    fresh.fake.fs.AddFile("/c/PCB/GEN/BLT2", CallerLogTestBoard::Crlf({"a", "b", "c"}));
    fresh.fake.fs.AddFile("/board/RIME.TOT", "old\r\n");
    fresh.fake.fs.Remove(missing);
    SelectDisplayFormat(*fresh.ctx);
    UpdateMonthlyTotals(*fresh.ctx);
    EXPECT_EQ(fresh.File("/board/RIME.TOT"), "old\r\n") << missing;
    EXPECT_NE(
        fresh.ErrorFile().find("\r\nBLT1 or BLT2 not found. No Monthly Total bulletin update\r\n"),
        std::string::npos)
        << missing;
  }
}

TEST_F(MonthlyTotalsTest, AFullDiskLeavesTheOldFileOrNoFile) {
  // Every amount of room, with and without an old file: the old file (or
  // none) until there is room for the whole new one; never a half entry,
  // never a file without its header.
  Update("ASCII");
  const std::string one = board.File("/board/RIME.TOT");
  Update("ASCII");
  const std::string two = board.File("/board/RIME.TOT");
  for (bool first : {true, false}) {
    bool written = false;
    for (std::size_t room = 0; !written; room += 7) {
      board.fake.fs.Remove("/board/RIME.TOT");
      if (!first) board.fake.fs.AddFile("/board/RIME.TOT", one);
      board.fake.fs.write_budget = room;
      try {
        Update("ASCII");
        written = true;
        EXPECT_EQ(board.File("/board/RIME.TOT"), first ? one : two) << room;
      } catch (const IoFailure&) {
        if (first) {
          EXPECT_FALSE(board.fake.fs.Exists("/board/RIME.TOT")) << room;
        } else {
          EXPECT_EQ(board.File("/board/RIME.TOT"), one) << room;
        }
      }
    }
    board.fake.fs.write_budget = UINT64_MAX;
  }
}

TEST_F(MonthlyTotalsTest, SummaryIsTheNextToLastLine) {
  const struct {
    std::vector<std::string> lines;
    std::string summary;
  } cases[] = {
      {{}, ""},
      {{"only line"}, ""},
      {{"  first", "last"}, "first"},
      {{"top", "   ", "tag"}, ""},
      {{"top", "  \tkept tab", "tag"}, "\tkept tab"},
      {{"top", " " + std::string(250, 'x'), "tag"}, std::string(199, 'x')},
  };
  for (const auto& c : cases) {
    SetBulletin("BLT9", c.lines);
    ShortText<200> summary = "stale";
    EXPECT_TRUE(ReadSummaryText(ctx, "C:\\PCB\\GEN\\BLT9", summary));
    EXPECT_EQ(summary.view(), c.summary) << c.lines.size();
  }
  ShortText<200> summary = "stale";
  EXPECT_FALSE(ReadSummaryText(ctx, "C:\\PCB\\GEN\\NONE", summary));
}

TEST_F(MonthlyTotalsTest, ShortBulletinGivesAnEmptySummary) {
  SetBulletin("BLT1", {"only line"});
  SetBulletin("BLT2", {});
  Update("PCB2");
  const std::string text = Totals();
  EXPECT_NE(text.find("\n@X0DExport: \n@X0BImport: \n\n"), std::string::npos);
}

TEST_F(MonthlyTotalsTest, NetworkTitleIsCentred) {
  const struct {
    const char* network;
    const char* file;
    int indent;
  } cases[] = {
      {"FidoNet Internatio", "/board/FIDONETI.TOT", 14},
      {"", "/board/NO_NAME.TOT", 23},
  };
  for (const auto& c : cases) {
    ctx.NetworkName = c.network;
    Update("PCB2");
    std::string text = Lines(board.File(c.file));
    std::size_t second = text.find('\n') + 1;
    EXPECT_EQ(text.substr(second, c.indent + 4), std::string(c.indent, ' ') + "@X0F") << c.network;
  }
}

TEST(TotalsFileNameTest, LettersOfTheNetworkName) {
  const struct {
    const char* network;
    const char* file;
  } cases[] = {
      {"Rime", "RIME.TOT"},
      {"U'NI-net", "UNINET.TOT"},
      {"FidoNet Internatio", "FIDONETI.TOT"},
      {"FidoNet Italy", "FIDONETI.TOT"},
      {"", "NO_NAME.TOT"},
      {"1234 56!", "NO_NAME.TOT"},
      {"Net\x84z", "NETZ.TOT"},
  };
  for (const auto& c : cases) EXPECT_EQ(TotalsFileName(c.network), c.file) << c.network;
}

}  // namespace
