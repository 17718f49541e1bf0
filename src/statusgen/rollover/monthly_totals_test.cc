#include "statusgen/rollover/monthly_totals.h"

#include <gtest/gtest.h>

#include <optional>

#include "os/diagnostics.h"
#include "statusgen/bulletins/period_totals_line.h"
#include "support/caller_log_test_board.h"

namespace statusgen {

namespace {

// A period totals line as the builder words it, without codes.
std::string TotalsText(const char* first, const char* last, const char* count, const char* total) {
  return VisibleTextOf(PeriodTotalsLine({first, last, count, total}));
}

// Bulletins' totals lines as an older layout coloured them: copied as they are.
const std::string kExportTotals = "   @X0F" + TotalsText("11-01-95", "11-30-95", "2", "17");
const std::string kImportTotals = "   @X0F" + TotalsText("11-01-95", "11-30-95", "3", "1,204");

class MonthlyTotalsTest : public ::testing::Test {
 protected:
  MonthlyTotalsTest() {
    SetBulletin("BLT1", {"top rule", kExportTotals, "tag line"});
    SetBulletin("BLT2", {"top rule", "  body", kImportTotals, "tag line"});
  }
  void SetBulletin(const std::string& name, const std::vector<std::string>& lines) {
    board.fake.fs.AddFile("/c/PCB/GEN/" + name, support::CallerLogTestBoard::Crlf(lines));
  }
  // The entry of November 1995 (or of `month`) from the bulletins on file,
  // built from the first `lines` of the log where they cannot serve.
  void Update(std::string_view format, const char* month = "11-01-95", std::int32_t lines = 0) {
    ctx.ConfiguredFormat = format;
    SelectDisplayFormat(ctx);
    UpdateMonthlyTotals(ctx, PrepareMonthEntry(ctx, month, lines));
  }
  // The bulletins of the last run of December 1995.
  void DecemberBulletins() {
    SetBulletin("BLT1", {"top", "   @X0F" + TotalsText("12-01-95", "12-31-95", "2", "5"), "tag"});
    SetBulletin("BLT2", {"top", "   @X0F" + TotalsText("12-01-95", "12-31-95", "2", "6"), "tag"});
  }
  std::string Totals() const { return support::Lines(board.File("/board/RIME.TOT")); }

