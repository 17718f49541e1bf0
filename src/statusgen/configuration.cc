#include "statusgen/configuration.h"

#include "console/banner.h"
#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "os/failures.h"
#include "text/text_helpers.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/empty_bulletins.h"
#include "statusgen/configuration_file_name.h"
#include "statusgen/error_log.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/output_paths.h"
#include "statusgen/program_directory.h"
#include "statusgen/run_context.h"
#include "statusgen/run_lock_stop.h"

namespace {

// Reads one configuration line into WorkLine; past the end it is empty.
void ReadConfigLine(RunContext& ctx, TextReader& file) { file.ReadLineOrFail(ctx.WorkLine); }

void SplitBulletinPath(RunContext& ctx, ShortText<128>& path, ShortText<24>& name) {
  UpperCaseWorkLine(ctx.WorkLine);
  path = ctx.WorkLine;
  name = DosBaseName(path);
}

// "configuration line N of "/host/VESKORAN.CFG"", for messages.
std::string ConfigurationLine(RunContext& ctx, int line) {
  return "configuration line " + std::to_string(line) + " of " +
         QuotedHostPath(ctx.sys, ConfigurationFileName(ctx));
}

// Why the named configuration file did not open, and where a bare name is
// looked for.
std::string ConfigurationNotOpened(RunContext& ctx, const FileFailure& failure) {
  std::string text = "cannot open the configuration file " +
                     FileAndReason(ctx.sys, ConfigurationFileName(ctx), failure);
  // The hint only where the current directory is another one: there,
  // ./NAME would be the same missing file.
  if (!HasDirectoryPart(ctx.ConfigArgument) && !InProgramDirectory(ctx)) {
    text += "; a name without a directory is looked for in the program's directory " +
            QuotedHostPath(ctx.sys, ctx.ProgramDir) + ", write ./" + ctx.ConfigArgument +
            " for the one in the current directory, or give -C DIR for the board's directory";
  }
  return text;
}

}  // namespace

void ReadConfiguration(RunContext& ctx) {
  WriteColoured(ctx.Out, 142, "Configuring!" + std::string(12, '\b'));
  if (ctx.Arguments.empty()) {
    ctx.Problem =
        "no configuration file named; usage: veskoran [-C DIR] CONFIG, in the board's "
        "directory or with -C DIR (veskoran --help shows the lines it holds)";
    ShowSyntaxAndStop(ctx);
  }
  ctx.ConfigArgument = ctx.Arguments[0];

  FileFailure failure;
  std::unique_ptr<TextReader> file =
      OpenTextForReading(ctx.sys, ConfigurationFileName(ctx), failure);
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
  UpperCaseWorkLine(ctx.WorkLine);
  ctx.CallerLogPath = ctx.WorkLine;
  ctx.WorkDir = DosDirectoryPart(ctx.CallerLogPath);
  ReadConfigLine(ctx, *file);
  SplitBulletinPath(ctx, ctx.ExportBulletinPath, ctx.ExportBulletinName);
  ReadConfigLine(ctx, *file);
  SplitBulletinPath(ctx, ctx.ImportBulletinPath, ctx.ImportBulletinName);
  ReadConfigLine(ctx, *file);
  SplitBulletinPath(ctx, ctx.TransferBulletinPath, ctx.TransferBulletinName);
  ReadConfigLine(ctx, *file);
  UpperCaseWorkLine(ctx.WorkLine);
  ctx.ConfiguredFormat = ctx.WorkLine;
  if (!IsDisplayFormatName(ctx.ConfiguredFormat)) {
    ctx.Problem = ConfigurationLine(ctx, 8) + ": \"" + ctx.WorkLine +
                  "\" is not a display format; write one of " + DisplayFormatNames() +
                  (ctx.WorkLine.empty()               ? " (the line is empty or missing)"
                   : ctx.WorkLine.str().back() == ' ' ? " (the line ends with a blank)"
                                                      : "");
    ShowSyntaxAndStop(ctx);
  }

  if (file->ReadLine(ctx.WorkLine) != 0) {
    ctx.Problem = "cannot read " + ConfigurationLine(ctx, 9);
    ShowSyntaxAndStop(ctx);
  }
  UpperCaseWorkLine(ctx.WorkLine);
  ctx.Tone = ctx.WorkLine == "NORMAL" ? TextTone::kNormal : TextTone::kBright;

  ctx.NetworksListFile.Clear();
  if (!file->AtEnd()) {
    if (file->ReadLine(ctx.WorkLine) != 0) {
      ctx.Problem = "cannot read " + ConfigurationLine(ctx, 10);
      ShowSyntaxAndStop(ctx);
    }
    UpperCaseWorkLine(ctx.WorkLine);
    ctx.NetworksListFile = ctx.WorkLine;
  }
  file.reset();
  // Before anything is written, the error file included.
  TakeRunLockOrStop(ctx);
  CheckOutputPaths(ctx);

  ctx.CallerLogDrive =
      ctx.CallerLogPath.size() >= 2 && ctx.CallerLogPath[1] == ':' ? ctx.CallerLogPath[0] - 64 : 0;

  if (ctx.NetworksListFile.empty()) {
    ctx.NetworksListEnabled = false;
    ctx.ErrorMessage = "NetIndex not found in " + ctx.ConfigArgument;
    ctx.Problem = ConfigurationLine(ctx, 10) +
                  " names no networks list: no network bulletins this run (a warning)";
    AppendErrorRecord(ctx);
  } else {
    ctx.NetworksListEnabled = true;
  }

  FileFailure log_failure;
  if (!OpenTextForReading(ctx.sys, ctx.CallerLogPath, log_failure)) {
    ctx.CurrentBulletinPath = ctx.ExportBulletinPath;
    ReportMissingCallerLog(ctx, log_failure);
  }
}

