#include "statusgen/program_directory.h"

#include <optional>

#include "os/platform.h"
#include "statusgen/run_context.h"

bool InProgramDirectory(RunContext& ctx) {
  FileSystem& fs = *ctx.sys.fs;
  const std::string program_dir = HostPath(ctx.sys, ctx.ProgramDir);
  if (program_dir.empty()) return false;
  const std::optional<FileId> program = fs.Identity(program_dir);
  return program.has_value() && program == fs.Identity(fs.CurrentDirectory());
}

std::string QuotedCurrentDirectory(RunContext& ctx) {
  return "\"" + ctx.sys.fs->CurrentDirectory() + "\"";
}
