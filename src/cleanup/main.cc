// drimblet: the caller log clean-up.
#include <cstdio>
#include <memory>
#include <string>

#include "cleanup/cleanup_context.h"
#include "cleanup/program_flow.h"
#include "platform/break_signal.h"
#include "platform/clock.h"
#include "platform/diagnostics.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/process_console.h"

int main(int argc, char** argv) {
  RealFileSystem fs;
  RealEnvironment env;
  RealClock clock;
  std::unique_ptr<Console> console = MakeProcessConsole(env);

  // The summary table is large; the record lives on the heap.
  auto ctx = std::make_unique<CleanupContext>();
  ctx->sys.console = console.get();
  ctx->sys.fs = &fs;
  ctx->sys.env = &env;
  ctx->sys.clock = &clock;
  ProgramMessages messages{"drimblet", {}, {}};
  ctx->sys.messages = &messages;
  // The clean-up starts no other program: no archiver.
  ctx->Out.console = console.get();
  ctx->IgnoreBreakHook = IgnoreBreak;
  for (int i = 1; i < argc; ++i) ctx->Arguments.emplace_back(argv[i]);

  InstallBreakHandler();
  int status = RunCleanup(*ctx);
  console->Finish();
  // After the final screen, so that on a terminal no line lands inside it.
  PrintProgramMessages(messages, stdout, stderr);
  return status;
}
