// Code page 437 to Unicode, for showing the programs' bytes on a UTF-8 terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// Appends the UTF-8 form of a code page 437 byte (1-31 are the PC glyphs,
// 0 is shown as a blank).
void AppendUtf8(std::string& out, std::uint8_t byte);
// The Unicode character of a code page 437 byte, as AppendUtf8 writes it.
char32_t Cp437ToUnicode(std::uint8_t byte);
std::string Cp437ToUtf8(std::string_view text);

// A name typed on a UTF-8 command line, for the screen: when the text is
// valid UTF-8 and holds characters beyond ASCII, each character becomes the
// code page 437 byte of the same glyph, "?" where there is none. Any other
// text is returned as it is (its bytes are taken as code page 437).
std::string Utf8ToCp437ForScreen(std::string_view text);

}  // namespace text
