/*
 * Computes the CRC-32 one byte at a time through a 256-entry table built at compile time.
 */
#include "os/crc32.h"

#include <array>

namespace os {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::uint32_t crc, const char* data, std::size_t size) {
  // Undoes the inversion of the previous call's result, so pieces chain; a starting 0 becomes all
  // ones.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc = kTable[(crc ^ static_cast<unsigned char>(data[i])) & 0xFFU] ^ (crc >> 8);
  }
  return ~crc;
}

}  // namespace os