  support::CallerLogTestBoard board;
  RunContext& ctx = *board.ctx;
};

TEST_F(MonthlyTotalsTest, HeaderOnceThenOneEntryPerMonth) {
  const std::string header = "@X0A" + std::string(32, '=') + "(@X0CSample Board@X0A)" +
                             std::string(33, '=') + "\n" + std::string(21, ' ') +
                             "@X0FRime@X0D Monthly @X0BExport@X0D and @X0BImport@X0D Totals\n" +
                             "@X0A" + std::string(79, '-') + "\n";
  const std::string november = "@X0DExport: " + kExportTotals.substr(3) +
                               "\n@X0BImport: " + kImportTotals.substr(3) + "\n\n";
  const std::string december = "@X0DExport: @X0F" + TotalsText("12-01-95", "12-31-95", "2", "5") +
                               "\n@X0BImport: @X0F" + TotalsText("12-01-95", "12-31-95", "2", "6") +
                               "\n\n";
  Update("PCB2");
  EXPECT_EQ(Totals(), header + november);
  // November is in: a second rollover of it (a rename that failed, a stray
  // line) adds nothing.
  Update("PCB2");
  EXPECT_EQ(Totals(), header + november);
  // A later header would differ; the file keeps the one it was made with.
  ctx.BoardName = "Renamed Board";
  DecemberBulletins();
  Update("PCB2", "12-01-95");
  EXPECT_EQ(Totals(), header + november + december);
  EXPECT_EQ(board.ErrorFile(), "");
}

// In every display format the closing reset, if it has one, ends each Import
// line and no other; a format without codes writes none.
TEST_F(MonthlyTotalsTest, EveryFormatEndsEachImportLineWithItsReset) {
  for (const DisplayFormatRow& row : DisplayFormats()) {
    SCOPED_TRACE(std::string(row.Name));
    board.fake.fs.Remove("/board/RIME.TOT");
    SetBulletin("BLT1", {"top", "   " + TotalsText("11-01-95", "11-30-95", "2", "17"), "tag"});
    SetBulletin("BLT2", {"top", "   " + TotalsText("11-01-95", "11-30-95", "3", "9"), "tag"});
    Update(row.Name);
    SetBulletin("BLT1", {"top", "   " + TotalsText("12-01-95", "12-31-95", "2", "5"), "tag"});
    SetBulletin("BLT2", {"top", "   " + TotalsText("12-01-95", "12-31-95", "2", "6"), "tag"});
    Update(row.Name, "12-01-95");
    const std::string text = Totals();
    const std::string_view reset = row.ClosingReset;
    const std::string import = std::string(CodeOf(ctx.Colours, Colour::kCyan)) + "Import: ";
    std::size_t lines = 0, resets = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      if (line.starts_with(import)) {
        EXPECT_TRUE(line.ends_with(reset)) << line;
        resets += reset.empty() ? 0 : 1;
      } else if (!reset.empty()) {
        EXPECT_FALSE(line.ends_with(reset)) << line;
      }
      ++lines;
      start = end + 1;
    }
    EXPECT_EQ(lines, 9u);
    EXPECT_EQ(resets, reset.empty() ? 0u : 2u);
    EXPECT_NE(text.find(std::string(CodeOf(ctx.Colours, Colour::kMagenta)) +
                        "Export: " + TotalsText("11-01-95", "11-30-95", "2", "17")),
              std::string::npos);
    if (row.Codes->Bright[0].empty()) {
      EXPECT_EQ(VisibleText(text), text);
    }
  }
}

// Where a bulletin cannot give the month's totals line, the entry is built
// from the month's lines of the log, in the same layout.
TEST_F(MonthlyTotalsTest, BulletinsThatCannotServeGiveTheEntryFromTheLog) {
  const std::vector<std::string> log = {
      "11-02-95 (03:10) Beginning FIDO Message Export",
      "     12 Msg(s)from area: ALPHA.",
      "      1 Msg(s)from area: BETA.",
      "11-29-95 (04:00) Beginning FIDO mail import",
      "      7 messages imported to area GAMMA.",
      "12-01-95 (03:10) Beginning FIDO Message Export",
      "      5 Msg(s)from area: DELTA.",
  };
  // Built in the bulletins' layout, in PCB2's codes.
  support::CallerLogTestBoard coloured;
  SelectDisplayFormat(*coloured.ctx);
  const ColourSet& pcb2 = coloured.ctx->Colours;
  const std::string built_export =
      "@X0DExport: " + Render(PeriodTotalsLine({"11-02-95", "11-29-95", "3", "13"}), pcb2) + "\n";
  const std::string built_import =
      "@X0BImport: " + Render(PeriodTotalsLine({"11-02-95", "11-29-95", "3", "7"}), pcb2) + "\n";
  const std::string copied_import = "@X0BImport: " + kImportTotals.substr(3) + "\n";
  const struct {
    const char* what;
    std::vector<std::string> export_bulletin;  // empty: missing
    bool export_missing;
  } cases[] = {
      {"missing", {}, true},
      {"left at 0 bytes by a full disk", {}, false},
      {"cut short in the table", {"top", "title", " ALPHA......  12  12    BETA"}, false},
      {"written after the month changed",
       {"top", "   @X0F" + TotalsText("11-02-95", "12-01-95", "4", "18"), "tag"},
       false},
      {"of an older month",
       {"top", "   " + TotalsText("10-01-95", "10-31-95", "1", "3"), "tag"},
       false},
  };
  for (const auto& c : cases) {
    support::CallerLogTestBoard fresh;
    fresh.SetLog(log);
    fresh.fake.fs.AddFile("/c/PCB/GEN/BLT2", support::CallerLogTestBoard::Crlf(
                                                 {"top rule", kImportTotals, "tag line"}));
    if (!c.export_missing) {
      fresh.fake.fs.AddFile("/c/PCB/GEN/BLT1",
                            support::CallerLogTestBoard::Crlf(c.export_bulletin));
    }
    fresh.ctx->ConfiguredFormat = "PCB2";
    SelectDisplayFormat(*fresh.ctx);
    UpdateMonthlyTotals(*fresh.ctx, PrepareMonthEntry(*fresh.ctx, "11-02-95", 5));
    const std::string totals = support::Lines(fresh.File("/board/RIME.TOT"));
    EXPECT_NE(totals.find(built_export + copied_import + "\n"), std::string::npos) << c.what << "\n"
                                                                                   << totals;
    EXPECT_NE(fresh.ErrorFile().find("\r\nBLT1 or BLT2 not of 11-95: Monthly Total built from the "
                                     "log\r\n"),
              std::string::npos)
        << c.what;
  }
  // Both bulletins unusable: both lines built.
  support::CallerLogTestBoard fresh;
  fresh.SetLog(log);
  fresh.ctx->ConfiguredFormat = "PCB2";
  SelectDisplayFormat(*fresh.ctx);
  UpdateMonthlyTotals(*fresh.ctx, PrepareMonthEntry(*fresh.ctx, "11-02-95", 5));
  EXPECT_NE(support::Lines(fresh.File("/board/RIME.TOT")).find(built_export + built_import + "\n"),
            std::string::npos);
}

// A period totals line counts when both its dates lie in the month, in
// whatever codes it was written; other lines never do.
TEST(TotalsLineTest, WhatCountsAsATotalsLineOfTheMonth) {
  const struct {
    std::string summary;
    bool of_november;
  } cases[] = {
      {TotalsText("11-01-95", "11-30-95", "2", "17"), true},
      {TotalsText("11-01-95", "12-01-95", "2", "17"), false},
      {TotalsText("10-31-95", "11-30-95", "2", "17"), false},
      {TotalsText("11-01-94", "11-30-94", "2", "17"), false},
      {"Total Messages Exported 11-30-95 in 2 conferences: 5", false},
      {"", false},
  };
  for (const DisplayFormatRow& row : DisplayFormats()) {
    support::CallerLogTestBoard board;
    board.ctx->ConfiguredFormat = row.Name;
    SelectDisplayFormat(*board.ctx);
    for (const auto& c : cases) {
      const std::optional<PeriodTotals> totals = ParsePeriodTotalsLine(c.summary);
      const std::string written =
          totals ? Render(PeriodTotalsLine(*totals), board.ctx->Colours) : c.summary;
      EXPECT_EQ(IsTotalsLineOf(written, "11-13-95"), c.of_november) << row.Name << ": " << written;
    }
  }
}

TEST(HoldsEntryOfTest, TheMonthIsFoundWhateverTheLineEnds) {
  const std::string entry = "Export: " + TotalsText("11-01-95", "11-30-95", "2", "12");
  const std::string other = "Export: " + TotalsText("10-01-95", "10-31-95", "2", "9");
  for (const char* end : {"\r\n", "\n", "\r"}) {
    const std::string file = "header" + std::string(end) + other + end + "Import: x" + end + end +
                             "@X0D" + entry + end + "Import: y" + end + end;
    EXPECT_TRUE(HoldsEntryOf(file, "11-15-95")) << "line end " << static_cast<int>(end[1]);
    EXPECT_TRUE(HoldsEntryOf(file, "10-15-95"));
    EXPECT_FALSE(HoldsEntryOf(file, "12-15-95"));
  }
  // The last line without a line end counts too; an Import line never does.
  EXPECT_TRUE(HoldsEntryOf("head\r" + entry, "11-01-95"));
  EXPECT_FALSE(HoldsEntryOf("Import: " + TotalsText("11-01-95", "11-30-95", "2", "1"), "11-01-95"));
}

TEST_F(MonthlyTotalsTest, AFullDiskLeavesTheOldFileOrNoFile) {
  // Every amount of room, with and without an old file: the old file (or
  // none) until there is room for the whole new one; never a half entry,
  // never a file without its header.
  Update("ASCII");
  const std::string one = board.File("/board/RIME.TOT");
  DecemberBulletins();
  Update("ASCII", "12-01-95");
  const std::string two = board.File("/board/RIME.TOT");
  for (bool first : {true, false}) {
    if (first) {
      SetBulletin("BLT1", {"top rule", kExportTotals, "tag line"});
      SetBulletin("BLT2", {"top rule", "  body", kImportTotals, "tag line"});
    } else {
      DecemberBulletins();
    }
    bool written = false;
    for (std::size_t room = 0; !written; room += 7) {
      board.fake.fs.Remove("/board/RIME.TOT");
      if (!first) board.fake.fs.AddFile("/board/RIME.TOT", one);
      board.fake.fs.write_budget = room;
      try {
        Update("ASCII", first ? "11-01-95" : "12-01-95");
        written = true;
        EXPECT_EQ(board.File("/board/RIME.TOT"), first ? one : two) << room;
      } catch (const os::IoFailure&) {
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
    text::ShortText<200> summary = "stale";
    EXPECT_TRUE(ReadSummaryText(ctx, "C:\\PCB\\GEN\\BLT9", summary));
    EXPECT_EQ(summary.view(), c.summary) << c.lines.size();
  }
  text::ShortText<200> summary = "stale";
  EXPECT_FALSE(ReadSummaryText(ctx, "C:\\PCB\\GEN\\NONE", summary));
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
    std::string text = support::Lines(board.File(c.file));
    std::size_t second = text.find('\n') + 1;
    EXPECT_EQ(text.substr(second, c.indent + 4), std::string(c.indent, ' ') + "@X0F") << c.network;
  }
}

TEST(TotalsFileNameTest, LettersOfTheNetworkName) {
  // Letters are kept, put in upper case and cut to eight, so names alike in their first eight
  // letters, as the two FidoNet ones, share a file. The byte 0x84 is no ASCII letter and is
  // dropped.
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

namespace {

// The totals file lies in the current directory. Written there while that is
// not the program directory, standard error says where it went; in the
// program directory (the board's) nothing is said.
TEST(MonthlyTotalsWhereTest, SaysWhereTheEntryWentWhenNotInTheProgramDirectory) {
  const struct {
    const char* current;
    std::vector<std::string> errors;
  } cases[] = {
      {"/c/VES", {}},
      {"/board",
       {"the monthly totals of 11-95 were added to \"/board/RIME.TOT\" in the current "
        "directory, not in the program's directory \"/c/VES\"; run veskoran in the board's "
        "directory or give it -C DIR"}},
  };
  for (const auto& c : cases) {
    support::CallerLogTestBoard board;
    board.fs.current_directory = c.current;
    os::ProgramMessages messages{"veskoran", {}, {}};
    board.ctx->sys.messages = &messages;
    board.fs.AddFile("/c/PCB/GEN/BLT1",
                     support::CallerLogTestBoard::Crlf({"top", kExportTotals, "tag"}));
    board.fs.AddFile("/c/PCB/GEN/BLT2",
                     support::CallerLogTestBoard::Crlf({"top", kImportTotals, "tag"}));
    SelectDisplayFormat(*board.ctx);
    UpdateMonthlyTotals(*board.ctx, PrepareMonthEntry(*board.ctx, "11-01-95", 0));
    EXPECT_NE(board.fs.Content(std::string(c.current) + "/RIME.TOT"), nullptr) << c.current;
    EXPECT_EQ(messages.errors, c.errors) << c.current;
    // A month entered already adds nothing, and nothing is said.
    messages.errors.clear();
    UpdateMonthlyTotals(*board.ctx, PrepareMonthEntry(*board.ctx, "11-01-95", 0));
    EXPECT_TRUE(messages.errors.empty()) << c.current;
  }
}

}  // namespace

}  // namespace statusgen
