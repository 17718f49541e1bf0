// The small centred bulletin telling when mail last came in.
#pragma once

namespace statusgen {

struct RunContext;

// Writes the last mail transfer bulletin into BulletinFile (the caller closes it).
void WriteLastMailBulletin(RunContext& ctx);

}  // namespace statusgen
