/*
 * Delivers the figures where FiguresPath says: nowhere when it is empty, to standard output for
 * "-", else to a file. ReplaceWith writes that file and answers in DOS error numbers, which
 * PutFigures reports and passes on as its result. FiguresOnStandardOutput answers the "-" question
 * from the arguments alone, without a run context.
 */
#include "statusgen/figures/figures_output.h"

#include <memory>
#include <optional>

#include "os/command_line.h"
#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "os/failures.h"
#include "statusgen/figures/figures_json.h"
#include "statusgen/run_context.h"

namespace statusgen {

namespace {

constexpr const char* kStandardOutput = "-";

// The bytes in place of the file at `dos_path`, through a replacement;
// 0 or the DOS number of the failure.
int ReplaceWith(RunContext& ctx, const std::string& dos_path, const std::string& bytes) {
  std::optional<std::string> host = os::ResolveDosPath(*ctx.sys.fs, *ctx.sys.env, dos_path);
  if (!host) return os::kPathNotFound;
  int error = 0;
  std::unique_ptr<os::ByteSink> sink =
      ctx.sys.fs->OpenForWriting(*host, os::WriteMode::kReplace, error);
  if (!sink) return os::DosErrorForOpen(error);
  error = sink->Write(bytes.data(), bytes.size());
  // A failed write skips the sync, and either failure ends in Drop; Close is reached only after
  // both have succeeded, and can still fail itself.
  if (error == 0) error = sink->Sync();
  if (error != 0) {
    sink->Drop();
    return os::DosErrorForWrite(error);
  }
  error = sink->Close();
  return error == 0 ? 0 : os::DosErrorForWrite(error);
}

}  // namespace

int PutFigures(RunContext& ctx) {
  if (ctx.FiguresPath.empty()) return 0;
  const std::string json = FiguresJson(ctx);
  if (ctx.FiguresPath == kStandardOutput) {
    os::PrintOutputLine(ctx.sys, json);
    return 0;
  }
  const int status = ReplaceWith(ctx, ctx.FiguresPath, json + "\n");
  if (status != 0) {
    os::Report(ctx.sys, "cannot write the figures file (--figures) " +
                            os::FileAndReason(ctx.sys, ctx.FiguresPath) + ": file error " +
                            std::to_string(status) + " (" + os::DosErrorText(status) + ")");
  }
  return status;
}

bool FiguresOnStandardOutput(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  // The first element is not passed on as an option; the check for an empty list keeps begin() + 1
  // valid.
  const std::vector<std::string> options(arguments.begin() + 1, arguments.end());
  return os::ParseCommandLine(options, true, true).figures == kStandardOutput;
}

}  // namespace statusgen
