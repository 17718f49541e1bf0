// Conference names come from the caller log, that is from other systems:
// control bytes in them (an escape sequence that clears a caller's screen)
// must not reach a bulletin as they are.
#pragma once

#include <string>
#include <string_view>

namespace statusgen {

// What a control byte (0 to 31, and 127) of a name is written as.
inline constexpr char kControlStandIn = '?';

// Appends `name` with each control byte replaced by the stand-in; every
// other byte as it is. One byte stays one byte, so the name's width on the
// page is its length.
void AppendVisibleName(std::string& out, std::string_view name);

}  // namespace statusgen
