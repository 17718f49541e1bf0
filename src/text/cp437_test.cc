#include "text/cp437.h"

#include <gtest/gtest.h>

namespace text {

namespace {

TEST(Cp437Test, AUtf8NameIsShownWithItsCharacters) {
  const struct {
    std::string typed;
    std::string shown;
  } cases[] = {
      {"CAF\xC3\xA9.LOG", "CAF\x82.LOG"},      // é is 130 in code page 437
      {"\xC3\x84RGER\\LOG", "\x8ERGER\\LOG"},  // Ä
      {"\xE2\x82\xAC.LOG", "?.LOG"},           // the euro sign has no glyph there
      {"PLAIN.LOG", "PLAIN.LOG"},              // ASCII as it is
      {"CAF\x82.LOG", "CAF\x82.LOG"},          // no valid UTF-8: bytes as they are
      {"\xC3", "\xC3"},                        // cut short
      {"\xC0\xAE", "\xC0\xAE"},                // overlong form
      {"\xED\xA0\x80", "\xED\xA0\x80"},        // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437ForScreen(c.typed), c.shown) << c.typed;
}

}  // namespace

}  // namespace text
