// Recognising the front-end mailer's lines and the FIDO and NETMAIL run
// begin and end lines, which the first filter pass drops from the old part.
#pragma once

#include <string_view>

// Every comparison is exact and case-sensitive.
bool IsMailerLine(std::string_view line);
