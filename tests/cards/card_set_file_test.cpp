// The card set's files as bytes: which records the .SET gives as cards, with either mark
// and names of every length, the .SDX order (taken only when it gives each card one
// place), every cut of a file refused, and rectangles checked against their picture.
#include "cards/card_set_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "files/symbol_set_file.h"
#include "tests/support/symbol_fixture.h"

namespace {

std::string set_bytes(int encoding, int terrain, int units, const char* long_name = nullptr) {
  symbol_fixture_options options;
  options.terrain_count = terrain;
  options.unit_count = units;
  options.mask_count = 1;
  options.mask_encoding = encoding;
  symbol_set_state set = make_fixture_symbol_set(options);
  if (long_name) std::memcpy(set.units[1].name, long_name, symbol_name_bound);
  return *encode_symbol_set_file(set, encoding, 1);
}

}  // namespace

TEST(CardSetFile, TheUnitRecordsAreTheCardsWithEitherMark) {
  for (int encoding : {mask_numbers_in_bytes, mask_numbers_in_numbers}) {
    SCOPED_TRACE(encoding);
    symbol_fixture_options options;
    options.terrain_count = 3;
    options.unit_count = 4;
    options.mask_count = 1;
    options.mask_encoding = encoding;
    const symbol_set_state set = make_fixture_symbol_set(options);
    const card_set_read read = decode_card_set(*encode_symbol_set_file(set, encoding, 1));
    ASSERT_TRUE(read.ok) << read.damage.str();
    EXPECT_EQ(read.terrain_count, 3);
    ASSERT_EQ(read.cards.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_STREQ(read.cards[k].name, set.units[k].name);
      for (int z = 0; z < 3; ++z) {
        EXPECT_EQ(read.cards[k].rect[z][card_rect_left], set.units[k].left[z]);
        EXPECT_EQ(read.cards[k].rect[z][card_rect_top], set.units[k].top[z]);
        EXPECT_EQ(read.cards[k].rect[z][card_rect_right], set.units[k].right[z]);
        EXPECT_EQ(read.cards[k].rect[z][card_rect_bottom], set.units[k].bottom[z]);
      }
    }
  }
}

