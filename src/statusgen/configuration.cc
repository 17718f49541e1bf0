/*
 * Reads the run's settings from the configuration file, by line position, into the shared
 * RunContext. Each line passes through WorkLine, so a value must be copied out before the next
 * read replaces it. Once the file is closed, the run lock is taken, the output paths are checked
 * and the caller log is tried. For a setting it rejects, the reader puts the reason in Problem and
 * calls ShowSyntaxAndStop, which prints the help, appends an error record and throws.
 */
#include "statusgen/configuration.h"

#include "console/banner.h"
#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "os/failures.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/empty_bulletins.h"
#include "statusgen/configuration_file_name.h"
#include "statusgen/error_log.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/output_paths.h"
#include "statusgen/program_directory.h"
#include "statusgen/run_context.h"
#include "statusgen/run_lock_stop.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

// Reads one configuration line into WorkLine; past the end it is empty.
void ReadConfigLine(RunContext& ctx, os::TextReader& file) { file.ReadLineOrFail(ctx.WorkLine); }

// Works on the line just read and leaves WorkLine upper-cased. The name is taken from the stored
// path, so the two belong together.
void SplitBulletinPath(RunContext& ctx, text::ShortText<128>& path, text::ShortText<24>& name) {
  console::UpperCaseWorkLine(ctx.WorkLine);
  path = ctx.WorkLine;
  name = os::DosBaseName(path);
}

// "configuration line N of "/host/VESKORAN.CFG"", for messages.
std::string ConfigurationLine(RunContext& ctx, int line) {
  return "configuration line " + std::to_string(line) + " of " +
         os::QuotedHostPath(ctx.sys, ConfigurationFileName(ctx));
}

// Why the named configuration file did not open, and where a bare name is
// looked for.
std::string ConfigurationNotOpened(RunContext& ctx, const os::FileFailure& failure) {
  std::string text = "cannot open the configuration file " +
                     os::FileAndReason(ctx.sys, ConfigurationFileName(ctx), failure);
  // The hint only where the current directory is another one: there,
  // ./NAME would be the same missing file.
  if (!os::HasDirectoryPart(ctx.ConfigArgument) && !InProgramDirectory(ctx)) {
    text += "; a name without a directory is looked for in the program's directory " +
            os::QuotedHostPath(ctx.sys, ctx.ProgramDir) + ", write ./" + ctx.ConfigArgument +
            " for the one in the current directory, or give -C DIR for the board's directory";
  }
  return text;
}

}  // namespace

