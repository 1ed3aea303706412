#pragma once
// A card set's files as bytes: the ".SET" of an ordinary symbol set, whose unit symbols
// are the cards (the first the card back), and the optional ".SDX" that puts them in
// order. Pure decoders: nothing here touches the loaded sets.
//
// From the .SET only the head's terrain and unit counts and the unit records are read;
// the terrain records are stepped over and the rest of the file is never looked at. The
// .SDX is text: a line per terrain symbol (skipped), then per card record of the .SET,
// in file order, the 1-based position the record takes in the set; each line is read
// with a buffer of 6 characters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/card_pictures.h"
#include "data/symbol_data.h"
#include "platform/wevents.h"
#include "platform/wstring.h"

inline constexpr int card_rect_left = 0, card_rect_top = 1, card_rect_right = 2, card_rect_bottom = 3;

struct card_set_read {
  bool ok = false;
  int terrain_count = 0;                 // the lines the .SDX begins with
  std::vector<card_symbol_struct> cards;  // one per unit record, in file order
  WString damage;                         // what stopped the reading
};

// Decodes a card set's .SET. A head or record cut short, or a set without a card, is
// refused; the counts are checked against the bytes left before anything is made.
card_set_read decode_card_set(std::string_view bytes);

// The order a .SDX gives to `card_count` cards: position[k] is the 0-based place of the
// .SET's k-th record. ok is false, with position empty, when the numbers read are not each
// place from 1 to card_count exactly once (the file order then stands).
struct card_sdx_order {
  bool ok = false;
  std::vector<int> position;
};
card_sdx_order read_card_sdx_order(std::string_view text, int terrain_count, int card_count);

// The most bytes of a .SDX the card reader can use for these counts (5 a line and a
// CR LF): nothing past it is read.
std::size_t card_sdx_read_limit(int terrain_count, int card_count);

// Whether each card's rectangle of the zoom level lies inside a bitmap of that size,
// not empty nor inverted.
bool card_rects_fit(const std::vector<card_symbol_struct>& cards, int zoom, int width, int height);

// The area a zoom level's picture serves: as far right and down as the cards reach. Nothing
// when a card's rectangle of that level could not be drawn: empty, inverted, before the
// picture's corner or with a side longer than max_symbol_side. Such a set is refused before
// its pictures are read, and a picture far larger than its cards reach is not read.
std::optional<WSize> card_picture_extent(const std::vector<card_symbol_struct>& cards, int zoom);
