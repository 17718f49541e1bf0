// The CRC-32 of zip archives (ISO 3309, reflected 0xEDB88320), to tell
// whether an archive member is a copy of a file without unpacking it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace os {

// `crc` of the bytes so far (0 at the start) carried over `size` more.
std::uint32_t Crc32(std::uint32_t crc, const char* data, std::size_t size);

}  // namespace os
