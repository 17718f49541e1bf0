/*
 * Compares what the layer holds after a run with what is on the disk and words the difference as
 * lines. DryRunReport takes the archiver's additions first, then goes through the touched paths,
 * matches each by canonical path with the files KnownFiles derives from the run context, and has
 * Describe phrase it by role. Each item carries a rank, and a sort on it puts the lines in reading
 * order. The disk must be back in ctx.sys before the report is made, since the old contents are
 * read through it.
 */
#include "statusgen/dry_run/dry_run_report.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "os/overlay_file_system.h"
#include "os/platform.h"
#include "os/recording_archiver.h"
#include "statusgen/rollover/archiving.h"
#include "statusgen/rollover/monthly_totals.h"
#include "statusgen/run_context.h"
#include "statusgen/scan/tallies.h"
#include "text/cp437.h"

namespace statusgen {

namespace {

constexpr const char* kIndent = "  ";
constexpr const char* kDetail = "      ";

// What a file written by the run is to it, and how it is reported.
enum class Role { kLog, kTotals, kBulletin, kErrorFile, kOther };

struct KnownFile {
  std::string canonical;
  Role role = Role::kOther;
  std::string what;  // "the Export bulletin C:\..." (code page 437)
};

struct Item {
  int rank = 0;  // the order of the report: the change of month first
  std::vector<std::string> lines;
};

std::string Shown(std::string_view dos_path, const std::string& host) {
  return text::Cp437ToUtf8(dos_path) + " (\"" + host + "\")";
}

// The canonical path is the key because DryRunReport compares it with the layer's touched paths.
// The first entry with a matching path wins there, so a file named twice is described as the
// earlier entry.
std::vector<KnownFile> KnownFiles(RunContext& ctx, os::OverlayFileSystem& layer) {
  std::vector<KnownFile> known;
  auto add = [&](Role role, const std::string& what, std::string_view dos_path) {
    const std::string host = os::HostPath(ctx.sys, dos_path);
    if (host.empty()) return;
    known.push_back({layer.CanonicalPath(host), role, what + " " + Shown(dos_path, host)});
  };
  add(Role::kLog, "the caller log", ctx.CallerLogPath);
  add(Role::kBulletin, "the Export bulletin", ctx.ExportBulletinPath);
  add(Role::kBulletin, "the Import bulletin", ctx.ImportBulletinPath);
  add(Role::kBulletin, "the last mail bulletin", ctx.TransferBulletinPath);
  for (const NetworkBulletinFigures& n : ctx.Figures.Networks) {
    add(Role::kBulletin,
        std::string(n.Import ? "the Import" : "the Export") + " bulletin of " +
            text::Cp437ToUtf8(n.Network),
        n.Bulletin.Path);
  }
  add(Role::kTotals, "the totals file", TotalsFileName(ctx.NetworkName));
  add(Role::kErrorFile, "the error file", ctx.ProgramDir + "VESKORAN.ERR");
  add(Role::kErrorFile, "the error file", ctx.ProgramDir + "GORVENT.ERR");
  return known;
}

// Gives nothing when the file cannot be opened, which the report takes as not being there; an
// existing empty file gives an empty string instead.
std::optional<std::string> DiskContent(os::FileSystem& fs, const std::string& path) {
  int error = 0;
  std::unique_ptr<os::ByteSource> source = fs.OpenForReading(path, error);
  if (!source) return std::nullopt;
  std::string all;
  char buffer[1 << 14];
  for (std::ptrdiff_t n; (n = source->Read(buffer, sizeof buffer)) > 0;) {
    all.append(buffer, static_cast<std::size_t>(n));
  }
  return all;
}

// A final line end adds no empty line: "a\r\nb\r\n" and "a\r\nb" both give a and b. Empty lines in
// between are kept, so the line counts of the caller log include them.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The lines of `text`, plain, each as a detail line; empty lines left out.
void AddDetails(Item& item, std::string_view text) {
  for (const std::string& line : LinesOf(text)) {
    std::string plain = PlainText(line);
    if (!plain.empty()) item.lines.push_back(kDetail + plain);
  }
}

Item Describe(const KnownFile& file, const std::optional<std::string>& before,
              const std::string& after) {
  Item item;
  switch (file.role) {
    case Role::kLog:
      item.rank = 1;
      item.lines.push_back(
          std::string(kIndent) + "replaced " + file.what + ": " +
          GroupNumber(static_cast<std::int64_t>(LinesOf(after).size())) + " lines (" +
          GroupNumber(static_cast<std::int64_t>(LinesOf(before.value_or("")).size())) + " now)");
      return item;
    case Role::kBulletin: {
      item.rank = 3;
      item.lines.push_back(std::string(kIndent) + "written " + file.what + ":");
      // The period totals line is the next-to-last line.
      const std::vector<std::string> lines = LinesOf(after);
      // A bulletin of fewer than two lines is reported by its heading alone.
      if (lines.size() >= 2) item.lines.push_back(kDetail + PlainText(lines[lines.size() - 2]));
      return item;
    }
    default:
      break;
  }
  item.rank = file.role == Role::kTotals ? 2 : file.role == Role::kErrorFile ? 4 : 5;
  // Old content found unchanged at the front means an append, and only the rest is shown: "a\r\n"
  // turned into "a\r\nb\r\n" reports b. Otherwise the new content is shown in full, as written
  // over an existing file or as created.
  if (before && after.starts_with(*before)) {
    item.lines.push_back(std::string(kIndent) + "added to " + file.what + ":");
    AddDetails(item, std::string_view(after).substr(before->size()));
  } else {
    item.lines.push_back(std::string(kIndent) + (before ? "written " : "created ") + file.what +
                         ":");
    AddDetails(item, after);
  }
  return item;
}

std::vector<Item> ArchiveItems(RunContext& ctx, const os::RecordingArchiver& archiver) {
  std::vector<Item> items;
  // Additions are compared by host path, so today's archive name is resolved once up front; only
  // that archive is shown with its DOS name too.
  const std::string todays = os::HostPath(ctx.sys, ArchiveName(ctx));
  const std::string* last_archive = nullptr;
  for (const os::RecordedAddition& addition : archiver.Additions()) {
    // The log and the bulletins go in one after the other: one item.
    if (last_archive == nullptr || *last_archive != addition.archive) {
      const std::string shown = addition.archive == todays ? Shown(ArchiveName(ctx), todays)
                                                           : "\"" + addition.archive + "\"";
      items.push_back({0, {std::string(kIndent) + "added to the archive " + shown + ":"}});
    }
    last_archive = &addition.archive;
    for (const os::RecordedMember& member : addition.members) {
      items.back().lines.push_back(kDetail + text::Cp437ToUtf8(member.name) + ", " +
                                   GroupNumber(static_cast<std::int64_t>(member.size)) + " bytes");
    }
  }
  return items;
}

}  // namespace

std::string PlainText(std::string_view line) {
  std::string plain;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto hex = [&](std::size_t at) {
      return at < line.size() && std::isxdigit(static_cast<unsigned char>(line[at])) != 0;
    };
    if (line[i] == '@' && i + 1 < line.size() && line[i + 1] == 'X' && hex(i + 2) && hex(i + 3)) {
      // Three here and one from the loop skip the four characters of a code such as @X0F.
      i += 3;
    } else if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      // The scan stops on the letter that ends the sequence, which the loop then steps over:
      // ESC[1;33mHi gives Hi. A sequence without a letter takes the rest of the line with it.
      i += 2;
      while (i < line.size() && std::isalpha(static_cast<unsigned char>(line[i])) == 0) ++i;
    } else {
      plain += line[i];
    }
  }
  // For a line of blanks alone the search gives npos and the erase empties the string, which lets
  // AddDetails leave the line out.
  plain.erase(0, plain.find_first_not_of(' '));
  return text::Cp437ToUtf8(plain);
}

