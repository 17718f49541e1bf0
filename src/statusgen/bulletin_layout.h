// The layout values the bulletin writers set for the bulletin being
// written, which its first and last lines read
// (statusgen/bulletins/frame_lines.h): the width, the indents of the title
// and the totals, where the tag line's tag begins and resumes, the margin.
#pragma once

#include "text/short_text.h"

namespace statusgen {

struct BulletinLayout {
  int BulletinWidth = 0;
  text::ShortText<40> TitleIndent;
  text::ShortText<40> TotalsIndent;
  int TagStart = 0;
  int TagResume = 0;
  text::ShortText<79> Margin;
};

}  // namespace statusgen
