// The configuration reader on a memory disk. The input is the configuration
// file (and, now and then, the command-line argument). A run must end in a
// stop or with the fields as the ten-line rules give them; no command is
// run; nothing but the error file and the two bulletins named in the file
// is written, and the error file only grows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "os/failures.h"
#include "os/platform.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/configuration.h"
#include "statusgen/run_context.h"
#include "support/test_support.h"

namespace {

constexpr const char* kErrorFileHost = "/c/VES/VESKORAN.ERR";

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string Cut(const std::string& text, std::size_t keep) { return text.substr(0, keep); }

// The lines of the file as a text reader yields them: split at LF, one CR
// before it dropped, a Ctrl-Z as the very last byte ignored.
std::vector<std::string> ReaderLines(std::string text) {
  if (!text.empty() && text.back() == 26) text.pop_back();
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string DirectoryPart(const std::string& path) {
  std::size_t last = path.find_last_of("\\/:");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

void CheckFields(const statusgen::RunContext& ctx, const std::vector<std::string>& lines) {
  auto line = [&lines](std::size_t number) {
    return number <= lines.size() ? Cut(lines[number - 1], 200) : std::string();
  };
  Expect(ctx.BoardName.view() == Cut(line(1), 60), "board name");
  Expect(ctx.NetworkName.view() == Cut(line(3), 18), "network name");
  const std::string log = Cut(Upper(line(4)), 128);
  Expect(ctx.CallerLogPath.view() == log, "caller log path");
  Expect(ctx.WorkDir.view() == Cut(DirectoryPart(log), 128), "work directory");
  Expect(ctx.ExportBulletinPath.view() == Cut(Upper(line(5)), 128), "export bulletin path");
  Expect(ctx.ImportBulletinPath.view() == Cut(Upper(line(6)), 128), "import bulletin path");
  Expect(ctx.TransferBulletinPath.view() == Cut(Upper(line(7)), 128), "transfer bulletin path");
  const std::string format = Cut(Upper(line(8)), 6);
  Expect(statusgen::FindDisplayFormat(format) != nullptr, "accepted the format " + format);
  Expect(ctx.ConfiguredFormat.view() == format, "format");
  Expect((ctx.Tone == statusgen::TextTone::kNormal) == (Upper(line(9)) == "NORMAL"), "tone");
  const std::string networks = lines.size() >= 10 ? Cut(Upper(line(10)), 12) : std::string();
  Expect(ctx.NetworksListFile.view() == networks, "networks list file");
  Expect(ctx.NetworksListEnabled == !networks.empty(), "networks list enabled");
  const int drive = log.size() >= 2 && log[1] == ':' ? static_cast<unsigned char>(log[0]) - 64 : 0;
  Expect(ctx.CallerLogDrive == drive, "caller log drive");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices in(data, size);
  const std::uint8_t options = in.Byte();
  std::string argument = "veskoran.cfg";
  std::string content = in.Rest();
  if ((options & 3) == 3) {
    // The argument is the input's first line, the file the rest.
    std::size_t end = content.find('\n');
    argument = content.substr(0, end);
    content = end == std::string::npos ? std::string() : content.substr(end + 1);
  }

  support::FakeSystem fake;
  fake.env.values["DOS_DRIVE_C"] = "/c";
  fake.fs.AddDirectory("/c/PCB/GEN");
  fake.fs.AddDirectory("/c/VES");
  fake.fs.AddFile("/c/PCB/CALLER.LOG", "03-12-96 (03:10) Beginning FIDO Message Export\r\n");
  fake.fs.AddFile("/c/PCB/GEN/BLT1", "old bulletin\r\n");
  fake.fs.AddFile("/c/VES/VESKORAN.CFG", content);
  if (options & 4) fake.fs.AddFile(kErrorFileHost, std::string(62, '*') + "\r\n");
  auto ctx = support::MakeRunContext(fake);
  ctx->ProgramDir = "C:\\VES\\";
  ctx->Arguments = {argument};
  const std::map<std::string, std::string> before = AllFiles(fake.fs);

  bool stopped = false;
  try {
    statusgen::ReadConfiguration(*ctx);
  } catch (const os::ProgramExit& stop) {
    Expect(stop.status == 1, "a stop with status " + std::to_string(stop.status));
    stopped = true;
  } catch (const os::IoFailure&) {
    stopped = true;
  }
  if (!stopped && argument == "veskoran.cfg") CheckFields(*ctx, ReaderLines(content));

  Expect(fake.archiver.additions == 0, "an archive was written");
  const std::map<std::string, std::string> after = AllFiles(fake.fs);
  // As the disk names them, "." and ".." resolved.
  auto on_disk = [&](const text::ShortText<128>& path) {
    return Normalised(os::HostPath(ctx->sys, path));
  };
  const std::string export_host = on_disk(ctx->ExportBulletinPath);
  const std::string import_host = on_disk(ctx->ImportBulletinPath);
  for (const auto& [path, old_content] : before) {
    Expect(after.count(path) > 0, "removed " + path);
  }
  for (const auto& [path, new_content] : after) {
    auto old = before.find(path);
    if (old != before.end() && old->second == new_content) continue;
    if (path == kErrorFileHost && path != export_host && path != import_host) {
      Expect(old == before.end() || new_content.starts_with(old->second),
             "the error file did not only grow");
      continue;
    }
    Expect(!export_host.empty() && (path == export_host || path == import_host),
           "wrote " + path + ", which the configuration does not name as a bulletin");
  }
  return 0;
}
