#pragma once
// The game's six status-dot rules: small coloured squares drawn on a piece's symbol
// to show its state or whether a value reaches a threshold. They are part of the game
// (kept in the saved game, eight bytes a rule) and are applied in order, a later dot
// painted over an earlier one.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/wevents.h"

class WCanvas;

// Dot types, in the low four bits of status_dot_struct::type.
inline constexpr std::uint8_t dot_not_used = 0;
inline constexpr std::uint8_t dot_moved = 1;
inline constexpr std::uint8_t dot_in_combat = 2;
inline constexpr std::uint8_t dot_attacked = 3;
inline constexpr std::uint8_t dot_defended = 4;
inline constexpr std::uint8_t dot_class_value = 5;
inline constexpr std::uint8_t dot_piece_value = 6;

// One dot rule.
struct status_dot_struct {
  std::uint8_t type;              // low four bits the dot type; high four the value slot 0-7 (types 5, 6)
  std::int32_t threshold;         // least value shown; for yes/no tests 0 No, else Yes
  std::uint8_t color;             // palette index
  std::uint8_t position;          // 0 not drawn, 1-9 top-left to bottom-right
  std::uint8_t size_by_zoom[3];   // side in pixels per zoom level, 0 not drawn

  friend bool operator==(const status_dot_struct&, const status_dot_struct&) = default;
};

inline constexpr int status_dot_count = 6;

// All zero at program start; a new game keeps the rules it finds.
extern std::array<status_dot_struct, status_dot_count> status_dots;

// The dot type and the value slot of a rule.
constexpr int dot_type(const status_dot_struct& dot) { return dot.type & 0x0F; }
constexpr int dot_value_slot(const status_dot_struct& dot) { return dot.type >> 4; }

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
// Paints one rule's square inside symbol_draw_rect.
void draw_status_dot(const status_dot_struct& rule, WCanvas& canvas);
