// The status generator's one state record. Every operation is a free
// function taking it by reference; results go into its fields.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/console_routines.h"
#include "os/platform.h"
#include "os/run_lock.h"
#include "os/text_file.h"
#include "statusgen/bulletin_figures.h"
#include "statusgen/bulletin_layout.h"
#include "statusgen/colour_set.h"
#include "statusgen/import_beside_state.h"
#include "statusgen/pass_tally.h"
#include "statusgen/scan_state.h"
#include "text/short_text.h"

namespace statusgen {

// The pass's scan state (FirstDate, LastDate, LineCounter, ...) is the
// record's own: ScanState, which the per-line step takes by itself.
struct RunContext : ScanState {
  os::Platform sys;
  // The command line after the program name.
  std::vector<std::string> Arguments;
  // argv[0], for the program directory search.
  std::string ProgramInvocation;
  // -C DIR was given: the run was moved there, and DIR is the program
  // directory whatever argv[0] says.
  bool DirectoryGiven = false;
  // --dry-run: the run writes nothing (statusgen/dry_run/dry_run.h).
  bool DryRun = false;
  // --figures FILE: where the run's figures go ("-": standard output).
  std::string FiguresPath;
  RunFigures Figures;

  // Console: ColourEnabled and SavedTextAttribute live in Out, which reaches
  // the console through this record's own sys.
  console::ConsoleState Out{&sys};
  int StatusRow = 1;

  text::ShortText<10> TodayDate;
  text::ShortText<10> TodayName;
  text::ShortText<12> StartTime;
  text::ShortText<128> ProgramDir;

  // Configuration.
  text::ShortText<79> ConfigArgument;
  text::ShortText<60> BoardName;
  text::ShortText<18> NetworkName;
  text::ShortText<128> CallerLogPath;
  int CallerLogDrive = 0;
  text::ShortText<128> WorkDir;
  text::ShortText<128> ExportBulletinPath, ImportBulletinPath, TransferBulletinPath;
  text::ShortText<24> ExportBulletinName, ImportBulletinName, TransferBulletinName;
  DisplayFormat ConfiguredFormat;
  TextTone Tone = TextTone::kBright;
  text::ShortText<12> NetworksListFile;
  bool NetworksListEnabled = false;

  // Pass state.
  text::ShortText<6> CurrentPass;
  text::ShortText<128> CurrentBulletinPath;
  text::ShortText<30> CountMarker;
  PassTally Conferences;
  bool RolledOver = false;  // the log was replaced by its new month in this run
  // The log is walked once for both passes where that gives the same
  // result (statusgen/scan/one_walk.h); false: each pass reads it.
  bool OneWalk = true;
  // The Import pass's result as the Export pass's walk gave it.
  ImportBeside Beside;

  // Sums and number texts.
  std::int32_t PeriodTotal = 0, TodayTotal = 0, TodayConferenceCount = 0;
  text::ShortText<12> TotalText, TodayConferenceCountText, SlotPeriodText, SlotTodayText,
      GroupedText;

  text::ShortText<200> WorkLine;
  text::ShortText<79> ErrorMessage;
  // What went wrong in plain words, for standard error: set beside
  // ErrorMessage before a stop or a record (diagnostics.h).
  std::string Problem;
  // The records made so far, by error file and message, so that a problem
  // met in both passes is recorded once (once_per_run.h).
  std::set<std::string> RecordsMade;

  // Bulletins.
  ColourSet Colours;
  BulletinLayout Layout;

  // One run at a time: the lock on the caller log's directory, held to the
  // end of the run; tests shorten the wait.
  os::RunLock Lock;
  std::chrono::milliseconds RunLockWait = os::kRunLockWait;

  // Files.
  std::unique_ptr<os::TextReader> CallerLogFile;
  std::unique_ptr<os::TextWriter> BulletinFile;
};

// The console of the run.
inline os::Console& Con(RunContext& ctx) { return *ctx.sys.console; }

}  // namespace statusgen
