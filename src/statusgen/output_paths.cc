#include "statusgen/output_paths.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/dos_path.h"
#include "platform/same_file.h"
#include "statusgen/configuration.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/networks/networks_list.h"
#include "statusgen/rollover/archiving.h"
#include "statusgen/rollover/monthly_totals.h"
#include "statusgen/run_context.h"

namespace {

// A file of the run: what the configuration calls it, its host path and
// what tells whether another path names it.
struct NamedFile {
  std::string what;
  std::string host;
  FileKey key;
};

void AddHost(RunContext& ctx, std::vector<NamedFile>& files, std::string what,
             const std::string& host) {
  files.push_back({std::move(what), host, FileKeyOf(*ctx.sys.fs, host)});
}

void Add(RunContext& ctx, std::vector<NamedFile>& files, std::string what,
         const std::string& dos_path) {
  std::optional<std::string> host = ResolveDosPath(*ctx.sys.fs, *ctx.sys.env, dos_path);
  // A drive without a mapping names no file: nothing can be written there.
  if (host && !dos_path.empty()) AddHost(ctx, files, std::move(what), *host);
}

std::vector<NamedFile> KeptFiles(RunContext& ctx) {
  std::vector<NamedFile> kept;
  Add(ctx, kept, "line 4 (caller log)", ctx.CallerLogPath.str());
  Add(ctx, kept, "the configuration file", ConfigurationFileName(ctx));
  if (!ctx.NetworksListFile.empty()) {
    Add(ctx, kept, "line 10 (networks list)", ctx.NetworksListFile.str());
  }
  Add(ctx, kept, "VESKORAN.ERR", ctx.ProgramDir + "VESKORAN.ERR");
  Add(ctx, kept, "GORVENT.ERR", ctx.ProgramDir + "GORVENT.ERR");
  if (std::optional<std::string> program = RunningProgramFile(*ctx.sys.fs)) {
    AddHost(ctx, kept, "the program file", *program);
  }
  return kept;
}

std::vector<NamedFile> WrittenFiles(RunContext& ctx) {
  std::vector<NamedFile> written;
  Add(ctx, written, "line 5 (Export bulletin)", ctx.ExportBulletinPath.str());
  Add(ctx, written, "line 6 (Import bulletin)", ctx.ImportBulletinPath.str());
  Add(ctx, written, "line 7 (last mail bulletin)", ctx.TransferBulletinPath.str());
  if (!ctx.NetworksListFile.empty()) {
    for (const std::string& path : NetworksListBulletinPaths(ctx)) {
      Add(ctx, written, "a networks list IMPORT:/EXPORT: line", path);
    }
  }
  const std::string totals = TotalsFileName(ctx.NetworkName);
  Add(ctx, written, "the totals file " + totals, totals);
  Add(ctx, written, "the archive (line 4's directory)", ArchiveName(ctx));
  Add(ctx, written, "MAIL.$$$ (line 4's directory)", RollOverTempName(ctx));
  return written;
}

}  // namespace

void CheckOutputPaths(RunContext& ctx) {
  std::vector<NamedFile> kept = KeptFiles(ctx);
  for (NamedFile& out : WrittenFiles(ctx)) {
    for (NamedFile& in : kept) {
      if (!SameFile(*ctx.sys.fs, out.key, in.key)) continue;
      ctx.ErrorMessage = "Path clash: " + out.what + " is " + in.what;
      ctx.Problem = out.what + " \"" + out.host + "\" names " + in.what + " \"" + in.host +
                    "\", which the run must not write; nothing was written";
      FatalStop(ctx);
    }
  }
}
