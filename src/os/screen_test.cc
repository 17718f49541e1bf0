/*
 * Drives the screen through its public calls and checks cells, cursor and final text, mostly at
 * the edges: column 80, the bottom row and the state after a clear.
 */
#include "os/screen.h"

#include <gtest/gtest.h>

namespace os {

namespace {

TEST(ScreenTest, WrapsAtColumn80AndMovesBackOnBackspace) {
  Screen screen;
  // The 79 letters leave column 80 for "b", and "c" wraps to row 2.
  screen.Write(std::string(79, 'a') + "bc");
  EXPECT_EQ(screen.At(80, 1).character, 'b');
  EXPECT_EQ(screen.RowText(2), "c");
  // The word fills columns 2 to 11, so ten backspaces return to column 2 and "Work" covers only
  // "Sear".
  screen.Write("Searching!\b\b\b\b\b\b\b\b\b\bWork");
  EXPECT_EQ(screen.RowText(2), "cWorkching!");
  // Fifteen steps back from column 6 are more than the row has.
  screen.Write("\b\b\b\b\b\b\b\b\b\b\b\b\b\b\b");
  EXPECT_EQ(screen.Column(), 1);
}

TEST(ScreenTest, ScrollsAtTheBottomAndKeepsTheRowsForTheFinalText) {
  Screen screen(3);
  screen.Write("one");
  screen.EndLine();
  screen.Write("two");
  screen.EndLine();
  screen.Write("three");
  screen.EndLine();
  // The third EndLine scrolled "one" into the history, leaving row 3 empty.
  EXPECT_EQ(screen.Row(), 3);
  EXPECT_EQ(screen.RowText(1), "two");
  EXPECT_EQ(screen.FinalText(), "one\ntwo\nthree\n");
  // Positions off the screen are ignored, as on the PC console.
  screen.GoTo(1, 4);
  EXPECT_EQ(screen.Row(), 3);
}

TEST(ScreenTest, AttributesClearsAndTheFinalText) {
  Screen screen;
  screen.SetAttribute(12);
  screen.Write("red \xB3");
  screen.GoTo(2, 1);
  screen.SetAttribute(7);
  screen.ClearToEndOfLine();
  EXPECT_EQ(screen.At(1, 1), (Cell{'r', 12}));
  EXPECT_EQ(screen.At(2, 1), (Cell{' ', 7}));
  screen.GoTo(1, 3);
  screen.Write("\x03 box \xDA\xC4\xBF");
  screen.GoTo(1, 6);
  // Empty rows between texts stay; none before the first or after the last.
  EXPECT_EQ(screen.FinalText(), "r\n\n\u2665 box \u250C\u2500\u2510\n");
  screen.ClearScreen();
  screen.EndLine();
  screen.Write("late");
  screen.EndLine();
  EXPECT_EQ(screen.FinalText(), "late\n");
  screen.ClearScreen();
  // The earlier "late" must not survive in the rows or the history.
  EXPECT_EQ(screen.FinalText(), "");
}

}  // namespace

}  // namespace os
