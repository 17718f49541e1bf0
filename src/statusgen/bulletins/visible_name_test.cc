/*
 * Tries the replacement on each of the 256 byte values and on a string of escape sequences.
 */
#include "statusgen/bulletins/visible_name.h"

#include <gtest/gtest.h>

#include <string>

namespace statusgen {

namespace {

TEST(VisibleNameTest, ControlBytesBecomeTheStandInAndNothingElseChanges) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string out = "<";
    // The counted constructor keeps byte 0 as a character, and the "<" already in `out` shows that
    // the call appends.
    AppendVisibleName(out, std::string(1, static_cast<char>(byte)));
    const bool control = byte < 32 || byte == 127;
    EXPECT_EQ(out, std::string("<") + (control ? '?' : static_cast<char>(byte))) << byte;
  }
}

TEST(VisibleNameTest, AnEscapeSequenceKeepsItsLength) {
  std::string out;
  AppendVisibleName(out, "X\x1b[2J\x1b[H\x1b[5mEVIL");
  EXPECT_EQ(out, "X?[2J?[H?[5mEVIL");
}

}  // namespace

}  // namespace statusgen
