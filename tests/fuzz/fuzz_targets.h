#pragma once
// The game-file readers as fuzz targets: each decodes bytes as its file and throws the
// result away. They must never crash, hang or read out of bounds, whatever the bytes.

#include <string_view>

void fuzz_symbol_set(std::string_view bytes);
void fuzz_board_file(std::string_view bytes);
void fuzz_saved_game(std::string_view bytes);
