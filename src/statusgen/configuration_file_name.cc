/*
 * Cuts the argument to 79 characters before upper-casing it, so a longer one names the file by its
 * first 79 characters.
 */
#include "statusgen/configuration_file_name.h"

#include "os/dos_path.h"
#include "statusgen/run_context.h"
#include "text/text_helpers.h"

namespace statusgen {

std::string ConfigurationFileName(const RunContext& ctx) {
  if (ctx.Arguments.empty()) return {};
  std::string name = text::UpperCase(text::ShortText<79>(ctx.Arguments[0]).view());
  if (!os::HasDirectoryPart(name)) name = ctx.ProgramDir + name;
  return name;
}

}  // namespace statusgen
