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

namespace text {

class NameIndex {
 public:
  static constexpr int kMaxSlot = 2047;

  void Clear() { buckets_.fill(0); }

  // The slot whose name (name_of(slot)) equals `name`, or 0.
  template <class NameOf>
  int Find(std::string_view name, const NameOf& name_of) const {
    for (std::size_t b = Hash(name) & kMask;; b = (b + 1) & kMask) {
      int slot = buckets_[b];
      if (slot == 0 || Same(name_of(slot), name)) return slot;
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
      if (Same(name_of(there), name)) return;
    }
  }

 private:
  // Whether two names are equal: a short name is compared in at most three
  // loads of eight bytes each (overlapping, as the hash loads them), not by
  // a call, since every count line asks for its name once.
  static bool Same(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 24 || n < 8) return a == b;
    return Load8(a.data()) == Load8(b.data()) &&
           Load8(a.data() + n - 8) == Load8(b.data() + n - 8) &&
           (n <= 16 || Load8(a.data() + 8) == Load8(b.data() + 8));
  }
  static std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }

  // Twice the slots and more, so that a search meets an empty bucket soon.
  static constexpr std::size_t kBuckets = 4096;
  static constexpr std::size_t kMask = kBuckets - 1;

  // Names are short (a conference name has at most 24 bytes): the first
  // and the last eight bytes, and the middle eight of a longer one, are
  // loaded whole, multiplied and folded. Names alike in the bytes left out
  // only share buckets; the search compares whole names.
  static std::size_t Hash(std::string_view name) {
    const char* p = name.data();
    const std::size_t n = name.size();
    std::uint64_t a = 0, b = 0, c = 0;
    if (n >= 8) {
      std::memcpy(&a, p, 8);
      std::memcpy(&b, p + n - 8, 8);
      if (n > 16) std::memcpy(&c, p + 8, 8);
    } else if (n >= 4) {
      std::uint32_t x, y;
      std::memcpy(&x, p, 4);
      std::memcpy(&y, p + n - 4, 4);
      a = x;
      b = y;
    } else if (n > 0) {
      a = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
          static_cast<unsigned char>(p[n - 1]) << 16;
    }
    std::uint64_t h = (a ^ n) * 0x9E3779B97F4A7C15ULL;
    h = (h ^ (h >> 29) ^ b) * 0xFF51AFD7ED558CCDULL;
    h = (h ^ (h >> 32) ^ c) * 0xC4CEB9FE1A85EC53ULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  std::array<std::uint16_t, kBuckets> buckets_{};
};

}  // namespace text
