// Count lines: a message count as the line's first word, the pass's marker,
// and a conference name ended by "." within 24 characters after the marker,
// as in "      12 Msg(s)from area: ALPHA.".
#pragma once

#include <cstdint>
#include <string_view>

#include "text/short_text.h"

namespace cleanup {

struct CountLine {
  text::ShortText<24> Name;  // empty: the line is no count line
  std::int32_t Count = 0;
};

// Looks at the first occurrence of the marker; a first word that is not a
// number counts 0.
CountLine ReadCountLine(std::string_view line, std::string_view marker);
// The name only; the last occurrence of the marker gives it.
text::ShortText<24> ReadCountName(std::string_view line, std::string_view marker);

}  // namespace cleanup
