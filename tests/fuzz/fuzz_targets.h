#pragma once
// The game-file readers as fuzz targets: each decodes bytes as its file and throws the
// result away. They must never crash, hang or read out of bounds, whatever the bytes.
// The history target walks bytes as the action history a saved game holds, record by
// record, and aborts when the walk breaks a rule of its own (see fuzz_targets.cpp).

#include <string_view>

void fuzz_symbol_set(std::string_view bytes);
void fuzz_board_file(std::string_view bytes);
void fuzz_saved_game(std::string_view bytes);
void fuzz_history(std::string_view bytes);
