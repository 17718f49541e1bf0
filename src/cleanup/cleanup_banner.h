// The clean-up's five-line banner box and its centred help lines.
#pragma once

#include <string_view>

#include "cleanup/cleanup_context.h"
#include "console/banner.h"

namespace cleanup {

// The notice in row 4: four pieces, 36 characters in all.
extern const console::BannerNotice kCleanupNotice;

// A box 58 columns wide, in light green, from the cursor (at the start of a
// line); with `centred` every row starts with 11 blanks. The cursor stays
// at the end of the last row, light green still selected.
void DrawCleanupBanner(CleanupContext& ctx, bool centred);

// Clears the row and writes the text centred on it in the current colour,
// then ends the line.
void WriteCentredLine(CleanupContext& ctx, int row, std::string_view text);

}  // namespace cleanup
