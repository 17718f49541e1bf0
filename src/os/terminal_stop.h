// Ctrl-Z on a terminal (SIGTSTP, then SIGCONT after `fg`): before the
// program stops, the terminal gets a leave sequence that gives the shell a
// sane screen; once continued, the console learns it must draw everything
// again. For the process's own terminal, one console at a time; POSIX only,
// as the terminal backend is (a Windows console stops no program).
#pragma once

#include <string_view>

namespace os {

// Installs the handlers; the leave sequence goes to `fd`.
void WatchStopSignals(int fd);
// The default reaction again: from here on a stop finds the terminal as
// the program left it.
void UnwatchStopSignals();
// What the next stop writes (at most 64 bytes); the handler always reads a
// whole sequence, whenever it comes.
void SetLeaveSequence(std::string_view text);
// True, once, after the program was continued.
bool TakeContinued();

// While one with `active` lives, a stop waits, so that the leave sequence
// never lands inside another sequence being written.
class StopSignalBlock {
 public:
  explicit StopSignalBlock(bool active);
  ~StopSignalBlock();
  StopSignalBlock(const StopSignalBlock&) = delete;
  StopSignalBlock& operator=(const StopSignalBlock&) = delete;

 private:
  [[maybe_unused]] bool active_;  // not needed where nothing is blocked
};

}  // namespace os
