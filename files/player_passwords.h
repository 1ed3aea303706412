#pragma once
// How the game file keeps the players' passwords.

#include <cstddef>
#include <string_view>

#include "data/players.h"

inline constexpr std::size_t password_bytes = sizeof(player_struct::password);

// The stored password: up to its first zero byte or its 20 bytes.
std::string_view stored_password(const player_struct& p);

// Scrambles the password of player `player` for the file, the key chosen by the length of
// his name, and reads a scrambled one back; an index past the players does nothing.
void scramble_player_password(int player, int name_length);
void unscramble_player_password(int player, int name_length);
