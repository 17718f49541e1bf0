// A board on the fakes for the scanner and rollover tests and the scanner's
// fuzz harness: the caller log at C:\PCB\CALLER.LOG (host /c/PCB), bulletins
// in C:\PCB\GEN, the program directory C:\VES, network Rime, format PCB2.
#pragma once

#include <string>
#include <vector>

#include "os/failures.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/pass_loop.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/caller_log_scanner.h"
#include "support/test_support.h"

namespace support {

struct CallerLogTestBoard {
  FakeSystem fake;
  MemoryFileSystem& fs;  // the board's disk: fake.fs unless another is given
  std::unique_ptr<statusgen::RunContext> ctx;

  static constexpr const char* kLogHost = "/c/PCB/CALLER.LOG";
  static constexpr const char* kErrorFileHost = "/c/VES/VESKORAN.ERR";

  explicit CallerLogTestBoard(MemoryFileSystem* disk = nullptr) : fs(disk ? *disk : fake.fs) {
    fs.current_directory = "/board";
    fs.AddDirectory("/board");
    ctx = MakeRunContext(fake);
    UseDriveCBoard(fake, fs, *ctx);
    ctx->BoardName = "Sample Board";
    ctx->NetworkName = "Rime";
    ctx->CallerLogPath = "C:\\PCB\\CALLER.LOG";
    ctx->CallerLogDrive = 3;
    ctx->WorkDir = "C:\\PCB\\";
    ctx->TransferBulletinPath = "C:\\PCB\\GEN\\BLT3";
    ctx->ExportBulletinName = "BLT1";
    ctx->ImportBulletinName = "BLT2";
    ctx->TransferBulletinName = "BLT3";
    ctx->ConfiguredFormat = "PCB2";
  }

  static std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }
  void SetLog(const std::vector<std::string>& lines) { fs.AddFile(kLogHost, Crlf(lines)); }
  std::string File(const std::string& host) const {
    const std::string* content = fs.Content(host);
    return content == nullptr ? std::string() : *content;
  }
  std::string Log() const { return File(kLogHost); }
  std::string ErrorFile() const { return File(kErrorFileHost); }

  // When set, the log is read through a source that gives at most this
  // many bytes a read, so that the reader's buffer holds few lines at a time.
  std::size_t read_bytes = 0;

  // One pass as the program flow runs it.
  // What a new run starts without: the dates and the table of the last.
  void NextRun() {
    ctx->FirstDate.Clear();
    ctx->LastDate.Clear();
    ctx->FirstMonth.Clear();
    ctx->RolledOver = false;
    ctx->RecordsMade.clear();
    callerlog::ClearTally(ctx->Conferences);
  }

  void Scan(const char* pass) {
    bool import = std::string(pass) == "Import";
    ctx->CurrentPass = pass;
    ctx->CountMarker = import ? callerlog::kImportMarker : callerlog::kExportMarker;
    ctx->CurrentBulletinPath = import ? ctx->ImportBulletinPath : ctx->ExportBulletinPath;
    statusgen::SelectDisplayFormat(*ctx);
    ctx->CallerLogFile = os::OpenTextForReadingOrFail(ctx->sys, ctx->CallerLogPath);
    if (read_bytes != 0) {
      ctx->CallerLogFile = std::make_unique<os::TextReader>(
          std::make_unique<ShortReads>(Log(), read_bytes), ctx->CallerLogPath.str());
    }
    statusgen::ScanCallerLog(*ctx);
  }

  // Slot of a name, 0 when it has none.
  int Slot(const std::string& name) const { return callerlog::FindInTally(ctx->Conferences, name); }
  int Period(const std::string& name) const {
    return ctx->Conferences.Counts[Slot(name)][statusgen::kPeriodCount];
  }
  int Today(const std::string& name) const {
    return ctx->Conferences.Counts[Slot(name)][statusgen::kTodayCount];
  }
};

}  // namespace support