// The order of the reads is the file format: one read more or less shifts every later setting. The
// line numbers in the messages and in the help text are written out by hand and have to follow
// such a change.
void ReadConfiguration(RunContext& ctx) {
  // The twelve backspaces match the twelve characters of "Configuring!" and put the cursor back at
  // its start, so the next output writes over it.
  console::WriteColoured(ctx.Out, 142, "Configuring!" + std::string(12, '\b'));
  if (ctx.Arguments.empty()) {
    ctx.Problem =
        "no configuration file named; usage: veskoran [-C DIR] CONFIG, in the board's "
        "directory or with -C DIR (veskoran --help shows the lines it holds)";
    ShowSyntaxAndStop(ctx);
  }
  ctx.ConfigArgument = ctx.Arguments[0];

  os::FileFailure failure;
  std::unique_ptr<os::TextReader> file =
      os::OpenTextForReading(ctx.sys, ConfigurationFileName(ctx), failure);
  if (!file) {
    ctx.Problem = ConfigurationNotOpened(ctx, failure);
    ShowSyntaxAndStop(ctx);
  }

  ReadConfigLine(ctx, *file);
  ctx.BoardName = ctx.WorkLine;
  ReadConfigLine(ctx, *file);  // read and not interpreted
  ReadConfigLine(ctx, *file);
  ctx.NetworkName = ctx.WorkLine;
  ReadConfigLine(ctx, *file);
  console::UpperCaseWorkLine(ctx.WorkLine);
  ctx.CallerLogPath = ctx.WorkLine;
  // The work directory has no line of its own; it is the directory part of the caller log's path.
  ctx.WorkDir = os::DosDirectoryPart(ctx.CallerLogPath);
  ReadConfigLine(ctx, *file);
  SplitBulletinPath(ctx, ctx.ExportBulletinPath, ctx.ExportBulletinName);
  ReadConfigLine(ctx, *file);
  SplitBulletinPath(ctx, ctx.ImportBulletinPath, ctx.ImportBulletinName);
  ReadConfigLine(ctx, *file);
  SplitBulletinPath(ctx, ctx.TransferBulletinPath, ctx.TransferBulletinName);
  ReadConfigLine(ctx, *file);
  console::UpperCaseWorkLine(ctx.WorkLine);
  ctx.ConfiguredFormat = ctx.WorkLine;
  // Tested after upper-casing, so the format may be written in either case. The message names an
  // empty line or a trailing blank because neither is visible in the quoted text; the empty case
  // is tested first, as back() needs at least one character.
  if (!IsDisplayFormatName(ctx.ConfiguredFormat)) {
    ctx.Problem = ConfigurationLine(ctx, 8) + ": \"" + ctx.WorkLine +
                  "\" is not a display format; write one of " + DisplayFormatNames() +
                  (ctx.WorkLine.empty()               ? " (the line is empty or missing)"
                   : ctx.WorkLine.str().back() == ' ' ? " (the line ends with a blank)"
                                                      : "");
    ShowSyntaxAndStop(ctx);
  }

  // From here on a failed read is reported with its line number and the syntax help, where the
  // earlier lines leave failure to ReadLineOrFail.
  if (file->ReadLine(ctx.WorkLine) != 0) {
    ctx.Problem = "cannot read " + ConfigurationLine(ctx, 9);
    ShowSyntaxAndStop(ctx);
  }
  console::UpperCaseWorkLine(ctx.WorkLine);
  // Only NORMAL selects the normal tone; any other text, an empty line included, gives bright.
  ctx.Tone = ctx.WorkLine == "NORMAL" ? TextTone::kNormal : TextTone::kBright;

  ctx.NetworksListFile.Clear();
  if (!file->AtEnd()) {
    if (file->ReadLine(ctx.WorkLine) != 0) {
      ctx.Problem = "cannot read " + ConfigurationLine(ctx, 10);
      ShowSyntaxAndStop(ctx);
    }
    console::UpperCaseWorkLine(ctx.WorkLine);
    ctx.NetworksListFile = ctx.WorkLine;
  }
  file.reset();
  // Before anything is written, the error file included.
  TakeRunLockOrStop(ctx);
  CheckOutputPaths(ctx);

  // Turns the drive letter into a number, A being 1: "C:\CALLER.LOG" gives 67 - 64 = 3. This
  // relies on the path having been upper-cased above. A path without a colon in second place gives
  // 0.
  ctx.CallerLogDrive =
      ctx.CallerLogPath.size() >= 2 && ctx.CallerLogPath[1] == ':' ? ctx.CallerLogPath[0] - 64 : 0;

  // A missing networks list is recorded in the error file but does not end the run; it only
  // switches the network bulletins off.
  if (ctx.NetworksListFile.empty()) {
    ctx.NetworksListEnabled = false;
    ctx.ErrorMessage = "NetIndex not found in " + ctx.ConfigArgument;
    ctx.Problem = ConfigurationLine(ctx, 10) +
                  " names no networks list: no network bulletins this run (a warning)";
    AppendErrorRecord(ctx);
  } else {
    ctx.NetworksListEnabled = true;
  }

  os::FileFailure log_failure;
  // Opened only to see whether it can be; the reader is dropped at once. The current bulletin is
  // set to the Export one beforehand because ReportMissingCallerLog copies from that path.
  if (!os::OpenTextForReading(ctx.sys, ctx.CallerLogPath, log_failure)) {
    ctx.CurrentBulletinPath = ctx.ExportBulletinPath;
    ReportMissingCallerLog(ctx, log_failure);
  }
}

// Does not return: it throws ProgramExit with code 1. ReadConfiguration depends on this, as it
// uses `file` right after the null check. Set Problem before calling.
void ShowSyntaxAndStop(RunContext& ctx) {
  ShowSyntaxHelp(ctx);
  ctx.ErrorMessage = "Command line/configuration option error";
  AppendErrorRecord(ctx);
  throw os::ProgramExit{1};
}