std::vector<std::string> DryRunReport(RunContext& ctx, os::OverlayFileSystem& layer,
                                      const os::RecordingArchiver& archiver) {
  std::vector<Item> items = ArchiveItems(ctx, archiver);
  const std::vector<KnownFile> known = KnownFiles(ctx, layer);
  for (const std::string& canonical : layer.TouchedPaths()) {
    const std::optional<std::string> after = layer.LayerContent(canonical);
    const std::optional<std::string> before = DiskContent(*ctx.sys.fs, canonical);
    // Stays as it is for a path that no known file matches: role kOther, shown by its host path in
    // quotes.
    KnownFile file{canonical, Role::kOther, "\"" + canonical + "\""};
    for (const KnownFile& k : known) {
      if (k.canonical == canonical) {
        file = k;
        break;
      }
    }
    // No content in the layer means the path was removed during the run.
    if (!after) {
      // A work file made and renamed away leaves nothing to tell.
      if (before) items.push_back({1, {std::string(kIndent) + "removed " + file.what}});
      continue;
    }
    items.push_back(Describe(file, before, *after));
  }
  if (items.empty()) return {"Dry run: nothing would change."};
  // Stability matters: entries of one rank keep the order they were added in, as with several
  // archives or bulletins.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.rank < b.rank; });
  std::vector<std::string> report{"Dry run: nothing was written. The run would have:"};
  for (const Item& item : items) report.insert(report.end(), item.lines.begin(), item.lines.end());
  return report;
}

}  // namespace statusgen
