// The "No Entries Found!" bulletins, written to both bulletin files.
#pragma once

struct RunContext;

void WriteEmptyBulletins(RunContext& ctx);
void LayOutEmptyBulletin(RunContext& ctx);
void WriteEmptyBulletin(RunContext& ctx);
