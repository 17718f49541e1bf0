#include "statusgen/rollover/archiving.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>

#include "callerlog/vocabulary.h"
#include "os/break_signal.h"
#include "os/diagnostics.h"
#include "os/failures.h"
#include "statusgen/bulletins/pass_bulletin.h"
#include "statusgen/error_log.h"
#include "statusgen/rollover/closing_month.h"
#include "statusgen/rollover/monthly_totals.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

constexpr int kCounterColumn = 28;

void CountLineOnScreen(RunContext& ctx) {
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  ++ctx.LineCounter;
  Con(ctx).Write(text::Decimal(ctx.LineCounter));
}

// The separator line, the new month's first line and the rest of the log.
// The copy stays open: the board may append to the log until it is replaced.
// A last line the board has not ended yet goes over without a line end.
std::unique_ptr<os::TextWriter> WriteNewLog(RunContext& ctx, const std::string& temp) {
  std::unique_ptr<os::TextWriter> copy =
      os::OpenTextForWritingOrFail(ctx.sys, temp, os::WriteMode::kCreateFresh);
  copy->WriteLine(callerlog::kSeparatorLine);
  os::WriteLineAsRead(*copy, ctx.WorkLine, *ctx.CallerLogFile);
  while (!ctx.CallerLogFile->AtEnd()) {
    CountLineOnScreen(ctx);
    ctx.CallerLogFile->ReadLineOrFail(ctx.WorkLine);
    os::WriteLineAsRead(*copy, ctx.WorkLine, *ctx.CallerLogFile);
  }
  // Complete on the disk before the old log is archived.
  copy->Sync();
  return copy;
}

// Writes the lines appended to the log since its end was read; false when
// there were none.
bool CopyAppendedLines(RunContext& ctx, os::TextWriter* out) {
  os::TextReader& log = *ctx.CallerLogFile;
  log.ReadOnAfterEnd();
  if (log.AtEnd()) return false;
  std::unique_ptr<os::TextWriter> late;
  if (out == nullptr) {
    // The log has been replaced: the lines go to the end of the new one.
    late = os::OpenTextForWritingOrFail(ctx.sys, ctx.CallerLogPath, os::WriteMode::kAppend);
    out = late.get();
  }
  text::ShortText<200> line;
  while (!log.AtEnd()) {
    log.ReadLineOrFail(line);
    os::WriteLineAsRead(*out, line, log);
  }
  if (late) late->Close();
  return true;
}

// Opens the log again and passes over the lines the scan has already read.
void ReopenAfter(RunContext& ctx, std::int32_t lines_read) {
  ctx.CallerLogFile = os::OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  std::string_view skipped;
  for (std::int32_t i = 0; i < lines_read && !ctx.CallerLogFile->AtEnd(); ++i) {
    int error = ctx.CallerLogFile->ReadLine(skipped, 200);
    if (error != 0) ctx.CallerLogFile->Fail(error);
  }
  ctx.LineCounter = lines_read;
}

std::string FileNameOf(const std::string& host_path) {
  return host_path.substr(host_path.find_last_of('/') + 1);
}

// The record of a log that stays as it was, and why: `error` from the
// replacement or its check ahead, `owner` the old log's.
void RecordLogKept(RunContext& ctx, int error, const std::string& owner) {
  const std::string where = "the caller log " + os::QuotedHostPath(ctx.sys, ctx.CallerLogPath);
  if (error == os::kOwnerNotKept) {
    ctx.ErrorMessage = "Log not replaced: owner " + owner + " cannot be kept; run as that user";
    ctx.Problem = where + " was not replaced: this run cannot give the new log its owner " + owner +
                  " (or its mode, ACL, attributes); run as " + owner.substr(0, owner.find(':')) +
                  " or root";
  } else if (error == os::kSeveralLinks) {
    ctx.ErrorMessage = "Log not replaced: its other hard links would keep the old month";
    ctx.Problem =
        where + " was not replaced: it has other hard links, which would keep the old month";
  } else if (error == os::kFileSwapped) {
    ctx.ErrorMessage = "Log not replaced: another file took its place during the run";
    ctx.Problem = where +
                  " was not replaced: another file was put at its name while the run read it;"
                  " that file stays as it is, and a later run archives the month from it";
  } else {
    // The reason of the call that failed, read before anything else can
    // change errno.
    const std::string reason = os::FileErrorText(error);
    ctx.ErrorMessage = "Log not replaced: " + reason;
    ctx.Problem = where + " was not replaced: " + reason +
                  "; it keeps the old month, and the next run tries again";
  }
  AppendErrorRecordOnce(ctx);
}

