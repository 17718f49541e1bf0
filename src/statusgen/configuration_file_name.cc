#include "statusgen/configuration_file_name.h"

#include "os/dos_path.h"
#include "text/text_helpers.h"
#include "statusgen/run_context.h"

std::string ConfigurationFileName(const RunContext& ctx) {
  if (ctx.Arguments.empty()) return {};
  std::string name = UpperCase(ShortText<79>(ctx.Arguments[0]).view());
  if (!HasDirectoryPart(name)) name = ctx.ProgramDir + name;
  return name;
}
