// drimblet: the caller log clean-up.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cleanup/cleanup_context.h"
#include "cleanup/program_flow.h"
#include "os/break_signal.h"
#include "os/clock.h"
#include "os/diagnostics.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/listing_cache.h"
#include "os/process_console.h"
#include "os/program_arguments.h"

int main(int argc, char** argv) {
  os::RealFileSystem disk;
  // Each folder listed once per run for the case-free name look-ups.
  os::ListingCacheFileSystem fs(disk);
  os::RealEnvironment env;
  os::RealClock clock;
  os::ProgramMessages messages{"drimblet", {}, {}};
  int status = 0;
  {
    // Finished when this block ends, however it ends (failures.h).
    os::ProcessConsole console = os::MakeProcessConsole(env);

    // The summary table is large; the record lives on the heap.
    auto ctx = std::make_unique<cleanup::CleanupContext>();
    ctx->sys.console = console.get();
    ctx->sys.fs = &fs;
    ctx->sys.env = &env;
    ctx->sys.clock = &clock;
    ctx->sys.messages = &messages;
    // The clean-up starts no other program: no archiver.
    ctx->IgnoreBreakHook = os::IgnoreBreak;
    std::vector<std::string> arguments = os::ProgramArguments(argc, argv);
    if (!arguments.empty()) arguments.erase(arguments.begin());  // the program's name
    ctx->Arguments = std::move(arguments);

    os::InstallBreakHandler();
    status = cleanup::RunCleanup(*ctx);
  }
  // After the final screen, so that on a terminal no line lands inside it.
  os::PrintProgramMessages(messages, stdout, stderr);
  return status;
}