struct LogPaths {
  std::string temp, log;
};
LogPaths HostPathsOf(RunContext& ctx, const std::string& temp) {
  LogPaths paths{os::HostPath(ctx.sys, temp), os::HostPath(ctx.sys, ctx.CallerLogPath)};
  if (paths.temp.empty() || paths.log.empty())
    throw os::IoFailure(os::kPathNotFound, "renaming " + temp);
  return paths;
}

// Whether the new log may take the old one's place, as far as can be told
// before anything is committed: false, with the record, when another file
// has taken the place of the log read (`read_from`), or its owner or links
// would not survive, or the system keeps the old log.
bool LogReplaceable(RunContext& ctx, const std::string& temp,
                    const std::optional<os::FileId>& read_from) {
  const LogPaths paths = HostPathsOf(ctx, temp);
  int error = 0;
  if (read_from && ctx.sys.fs->Identity(paths.log) != read_from) error = os::kFileSwapped;
  if (error == 0) error = ctx.sys.fs->CheckReplace(paths.temp, paths.log);
  if (error == 0) return true;
  RecordLogKept(ctx, error, ctx.sys.fs->OwnerOf(paths.log));
  return false;
}

// Puts the new log in the old one's place. False, with a record saying
// why, when that fails or another file has taken the place of the log read
// (`read_from`: what stands at the log's name then stays as it is): the old
// log then stays as it was, as a log refused ahead does, and the run goes
// on with both months in it.
bool ReplaceLog(RunContext& ctx, const std::string& temp,
                const std::optional<os::FileId>& read_from) {
  const LogPaths paths = HostPathsOf(ctx, temp);
  const std::string owner = ctx.sys.fs->OwnerOf(paths.log);
  const int error = ctx.sys.fs->Replace(paths.temp, paths.log, read_from);
  if (error == 0) return true;
  RecordLogKept(ctx, error, owner);
  return false;
}

// True when the archive holds the log as it is now (a rollover of the day
// that could not replace the log added it): it is not added again.
bool ArchiveHoldsLog(RunContext& ctx, std::string_view archive) {
  const std::string archive_host = os::HostPath(ctx.sys, archive);
  const std::string log_host = os::HostPath(ctx.sys, ctx.CallerLogPath);
  if (archive_host.empty() || log_host.empty()) return false;
  bool holds = false;
  return ctx.sys.archiver->HoldsCopyOf(archive_host, log_host, holds) == 0 && holds;
}

}  // namespace

std::string ArchiveName(const RunContext& ctx) {
  std::string_view today = ctx.TodayDate;
  return ctx.WorkDir + "MV" + std::string(text::Columns(today, 1, 2)) +
         std::string(text::Columns(today, 4, 2)) + std::string(text::Columns(today, 7, 2)) + ".ZIP";
}

std::string RollOverTempName(const RunContext& ctx) { return ctx.WorkDir + "MAIL.$$$"; }

int ArchiveFiles(RunContext& ctx, std::string_view archive,
                 const std::vector<std::string>& dos_paths) {
  const std::string archive_host = os::HostPath(ctx.sys, archive);
  // A path on a drive that does not exist cannot hold an archive.
  if (archive_host.empty()) return ENOENT;
  std::vector<std::string> taken;
  int error = ctx.sys.archiver->MemberNames(archive_host, taken);
  if (error != 0) return error;
  bool all = true;
  std::vector<os::ArchiveMember> members;
  for (const std::string& path : dos_paths) {
    const std::string host = os::HostPath(ctx.sys, path);
    if (host.empty() || !ctx.sys.fs->IsRegularFile(host)) {
      all = false;
      continue;
    }
    members.push_back(os::ArchiveMember{os::FreeMemberName(FileNameOf(host), taken), host});
  }
  if (members.empty()) return ENOENT;
  error = ctx.sys.archiver->Add(archive_host, members);
  return error != 0 ? error : all ? 0 : ENOENT;
}

bool ArchiveCallerLog(RunContext& ctx, std::string_view archive) {
  if (ArchiveHoldsLog(ctx, archive)) return true;
  const int error = ArchiveFiles(ctx, archive, {ctx.CallerLogPath.str()});
  if (error == 0) return true;
  ctx.ErrorMessage = "Unable to perform archive procedure on " + ctx.CallerLogPath;
  ctx.Problem = "the month was not archived into " + os::QuotedHostPath(ctx.sys, archive) + ": " +
                os::FileErrorText(error) +
                "; the caller log stays as it is and the next run tries again";
  AppendErrorRecordOnce(ctx);
  return false;
}

bool ArchiveBulletins(RunContext& ctx, std::string_view archive) {
  return ArchiveFiles(ctx, archive,
                      {ctx.ExportBulletinPath.str(), ctx.ImportBulletinPath.str(),
                       ctx.TransferBulletinPath.str()}) == 0;
}

