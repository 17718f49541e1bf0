// Code page 437 to Unicode, for showing the programs' bytes on a UTF-8 terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends the UTF-8 form of a code page 437 byte (1-31 are the PC glyphs,
// 0 is shown as a blank).
void AppendUtf8(std::string& out, std::uint8_t byte);
std::string Cp437ToUtf8(std::string_view text);
