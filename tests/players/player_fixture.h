#pragma once
// Small pieces the players' tests share: a player record, a picture file, what a picture
// box shows, the password dialog answered and the boxes shown.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/players.h"
#include "platform/wcolor.h"
#include "tests/support/form_driver.h"
#include "tests/support/headless_driver.h"

// Two colours of picture files, told apart in a picture box.
inline constexpr WColor blue_picture(0, 0, 255);
inline constexpr WColor gold_picture(230, 180, 20);

// A player's password as the record holds it, up to its first zero.
inline std::string password_of(int player) {
  const auto* bytes = reinterpret_cast<const char*>(player_array[static_cast<std::size_t>(player)].password);
  return std::string(bytes, strnlen(bytes, 20));
}

// A player with a name, a password and a picture file name (zoom level 1, no default
// stack symbol, reveal range 3).
player_struct test_player(const char* name, const char* password, const char* picture = "");

// A picture of one colour written as a 24-bit bitmap, its folder made.
void write_picture(const std::filesystem::path& file, WColor color, int width = 40, int height = 20);

// The colour at the centre of what a picture box shows.
WColor centre_of(ControlDriver box);

// The rows a list or combo box shows, in order.
std::vector<std::string> rows_of(const ControlDriver& list);

// The next password dialog, asking for the player's password, answered with the text
// typed and OK, or cancelled for nullptr.
void answer_verification(HeadlessDriver& seam, const char* typed);

// "caption: text" of each box shown since the first `from` boxes.
std::vector<std::string> box_texts(const HeadlessDriver& seam, std::size_t from);
