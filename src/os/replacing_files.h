// Replacing a file on the disk whole, for RealFileSystem: the new content
// in a work file beside the file it replaces (its symbolic links followed),
// forced to the disk, given the old file's owner, group, mode, ACL and
// extended attributes, then renamed over it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "os/file_system.h"

namespace os {

// The file `path` names with every symbolic link followed (at most 40); the
// last name reached when nothing stands there.
std::string FollowLinks(const std::string& path);

// A sink writing a work file of a unique name beside the file at `path`;
// Close puts it in that file's place, Drop removes it.
std::unique_ptr<ByteSink> OpenReplacementSink(const std::string& path, int& error);

// RealFileSystem::Replace and OwnerOf.
int ReplaceOnDisk(const std::string& from, const std::string& to,
                  const std::optional<FileId>& read_from);
std::string OwnerOfOnDisk(const std::string& path);

// The checks ReplaceOnDisk makes before its rename, made ahead on `from`
// against the file at `to`, changing nothing: 0, kOwnerNotKept,
// kSeveralLinks, EPERM for a file marked immutable or append-only, or the
// errno of `from` not opening.
int CheckReplaceOnDisk(const std::string& from, const std::string& to);

// Removes beside the real file of `path` the work files of replacements of
// it whose process has ended (a run killed before it put the file in
// place); those of live processes, and every other file, stay.
void RemoveStaleWorkFilesOnDisk(const std::string& path);

// Forces a file put in place by other means (libzip's archive) to the
// disk, with its directory entry; 0 or errno.
int SyncToDisk(const std::string& path);

}  // namespace os
