// Zip archives written whole: after an addition an archive holds every
// member it held before and every member added, or is as it was. No member
// is ever replaced. ZipArchiver works on the disk through libzip
// (zip_library.h: loaded when first needed; ELIBACC when it cannot be).
#pragma once

#include <string>
#include <vector>

namespace os {

// A file to add: `name` in the archive (a file name, no directory), the
// file's host path.
struct ArchiveMember {
  std::string name;
  std::string host_path;
};

class Archiver {
 public:
  virtual ~Archiver() = default;
  // The member names of the archive at the host path `archive`; none when
  // there is no such file. Returns 0 or errno.
  virtual int MemberNames(const std::string& archive, std::vector<std::string>& names) = 0;
  // Adds the files, deflated at the best level, creating the archive when
  // missing, in one step. The archive is written beside itself, renamed into
  // place and forced to the disk, so it is complete or as it was. A name the
  // archive already holds is refused (EEXIST). Returns 0 or errno.
  virtual int Add(const std::string& archive, const std::vector<ArchiveMember>& members) = 0;
  // Sets `holds` when the archive has a member of the file's size and
  // CRC-32: the file was added before, whatever its name there. Returns 0
  // or errno.
  virtual int HoldsCopyOf(const std::string& archive, const std::string& host_path,
                          bool& holds) = 0;
  // Removes from `directory` the temporary files of additions that a kill
  // stopped before their end (MVmmddyy.ZIP.xxxxxx). Only under the run
  // lock of that directory, which no other run then writes to.
  virtual void RemoveLeftovers(const std::string& directory) = 0;
};

class ZipArchiver : public Archiver {
 public:
  int MemberNames(const std::string& archive, std::vector<std::string>& names) override;
  int Add(const std::string& archive, const std::vector<ArchiveMember>& members) override;
  int HoldsCopyOf(const std::string& archive, const std::string& host_path, bool& holds) override;
  void RemoveLeftovers(const std::string& directory) override;
};

// The name `wanted` when neither `taken` nor an earlier name of this call
// holds it, else the first free of STEM-2.EXT, STEM-3.EXT, ... (STEM-2 for a
// name without extension). The chosen name is added to `taken`.
std::string FreeMemberName(const std::string& wanted, std::vector<std::string>& taken);

}  // namespace os
