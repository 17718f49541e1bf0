// One Export or Import bulletin per network of the networks list file, each
// over that network's conferences only, written after the pass bulletin.
#pragma once

#include <string>
#include <vector>

#include "statusgen/networks/networks_error_file.h"

namespace statusgen {

struct RunContext;

// Reads NetworksListFile from its start and writes, block by block, the
// bulletins of the running pass (EXPORT: paths in the Export pass, IMPORT:
// paths in the Import pass). Relies on the sorted PassTally and the
// ColourSet the pass left.
void WriteNetworksLists(RunContext& ctx);

// A bulletin path of the networks list, the line (from 1) that names it
// and its tag ("IMPORT:" or "EXPORT:").
struct ListedBulletin {
  int line = 0;
  std::string tag;
  std::string path;
  bool operator==(const ListedBulletin&) const = default;
};

// Every bulletin path the networks list could have either pass write: the
// rest of each IMPORT: and EXPORT: line, upper-cased as the passes read it,
// and of an IMPORT: line also the shorter path it gives when it ends a
// block (with the same line number). Empty when the file cannot be opened
// (the passes record that).
std::vector<ListedBulletin> NetworksListBulletinPaths(RunContext& ctx);

}  // namespace statusgen
