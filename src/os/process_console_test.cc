/*
 * Checks ChooseConsole row by row against a table; the terminal flag is passed in and the
 * variables live in memory, so the result does not depend on where the tests run.
 */
#include "os/process_console.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/memory_environment.h"

namespace os {

namespace {

// nullopt leaves a variable unset, while "" sets it to nothing.
struct Case {
  bool tty;
  std::optional<std::string> term;
  std::optional<std::string> no_color;
  bool terminal;
  bool colour;
};

TEST(ProcessConsoleTest, TerminalAndColourFollowTheConventions) {
  const Case cases[] = {
      {true, "xterm-256color", std::nullopt, true, true},
      {true, "xterm", "", true, true},  // NO_COLOR set but empty: colours stay
      {true, "xterm", "1", true, false},
      {true, "dumb", std::nullopt, false, false},  // no escape sequence at all
      {true, std::nullopt, std::nullopt, false, false},
      {true, "", std::nullopt, false, false},
      {false, "xterm", std::nullopt, false, false},  // a pipe or a file
  };
  for (const Case& c : cases) {
    // Made anew for each row, so a NO_COLOR from one row cannot turn off the colours of the next.
    support::MemoryEnvironment env;
    if (c.term) env.values["TERM"] = *c.term;
    if (c.no_color) env.values["NO_COLOR"] = *c.no_color;
    ConsoleChoice choice = ChooseConsole(c.tty, env);
    EXPECT_EQ(choice.terminal, c.terminal) << c.term.value_or("(unset)");
    EXPECT_EQ(choice.colour, c.colour)
        << c.term.value_or("(unset)") << " " << c.no_color.value_or("(unset)");
  }
}

}  // namespace

}  // namespace os
