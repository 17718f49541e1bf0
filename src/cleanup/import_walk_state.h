// Where the import pass stands in the one reading of the log
// (cleanup/import_walk.h): its step's facts and state, and how far it
// went. Data only: the record holds it (OneWalk) without the walk's
// operations.
#pragma once

#include <cstdint>

#include "cleanup/filter_facts.h"
#include "cleanup/filter_state.h"
#include "text/short_text.h"

namespace cleanup {

struct ImportWalk {
  // The run takes one reading where it can; false: two readings always
  // (tests hold the one against the other).
  bool wanted = true;
  // Every line so far stepped as the import pass would step it.
  bool live = false;
  FilterFacts facts;
  FilterState state;
  FilterOutcome outcome = FilterOutcome::kGoOn;
  text::ShortText<200> held;  // today's first line, as the import pass holds it
  std::int32_t lines = 0;     // the line counter where the export pass ended
};

}  // namespace cleanup
