#pragma once
// The game's six status-dot rules: small coloured squares drawn on a piece's symbol to
// show its state or whether a value reaches a threshold. They are part of the game (kept
// in the saved game, eight bytes a rule) and are applied in order, a later dot painted
// over an earlier one.

#include <array>
#include <cstdint>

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

// The dot type and the value slot of a rule.
constexpr int dot_type(const status_dot_struct& dot) { return dot.type & 0x0F; }
constexpr int dot_value_slot(const status_dot_struct& dot) { return dot.type >> 4; }

// All zero at program start; a new game keeps the rules it finds.
extern std::array<status_dot_struct, status_dot_count> status_dots;
