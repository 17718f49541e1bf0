#include "statusgen/networks/networks_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_routines.h"
#include "os/diagnostics.h"
#include "os/dos_path.h"
#include "os/platform.h"
#include "statusgen/bulletins/pass_bulletin.h"
#include "statusgen/error_log.h"
#include "statusgen/figures/run_figures.h"
#include "statusgen/networks/conference_selection.h"
#include "statusgen/program_directory.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

namespace {

constexpr int kProgressColumn = 28;
constexpr int kTitleColumn = 35;
constexpr std::string_view kImportTag = "IMPORT:";
constexpr std::string_view kExportTag = "EXPORT:";

using ListLine = text::ShortText<200>;

// The IMPORT: line that ended the previous block, as it is carried over.
using PendingListLine = text::ShortText<80>;

// The reading position in the networks list, carried from block to block.
struct ListReader {
  os::TextReader& file;
  PendingListLine PendingLine;
};

void ReadUpperCased(os::TextReader& file, ListLine& line) {
  file.ReadLineOrFail(line);
  console::UpperCaseWorkLine(line);
}

bool BeginsWith(const ListLine& line, std::string_view tag) { return line.view().starts_with(tag); }

// Looks for the next IMPORT: line (Import pass) or EXPORT: line (Export
// pass); false when the file ended first. The IMPORT: line must come first,
// as the Import pass skips the line after it unread.
bool FindBlockHeader(RunContext& ctx, ListReader& reader, ListLine& header) {
  const bool import = ctx.CurrentPass == "Import";
  const std::string_view tag = import ? kImportTag : kExportTag;
  do {
    if (!reader.PendingLine.empty()) {
      header = reader.PendingLine;
    } else {
      ReadUpperCased(reader.file, header);
    }
    reader.PendingLine.Clear();
    if (BeginsWith(header, tag)) {
      if (import) {
        ListLine export_line;
        reader.file.ReadLineOrFail(export_line);
      }
      return true;
    }
  } while (!reader.file.AtEnd());
  return false;
}

// Reads the network name line and the conference lines up to the next
// IMPORT: line or the end of the file, selecting conferences as it goes.
void ReadBlock(RunContext& ctx, ListReader& reader,
               const std::vector<text::ShortText<24>>& upper_names, std::string_view bulletin_path,
               text::ShortText<18>& block_network_name, std::vector<TableRow>& rows) {
  ListLine line;
  reader.file.ReadLineOrFail(line);
  block_network_name = line;
  int line_count = 0;
  bool overflow_reported = false;
  do {
    ++line_count;
    Con(ctx).GoTo(kProgressColumn, ctx.StatusRow);
    Con(ctx).Write(text::Decimal(line_count));
    ReadUpperCased(reader.file, line);
    if (!BeginsWith(line, kImportTag) && !BeginsWith(line, kExportTag)) {
      const int slot = FindConferenceByPrefix(upper_names, line);
      if (slot > 0 && rows.size() < kMaxSelectedConferences) {
        rows.push_back(SelectedRow(ctx.Conferences, slot));
      } else if (slot > 0 && !overflow_reported) {
        ctx.ErrorMessage = "More than 500 conferences selected for " + std::string(bulletin_path);
        ctx.Problem = "more than 500 conferences selected for the network bulletin " +
                      os::QuotedHostPath(ctx.sys, bulletin_path) + "; the first 500 are listed";
        AppendNetworksListError(ctx, ctx.NetworksListFile);
        overflow_reported = true;
      }
    }
    // Right after the line count, with no separator.
    Con(ctx).Write(text::Decimal(static_cast<std::int64_t>(rows.size())));
  } while (!reader.file.AtEnd() && !BeginsWith(line, kImportTag));
  reader.PendingLine = line;
}

// The block's bulletin over `rows`, in their order; one row, "No
// Conference Data", when the block selected none.
void WriteBlockBulletin(RunContext& ctx, std::vector<TableRow>& rows,
                        const text::ShortText<18>& block_network_name) {
  if (rows.empty()) {
    TableRow none;
    none.Name = "No Conference Data";
    rows.push_back(none);
  }
  WriteTableBulletin(ctx, rows, block_network_name, static_cast<int>(rows.size()),
                     RuleLines::kFresh);
  ctx.BulletinFile->Close();
  ctx.BulletinFile.reset();
}

void WriteBlocks(RunContext& ctx, os::TextReader& file) {
  ListReader reader{file, {}};
  const std::vector<text::ShortText<24>> upper_names = UpperCasedNames(ctx.Conferences);
  do {
    Con(ctx).GoTo(kProgressColumn, ctx.StatusRow);
    Con(ctx).Write("      ");
    ListLine header;
    const bool found = FindBlockHeader(ctx, reader, header);
    // A block whose header is the last line gets no bulletin.
    if (!found || file.AtEnd()) return;
    const std::string bulletin_path(header.view().substr(kImportTag.size()));
    os::FileFailure failure;
    ctx.BulletinFile =
        os::OpenTextForWriting(ctx.sys, bulletin_path, os::WriteMode::kReplace, failure);
    if (!ctx.BulletinFile) {
      // The block's remaining lines are passed over by the next header search.
      ctx.ErrorMessage = "Unable to open " + header;
      ctx.Problem = "cannot create the network bulletin " +
                    os::FileAndReason(ctx.sys, bulletin_path, failure) +
                    " named in the networks list " +
                    os::QuotedHostPath(ctx.sys, ctx.NetworksListFile);
      AppendNetworksListError(ctx, ctx.NetworksListFile);
      continue;
    }
    text::ShortText<18> block_network_name;
    std::vector<TableRow> rows;
    rows.reserve(kMaxSelectedConferences);
    ReadBlock(ctx, reader, upper_names, bulletin_path, block_network_name, rows);
    SortSelectedConferences(rows);
    NoteNetworkBulletin(ctx, bulletin_path, block_network_name, rows);
    WriteBlockBulletin(ctx, rows, block_network_name);
  } while (!file.AtEnd());
}

}  // namespace

