#pragma once
// Drawing the status dots (the rules are in data/status_dots.h): which rules a piece
// shows, where on its symbol and in which colour.

#include <array>
#include <cstdint>
#include <optional>

#include "data/status_dots.h"
#include "platform/wevents.h"

class WCanvas;

// Positions of a rule's square on the symbol (0 not drawn).
inline constexpr std::uint8_t dot_top_left = 1;
inline constexpr std::uint8_t dot_center_center = 5;
inline constexpr std::uint8_t dot_bottom_right = 9;

// Whether the rule's test passes for the piece: its flags, or one of its class's or its
// own values against the threshold. False for a type that tests nothing, and for a
// piece or value slot not in the records.
bool status_dot_applies(const status_dot_struct& rule, int piece);

// The rule's square on a symbol drawn in `symbol` at a zoom level; nothing when the
// rule is not drawn there (position 0 or past 9, size 0 at that zoom).
std::optional<WRect> status_dot_square(const status_dot_struct& rule, const WRect& symbol, int zoom);

// One dot to paint: its square and its palette colour.
struct status_dot_mark {
  WRect square;
  std::uint8_t color;
  friend bool operator==(const status_dot_mark&, const status_dot_mark&) = default;
};

// The dots a piece shows on its symbol at a zoom level, in painting order (a later one
// over an earlier one). None unless the logged-on player sees everything of the piece.
struct status_dot_marks {
  std::array<status_dot_mark, status_dot_count> marks{};
  int count = 0;
};
status_dot_marks status_dots_for(int piece, const WRect& symbol, int zoom);

// Paints the piece's dots inside symbol_draw_rect, where its symbol was just drawn.
void draw_status_dots(int piece, WCanvas& canvas);
// The same inside the given symbol rectangle.
void draw_status_dots(int piece, const WRect& symbol, WCanvas& canvas);
// Paints one rule's square inside symbol_draw_rect.
void draw_status_dot(const status_dot_struct& rule, WCanvas& canvas);
