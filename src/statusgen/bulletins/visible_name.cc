/*
 * Copies names with control bytes replaced, comparing bytes as unsigned so that those above 127
 * pass unchanged.
 */
#include "statusgen/bulletins/visible_name.h"

namespace statusgen {

void AppendVisibleName(std::string& out, std::string_view name) {
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 32 || byte == 127 ? kControlStandIn : c;
  }
}

}  // namespace statusgen
