#include "cleanup/cleanup_context.h"

#include "text/cp437.h"
#include "text/text_helpers.h"

std::string ShownLogPath(const CleanupContext& ctx) { return Utf8ToCp437ForScreen(ctx.LogPath); }

std::string TempLogPath(const CleanupContext& ctx) { return ctx.LogDir + "LOG.$$$"; }

bool HasLogArgument(const CleanupContext& ctx) {
  return !ctx.Arguments.empty() && !ctx.Arguments[0].empty();
}

ShortText<79> LogArgument(const CleanupContext& ctx) {
  if (!HasLogArgument(ctx)) return {};
  return ShortText<79>(UpperCase(ctx.Arguments[0]));
}
