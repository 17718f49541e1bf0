// Recognising the front-end mailer's lines and the FIDO and NETMAIL run
// begin and end lines, which the first filter pass drops from the old part.
#pragma once

#include <string_view>

namespace cleanup {

// Every comparison is exact and case-sensitive.
bool IsMailerLine(std::string_view line);

// The same test in two halves, for scans that mark lines in bulk: the
// patterns at fixed columns, and those that may stand anywhere from column
// 7 on (kMailerAnywhere), so that a line without the key of one of the
// latter needs only the first half.
bool IsMailerLineByColumns(std::string_view line);
bool HoldsMailerPatternAnywhere(std::string_view line);

}  // namespace cleanup
