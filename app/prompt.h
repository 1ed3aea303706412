#pragma once
// The status-line prompt: what the program expects next, by prompt code.

#include <vector>

#include "platform/wstring.h"

// Prompt codes.
inline constexpr int prompt_no_game = 0;
inline constexpr int prompt_normal = 1;
inline constexpr int prompt_log_in = 2;
inline constexpr int prompt_zoom_in = 4;
inline constexpr int prompt_moving = 5;
inline constexpr int prompt_combat = 6;
inline constexpr int prompt_pool_placing = 7;
inline constexpr int prompt_placing_group = 8;
inline constexpr int prompt_los_spotter = 10;
inline constexpr int prompt_los_target = 11;
inline constexpr int prompt_new_game = 12;
inline constexpr int prompt_deck_card = 13;
inline constexpr int prompt_hand_card = 14;
inline constexpr int prompt_card_menu = 15;

// The status bar for a prompt: the text of each part and each part's right edge in
// pixels (-1: to the bar's end). `card` is the card the prompt names (codes 13 to 15).
struct prompt_line {
  std::vector<WString> texts;
  std::vector<int> right_edges;
  friend bool operator==(const prompt_line&, const prompt_line&) = default;
};
prompt_line prompt_for(int code, int card);

// "(" + the logged-on player's name + ")", or "(Visitor/No Player)" for the visitor.
WString player_text();
