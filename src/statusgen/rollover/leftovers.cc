/*
 * Clears work files left beside the log, the bulletins and the totals file, then archiver
 * leftovers in the archive's directory, the latter only under that directory's run lock.
 */
#include "statusgen/rollover/leftovers.h"

#include <optional>
#include <string>

#include "os/platform.h"
#include "statusgen/rollover/archiving.h"
#include "statusgen/rollover/monthly_totals.h"
#include "statusgen/run_context.h"

namespace statusgen {

namespace {

// "/c/PCB/MV120195.ZIP" gives "/c/PCB", "/MV120195.ZIP" gives "/", and a bare name gives ".", the
// current directory.
std::string DirectoryOf(const std::string& host_path) {
  const std::size_t slash = host_path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

// True when the run lock held is that of `directory`: no other run then
// writes an archive there.
bool LockHeldOn(RunContext& ctx, const std::string& directory) {
  if (!ctx.Lock.held) return false;
  // Compares file identities, not path text, so two spellings of one directory match; a lock
  // directory without an identity never counts as a match.
  const std::optional<os::FileId> locked = ctx.sys.fs->Identity(ctx.Lock.directory);
  return locked && locked == ctx.sys.fs->Identity(directory);
}

}  // namespace

void RemoveLeftoverWorkFiles(RunContext& ctx) {
  const std::string written[] = {ctx.CallerLogPath.str(), ctx.ExportBulletinPath.str(),
                                 ctx.ImportBulletinPath.str(), ctx.TransferBulletinPath.str(),
                                 TotalsFileName(ctx.NetworkName)};
  for (const std::string& path : written) {
    const std::string host = os::HostPath(ctx.sys, path);
    // Needs no lock check, unlike the archive's directory below.
    if (!host.empty()) ctx.sys.fs->RemoveStaleWorkFiles(host);
  }
  const std::string archive = os::HostPath(ctx.sys, ArchiveName(ctx));
  if (archive.empty()) return;
  const std::string directory = DirectoryOf(archive);
  if (LockHeldOn(ctx, directory)) ctx.sys.archiver->RemoveLeftovers(directory);
}

}  // namespace statusgen
