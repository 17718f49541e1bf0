/*
 * Takes the run from its arguments to its exit status. RunStatusGeneratorToEnd reads the options,
 * then runs the flow, directly or through the dry run, inside RunWithEveryEnd, which turns each
 * kind of end into a report and a status. The flow starts up, makes an Export pass and then an
 * Import pass, and writes the last mail bulletin if there is a total for today. Both passes work
 * through the same context and conference table, so the order of the steps matters. With OneWalk
 * set, the Import pass may take figures gathered during the Export pass instead of reading the log
 * again.
 */
#include "statusgen/program_flow.h"

#include "callerlog/vocabulary.h"
#include "console/banner.h"
#include "os/command_line.h"
#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "os/failures.h"
#include "os/working_directory.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/last_mail_bulletin.h"
#include "statusgen/bulletins/pass_bulletin.h"
#include "statusgen/configuration.h"
#include "statusgen/dry_run/dry_run.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/figures/figures_output.h"
#include "statusgen/figures/run_figures.h"
#include "statusgen/networks/networks_list.h"
#include "statusgen/pass_loop.h"
#include "statusgen/rollover/leftovers.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan/import_beside.h"
#include "statusgen/scan/long_names_record.h"
#include "statusgen/scan/tallies.h"
#include "text/text_helpers.h"

