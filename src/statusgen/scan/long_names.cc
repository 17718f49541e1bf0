/*
 * Merges notes by summing their counts and keeping the name from the lowest line.
 */
#include "statusgen/scan/long_names.h"

namespace statusgen {

void NoteLongName(LongNames& note, std::int32_t line, std::string_view name) {
  if (note.lines == 0 || line < note.first_line) {
    note.first_line = line;
    note.first_name = name;
  }
  ++note.lines;
}

void AddLongNames(LongNames& note, const LongNames& more) {
  if (more.lines == 0) return;
  // Saved first, as NoteLongName raises the count itself: 1 and 3 give 4, not 5.
  const std::int32_t lines = note.lines;
  NoteLongName(note, more.first_line, more.first_name);
  note.lines = lines + more.lines;
}

}  // namespace statusgen