TEST(CardSetFile, ANameOfTwentyFiveBytesHasNoZeroAndTheNumberFollows) {
  const card_set_read read = decode_card_set(set_bytes(mask_numbers_in_bytes, 2, 3, "ABCDEFGHIJKLMNOPQRSTUVWXY"));
  ASSERT_TRUE(read.ok);
  EXPECT_STREQ(read.cards[1].name, "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(read.cards[2].rect[0][card_rect_left], 2 * fixture_cell_sizes[0]) << "the records after it stay in step";
}

TEST(CardSetFile, EveryCutOfTheRecordsIsRefused) {
  const std::string whole = set_bytes(mask_numbers_in_numbers, 2, 3);
  // The card records end 48 + 2 + name bytes before the mask records: every cut up to
  // the last card's last byte is refused, a cut in the records behind is not looked at.
  const card_set_read read = decode_card_set(whole);
  ASSERT_TRUE(read.ok);
  std::size_t first_readable = whole.size();
  for (std::size_t n = 0; n < whole.size(); ++n)
    if (decode_card_set(std::string_view(whole).substr(0, n)).ok) {
      first_readable = n;
      break;
    }
  EXPECT_LT(first_readable, whole.size()) << "the mask records are not read";
  for (std::size_t n = 0; n < first_readable; ++n) {
    const card_set_read cut = decode_card_set(std::string_view(whole).substr(0, n));
    EXPECT_FALSE(cut.ok) << n;
    EXPECT_TRUE(cut.cards.empty());
    EXPECT_FALSE(cut.damage.empty());
  }
  EXPECT_FALSE(decode_card_set(set_bytes(mask_numbers_in_bytes, 2, 0)).ok) << "a set without a card";
}

TEST(CardSetFile, TheSdxOrderIsTakenOnlyWhenItGivesEachCardOnePlace) {
  const struct {
    const char* text;
    int terrain;
    bool ok;
    std::vector<int> position;
  } cases[] = {
      {"9\n9\n3\n1\n2\n", 2, true, {2, 0, 1}},      // the first card goes third
      {"3\r\n1\r\n2\r\n", 0, true, {2, 0, 1}},      // CR LF line ends
      {"  2\n+3\n1\n", 0, true, {1, 2, 0}},         // white space and a sign
      {"3\n1\n1\n", 0, false, {}},                  // a place twice, one never
      {"3\n1\n4\n", 0, false, {}},                  // past the set
      {"3\n0\n1\n", 0, false, {}},                  // no place
      {"3\n1\n", 0, false, {}},                     // a line missing
      {"000003\n1\n2\n", 0, false, {}},             // a line of six reads as two
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const card_sdx_order order = read_card_sdx_order(c.text, c.terrain, 3);
    EXPECT_EQ(order.ok, c.ok);
    EXPECT_EQ(order.position, c.position);
  }
}

TEST(CardSetFile, RectanglesMustLieInTheirPicture) {
  std::vector<card_symbol_struct> cards(1, card_symbol_struct{});
  const struct {
    std::int32_t left, top, right, bottom;
    bool fits;
  } cases[] = {{0, 0, 9, 9, true},   {0, 0, 10, 9, false}, {0, 0, 9, 10, false}, {-1, 0, 5, 5, false},
               {0, -1, 5, 5, false}, {5, 0, 4, 5, false},  {0, 5, 5, 4, false},  {3, 3, 3, 3, true}};
  for (const auto& c : cases) {
    cards[0].rect[1][0] = c.left;
    cards[0].rect[1][1] = c.top;
    cards[0].rect[1][2] = c.right;
    cards[0].rect[1][3] = c.bottom;
    EXPECT_EQ(card_rects_fit(cards, 1, 10, 10), c.fits) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
  }
  EXPECT_FALSE(card_rects_fit(cards, 3, 10, 10));
}

// A picture serves as far as its cards reach; a card no picture could hold is no card.
TEST(CardSetFile, ThePictureServesAsFarAsItsCardsReach) {
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  const struct {
    const char* name;
    std::int32_t second[4];  // the second card's left, top, right, bottom (the first: 0, 0, 9, 19)
    std::optional<WSize> extent;
  } cases[] = {
      {"both corners belong to the card", {10, 0, 29, 9}, WSize{30, 20}},
      {"a single pixel", {40, 40, 40, 40}, WSize{41, 41}},
      {"the longest side drawn", {0, 0, 32766, 0}, WSize{32767, 20}},
      {"a side longer", {0, 0, 32767, 0}, std::nullopt},
      {"a side of the whole range", {0, 0, most - 1, most - 1}, std::nullopt},
      {"far away but small", {most - 5, most - 5, most - 1, most - 1}, WSize{most, most}},
      {"at the end of the range", {most - 5, most - 5, most, most}, WSize{most, most}},
      {"before the corner", {-1, 0, 5, 5}, std::nullopt},
      {"inverted", {5, 0, 4, 5}, std::nullopt},
      {"from the most negative", {std::numeric_limits<std::int32_t>::min(), 0, most, 5}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<card_symbol_struct> cards(2, card_symbol_struct{});
    std::int32_t(&first)[4] = cards[0].rect[2];
    first[card_rect_right] = 9;
    first[card_rect_bottom] = 19;
    std::memcpy(cards[1].rect[2], c.second, sizeof c.second);
    EXPECT_EQ(card_picture_extent(cards, 2), c.extent);
    EXPECT_EQ(card_picture_extent(cards, 0), (WSize{1, 1})) << "each zoom level by its own rectangles";
  }
  EXPECT_FALSE(card_picture_extent({}, 3));
  EXPECT_EQ(card_picture_extent({}, 0), (WSize{0, 0}));
}
