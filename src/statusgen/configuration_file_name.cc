#include "statusgen/configuration_file_name.h"

#include "platform/dos_path.h"
#include "platform/text_helpers.h"
#include "statusgen/run_context.h"

std::string ConfigurationFileName(const RunContext& ctx) {
  if (ctx.Arguments.empty()) return {};
  std::string name = UpperCase(ShortText<79>(ctx.Arguments[0]).view());
  if (!HasDirectoryPart(name)) name = ctx.ProgramDir + name;
  return name;
}
