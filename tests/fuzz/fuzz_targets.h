#pragma once
// The game-file readers as fuzz targets: each decodes bytes as its file and throws the
// result away. They must never crash, hang or read out of bounds, whatever the bytes.
// The .SDX target reads text as the symbol index of a set whose counts the input's last two
// bytes give; the base-map list target decodes bytes as the list of a board's overlays.
// Both, like the history target, abort when the result breaks a rule the loaders rely on.
// The history target walks bytes as the action history a saved game holds, record by
// record, and aborts when the walk breaks a rule of its own (see fuzz_targets.cpp).
// The three settings files' targets (recent games, default folders, preferences) decode
// bytes as their file, abort when the values break a rule of the file, and encode the
// values again: what the writer makes of them must decode to the same values.

#include <string_view>
#include <vector>

void fuzz_symbol_set(std::string_view bytes);
void fuzz_board_file(std::string_view bytes);
void fuzz_saved_game(std::string_view bytes);
void fuzz_history(std::string_view bytes);
void fuzz_sdx(std::string_view bytes);
void fuzz_base_map_list(std::string_view bytes);
void fuzz_recent_games(std::string_view bytes);
void fuzz_default_folders(std::string_view bytes);
void fuzz_preferences(std::string_view bytes);
// A card set: the first two bytes give the length of its .SET (high byte first), the
// .SET follows and the rest is its .SDX; aborts when the cards or their order break a
// rule the loader relies on.
void fuzz_card_set(std::string_view bytes);

// The info-page index: the walk, and a record written and removed again through it; the
// text-page reader on the same bytes.
void fuzz_info_page_index(std::string_view bytes);

// The class text parser: the first byte picks the layout (odd: fixed width) and the
// delimiter, the second and third the game's unit symbols, players and facing sets; the
// rest is the file. Aborts when a class read breaks what the game can hold or the parser
// reads a line twice.
void fuzz_class_text(std::string_view bytes);
// Another game read for an import: aborts when a buffer loaded lacks its end record, holds
// one before its last record, or is loaded past the section the reading stopped at.
void fuzz_other_game(std::string_view bytes);
// The version-1 readers. A game: its decoding, then its facing and history converted on a
// board the last byte sizes; the history made must walk to its end. A board: its decoding
// on a set the last byte sizes; a board read keeps every list on the board and writes as a
// current board that reads back. A symbol set: the first four bytes give the lengths of the
// .SET and the .TER (two bytes each, high first), the .SYM follows them; a set converted
// writes as a .SET that reads back, and its strips as bitmaps of their size.
void fuzz_v1_game(std::string_view bytes);
void fuzz_v1_board(std::string_view bytes);
void fuzz_v1_symbol_set(std::string_view bytes);

// A fuzz target by its name (tests/fuzz/targets/NAME_fuzzer.cpp), for the replay tools and
// the suite: a reader's run gives nothing back, a target that goes further what it came to.
template <class Result>
struct named_fuzz_target {
  const char* name;
  Result (*run)(std::string_view bytes);
};

// The target of that name among the targets; nullptr when there is none.
template <class Result>
const named_fuzz_target<Result>* fuzz_target_named(const std::vector<named_fuzz_target<Result>>& targets,
                                                   std::string_view name) {
  for (const named_fuzz_target<Result>& target : targets)
    if (name == target.name) return &target;
  return nullptr;
}

// Every reader above by the name of its fuzz target.
using fuzz_reader = named_fuzz_target<void>;
const std::vector<fuzz_reader>& fuzz_readers();
