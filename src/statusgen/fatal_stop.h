// The stop after an unrecoverable problem: message, box, record, exit 1.
#pragma once

namespace statusgen {

struct RunContext;

[[noreturn]] void FatalStop(RunContext& ctx);

}  // namespace statusgen