void ShowSyntaxAndStop(RunContext& ctx) {
  ShowSyntaxHelp(ctx);
  ctx.ErrorMessage = "Command line/configuration option error";
  AppendErrorRecord(ctx);
  throw ProgramExit{1};
}

void ShowSyntaxHelp(RunContext& ctx) {
  Console& con = Con(ctx);
  ConsoleState& out = ctx.Out;
  con.SetAttribute(out.SavedTextAttribute);
  con.ClearScreen();

  auto entry = [&](std::string_view bracketed, std::string_view description) {
    WriteBracketed(out, bracketed);
    WriteLineColoured(out, 14, description);
  };
  auto format = [&](std::string_view name, std::string_view description) {
    WriteColoured(out, 15, name);
    WriteLineColoured(out, 14, description);
  };

  con.EndLine();
  WriteColoured(out, 142, "Syntax: ");
  WriteColoured(out, 15, "veskoran VESKORAN.CFG");
  WriteColoured(out, 14, " (");
  WriteColoured(out, 11, "any file name");
  WriteColoured(out, 14, "). ");
  WriteLineColoured(out, 10, "Format as follows:");
  con.EndLine();
  entry("( 1) Board: ", "Name of your board, shown in the bulletins, 60 characters!");
  entry("( 3) Network: ", "Network name (Rime, etc.), case sensitive, 18 characters!");
  entry("( 4) C:\\CALLER.LOG: ", "Full path and name for PCBoard Caller Log.");
  entry("( 5) C:\\BLT1: ", "Full path and name for Export bulletin.");
  entry("( 6) C:\\BLT2: ", "Full path and name for Import bulletin.");
  entry("( 7) C:\\BLT3: ", "Full path and name for last mail transfer bulletin.");
  entry("( 8) Format: ", "Must be one of the following:");
  for (const DisplayFormatRow& row : DisplayFormats()) {
    format("     " + std::string(row.Name), " " + DisplayFormatDescription(row));
  }
  WriteBracketed(out, "( 9) Text Tone ");
  WriteColoured(out, 14, "Bright or Normal.");
  WriteLineColoured(out, 12, "  Default=BRIGHT");
  WriteBracketed(out, "(10) VESKORAN.LUP");
  WriteBracketed(out, " Networks bulletin file (optional).");
  con.EndLine();
  con.EndLine();
  // The options of the Linux port, in two lines that fit 80 columns.
  WriteColoured(out, 10, "Options: ");
  WriteColoured(out, 15, "-C DIR");
  WriteColoured(out, 14, " (run in the board's directory DIR), ");
  WriteColoured(out, 15, "--dry-run");
  WriteLineColoured(out, 14, " (write nothing),");
  WriteColoured(out, 15, "         --figures FILE");
  WriteColoured(out, 14, ", ");
  WriteColoured(out, 15, "--help");
  WriteColoured(out, 14, ", ");
  WriteColoured(out, 15, "--version");
  con.EndLine();
  WriteColoured(out, 15, "MVmmddyy.ZIP");
  WriteColoured(out, 14, " archives are written by veskoran itself (");
  WriteColoured(out, 11, "used for rollovers");
  WriteLineColoured(out, 14, ").");
  con.Write("Any errors are written to ");
  WriteColoured(out, 15, "VESKORAN.ERR");
  WriteColoured(out, 14, " at location of ");
  WriteColoured(out, 15, "veskoran");
  WriteLineColoured(out, 14, "!");
  WriteColoured(out, 11, "Veskoran v2-A beta");
  WriteColoured(out, 6, " | ");
  WriteColoured(out, 6, "Marrowvennik Version ");
  con.Write("| ");
  WriteNotice(out, kHelpNotice);
}

void ReportMissingCallerLog(RunContext& ctx, const FileFailure& failure) {
  // A bulletin that cannot be created either adds its own words to it.
  const std::string missing = "cannot open the caller log (" + ConfigurationLine(ctx, 4) + ") " +
                              FileAndReason(ctx.sys, ctx.CallerLogPath, failure);
  ctx.Problem = missing;
  if (!WriteEmptyBulletins(ctx)) ShowSyntaxAndStop(ctx);
  // The Import bulletin becomes a byte copy of the Export one; as with the
  // command it stands for, the outcome is not examined.
  CopyFile(ctx.sys, ctx.CurrentBulletinPath, ctx.ImportBulletinPath);
  ctx.ErrorMessage = "Unable to locate " + ctx.CallerLogPath;
  ctx.Problem = missing + ": both bulletins now say \"No Entries Found!\"";
  FatalStop(ctx);
}
