#include "statusgen/program_flow.h"

#include "console/banner.h"
#include "platform/dos_path.h"
#include "platform/failures.h"
#include "platform/text_helpers.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/last_mail_bulletin.h"
#include "statusgen/bulletins/pass_bulletin.h"
#include "statusgen/configuration.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/networks/networks_list.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "statusgen/scan/tallies.h"

void FindProgramDir(RunContext& ctx) {
  Con(ctx).EndLine();
  WriteColoured(ctx.Out, 138, "Searching!" + std::string(10, '\b'));
  std::string dir = FindProgramFileDirectory(ctx.sys, ctx.ProgramInvocation);
  // Held as a DOS path, so it names the same place on a mapped drive.
  if (!dir.empty()) dir = HostToDosPath(*ctx.sys.fs, *ctx.sys.env, dir);
  if (dir.empty()) dir = ctx.sys.env->Get("VESKORAN").value_or("");
  if (dir.empty()) {
    ctx.ErrorMessage = "VESKORAN.EXE not in current DIR, PATH or Environment";
    FatalStop(ctx);
  }
  dir = UpperCase(dir);
  if (dir.back() != '\\') dir += '\\';
  ctx.ProgramDir = dir;
}

void StartUp(RunContext& ctx) {
  ctx.Out.SavedTextAttribute = Con(ctx).Attribute();
  DetectColour(ctx.Out);
  HideCursor(ctx.Out);
  ctx.StatusRow = Con(ctx).Row();
  DateTimeTexts texts = MakeDateTimeTexts(ctx.sys.clock->Now());
  ctx.TodayDate = texts.TodayDate;
  ctx.TodayName = texts.TodayName;
  ctx.StartTime = texts.StartTime;
  FindProgramDir(ctx);
  ReadConfiguration(ctx);
  WriteColoured(ctx.Out, 15, "  Working! Please Wait! ");
  WriteLineColoured(ctx.Out, 10, "\xB3");
  DrawBanner(ctx.Out);
  ctx.StatusRow = Con(ctx).Row() - 5;
  ClearConferenceTable(ctx.Conferences);
  ctx.LastDate.Clear();
  ctx.FirstDate.Clear();
  ctx.FirstMonth.Clear();
}

void RunPass(RunContext& ctx) {
  SelectDisplayFormat(ctx);
  ShowPassProgress(ctx);
  ctx.CallerLogFile = OpenTextForReadingOrFail(ctx.sys, ctx.CallerLogPath);
  ScanCallerLog(ctx);
  WriteExportImportBulletin(ctx);
}

int RunStatusGenerator(RunContext& ctx) {
  StartUp(ctx);

  ctx.CurrentBulletinPath = ctx.ExportBulletinPath;
  ctx.CurrentPass = "Export";
  ctx.CountMarker = kExportMarker;
  RunPass(ctx);
  if (ctx.NetworksListEnabled) WriteNetworksLists(ctx);

  // The Import pass keeps the names and slots of the Export pass.
  ZeroConferenceCounts(ctx.Conferences);
  Con(ctx).GoTo(28, ctx.StatusRow);
  Con(ctx).Write("       ");

  ctx.CurrentBulletinPath = ctx.ImportBulletinPath;
  ctx.CurrentPass = "Import";
  ctx.CountMarker = kImportMarker;
  RunPass(ctx);
  if (ctx.NetworksListEnabled) WriteNetworksLists(ctx);

  SumToday(ctx);
  if (ctx.TodayTotal > 0) {
    Con(ctx).GoTo(28, ctx.StatusRow);
    WriteColoured(ctx.Out, 15, "Last Import: ");
    WriteColoured(ctx.Out, 12, ctx.TransferBulletinName);
    Con(ctx).ClearToEndOfLine();
    Con(ctx).Pause(500);
    WriteLastMailBulletin(ctx);
    ctx.BulletinFile->Close();
    ctx.BulletinFile.reset();
  }

  Con(ctx).GoTo(1, ctx.StatusRow);
  Con(ctx).ClearToEndOfLine();
  WriteColoured(ctx.Out, 15, "   All finished with ");
  WriteColoured(ctx.Out, 12, ctx.ExportBulletinName);
  WriteColoured(ctx.Out, 15, ", ");
  WriteColoured(ctx.Out, 12, ctx.ImportBulletinName);
  WriteColoured(ctx.Out, 15, " and ");
  SetColour(ctx.Out, 12);
  if (ctx.TodayTotal > 0) {
    Con(ctx).Write(ctx.TransferBulletinName);
  } else {
    Con(ctx).Write("no " + ctx.TransferBulletinName + " this run!");
  }
  Con(ctx).GoTo(1, ctx.StatusRow + 5);
  return 0;
}

namespace {

void ReportEnd(RunContext& ctx, const std::string& message) {
  // Restore the start-up colours first so the report is readable on any screen.
  Con(ctx).GoTo(1, ctx.StatusRow);
  Con(ctx).ClearToEndOfLine();
  WriteLineColoured(ctx.Out, 12, "   " + message);
  Con(ctx).SetAttribute(ctx.Out.SavedTextAttribute);
}

}  // namespace

int RunStatusGeneratorToEnd(RunContext& ctx) {
  int status = 0;
  try {
    status = RunStatusGenerator(ctx);
  } catch (const ProgramExit& stop) {
    status = stop.status;
  } catch (const IoFailure& failure) {
    status = failure.code;
    ReportEnd(ctx, "Error " + std::to_string(failure.code) + " (" + DosErrorText(failure.code) +
                       ") " + failure.what());
  } catch (const ArithmeticOverflow& overflow) {
    status = kArithmeticOverflowStatus;
    ReportEnd(ctx,
              "Error " + std::to_string(status) + " (arithmetic overflow): " + overflow.what());
  } catch (const UserBreak&) {
    status = kUserBreakStatus;
    ReportEnd(ctx, "User Termination");
  }
  Con(ctx).SetAttribute(ctx.Out.SavedTextAttribute);
  return status;
}
