#pragma once
// A player's picture, as the player forms, the alliances form and the comments show it.

#include <cstdint>

#include "platform/wbitmap.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

// The file of a player's picture: the name (its folders dropped, ".BMP" added) in the
// default player-picture folder when that is set, then in the game's folder. The first
// that exists; else the last path tried.
WFilePath find_player_picture(const WString& picture_name, bool* found = nullptr);
// A player's picture is shown in a box of a few hundred pixels: a picture of more pixels
// than a 4096 by 4096 one (64 MB once decoded) is refused before it is decoded, so that a
// file of a few bytes declaring a giant cannot take the program's memory.
inline constexpr std::uint64_t largest_player_picture = std::uint64_t{4096} * 4096;
// Loads a player's picture within that bound: loaded, unreadable (missing or undecodable)
// or too_large, the picture empty unless loaded.
WBitmap::Load load_player_picture(const WFilePath& file, WBitmap& picture);
// The picture scaled by the largest factor that keeps it within width by height (each
// side truncated); pictures are enlarged as well as reduced. Empty when it cannot be made.
WBitmap picture_scaled_to_fit(const WBitmap& picture, int width, int height);
// The picture of a player who has chosen none.
WBitmap default_player_picture();
// The player's picture scaled to fit the box (enlarged or reduced, proportions kept): the
// file named in the record, looked for in the default player-picture folder and then in
// the game's folder, or the built-in picture; empty for no player.
WBitmap player_picture_bitmap(int index, int width, int height);
