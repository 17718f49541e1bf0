#include "cleanup/line_counter.h"

#include <charconv>
#include <string_view>

#include "cleanup/cleanup_context.h"

namespace cleanup {

void ShowLineCounter(CleanupContext& ctx) {
  char digits[12];
  auto result = std::to_chars(digits, digits + sizeof digits, ctx.LineCounter);
  Con(ctx).GoTo(33, ctx.StatusRow);
  Con(ctx).Write(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace cleanup
