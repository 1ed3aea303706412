#pragma once
// The action history of a version-1 game, rebuilt as a current history.
//
// Version 1 numbers its history in two bytes of 20 and more, (first - 20) * 200 +
// (second - 20), so that the bytes below 20 mark records and lists: 8 between attackers
// and defenders, 16 after a piece list or a path, 18 after a group of combats; 254 ends
// the history. A header of 4 bytes per piece (location, class) comes first, up to the
// first byte below 20.

#include <cstdint>
#include <span>
#include <vector>

#include "data/game_data.h"

// The cell next to `cell` in a version-1 direction (10 north, 11 north-east, 12 south-east,
// 13 south, 14 south-west, 15 north-west; any other byte stays), on a board of columns
// and rows whose odd-numbered cells stand half a cell lower. North from the top row is cell 0.
int v1_neighbour(int cell, int direction, int columns, int rows);

// The current history for the version-1 history `v1` (up to and including its 254), told
// by the converted classes and pieces and the board's size: a header of the version-1
// header's pieces and the turn, then (with keep_records) one record per version-1 record.
// The walk ends at a record it cannot convert, one cut short by the end, or one that
// names a piece the game does not have; the records before it stay.
std::vector<std::uint8_t> convert_v1_history(std::span<const std::uint8_t> v1, const std::vector<class_struct>& classes,
                                             const std::vector<piece_struct>& pieces, int columns, int rows, int turn,
                                             bool keep_records);
