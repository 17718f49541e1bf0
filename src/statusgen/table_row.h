// One row of a table bulletin (the Export and Import bulletins, a network's
// bulletin): a conference's name and its period's and today's counts. The
// figures of a run keep the rows a bulletin shows.
#pragma once

#include <cstdint>

#include "text/short_text.h"

namespace statusgen {

struct TableRow {
  text::ShortText<24> Name;
  std::int32_t Period = 0;
  std::int32_t Today = 0;
};

}  // namespace statusgen
