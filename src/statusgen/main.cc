// veskoran: brings the board's mail status bulletins up to date from the
// caller log.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "os/archive.h"
#include "os/break_signal.h"
#include "os/clock.h"
#include "os/diagnostics.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/listing_cache.h"
#include "os/process_console.h"
#include "os/program_arguments.h"
#include "statusgen/figures/figures_output.h"
#include "statusgen/program_flow.h"
#include "statusgen/run_context.h"

int main(int argc, char** argv) {
  os::RealFileSystem disk;
  // Each folder listed once per run for the case-free name look-ups.
  os::ListingCacheFileSystem fs(disk);
  os::RealEnvironment env;
  os::RealClock clock;
  os::ZipArchiver archiver;
  os::ProgramMessages messages{"veskoran", {}, {}};
  int status = 0;
  {
    std::vector<std::string> arguments = os::ProgramArguments(argc, argv);
    // Finished when this block ends, however it ends (failures.h).
    os::ProcessConsole console =
        os::MakeProcessConsole(env, statusgen::FiguresOnStandardOutput(arguments));
    os::InstallBreakHandler();

    auto ctx = std::make_unique<statusgen::RunContext>();
    ctx->sys.console = console.get();
    ctx->sys.fs = &fs;
    ctx->sys.env = &env;
    ctx->sys.clock = &clock;
    ctx->sys.archiver = &archiver;
    ctx->sys.messages = &messages;
    ctx->ProgramInvocation = "veskoran";
    if (!arguments.empty()) {
      ctx->ProgramInvocation = arguments.front();
      arguments.erase(arguments.begin());
    }
    ctx->Arguments = std::move(arguments);
    status = statusgen::RunStatusGeneratorToEnd(*ctx);
  }
  // After the final screen, so that on a terminal no line lands inside it.
  os::PrintProgramMessages(messages, stdout, stderr);
  return status;
}
