/*
 * Satisfies the stop-signal interface without any effect, so a console is never told to redraw.
 */
#include "platform/terminal_stop.h"

void WatchStopSignals(int /*fd*/) {}
void UnwatchStopSignals() {}
void SetLeaveSequence(std::string_view /*text*/) {}
bool TakeContinued() { return false; }
StopSignalBlock::StopSignalBlock(bool active) : active_(active) {}
StopSignalBlock::~StopSignalBlock() = default;
