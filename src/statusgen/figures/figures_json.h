// The figures file: a run's figures as JSON, for scripts and web pages
// that show the board's mail traffic without reading the bulletins. Texts
// from the board (names, paths) are code page 437 and come out as UTF-8.
// The layout is documented in veskoran(1), FIGURES FILE.
#pragma once

#include <string>

namespace statusgen {

struct RunContext;

// The figures of a complete run, as an indented JSON object (no final line
// end), its keys always in the same order.
std::string FiguresJson(RunContext& ctx);

}  // namespace statusgen
