/*
 * Gathers the host paths and file keys of the files in play into two lists, written and kept, and
 * then compares them pair by pair. The keys are taken before the first comparison, and a match
 * goes to the fatal stop with a short text for the screen and a longer one with both host paths.
 */
#include "cleanup/output_paths.h"

#include <optional>
#include <string>
#include <vector>

#include "cleanup/cleanup_error_file.h"
#include "cleanup/cleanup_stops.h"
#include "os/dos_path.h"
#include "os/same_file.h"

namespace cleanup {

namespace {

// A file of the run: what it is, its host path and what tells whether
// another path names it.
struct NamedFile {
  std::string what;
  std::string host;
  os::FileKey key;
};

void AddHost(CleanupContext& ctx, std::vector<NamedFile>& files, std::string what,
             const std::string& host) {
  files.push_back({std::move(what), host, os::FileKeyOf(*ctx.sys.fs, host)});
}

void Add(CleanupContext& ctx, std::vector<NamedFile>& files, std::string what,
         const std::string& dos_path) {
  // A DOS path that resolves to no host path is left out of the list, so nothing is compared with
  // it.
  std::optional<std::string> host = os::ResolveDosPath(*ctx.sys.fs, *ctx.sys.env, dos_path);
  if (host) AddHost(ctx, files, std::move(what), *host);
}

void StopOnClash(CleanupContext& ctx, NamedFile& out, NamedFile& in) {
  if (!os::SameFile(*ctx.sys.fs, out.key, in.key)) return;
  ctx.ErrorMessage = "Path clash: " + out.what + " is " + in.what;
  ctx.Problem = out.what + " \"" + out.host + "\" names " + in.what + " \"" + in.host +
                "\", which the run must not write; nothing was written";
  FatalCleanupStop(ctx);
}

}  // namespace

void CheckOutputPaths(CleanupContext& ctx) {
  // Written: LOG.$$$ (made afresh) and the log (replaced).
  std::vector<NamedFile> written;
  Add(ctx, written, "LOG.$$$", TempLogPath(ctx));
  Add(ctx, written, "the log", ctx.LogPath.str());
  std::vector<NamedFile> kept;
  Add(ctx, kept, kCleanupErrorFileName, kCleanupErrorFileName);
  if (std::optional<std::string> program = os::RunningProgramFile(*ctx.sys.fs)) {
    AddHost(ctx, kept, "the program file", *program);
  }
  for (std::size_t i = 0; i < written.size(); ++i) {
    // The inner loop starts at i + 1, so a written file is never compared with itself and the pair
    // LOG.$$$ and log is met once.
    for (std::size_t j = i + 1; j < written.size(); ++j) StopOnClash(ctx, written[i], written[j]);
    for (NamedFile& in : kept) StopOnClash(ctx, written[i], in);
  }
}

}  // namespace cleanup
