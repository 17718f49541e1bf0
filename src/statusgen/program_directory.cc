/*
 * Compares file identities rather than path text; the has_value test is needed because two empty
 * optionals compare equal and would pass for one directory.
 */
#include "statusgen/program_directory.h"

#include <optional>

#include "os/platform.h"
#include "statusgen/run_context.h"

namespace statusgen {

bool InProgramDirectory(RunContext& ctx) {
  os::FileSystem& fs = *ctx.sys.fs;
  const std::string program_dir = os::HostPath(ctx.sys, ctx.ProgramDir);
  if (program_dir.empty()) return false;
  const std::optional<os::FileId> program = fs.Identity(program_dir);
  return program.has_value() && program == fs.Identity(fs.CurrentDirectory());
}

std::string QuotedCurrentDirectory(RunContext& ctx) {
  return "\"" + ctx.sys.fs->CurrentDirectory() + "\"";
}

}  // namespace statusgen
