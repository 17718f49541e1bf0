#include "cleanup/line_shapes.h"

#include "platform/text_helpers.h"

const std::string kSeparatorLine(62, '*');

std::string_view DateOf(std::string_view line) { return Columns(line, 1, 8); }

std::string_view TimeFieldOf(std::string_view line) { return Columns(line, 10, 7); }

std::string_view MonthOf(std::string_view date) { return Columns(date, 1, 2); }
