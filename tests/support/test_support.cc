/*
 * Builds run contexts on in-memory services and reshapes CR LF text for comparison. MakeRunContext
 * comes first; UseDriveCBoard then changes the context it returned.
 */
#include "support/test_support.h"

#include "console/console_routines.h"

namespace support {

FakeSystem::FakeSystem() {
  fs.current_directory = "/board";
  fs.AddDirectory("/board");
}

// The pointers lead into this object, so it must outlive each Platform and run context made from
// it.
os::Platform FakeSystem::Services() {
  os::Platform sys;
  sys.console = &screen;
  sys.fs = &fs;
  sys.env = &env;
  sys.clock = &clock;
  sys.archiver = &archiver;
  return sys;
}

std::unique_ptr<statusgen::RunContext> MakeRunContext(FakeSystem& fake) {
  auto ctx = std::make_unique<statusgen::RunContext>();
  ctx->sys = fake.Services();
  ctx->Out.ColourEnabled = true;
  console::DateTimeTexts texts = console::MakeDateTimeTexts(fake.clock.Now());
  ctx->TodayDate = texts.TodayDate;
  ctx->TodayName = texts.TodayName;
  ctx->StartTime = texts.StartTime;
  return ctx;
}

void UseDriveCBoard(FakeSystem& fake, MemoryFileSystem& disk, statusgen::RunContext& ctx) {
  fake.env.values["DOS_DRIVE_C"] = "/c";
  disk.AddDirectory("/c/PCB/GEN");
  disk.AddDirectory("/c/VES");
  // Only the context moves to `disk`; the fake's archiver was built on fake.fs and stays with it.
  ctx.sys.fs = &disk;
  ctx.ProgramDir = "C:\\VES\\";
  ctx.StatusRow = 2;
  ctx.ExportBulletinPath = "C:\\PCB\\GEN\\BLT1";
  ctx.ImportBulletinPath = "C:\\PCB\\GEN\\BLT2";
}

std::string Lines(const std::string& crlf_text) {
  std::string out;
  for (std::size_t i = 0; i < crlf_text.size(); ++i) {
    // A CR without an LF after it is kept: "a\rb\r\n" becomes "a\rb\n".
    if (crlf_text[i] == '\r' && i + 1 < crlf_text.size() && crlf_text[i + 1] == '\n') continue;
    out += crlf_text[i];
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& crlf_text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < crlf_text.size()) {
    std::size_t end = crlf_text.find("\r\n", start);
    // An unended last line still counts, while a final CR LF adds no empty one: "a\r\n\r\nb" gives
    // "a", "", "b".
    if (end == std::string::npos) end = crlf_text.size();
    lines.push_back(crlf_text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace support
