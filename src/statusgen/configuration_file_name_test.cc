/*
 * Checks that the name is upper-cased, cut to 79 characters and looked for in the program
 * directory unless it brings a directory part of its own.
 */
#include "statusgen/configuration_file_name.h"

#include <gtest/gtest.h>

#include "statusgen/run_context.h"

namespace statusgen {

TEST(ConfigurationFileNameTest, UpperCasedAndFoundInTheProgramDirectory) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {{}, ""},
      {{"veskoran.cfg"}, "C:\\VES\\VESKORAN.CFG"},
      {{"./board.cfg"}, "./BOARD.CFG"},
      {{"D:\\GEN\\v.cfg"}, "D:\\GEN\\V.CFG"},
      // Held at 79 characters, as the argument is everywhere else.
      {{std::string(90, 'a')}, "C:\\VES\\" + std::string(79, 'A')},
  };
  for (const Case& c : cases) {
    // The context is made anew for each row, so no argument carries over.
    auto ctx = std::make_unique<RunContext>();
    ctx->ProgramDir = "C:\\VES\\";
    ctx->Arguments = c.arguments;
    EXPECT_EQ(ConfigurationFileName(*ctx), c.expected) << c.expected;
  }
}

}  // namespace statusgen
