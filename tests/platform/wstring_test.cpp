#include "platform/wstring.h"

#include <gtest/gtest.h>

TEST(WStringTest, Windows1252RoundTripsThroughUtf8) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  WString text(all);
  EXPECT_EQ(WString::from_utf8(text.to_utf8()), text);
  EXPECT_EQ(WString("\x80\xBB").to_utf8(), "\u20AC\u00BB");
  EXPECT_EQ(WString::from_utf8("\u20AC \u00E9 \u4E2D"), WString("\x80 \xE9 ?"));
}

TEST(WStringTest, FormatAndCase) {
  EXPECT_EQ(WString::format("%3d%%", 7), "  7%");
  EXPECT_EQ(WString::format("%i", -5), "-5");
  EXPECT_EQ(WString("Caf\xE9").upper(), WString("CAF\xC9"));
  EXPECT_TRUE(WString("LastGame.lst").equals_ignore_case("LASTGAME.LST"));
  EXPECT_FALSE(WString("a").equals_ignore_case("ab"));
}
