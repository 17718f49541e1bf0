/*
 * Stands between callers and another file system, answering directory listings and full paths from
 * two maps and passing everything else on. Calls that may change names on the disk clear both
 * maps, and a sink opened here clears them again when it is closed or dropped. Identity is always
 * asked of the disk, and a miss there also discards a listing that contradicts it.
 */
#include "os/listing_cache.h"

#include <algorithm>
#include <utility>

namespace os {

namespace {

// A write's sink, which makes the cache forget once the write has changed
// the folder: a replacement is renamed into place on Close (or its work
// file removed on Drop).
class ForgettingSink : public ByteSink {
 public:
  // Takes over the inner sink but only refers to the cache, so the cache must outlive each sink it
  // hands out.
  ForgettingSink(std::unique_ptr<ByteSink> sink, ListingCacheFileSystem& cache)
      : sink_(std::move(sink)), cache_(cache) {}
  int Write(const char* data, std::size_t size) override { return sink_->Write(data, size); }
  int Sync() override { return sink_->Sync(); }
  int Close() override {
    // The inner Close goes first because it may rename a file into place; the maps are then
    // cleared even when it fails, which also removes listings taken while the sink was open.
    const int result = sink_->Close();
    cache_.Forget();
    return result;
  }
  void Drop() override {
    sink_->Drop();
    cache_.Forget();
  }

 private:
  std::unique_ptr<ByteSink> sink_;
  ListingCacheFileSystem& cache_;
};

}  // namespace

void ListingCacheFileSystem::Forget() {
  listings_.clear();
  full_paths_.clear();
}

// For "/srv/c/pcb/a.log" the keys tried are "/srv/c/pcb" and "/srv/c/pcb/"; for "/x" they are ""
// and "/". A path without a slash is ignored.
void ListingCacheFileSystem::NoteMissing(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return;
  const std::string name = path.substr(slash + 1);
  // The directory as the look-up names it: "/" for the root, "C:/" for a
  // host drive's root.
  for (const std::string& dir : {path.substr(0, slash), path.substr(0, slash + 1)}) {
    auto it = listings_.find(dir);
    if (it == listings_.end()) continue;
    // The name is compared exactly, case included. A listing that does not hold it agrees with the
    // disk and is kept, so asking for absent files does not cause a new listing each time.
    if (std::find(it->second.begin(), it->second.end(), name) != it->second.end()) {
      listings_.erase(it);
    }
  }
}

std::unique_ptr<ByteSource> ListingCacheFileSystem::OpenForReading(const std::string& path,
                                                                   int& error) {
  return disk_.OpenForReading(path, error);
}

std::unique_ptr<ByteSink> ListingCacheFileSystem::OpenForWriting(const std::string& path,
                                                                 WriteMode mode, int& error) {
  // Opening may already create the file (or, fresh, remove the old one).
  Forget();
  std::unique_ptr<ByteSink> sink = disk_.OpenForWriting(path, mode, error);
  if (!sink) return nullptr;
  return std::make_unique<ForgettingSink>(std::move(sink), *this);
}

int ListingCacheFileSystem::Remove(const std::string& path) {
  Forget();
  return disk_.Remove(path);
}

int ListingCacheFileSystem::Replace(const std::string& from, const std::string& to,
                                    const std::optional<FileId>& read_from) {
  Forget();
  return disk_.Replace(from, to, read_from);
}

// Leaves the maps alone, as the check changes nothing on the disk.
int ListingCacheFileSystem::CheckReplace(const std::string& from, const std::string& to) {
  return disk_.CheckReplace(from, to);
}

void ListingCacheFileSystem::RemoveStaleWorkFiles(const std::string& path) {
  // The call reports no result, so the maps are cleared whether or not a work file was there.
  Forget();
  disk_.RemoveStaleWorkFiles(path);
}

int ListingCacheFileSystem::ChangeDirectory(const std::string& path) {
  Forget();
  return disk_.ChangeDirectory(path);
}

std::string ListingCacheFileSystem::OwnerOf(const std::string& path) { return disk_.OwnerOf(path); }

std::optional<std::uint64_t> ListingCacheFileSystem::FileSize(const std::string& path) {
  return disk_.FileSize(path);
}

bool ListingCacheFileSystem::IsDirectory(const std::string& path) {
  return disk_.IsDirectory(path);
}

bool ListingCacheFileSystem::IsRegularFile(const std::string& path) {
  return disk_.IsRegularFile(path);
}

// Passed on as one call: the inherited default would ask IsDirectory and then IsRegularFile,
// losing the single look a disk may offer.
bool ListingCacheFileSystem::IsDirectoryOrRegularFile(const std::string& path) {
  return disk_.IsDirectoryOrRegularFile(path);
}

std::vector<std::string> ListingCacheFileSystem::ListDirectory(const std::string& path) {
  auto it = listings_.find(path);
  // An empty result is stored too, so a folder that could not be read stays empty here until its
  // listing is forgotten. Keys are the paths as given: "/a" and "/a/" are held apart.
  if (it == listings_.end()) it = listings_.emplace(path, disk_.ListDirectory(path)).first;
  return it->second;
}

std::optional<std::uint64_t> ListingCacheFileSystem::FreeSpace(const std::string& path) {
  return disk_.FreeSpace(path);
}

std::string ListingCacheFileSystem::CurrentDirectory() { return disk_.CurrentDirectory(); }

std::optional<std::string> ListingCacheFileSystem::FullPath(const std::string& path) {
  if (auto it = full_paths_.find(path); it != full_paths_.end()) return it->second;
  std::optional<std::string> full = disk_.FullPath(path);
  if (full) full_paths_.emplace(path, *full);
  return full;
}

std::optional<FileId> ListingCacheFileSystem::Identity(const std::string& path) {
  std::optional<FileId> id = disk_.Identity(path);
  if (!id) NoteMissing(path);
  return id;
}

std::unique_ptr<FileLock> ListingCacheFileSystem::TryLockDirectory(const std::string& path,
                                                                   int& error) {
  return disk_.TryLockDirectory(path, error);
}

}  // namespace os
