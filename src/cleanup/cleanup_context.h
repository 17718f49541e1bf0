// The clean-up program's one state record. Every operation is a free
// function taking it by reference; results go into its fields. It holds
// plain data: the types of its fields come from data-only headers, never
// from the headers of the operations on it, which include this one.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "callerlog/conference_tally.h"
#include "callerlog/vocabulary.h"
#include "cleanup/filter_facts.h"
#include "cleanup/filter_state.h"
#include "cleanup/import_walk_state.h"
#include "console/console_routines.h"
#include "os/platform.h"
#include "os/run_lock.h"
#include "os/text_file.h"
#include "text/short_text.h"

namespace cleanup {

// The per-conference counts of one filter pass (callerlog/conference_tally.h):
// one count per name, in slots 1 to kSummarySlots.
constexpr int kSummarySlots = 1500;
using SummaryTally = callerlog::ConferenceTally<kSummarySlots, 1>;

// What a dry run finds the clean-up would take out of the old part of the
// log (the lines before today's first line); dry_run.h.
struct DryRunFigures {
  std::int64_t OldLines = 0;  // lines of the old part
  std::int64_t DroppedLines =
      0;  // left out: mailer and run lines, summary frames, repeated separators
  std::int64_t FoldedCounts = 0;  // count lines whose counts go into the summary blocks
  std::int64_t SummaryLines = 0;  // count lines of the new summary blocks
};

// The filter's state (the dates, the line before) is the record's: the
// summary blocks and the screen read the dates from here.
struct CleanupContext : FilterState {
  os::Platform sys;
  // The command line after the program name.
  std::vector<std::string> Arguments;
  // Stops the process-wide reaction to the user's break; main sets it, so
  // tests leave that reaction alone.
  void (*IgnoreBreakHook)() = nullptr;
  // Console: ColourEnabled and SavedTextAttribute live in Out, which reaches
  // the console through this record's own sys.
  console::ConsoleState Out{&sys};
  char VideoKind = 'C';

  text::ShortText<79> LogPath;
  text::ShortText<79> LogDir;
  int LogDrive = 0;
  text::ShortText<20> TodayDate;
  text::ShortText<6> StartTime;
  text::ShortText<79> ErrorMessage;
  // What went wrong in plain words, for standard error: set beside
  // ErrorMessage before a stop or a record (diagnostics.h).
  std::string Problem;
  int StatusRow = 1;
  int HelpRow = 0;

  // Decimal sizes in bytes: room for every digit of a 64-bit size, so that
  // logs of 100,000,000 bytes and more are reported (and compared) whole.
  text::ShortText<20> StartSizeText;
  text::ShortText<20> EndSizeText;
  std::int32_t StartLines = 0;
  std::int32_t EndLines = 0;
  std::int32_t LineCounter = 0;

  bool ExportPass = false;
  text::ShortText<60> CountMarker;
  // --dry-run: everything up to the rewrite, then the figures of the log it
  // would write; the log stays as it is (dry_run.h).
  bool DryRun = false;
  bool OnlyToday = false;
  bool MonthChanged = false;
  text::ShortText<8> FirstDate;
  text::ShortText<200> WorkLine, HeldLine;
  SummaryTally Summary;
  // The import pass stepped beside the export pass, and its tally
  // (cleanup/import_walk.h, its state cleanup/import_walk_state.h).
  ImportWalk OneWalk;
  SummaryTally ImportSummary;

  // The new log as it is built in the temporary file: lines written so far
  // and whether the last one was a separator (runs of them shrink to one).
  std::int32_t TempLines = 0;
  bool TempEndsWithSeparator = false;
  // The new log is byte for byte the log: it is left as it is
  // (already_clean.h).
  bool LogAlreadyClean = false;

  DryRunFigures DryRunResult;

  // One run at a time: the lock on the log's directory, held to the end of
  // the run; tests shorten the wait.
  os::RunLock Lock;
  std::chrono::milliseconds RunLockWait = os::kRunLockWait;

  // Files. LogIdentity: the file the run opened as the log, the only one
  // the new log may replace; nothing when it cannot be told.
  std::unique_ptr<os::TextReader> CallerLogFile;
  std::optional<os::FileId> LogIdentity;
  std::unique_ptr<os::TextWriter> TempLogFile;
};

inline os::Console& Con(CleanupContext& ctx) { return *ctx.sys.console; }

// LogPath as the screen shows it: a name typed in UTF-8 with its characters.
std::string ShownLogPath(const CleanupContext& ctx);

// LogDir + "LOG.$$$": the temporary file beside the log.
std::string TempLogPath(const CleanupContext& ctx);

// Whether the command line names a log (an empty argument names none).
bool HasLogArgument(const CleanupContext& ctx);
// The first argument upper-cased (letters a to z), at most 79 characters;
// empty without one.
text::ShortText<79> LogArgument(const CleanupContext& ctx);

// The facts of the run a pass's step reads (cleanup/filter_facts.h), taken
// once from the record: ExportPass, CountMarker, TodayDate, FirstDate.
FilterFacts FactsOf(const CleanupContext& ctx);

}  // namespace cleanup
