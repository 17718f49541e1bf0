// The first and last line of every bulletin, as the layout values the
// writers set for them (statusgen/bulletin_layout.h) place them, the colour
// of a count and the centring of a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "statusgen/bulletins/bulletin_line.h"

namespace statusgen {

struct RunContext;

extern const char* const VersionTag;  // "Veskoran v2-A beta"

void WriteTopRule(RunContext& ctx);
void WriteTagLine(RunContext& ctx);
// The colour code for a period count.
std::string_view CountColour(const RunContext& ctx, std::int32_t count);
// The blanks that centre `line` in `width` (half the spare, rounded down;
// none when the line is as wide or wider).
std::string CentringIndent(int width, const BulletinLine& line);

}  // namespace statusgen