bool RollOver(RunContext& ctx) {
  // A line of the log's own month or an earlier one (a node whose clock is
  // behind) begins no new month: it stays in the log, which goes into the
  // archive at the next real change of month.
  const text::ShortText<8> month = FirstDateOfLog(ctx);
  if (!month.empty() && callerlog::DateKindOf(ctx.WorkLine, month, ctx.TodayDate) !=
                            callerlog::DateKind::kChangeOfMonth) {
    return false;
  }

  console::SetColour(ctx.Out, 14);
  const std::string archive = ArchiveName(ctx);
  const std::string temp = RollOverTempName(ctx);
  const std::int32_t lines_read = ctx.LineCounter;
  const bool import = ctx.CurrentPass == "Import";
  // Taken while the old month is still in the log, for use once it is not.
  const MonthEntry entry = PrepareMonthEntry(ctx, month, lines_read - 1);

  // The file the new log is made from, which only it may replace.
  const std::optional<os::FileId> read_from = ctx.CallerLogFile->source().Identity();
  std::unique_ptr<os::TextWriter> copy = WriteNewLog(ctx, temp);
  Con(ctx).GoTo(kCounterColumn, ctx.StatusRow);
  // The blanks cover a " and Bulletins" left from the Export pass.
  Con(ctx).Write(import ? "Archiving Log" + text::Blanks(12)
                        : std::string("Archiving Log and Bulletins"));
  // The archiving may take a while: the screen shows what it is waiting for.
  Con(ctx).Flush();
  // CallerLogFile stays open at the log's end: the board may add lines
  // while the archive is written, and they must reach the new log.

  // A break while the archive was written stops the rollover before
  // anything is replaced, and the next run does it whole, totals entry
  // included.
  auto stop_on_break = [&]() {
    if (!os::BreakRequested()) return;
    copy.reset();
    os::RemoveFile(ctx.sys, temp);
    throw os::UserBreak{};
  };
  bool log_archived = ArchiveCallerLog(ctx, archive);
  stop_on_break();
  if (!import) {
    if (!ArchiveBulletins(ctx, archive)) {
      ctx.ErrorMessage = "Problem with archive procedure on Bulletins";
      ctx.Problem = "not every bulletin was archived into " + os::QuotedHostPath(ctx.sys, archive) +
                    " (one is missing, or the archive could not be written)";
      AppendErrorRecordOnce(ctx);
    }
    stop_on_break();
  }

  if (log_archived) {
    // Complete on the disk, with what the board added, before it may take
    // the log's place.
    if (CopyAppendedLines(ctx, copy.get())) copy->Sync();
    copy->Close();
    copy.reset();
    // The commit order: the archive is on the disk; then the totals go in
    // place, and only then the log is replaced. A stop between the two
    // leaves the month in the log and in the totals: the next run rolls
    // over again and finds the entry there, so it adds none; no moment
    // has the month gone from the log without its entry.
    log_archived = LogReplaceable(ctx, temp, read_from);
    if (log_archived) {
      std::unique_ptr<os::TextWriter> totals;
      try {
        // A totals file that cannot be written stops the rollover while
        // the month is in the log.
        totals = WriteMonthlyTotals(ctx, entry);
      } catch (const os::IoFailure&) {
        os::RemoveFile(ctx.sys, temp);
        throw;
      }
      if (totals) {
        // One that cannot be put in place leaves the log as it was.
        log_archived = PutTotalsInPlace(ctx, std::move(totals));
        if (log_archived) {
          RecordBuiltEntry(ctx, entry);
          SayWhereTotalsWent(ctx, entry);
        }
      }
    }
    // Should this rename fail after all, the totals hold the month
    // already, which is right: the log keeps it, and the next run, rolling
    // over again, finds the entry and adds none.
    if (log_archived) log_archived = ReplaceLog(ctx, temp, read_from);
  }
  if (!log_archived) {
    // Without the new log in place the old month stays in the log.
    copy.reset();
    ctx.CallerLogFile.reset();
    // A refused replacement has removed it already.
    const os::FileFailure removal = os::RemoveFile(ctx.sys, temp);
    if (removal.dos_error != 0 && removal.dos_error != os::kFileNotFound) {
      throw os::IoFailure(removal, "erasing " + temp);
    }
    ReopenAfter(ctx, lines_read);
    ShowPassProgress(ctx);
    return false;
  }
  // Lines that reached the old file in the last moment before the rename.
  CopyAppendedLines(ctx, nullptr);
  ctx.CallerLogFile = os::OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  ShowPassProgress(ctx);
  return true;
}

}  // namespace statusgen
