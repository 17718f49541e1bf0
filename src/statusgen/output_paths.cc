#include "statusgen/output_paths.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "os/same_file.h"
#include "statusgen/configuration_file_name.h"
#include "statusgen/fatal_stop.h"
#include "statusgen/networks/networks_list.h"
#include "statusgen/rollover/archiving.h"
#include "statusgen/rollover/monthly_totals.h"
#include "statusgen/run_context.h"

namespace statusgen {

namespace {

// A file of the run: what the configuration calls it, its host path, and
// where it is named when that says more (a networks list line by its
// number and tag), for the clashes of written files with each other; the
// clashes with files read or kept keep the older, shorter names. Paths of
// one networks list line (its IMPORT: path whole and as carried into the
// next block) share `line`. `key` tells whether another path names it.
struct NamedFile {
  std::string what;
  std::string host;
  std::string where;
  int line = 0;
  os::FileKey key;
};

void Add(RunContext& ctx, std::vector<NamedFile>& files, std::string what,
         const std::string& dos_path, std::string where = {}, int line = 0) {
  std::optional<std::string> host = os::ResolveDosPath(*ctx.sys.fs, *ctx.sys.env, dos_path);
  // A drive without a mapping names no file: nothing can be written there.
  if (host && !dos_path.empty()) {
    if (where.empty()) where = what;
    files.push_back(
        {std::move(what), *host, std::move(where), line, os::FileKeyOf(*ctx.sys.fs, *host)});
  }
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
  if (std::optional<std::string> program = os::RunningProgramFile(*ctx.sys.fs)) {
    kept.push_back({"the program file", *program, "the program file", 0,
                    os::FileKeyOf(*ctx.sys.fs, *program)});
  }
  return kept;
}

const char* const kListedBulletin = "a networks list IMPORT:/EXPORT: line";

// Every bulletin the passes write.
std::vector<NamedFile> Bulletins(RunContext& ctx) {
  std::vector<NamedFile> bulletins;
  Add(ctx, bulletins, "line 5 (Export bulletin)", ctx.ExportBulletinPath.str());
  Add(ctx, bulletins, "line 6 (Import bulletin)", ctx.ImportBulletinPath.str());
  Add(ctx, bulletins, "line 7 (last mail bulletin)", ctx.TransferBulletinPath.str());
  if (!ctx.NetworksListFile.empty()) {
    for (const ListedBulletin& listed : NetworksListBulletinPaths(ctx)) {
      Add(ctx, bulletins, kListedBulletin, listed.path,
          "networks list line " + std::to_string(listed.line) + " (" + listed.tag + ")",
          listed.line);
    }
  }
  return bulletins;
}

// The files the rollover writes: the monthly totals, which hold the
// history of every month, today's archive and the work file.
std::vector<NamedFile> RollOverFiles(RunContext& ctx) {
  std::vector<NamedFile> files;
  const std::string totals = TotalsFileName(ctx.NetworkName);
  Add(ctx, files, "the totals file " + totals, totals);
  Add(ctx, files, "the archive (line 4's directory)", ArchiveName(ctx));
  Add(ctx, files, "MAIL.$$$ (line 4's directory)", RollOverTempName(ctx));
  if (!ctx.FiguresPath.empty() && ctx.FiguresPath != "-") {
    Add(ctx, files, "the figures file (--figures)", ctx.FiguresPath);
  }
  return files;
}

// The stop, as "Path clash: X is Y" on the screen and in the record and
// with both host paths on standard error.
[[noreturn]] void StopOnClash(RunContext& ctx, const std::string& out_what,
                              const std::string& in_what, const std::string& problem) {
  ctx.ErrorMessage = "Path clash: " + out_what + " is " + in_what;
  ctx.Problem = problem + "; nothing was written";
  FatalStop(ctx);
}

std::string Named(const std::string& what, const NamedFile& file) {
  return what + " \"" + file.host + "\"";
}

}  // namespace

// First each written file against the files read or kept, then the written
// files among themselves, each against the ones before it: two of them
// naming one file would leave only the one written last, and the totals
// would take a month's figures from the wrong bulletin or be written over
// by one.
void CheckOutputPaths(RunContext& ctx) {
  std::vector<NamedFile> written = Bulletins(ctx);
  const std::vector<NamedFile> rollover = RollOverFiles(ctx);
  written.insert(written.end(), rollover.begin(), rollover.end());
  std::vector<NamedFile> kept = KeptFiles(ctx);
  for (NamedFile& out : written) {
    for (NamedFile& in : kept) {
      if (!os::SameFile(*ctx.sys.fs, out.key, in.key)) continue;
      StopOnClash(
          ctx, out.what, in.what,
          Named(out.what, out) + " names " + Named(in.what, in) + ", which the run must not write");
    }
  }
  for (std::size_t later = 1; later < written.size(); ++later) {
    NamedFile& out = written[later];
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      NamedFile& in = written[earlier];
      if (out.line != 0 && out.line == in.line) continue;
      if (!os::SameFile(*ctx.sys.fs, out.key, in.key)) continue;
      StopOnClash(ctx, out.where, in.where,
                  Named(out.where, out) + " names the same file as " + Named(in.where, in) +
                      ", which the run writes as well");
    }
  }
}

}  // namespace statusgen
