// Where the names of a fixed table of slots are, by hash: finding a name
// costs about the same with 10 names as with 1,500. The table keeps the
// names; the index keeps only slot numbers (1 to kMaxSlot), and asks the
// table for a slot's name when a bucket holds one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class NameIndex {
 public:
  static constexpr int kMaxSlot = 2047;

  void Clear() { buckets_.fill(0); }

  // The slot whose name (name_of(slot)) equals `name`, or 0.
  template <class NameOf>
  int Find(std::string_view name, const NameOf& name_of) const {
    for (std::size_t b = Hash(name) & kMask;; b = (b + 1) & kMask) {
      int slot = buckets_[b];
      if (slot == 0 || name_of(slot) == name) return slot;
    }
  }

  // Records `slot` for `name`; the first slot recorded for a name stays.
  template <class NameOf>
  void Add(std::string_view name, int slot, const NameOf& name_of) {
    for (std::size_t b = Hash(name) & kMask;; b = (b + 1) & kMask) {
      int there = buckets_[b];
      if (there == 0) {
        buckets_[b] = static_cast<std::uint16_t>(slot);
        return;
      }
      if (name_of(there) == name) return;
    }
  }

 private:
  // Twice the slots and more, so that a search meets an empty bucket soon.
  static constexpr std::size_t kBuckets = 4096;
  static constexpr std::size_t kMask = kBuckets - 1;

  // Eight bytes at a time, multiplied and folded: names are short.
  static std::size_t Hash(std::string_view name) {
    std::uint64_t h = name.size() * 0x9E3779B97F4A7C15ULL;
    for (std::size_t at = 0; at < name.size(); at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, name.data() + at, name.size() - at < 8 ? name.size() - at : 8);
      h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
      h ^= h >> 29;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
  }

  std::array<std::uint16_t, kBuckets> buckets_{};
};
