/*
 * Draws through a console whose descriptor belongs to a temporary file, then searches the bytes
 * that arrived there for the escape sequences a terminal would get. Each test passes its drawing
 * steps to Capture, which finishes the console before it reads the file back.
 */
#include "os/terminal_console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace os {

namespace {

std::string Capture(void (*draw)(Console&), bool colour) {
  std::FILE* file = std::tmpfile();
  {
    // The inner scope ends the console's life while the file is still open, so nothing can be
    // written to a closed descriptor.
    TerminalConsole console(fileno(file), colour);
    draw(console);
    console.Finish();
  }
  std::string out;
  std::rewind(file);
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
  std::fclose(file);
  return out;
}

TEST(TerminalConsoleTest, DrawsBoxCharactersInColourAndRestoresTheTerminal) {
  std::string out = Capture(
      [](Console& console) {
        console.HideCursor();
        console.SetAttribute(10);
        console.Write("\xDA\xC4\xBF");
        console.SetAttribute(140);
        console.Write("!");
        console.EndLine();
      },
      true);
  // Attribute 10 is 8 + 2, bright green, hence SGR 1 and 32; 140 is 128 + 8 + 4, blinking bright
  // red, hence 1, 5 and 31. The three code page 437 bytes come out as UTF-8 box characters.
  EXPECT_NE(out.find("\x1b[0;1;32m\u250C\u2500\u2510"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[0;1;5;31m!"), std::string::npos) << out;
  // The end leaves the default attribute and a visible cursor.
  EXPECT_EQ(out.substr(out.size() - 10), "\x1b[0m\x1b[?25h");
}

TEST(TerminalConsoleTest, MonochromeShowsNoColour) {
  std::string out = Capture(
      [](Console& console) {
        console.SetAttribute(12);
        console.Write("plain");
      },
      false);
  EXPECT_EQ(out.find("\x1b[0;"), std::string::npos) << out;
  EXPECT_NE(out.find("plain"), std::string::npos);
}

TEST(TerminalConsoleTest, MovesUpToEarlierRowsRelativeToTheStart) {
  std::string out = Capture(
      [](Console& console) {
        console.EndLine();
        console.Write("status");
        console.EndLine();
        console.Write("box");
        // Column 1 of row 2, where "status" stands; "box" is on row 3, so the way back is one row
        // up.
        console.GoTo(1, 2);
        console.Write("STATUS");
      },
      true);
  // Rows are made by line feeds and reached again by cursor-up.
  EXPECT_NE(out.find("\r\nSTATUS"), std::string::npos) << out;
  EXPECT_NE(out.find("\x1b[1A"), std::string::npos) << out;
}

}  // namespace

}  // namespace os
