/*
 * Joins file name and message with a newline into one key, whose first insertion into RecordsMade
 * answers true.
 */
#include "statusgen/once_per_run.h"

#include <string>

#include "statusgen/run_context.h"

namespace statusgen {

bool FirstRecordThisRun(RunContext& ctx, std::string_view file) {
  std::string key(file);
  key += '\n';
  key += ctx.ErrorMessage.view();
  if (ctx.RecordsMade.insert(std::move(key)).second) return true;
  ctx.Problem.clear();
  return false;
}

}  // namespace statusgen
