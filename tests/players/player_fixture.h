#pragma once
// Small pieces the players' tests share: a player record, a picture file and what a
// picture box shows.

#include <filesystem>
#include <string>
#include <vector>

#include "data/players.h"
#include "platform/wcolor.h"
#include "tests/support/form_driver.h"

// A player with a name, a password and a picture file name (zoom level 1, no default
// stack symbol, reveal range 3).
player_struct test_player(const char* name, const char* password, const char* picture = "");

// A picture of one colour written as a 24-bit bitmap, its folder made.
void write_picture(const std::filesystem::path& file, WColor color, int width = 40, int height = 20);

// The colour at the centre of what a picture box shows.
WColor centre_of(ControlDriver box);

// The rows a list or combo box shows, in order.
std::vector<std::string> rows_of(const ControlDriver& list);
