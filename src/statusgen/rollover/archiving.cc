#include "statusgen/rollover/archiving.h"

#include <cstdint>
#include <memory>

#include "platform/break_signal.h"
#include "platform/diagnostics.h"
#include "platform/failures.h"
#include "platform/text_helpers.h"
#include "statusgen/bulletins/pass_bulletin.h"
#include "statusgen/error_log.h"
#include "statusgen/rollover/monthly_totals.h"
#include "statusgen/run_context.h"

namespace {

constexpr int kCounterColumn = 28;

void CountLineOnScreen(RunContext& ctx) {
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  ++ctx.LineCounter;
  Con(ctx).Write(Decimal(ctx.LineCounter));
}

// The separator line, the new month's first line and the rest of the log.
// The copy stays open: the board may append to the log until it is replaced.
std::unique_ptr<TextWriter> WriteNewLog(RunContext& ctx, const std::string& temp) {
  std::unique_ptr<TextWriter> copy =
      OpenTextForWritingOrFail(ctx.sys, temp, WriteMode::kCreateFresh);
  copy->WriteLine(std::string(62, '*'));
  copy->WriteLine(ctx.WorkLine);
  while (!ctx.CallerLogFile->AtEnd()) {
    CountLineOnScreen(ctx);
    ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
    copy->WriteLine(ctx.WorkLine);
  }
  // Complete on the disk before the old log is handed to the archiver.
  copy->Sync();
  return copy;
}

// Writes the lines appended to the log since its end was read; false when
// there were none.
bool CopyAppendedLines(RunContext& ctx, TextWriter* out) {
  TextReader& log = *ctx.CallerLogFile;
  log.ReadOnAfterEnd();
  if (log.AtEnd()) return false;
  std::unique_ptr<TextWriter> late;
  if (out == nullptr) {
    // The log has been replaced: the lines go to the end of the new one.
    late = OpenTextForWritingOrFail(ctx.sys, ctx.CallerLogPath, WriteMode::kAppend);
    out = late.get();
  }
  ShortText<200> line;
  while (!log.AtEnd()) {
    log.ReadLineOrFail(line);
    out->WriteLine(line);
  }
  if (late) late->Close();
  return true;
}

// Opens the log again and passes over the lines the scan has already read.
void ReopenAfter(RunContext& ctx, std::int32_t lines_read) {
  ctx.CallerLogFile = OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  std::string_view skipped;
  for (std::int32_t i = 0; i < lines_read && !ctx.CallerLogFile->AtEnd(); ++i) {
    int error = ctx.CallerLogFile->ReadLine(skipped, 200);
    if (error != 0) ctx.CallerLogFile->Fail(error);
  }
  ctx.LineCounter = lines_read;
}

}  // namespace

std::string ArchiveName(const RunContext& ctx) {
  std::string_view today = ctx.TodayDate;
  return ctx.WorkDir + "MV" + std::string(Columns(today, 1, 2)) +
         std::string(Columns(today, 4, 2)) + std::string(Columns(today, 7, 2)) + ".ZIP";
}

std::string RollOverTempName(const RunContext& ctx) { return ctx.WorkDir + "MAIL.$$$"; }

RunResult RunArchiver(RunContext& ctx, std::string_view archive, std::string_view file) {
  std::string archive_host = HostPath(ctx.sys, archive);
  std::string file_host = HostPath(ctx.sys, file);
  // A path on a drive that does not exist cannot be handed to the archiver.
  if (archive_host.empty() || file_host.empty()) return RunResult{};
  return ctx.sys.runner->Run({"zip", "-q", "-j", "-9", archive_host, file_host});
}

bool ArchiveCallerLog(RunContext& ctx, std::string_view archive) {
  RunResult result = RunArchiver(ctx, archive, ctx.CallerLogPath);
  if (result.started && result.exit_code == 0) return true;
  ctx.ErrorMessage = "Unable to perform archive procedure on " + ctx.CallerLogPath;
  ctx.Problem = "the month was not archived into " + QuotedHostPath(ctx.sys, archive) + ": " +
                (result.started ? "zip ended with status " + std::to_string(result.exit_code)
                                : std::string("zip could not be started (install it, on PATH)")) +
                "; the caller log stays as it is and the next run tries again";
  AppendErrorRecord(ctx);
  return false;
}

bool ArchiveBulletins(RunContext& ctx, std::string_view archive) {
  RunArchiver(ctx, archive, ctx.ExportBulletinPath);
  RunArchiver(ctx, archive, ctx.ImportBulletinPath);
  RunResult last = RunArchiver(ctx, archive, ctx.TransferBulletinPath);
  return last.started && last.exit_code == 0;
}

bool RollOver(RunContext& ctx) {
  SetColour(ctx.Out, 14);
  const std::string archive = ArchiveName(ctx);
  const std::string temp = RollOverTempName(ctx);
  const std::int32_t lines_read = ctx.LineCounter;
  const bool import = ctx.CurrentPass == "Import";

  std::unique_ptr<TextWriter> copy = WriteNewLog(ctx, temp);
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  // The blanks cover a " and Bulletins" left from the Export pass.
  Con(ctx).Write(import ? "Archiving Log" + Blanks(12)
                        : std::string("Archiving Log and Bulletins"));
  // CallerLogFile stays open at the log's end: the board may add lines
  // while the archiver runs, and they must reach the new log.

  // Ctrl-C reaches the archiver too: a break while it ran stops the rollover
  // before anything is replaced, and the next run does it whole, totals
  // entry included.
  auto stop_on_break = [&]() {
    if (!BreakRequested()) return;
    copy.reset();
    RemoveFile(ctx.sys, temp);
    throw UserBreak{};
  };
  bool log_archived = ArchiveCallerLog(ctx, archive);
  stop_on_break();
  if (!import) {
    bool bulletins_archived = ArchiveBulletins(ctx, archive);
    stop_on_break();
    if (bulletins_archived) {
      // With the log kept, the next run rolls over again and adds the entry then.
      if (log_archived) UpdateMonthlyTotals(ctx);
    } else {
      ctx.ErrorMessage = "Problem with archive procedure on Bulletins";
      ctx.Problem = "the bulletins were not archived into " + QuotedHostPath(ctx.sys, archive) +
                    "; the monthly totals were not updated";
      AppendErrorRecord(ctx);
    }
  }

  if (log_archived) {
    // Complete on the disk, with what the board added, before it may take
    // the log's place.
    if (CopyAppendedLines(ctx, copy.get())) copy->Sync();
    copy->Close();
    copy.reset();
    // A rename over the log: at no moment is it missing or partial.
    int error = ReplaceFile(ctx.sys, temp, ctx.CallerLogPath);
    if (error != 0) throw IoFailure(error, "renaming " + temp);
    // Lines that reached the old file in the last moment before the rename.
    CopyAppendedLines(ctx, nullptr);
    ctx.CallerLogFile = OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  } else {
    // Without an archived copy the old month must stay in the log.
    copy.reset();
    ctx.CallerLogFile.reset();
    int error = RemoveFile(ctx.sys, temp);
    if (error != 0) throw IoFailure(error, "erasing " + temp);
    ReopenAfter(ctx, lines_read);
  }
  ShowPassProgress(ctx);
  return log_archived;
}
