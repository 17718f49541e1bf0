/*
 * Defines the separator line that the clean-up writes.
 */
#include "cleanup/line_shapes.h"

#include "platform/text_helpers.h"

// Parentheses matter: braces would make the two characters ">*".
const std::string kSeparatorLine(62, '*');
