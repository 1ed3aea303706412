#pragma once
// The conversions of version-1 files as the program runs them: each reads the old file
// whole, asks the converted file's name, keeps the old file as "<name>(Conv)" and saves
// the converted one. convert_v1_game, convert_v1_board and convert_v1_symbol_set are
// declared in convert/convert_services.h.

#include <cstdint>
#include <vector>

#include "convert/v1_relink.h"
#include "platform/wfilepath.h"

// Makes the pieces of the pools from the version-1 table (a count per pool and class,
// pool-major, `classes` counts a pool) through add_piece, then recounts every pool. Stops
// when a piece cannot be added.
void convert_v1_pool_pieces(const std::vector<int>& table, int classes);

// Rebuilds the action history from the version-1 history, after asking whether to drop
// its records ("Clear the VXO-1 Replay").
void convert_v1_replay(const std::vector<std::uint8_t>& v1_history);

// Rewrites the version-1 files of old_path's folder that link old_path's name to link
// new_path's name instead: boards ("*.map", their symbol set) or games ("*.ops", their
// board). "(Conv)" originals and current files are left alone; each file is replaced
// through a safe save.
void relink_v1_files(const WFilePath& old_path, const WFilePath& new_path, v1_link_kind kind);
