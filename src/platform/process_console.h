// The console of a running program: the terminal backend when stdout is a
// terminal, else an in-memory screen that prints the final screen at the end.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/environment.h"

// Colours are off ("monochrome") when NO_COLOR is set, TERM is dumb, or
// stdout is not a terminal.
std::unique_ptr<Console> MakeProcessConsole(const Environment& env);