void WriteNetworksLists(RunContext& ctx) {
  Con(ctx).GoTo(kProgressColumn, ctx.StatusRow);
  Con(ctx).ClearToEndOfLine();
  Con(ctx).GoTo(kTitleColumn, ctx.StatusRow);
  console::WriteColoured(ctx.Out, 15, "Networks List: ");
  console::WriteColoured(ctx.Out, 12, ctx.NetworksListFile);
  console::SetColour(ctx.Out, 14);

  os::FileFailure failure;
  std::unique_ptr<os::TextReader> file =
      os::OpenTextForReading(ctx.sys, ctx.NetworksListFile, failure);
  if (!file) {
    ctx.ErrorMessage = "Unable to open " + ctx.NetworksListFile;
    ctx.Problem = "cannot open the networks list (configuration line 10) " +
                  os::FileAndReason(ctx.sys, ctx.NetworksListFile, failure) +
                  ": no network bulletins this run";
    // The hint only where it can help: a bare name was looked for in the
    // current directory, and that is not the program directory (which holds
    // the configuration, and is the board's directory). Run there, the file
    // is simply not in the board's directory and the line names it.
    if (!os::HasDirectoryPart(ctx.NetworksListFile) && !InProgramDirectory(ctx)) {
      ctx.Problem += "; a name without a directory is looked for in the current directory " +
                     QuotedCurrentDirectory(ctx) + ", not in the program's directory " +
                     os::QuotedHostPath(ctx.sys, ctx.ProgramDir) +
                     ", so run veskoran in the board's directory or give it -C DIR";
    }
    AppendErrorRecordOnce(ctx);
    return;
  }
  WriteBlocks(ctx, *file);
  // Nothing is left open; a bulletin is closed as soon as it is complete.
  ctx.BulletinFile.reset();
}

std::vector<ListedBulletin> NetworksListBulletinPaths(RunContext& ctx) {
  std::vector<ListedBulletin> paths;
  os::FileFailure failure;
  std::unique_ptr<os::TextReader> file =
      os::OpenTextForReading(ctx.sys, ctx.NetworksListFile, failure);
  if (!file) return paths;
  for (int number = 1; !file->AtEnd(); ++number) {
    ListLine line;
    ReadUpperCased(*file, line);
    for (std::string_view tag : {kImportTag, kExportTag}) {
      if (!BeginsWith(line, tag)) continue;
      paths.push_back({number, std::string(tag), std::string(line.view().substr(tag.size()))});
      const PendingListLine pending = line;
      if (tag == kImportTag && pending.size() < line.size()) {
        paths.push_back({number, std::string(tag), std::string(pending.view().substr(tag.size()))});
      }
    }
  }
  return paths;
}

}  // namespace statusgen