namespace statusgen {

// Tries the -C directory or the program file's own, then the VESKORAN variable, and stops the run
// if all are empty. ProgramDir ends up in capitals with a closing backslash, so file names can be
// appended directly: C:\Board becomes C:\BOARD\.
void FindProgramDir(RunContext& ctx) {
  Con(ctx).EndLine();
  // Ten backspaces, one per character of the word, put the cursor back at its start so that later
  // text can write over it.
  console::WriteColoured(ctx.Out, 138, "Searching!" + std::string(10, '\b'));
  // With -C the run is in the board's directory, which holds the
  // configuration and the error files, as a link there would.
  std::string dir = ctx.DirectoryGiven
                        ? ctx.sys.fs->FullPath(ctx.sys.fs->CurrentDirectory()).value_or("")
                        : os::FindProgramFileDirectory(ctx.sys, ctx.ProgramInvocation);
  // Held as a DOS path, so it names the same place on a mapped drive.
  if (!dir.empty()) dir = os::HostToDosPath(*ctx.sys.fs, *ctx.sys.env, dir);
  if (dir.empty()) dir = ctx.sys.env->Get("VESKORAN").value_or("");
  if (dir.empty()) {
    ctx.ErrorMessage = "VESKORAN.EXE not in current DIR, PATH or Environment";
    ctx.Problem =
        "cannot find the program's own directory: no \"" + ctx.ProgramInvocation +
        "\" in the current directory or on PATH, and VESKORAN is not set; set VESKORAN to the "
        "directory that holds the configuration and the error files";
    FatalStop(ctx);
  }
  dir = text::UpperCase(dir);
  // back() needs a text that is not empty; the stop above, which does not return, ensures it.
  if (dir.back() != '\\') dir += '\\';
  ctx.ProgramDir = dir;
}

// The text attribute is saved before any colour is set, because every later end puts it back. The
// program directory must be known before the configuration is read.
void StartUp(RunContext& ctx) {
  ctx.Out.SavedTextAttribute = Con(ctx).Attribute();
  console::DetectColour(ctx.Out);
  console::HideCursor(ctx.Out);
  ctx.StatusRow = Con(ctx).Row();
  console::DateTimeTexts texts = console::MakeDateTimeTexts(ctx.sys.clock->Now());
  ctx.TodayDate = texts.TodayDate;
  ctx.TodayName = texts.TodayName;
  ctx.StartTime = texts.StartTime;
  FindProgramDir(ctx);
  ReadConfiguration(ctx);
  // Under the run lock, which ReadConfiguration took.
  RemoveLeftoverWorkFiles(ctx);
  console::WriteColoured(ctx.Out, 15, "  Working! Please Wait! ");
  console::WriteLineColoured(ctx.Out, 10, "\xB3");
  console::DrawBanner(ctx.Out);
  // Replaces the row noted before the search. With the cursor on row 20 after the banner, the
  // status row is 15, and the end of the run goes to 15 + 5, row 20 again.
  ctx.StatusRow = Con(ctx).Row() - 5;
  callerlog::ClearTally(ctx.Conferences);
  ctx.LastDate.Clear();
  ctx.FirstDate.Clear();
  ctx.FirstMonth.Clear();
}

// Needs the bulletin path, pass name and marker set and the counts at zero. The scan closes the
// log opened here, and the bulletin is written from the counts it leaves.
void RunPass(RunContext& ctx) {
  SelectDisplayFormat(ctx);
  ShowPassProgress(ctx);
  ctx.CallerLogFile = os::OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  ScanCallerLog(ctx);
  // Empty bulletins that cannot be created end the run as a wrong
  // configuration does, with the help screen.
  if (!WriteExportImportBulletin(ctx)) ShowSyntaxAndStop(ctx);
  NotePassFigures(ctx);
}

// The counterpart of RunPass without opening the log: the gathered figures are put into the
// context where the scan would have left them. They must be there before EndScan and the bulletin,
// which then work as after a reading.
void TakeWalkedPass(RunContext& ctx) {
  SelectDisplayFormat(ctx);
  ShowPassProgress(ctx);
  TakeImportBeside(ctx.Beside, ctx, ctx.Conferences);
  ctx.Beside.live = false;
  // The pass's line counter as its own reading ends it.
  console::SetColour(ctx.Out, 14);
  EndScan(ctx);
  if (!WriteExportImportBulletin(ctx)) ShowSyntaxAndStop(ctx);
  NotePassFigures(ctx);
}

// Returns 0 when it gets to the end; stops and failures leave it early and are sorted out in
// RunWithEveryEnd.
int RunStatusGenerator(RunContext& ctx) {
  StartUp(ctx);

  ctx.CurrentBulletinPath = ctx.ExportBulletinPath;
  ctx.CurrentPass = "Export";
  ctx.CountMarker = callerlog::kExportMarker;
  // Must be set before the Export pass, the one that can gather the import figures on its way.
  ctx.Beside.wanted = ctx.OneWalk;
  RunPass(ctx);
  if (ctx.NetworksListEnabled) WriteNetworksLists(ctx);

  // The Import pass keeps the names and slots of the Export pass.
  callerlog::ZeroTallyCounts(ctx.Conferences);
  Con(ctx).GoTo(28, ctx.StatusRow);
  Con(ctx).Write("       ");

  ctx.CurrentBulletinPath = ctx.ImportBulletinPath;
  ctx.CurrentPass = "Import";
  ctx.CountMarker = callerlog::kImportMarker;
  // When the gathered figures do not fit, the log is simply read a second time; the output is
  // meant to be the same either way.
  if (ImportBesideFits(ctx.Beside, ctx.Conferences)) {
    TakeWalkedPass(ctx);
  } else {
    RunPass(ctx);
  }
  if (ctx.NetworksListEnabled) WriteNetworksLists(ctx);
  RecordLongNames(ctx);

  // Comes after the Import pass, when the table holds import counts only, the Export counts having
  // been zeroed. A total of 0 leaves the last mail bulletin unwritten, and the closing line says
  // so.
  SumToday(ctx);
  if (ctx.TodayTotal > 0) {
    Con(ctx).GoTo(28, ctx.StatusRow);
    console::WriteColoured(ctx.Out, 15, "Last Import: ");
    console::WriteColoured(ctx.Out, 12, ctx.TransferBulletinName);
    Con(ctx).ClearToEndOfLine();
    Con(ctx).Pause(500);
    WriteLastMailBulletin(ctx);
    ctx.BulletinFile->Close();
    ctx.BulletinFile.reset();
  }

  Con(ctx).GoTo(1, ctx.StatusRow);
  Con(ctx).ClearToEndOfLine();
  console::WriteColoured(ctx.Out, 15, "   All finished with ");
  console::WriteColoured(ctx.Out, 12, ctx.ExportBulletinName);
  console::WriteColoured(ctx.Out, 15, ", ");
  console::WriteColoured(ctx.Out, 12, ctx.ImportBulletinName);
  console::WriteColoured(ctx.Out, 15, " and ");
  console::SetColour(ctx.Out, 12);
  if (ctx.TodayTotal > 0) {
    Con(ctx).Write(ctx.TransferBulletinName);
  } else {
    Con(ctx).Write("no " + ctx.TransferBulletinName + " this run!");
  }
  Con(ctx).GoTo(1, ctx.StatusRow + 5);
  return 0;
}

namespace {

// Writes over the progress on the status row, then puts the saved attribute back for whatever is
// printed afterwards.
void ReportEnd(RunContext& ctx, const std::string& message) {
  // Restore the start-up colours first so the report is readable on any screen.
  Con(ctx).GoTo(1, ctx.StatusRow);
  Con(ctx).ClearToEndOfLine();
  console::WriteLineColoured(ctx.Out, 12, "   " + message);
  Con(ctx).SetAttribute(ctx.Out.SavedTextAttribute);
}

}  // namespace

const char* const kStatusGeneratorVersion = "veskoran (Marrowvennik) 2-A beta";
const char* const kStatusGeneratorUsage =
    "usage: veskoran [--help] [--version] [--dry-run] [-C DIR] [--figures FILE] CONFIG";

// True means the run goes on. False means it ends here with `status`: 1 for a wrong command line
// or directory, 0 after the version or help. On true, `status` still holds 1 and the caller
// replaces it.
bool TakeOptions(RunContext& ctx, int& status) {
  os::CommandLine line = os::ParseCommandLine(ctx.Arguments, true, true);
  status = 1;
  if (!line.unknown_option.empty()) {
    os::Report(ctx.sys, "unknown option \"" + line.unknown_option + "\"; " + kStatusGeneratorUsage);
    return false;
  }
  // Tested before the general case below, whose message asks for a directory and would mislead
  // here.
  if (line.option_without_value.starts_with("--figures")) {
    os::Report(ctx.sys,
               "option \"--figures\" needs a file name: --figures FILE, or - for standard "
               "output; " +
                   std::string(kStatusGeneratorUsage));
    return false;
  }
  if (!line.option_without_value.empty()) {
    os::Report(ctx.sys, "option \"" + line.option_without_value + "\" needs a directory; " +
                            kStatusGeneratorUsage);
    return false;
  }
  // Before anything else, so every file of the run is found from there.
  const std::string not_changed = os::ChangeToDirectories(*ctx.sys.fs, line.directories);
  if (!not_changed.empty()) {
    os::Report(ctx.sys, not_changed);
    return false;
  }
  ctx.DirectoryGiven = !line.directories.empty();
  // Reached only after the change of directory, so a -C that fails ends with 1 even beside
  // --version.
  if (line.version) {
    os::PrintOutputLine(ctx.sys, kStatusGeneratorVersion);
    status = 0;
    return false;
  }
  if (line.help) {
    // StartUp has not run at this point, so the help prepares its own colours.
    ctx.Out.SavedTextAttribute = Con(ctx).Attribute();
    console::DetectColour(ctx.Out);
    ShowSyntaxHelp(ctx);
    Con(ctx).EndLine();
    status = 0;
    return false;
  }
  // Operand 0 is the configuration; the others are reported but do not end the run. With no
  // operands the loop does nothing.
  for (std::size_t i = 1; i < line.operands.size(); ++i) {
    os::Report(ctx.sys, "extra argument \"" + line.operands[i] +
                            "\" ignored: veskoran takes one configuration file");
  }
  ctx.Arguments = line.operands;
  ctx.DryRun = line.dry_run;
  ctx.FiguresPath = line.figures;
  return true;
}

namespace {

// A stop needs nothing more here, since FatalStop has already given its message; the other
// failures are reported on both standard error and the screen.
int RunWithEveryEnd(RunContext& ctx) {
  const os::RunEnd end = os::RunToEnd([&ctx] { return RunStatusGenerator(ctx); });
  const int status = end.status;
  switch (end.kind) {
    case os::RunEnd::Kind::kComplete:
    case os::RunEnd::Kind::kStop:
      break;
    case os::RunEnd::Kind::kFileFailure: {
      const os::IoFailure& failure = *end.file_failure;
      os::Report(ctx.sys, os::DescribeFileFailure(ctx.sys, failure));
      ReportEnd(ctx, "Error " + std::to_string(failure.code) + " (" +
                         os::DosErrorText(failure.code) + ") " + failure.what());
      break;
    }
    case os::RunEnd::Kind::kArithmeticOverflow:
      os::Report(ctx.sys, "a message count sum goes beyond 2,147,483,647: " + end.overflow +
                              "; the run stopped");
      ReportEnd(ctx, "Error " + std::to_string(status) + " (arithmetic overflow): " + end.overflow);
      break;
    case os::RunEnd::Kind::kOutOfMemory: {
      // A stop like any other, with its documented status 1: the message,
      // Program Terminated!, the record; 1 too when the record itself
      // cannot be made.
      ctx.ErrorMessage = "Out of memory";
      ctx.Problem = "out of memory; the run stopped, the files written so far stay as they are";
      // FatalStop ends by leaving the function, so it needs a RunToEnd of its own; this also
      // catches a second failure while the record is being made.
      os::RunToEnd([&ctx]() -> int { FatalStop(ctx); });
      return 1;
    }
    case os::RunEnd::Kind::kUserBreak:
      os::Report(ctx.sys, "interrupted; the files written so far stay as they are");
      ReportEnd(ctx, "User Termination");
      break;
  }
  return status;
}

}  // namespace

// A wrong option returns before anything is run. After a complete run the result of PutFigures
// becomes the status, so a run that went well can still end with another one.
int RunStatusGeneratorToEnd(RunContext& ctx) {
  int status = 0;
  if (!TakeOptions(ctx, status)) return status;
  status = ctx.DryRun ? RunWithoutWriting(ctx, RunWithEveryEnd) : RunWithEveryEnd(ctx);
  // The figures of a complete run only; a dry run's too, as asked for.
  if (status == 0) status = PutFigures(ctx);
  Con(ctx).SetAttribute(ctx.Out.SavedTextAttribute);
  return status;
}

}  // namespace statusgen
