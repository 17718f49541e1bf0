// The networks list reader and its bulletins on a memory disk, after the
// pass bulletin as in a run. The input gives the pass, the display format,
// the conference table and then the networks list file. A run must end
// normally or as a counted failure; no command is run; nothing is written
// but the pass bulletin, the error files (which only grow) and the files
// that the list's own IMPORT:/EXPORT: lines of the pass name; every network
// bulletin is complete.
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board_file_system.h"
#include "fuzz_support.h"
#include "os/failures.h"
#include "os/platform.h"
#include "statusgen/bulletins/display_format.h"
#include "statusgen/bulletins/pass_bulletin.h"
#include "statusgen/networks/networks_list.h"
#include "statusgen/pass_tally.h"
#include "statusgen/run_context.h"
#include "support/test_support.h"

namespace {

const char* const kNames[] = {"ALPHA.CHAT", "BETA.TECH", "GAMMA.NEWS", "Alpha Games", "SYSOP",
                              "SYSOP.CHAT", "ZED.CHAT",  "alpha.chat", "TREK",        ""};

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::int32_t Count(Choices& in) {
  // Now and then close to the 32-bit limit, so the sums can overflow.
  if (in.Below(16) == 0) return 2147483647 - static_cast<std::int32_t>(in.Below(1000));
  return static_cast<std::int32_t>(in.Below(20000));
}

// The last CR LF line of a text; empty when the text does not end with CR LF.
std::string LastLine(const std::string& text) {
  if (!text.ends_with("\r\n")) return {};
  std::size_t end = text.size() - 2;
  std::size_t start = end == 0 ? std::string::npos : text.rfind("\r\n", end - 1);
  start = start == std::string::npos ? 0 : start + 2;
  return text.substr(start, end - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices in(data, size);
  const bool import = in.Flag();
  const std::span<const statusgen::DisplayFormatRow> formats = statusgen::DisplayFormats();
  const std::string_view format = formats[in.Below(static_cast<unsigned>(formats.size()))].Name;
  const bool normal_tone = in.Flag();

  support::FakeSystem fake;
  auto ctx = support::MakeRunContext(fake);
  support::UseDriveCBoard(fake, fake.fs, *ctx);
  fake.fs.AddFile("/c/PCB/CALLER.LOG", "03-12-96 (03:10) Beginning FIDO Message Export\r\n");
  ctx->BoardName = "The Example Board";
  ctx->NetworkName = "Orbnet";
  ctx->CallerLogPath = "C:\\PCB\\CALLER.LOG";
  ctx->FirstDate = "03-01-96";
  ctx->LastDate = "03-12-96";
  ctx->NetworksListFile = "NETWORKS.LUP";
  ctx->NetworksListEnabled = true;
  ctx->ConfiguredFormat = format;
  ctx->Tone = normal_tone ? statusgen::TextTone::kNormal : statusgen::TextTone::kBright;
  ctx->CurrentPass = import ? "Import" : "Export";
  ctx->CurrentBulletinPath = import ? ctx->ImportBulletinPath : ctx->ExportBulletinPath;
  statusgen::SelectDisplayFormat(*ctx);

  const unsigned conferences = in.Below(40);
  for (unsigned i = 0; i < conferences; ++i) {
    std::string name = kNames[in.Below(sizeof kNames / sizeof kNames[0])];
    if (name.empty()) name = "C" + std::to_string(i);
    int slot = callerlog::FindInTally(ctx->Conferences, name);
    if (slot == 0) slot = callerlog::FindOrAddToTally(ctx->Conferences, name);
    ctx->Conferences.Counts[slot][statusgen::kPeriodCount] = Count(in);
    ctx->Conferences.Counts[slot][statusgen::kTodayCount] =
        std::min(ctx->Conferences.Counts[slot][statusgen::kPeriodCount], Count(in));
  }
  const std::string list = in.Rest();
  fake.fs.AddFile("/board/NETWORKS.LUP", list);

  // The files this pass may write: the pass bulletins (both, when there is
  // no conference at all), the error files, and every path that a line of
  // the list with the pass's tag names.
  const std::string tag = import ? "IMPORT:" : "EXPORT:";
  std::set<std::string> named{"/c/PCB/GEN/BLT1", "/c/PCB/GEN/BLT2"};
  auto name = [&](std::string_view path) {
    named.insert(Normalised(os::HostPath(ctx->sys, path)));
  };
  for (const std::string& line : ReadLines(list)) {
    std::string upper = Upper(line);
    if (!upper.starts_with(tag)) continue;
    name(std::string_view(upper).substr(tag.size()));
    // An IMPORT: line carried into the next block keeps 80 characters.
    name(std::string_view(upper).substr(0, 80).substr(tag.size()));
  }
  const std::map<std::string, std::string> before = AllFiles(fake.fs);
  const std::set<std::string> error_files{"/c/VES/VESKORAN.ERR", "/c/VES/GORVENT.ERR"};

  bool complete = false;
  try {
    // Empty bulletins that cannot be created end a run with the help screen.
    if (statusgen::WriteExportImportBulletin(*ctx)) {
      statusgen::WriteNetworksLists(*ctx);
      complete = true;
    }
  } catch (const os::ProgramExit&) {
    // No conference at all: the empty bulletins and a stop, as in a run.
  } catch (const os::ArithmeticOverflow&) {
  } catch (const os::IoFailure&) {
  }
  if (complete) Expect(ctx->BulletinFile == nullptr, "a bulletin left open");
  Expect(fake.archiver.additions == 0, "an archive was written");

  const std::map<std::string, std::string> after = AllFiles(fake.fs);
  for (const auto& [path, old_content] : before) Expect(after.count(path) > 0, "removed " + path);
  for (const auto& [path, content] : after) {
    auto old = before.find(path);
    if (old != before.end() && old->second == content) continue;
    if (error_files.count(path) > 0 && named.count(path) == 0) {
      Expect(old == before.end() || content.starts_with(old->second), path + " did not only grow");
      continue;
    }
    Expect(named.count(path) > 0, "wrote " + path + ", which nothing names");
    if (complete && error_files.count(path) == 0) {
      Expect(LastLine(content).find("Veskoran v2-A beta") != std::string::npos,
             "the bulletin " + path + " does not end with its tag line");
    }
  }
  return 0;
}
