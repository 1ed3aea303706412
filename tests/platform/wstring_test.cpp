#include "platform/wstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

// Texts ordered in one step keep the order that comparing each pair ignoring case gives,
// equal texts as they came: over every byte the code page has, and texts that are
// prefixes of others.
TEST(WStringTest, OrderIgnoringCaseIsTheStableOrderOfTheCaseBlindComparison) {
  std::vector<WString> texts = {"beta", "Alpha", "alpha", "ALPHA", "", "alp", "\xC9t\xE9", "\xE9T\xC9", "\x8A", "\x9A",
                                "\x9F", "\xFF", "b\xD7", "b\xF7", "Zulu", "zulu", "z"};
  std::uint32_t seed = 2024;
  for (int i = 0; i < 400; ++i) {
    std::string bytes;
    const int length = static_cast<int>(seed % 4);
    for (int k = 0; k < length; ++k) {
      seed = seed * 1103515245u + 12345u;
      // Mostly a few letters either case, so that equal texts come up; sometimes any byte.
      const unsigned pick = (seed >> 16) % 16;
      bytes += static_cast<char>(pick < 12 ? "aAbB\xE0\xC0\x9A\x8A"[pick % 8] : static_cast<char>((seed >> 8) & 0xFF));
    }
    seed = seed * 1103515245u + 12345u;
    texts.push_back(WString(bytes));
  }
  std::vector<std::size_t> expected(texts.size());
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i;
  std::stable_sort(expected.begin(), expected.end(),
                   [&texts](std::size_t a, std::size_t b) { return compare_ignore_case(texts[a], texts[b]) < 0; });
  EXPECT_EQ(order_ignoring_case(texts), expected);
  EXPECT_EQ(order_ignoring_case(std::vector<WString>{}), std::vector<std::size_t>{});
}