// Only prints, and returns to its caller; ending the run is left to ShowSyntaxAndStop.
void ShowSyntaxHelp(RunContext& ctx) {
  os::Console& con = Con(ctx);
  console::ConsoleState& out = ctx.Out;
  con.SetAttribute(out.SavedTextAttribute);
  con.ClearScreen();

  auto entry = [&](std::string_view bracketed, std::string_view description) {
    console::WriteBracketed(out, bracketed);
    console::WriteLineColoured(out, 14, description);
  };
  auto format = [&](std::string_view name, std::string_view description) {
    console::WriteColoured(out, 15, name);
    console::WriteLineColoured(out, 14, description);
  };

  con.EndLine();
  console::WriteColoured(out, 142, "Syntax: ");
  console::WriteColoured(out, 15, "veskoran VESKORAN.CFG");
  console::WriteColoured(out, 14, " (");
  console::WriteColoured(out, 11, "any file name");
  console::WriteColoured(out, 14, "). ");
  console::WriteLineColoured(out, 10, "Format as follows:");
  con.EndLine();
  // The numbers in brackets are line numbers of the configuration file. Number 2 is left out
  // because that line is read but not used.
  entry("( 1) Board: ", "Name of your board, shown in the bulletins, 60 characters!");
  entry("( 3) Network: ", "Network name (Rime, etc.), case sensitive, 18 characters!");
  entry("( 4) C:\\CALLER.LOG: ", "Full path and name for PCBoard Caller Log.");
  entry("( 5) C:\\BLT1: ", "Full path and name for Export bulletin.");
  entry("( 6) C:\\BLT2: ", "Full path and name for Import bulletin.");
  entry("( 7) C:\\BLT3: ", "Full path and name for last mail transfer bulletin.");
  entry("( 8) Format: ", "Must be one of the following:");
  // The formats are listed from the table, so a new row appears here without an edit.
  for (const DisplayFormatRow& row : DisplayFormats()) {
    format("     " + std::string(row.Name), " " + DisplayFormatDescription(row));
  }
  console::WriteBracketed(out, "( 9) Text Tone ");
  console::WriteColoured(out, 14, "Bright or Normal.");
  console::WriteLineColoured(out, 12, "  Default=BRIGHT");
  console::WriteBracketed(out, "(10) VESKORAN.LUP");
  console::WriteBracketed(out, " Networks bulletin file (optional).");
  con.EndLine();
  con.EndLine();
  // The command-line options, in two lines that fit 80 columns.
  console::WriteColoured(out, 10, "Options: ");
  console::WriteColoured(out, 15, "-C DIR");
  console::WriteColoured(out, 14, " (run in the board's directory DIR), ");
  console::WriteColoured(out, 15, "--dry-run");
  console::WriteLineColoured(out, 14, " (write nothing),");
  console::WriteColoured(out, 15, "         --figures FILE");
  console::WriteColoured(out, 14, ", ");
  console::WriteColoured(out, 15, "--help");
  console::WriteColoured(out, 14, ", ");
  console::WriteColoured(out, 15, "--version");
  con.EndLine();
  console::WriteColoured(out, 15, "MVmmddyy.ZIP");
  console::WriteColoured(out, 14, " archives are written by veskoran itself (");
  console::WriteColoured(out, 11, "used for rollovers");
  console::WriteLineColoured(out, 14, ").");
  con.Write("Any errors are written to ");
  console::WriteColoured(out, 15, "VESKORAN.ERR");
  console::WriteColoured(out, 14, " at location of ");
  console::WriteColoured(out, 15, "veskoran");
  console::WriteLineColoured(out, 14, "!");
  console::WriteColoured(out, 11, "Veskoran v2-A beta");
  console::WriteColoured(out, 6, " | ");
  console::WriteColoured(out, 6, "Marrowvennik Version ");
  con.Write("| ");
  console::WriteNotice(out, console::kHelpNotice);
}

// Tries to leave empty bulletins behind before stopping. Problem is set before
// WriteEmptyBulletins, and if that fails the run ends through the syntax help, so the copy below
// is not reached.
void ReportMissingCallerLog(RunContext& ctx, const os::FileFailure& failure) {
  // A bulletin that cannot be created either adds its own words to it.
  const std::string missing = "cannot open the caller log (" + ConfigurationLine(ctx, 4) + ") " +
                              os::FileAndReason(ctx.sys, ctx.CallerLogPath, failure);
  ctx.Problem = missing;
  if (!WriteEmptyBulletins(ctx)) ShowSyntaxAndStop(ctx);
  // The Import bulletin becomes a byte copy of the Export one; as with the
  // command it stands for, the outcome is not examined.
  os::CopyFile(ctx.sys, ctx.CurrentBulletinPath, ctx.ImportBulletinPath);
  ctx.ErrorMessage = "Unable to locate " + ctx.CallerLogPath;
  // Built again from `missing`, which replaces whatever Problem holds by now with the final
  // wording.
  ctx.Problem = missing + ": both bulletins now say \"No Entries Found!\"";
  FatalStop(ctx);
}

}  // namespace statusgen
