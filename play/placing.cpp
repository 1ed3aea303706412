#include "play/placing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "board/board_state.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/interaction_state.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/recorders.h"
#include "pieces/piece_editor_form.h"
#include "platform/wapp.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "play/get_units_to_place_form.h"
#include "play/play_state.h"
#include "play/pool_pick_forms.h"
#include "ui/dialog_values.h"

namespace {

constexpr int most_owner_players = 201;         // an owner byte names a player only below this
constexpr int second_prompt_ms = 1000;          // the "another location" prompt stays in sight this long

bool list_has_entry() { return placement_entries() > 0; }

// Entries of listed_pieces before its end mark.
int listed_count() {
  int n = 0;
  while (n < listed_pieces_limit && listed_pieces[static_cast<std::size_t>(n)] != -1) ++n;
  return n;
}

// Appends a placed piece to the cell's list while there is room for it and the end mark;
// a full list leaves the piece placed but unlisted.
void list_placed_piece(int& listed, std::int32_t piece) {
  if (listed >= listed_pieces_limit - 1) return;
  listed_pieces[static_cast<std::size_t>(listed)] = piece;
  listed_pieces[static_cast<std::size_t>(listed) + 1] = -1;
  ++listed;
}

void count_piece_on_cell(std::int32_t cell) {
  if (has_piece_count(cell)) ++hex_piece_counts[static_cast<std::size_t>(cell)];
}

// A placed piece starts hidden when its class's owner is a player who places hidden.
std::uint8_t placed_hidden_state(std::int32_t class_index, int players) {
  if (!class_in_game(class_index)) return not_hidden;
  const int owner = class_array[static_cast<std::size_t>(class_index)].owner;
  if (owner >= players || static_cast<std::size_t>(owner) >= player_array.size()) return not_hidden;
  return (player_array[static_cast<std::size_t>(owner)].flags & player_place_hidden) ? fully_hidden : not_hidden;
}

int placing_players() { return std::min(count_players(), most_owner_players); }

// The piece editor on a new piece of the class: the piece made, or -1 when the user
// cancelled it.
std::int32_t edit_new_piece(std::int32_t class_index) {
  dialog_result = -1;
  dialog_arg = class_index;
  edit_unit_data_form editor;
  editor.create_form(foreground_window());
  return dialog_result;
}

void edit_placed_piece(std::int32_t piece) {
  dialog_result = piece;
  edit_unit_data_form editor;
  editor.create_form(foreground_window());
}

void run_placing_form() {
  get_units_to_place_form form;
  form.create_form(nullptr);
}

// Makes the pieces of the group in placement_list at the location: on a cell of the
// board, each recorded (with the group's record first when it has two pieces or more)
// and listed for the cell; or into the pool `location`, unrecorded.
void place_group_here(std::int32_t location, bool into_pool) {
  int listed = listed_count();
  const int players = placing_players();
  bool first = true;
  // The records before the last piece made here are in use: the next search starts past
  // it, so a group costs one walk of the piece array, not one per piece.
  int unchecked = 0;
  const std::size_t entries = static_cast<std::size_t>(placement_entries());
  for (std::size_t e = 0; e < entries; ++e) {
    const std::int32_t class_index = placement_list[e].item;
    // An entry naming no class in use has nothing to make.
    if (!class_in_game(class_index)) continue;
    const bool card = class_array[static_cast<std::size_t>(class_index)].value_kinds[0] == card_value_kind;
    for (std::int32_t n = 0; n < placement_list[e].count; ++n) {
      // A full pool ends the group before a piece is made for it, with one notice.
      if (into_pool && valid_pool(location) && !check_pool_room(location)) return;
      std::int32_t piece;
      if (auto_edit_new_pieces && !card) {
        piece = edit_new_piece(class_index);
        unchecked = 0;  // the editor makes and frees records of its own
      } else {
        piece = add_piece_from(unchecked);
        // add_piece has told the user why; later entries may still find room.
        if (piece < 0) break;
        unchecked = piece + 1;
        piece_struct& made = piece_array[static_cast<std::size_t>(piece)];
        made.class_index = class_index;
        made.hidden = placed_hidden_state(class_index, players);
        if (card) made.value_kinds[0] = card_value_kind;
      }
      if (!before_piece_end(piece)) continue;  // the editor was cancelled: that piece is not made
      if (first) {
        first = false;
        if (!into_pool) record_group_placement(location, piece);
      }
      piece_struct& placed = piece_array[static_cast<std::size_t>(piece)];
      placed.location = location;
      if (into_pool) {
        placed.flags |= flag_in_pool;
        raise_pool_count(location);
      } else {
        count_piece_on_cell(location);
        record_piece_added(piece, placed.class_index, 0, 0, location);
        list_placed_piece(listed, piece);
      }
      game_changed = 1;
    }
  }
}

}  // namespace

bool place_pieces_at(int location, bool into_pool) {
  bool placed = false;
  bool from_scratch = true;
  if (auto_place_from_pool) {
    if (pool_records() > 0) {
      placed = place_from_pools_at(location);
      from_scratch = false;
    } else {
      WMessageBox::show(nullptr,
                        "Your placement default is set to 'From Force Pools', but \n\r no pools have been defined "
                        "yet.  If you place \n\rpieces, they will be created from scratch.",
                        "No Force Pools Defined", WMessageBox::OK | WMessageBox::Information);
    }
  } else if (!into_pool && ask_place_from_pools) {
    new_units_from_pool_form question;
    question.create_form(nullptr);
    if (place_from_pool_answer == 1) {
      placed = place_from_pools_at(location);
      from_scratch = false;
    }
  }
  if (from_scratch) {
    placing_into_pool = into_pool ? 1 : 0;
    placement_location = location;
    run_placing_form();
    if (list_has_entry()) {
      place_group_here(location, into_pool);
      placed = true;
    }
  }
  placement_list.clear();
  return placed;
}

bool place_group_at(int location, bool into_pool, bool reuse) {
  if (!reuse) {
    placing_into_pool = into_pool ? 1 : 0;
    placement_location = location;
    run_placing_form();
  }
  if (!list_has_entry()) return false;
  place_group_here(location, into_pool);
  return true;
}

bool place_from_pools_at(int cell) {
  // In the pool-placing state the pool editor has filled the list already.
  if (interaction_state_now() != pool_placing) {
    get_units_from_pool_form picker;
    picker.create_form(nullptr);
  }
  if (placement_list.empty()) return false;
  int listed = listed_count();
  const int players = placing_players();
  for (std::size_t e = 0; e < placement_list.size() && e < static_cast<std::size_t>(max_placement_entries); ++e) {
    const placement_entry entry = placement_list[e];
    if (entry.count == -1 || entry.item == -1) break;
    if (!before_piece_end(entry.item)) continue;
    piece_struct& piece = piece_array[static_cast<std::size_t>(entry.item)];
    const std::int32_t pool = piece.location;
    // A pick waits while the user goes on: its piece may have left the game with its class,
    // or left its pool another way, since. Only a piece still in a pool is placed.
    if (!in_a_pool(piece) || !valid_pool(pool)) continue;
    piece.location = cell;
    piece.flags &= static_cast<std::uint8_t>(~flag_in_pool);
    lower_pool_count(pool);
    count_piece_on_cell(cell);
    list_placed_piece(listed, entry.item);
    // Undo puts the piece back into its pool as it lay there.
    const std::uint8_t hidden_in_pool = piece.hidden;
    piece.hidden = placed_hidden_state(piece.class_index, players);
    record_piece_added(entry.item, piece.class_index, entry.random_pick == 1 ? 2 : 1, pool, cell, hidden_in_pool);
    game_changed = 1;
    if (auto_edit_new_pieces) edit_placed_piece(entry.item);
  }
  placement_list.clear();
  return true;
}

bool choose_group_to_place() {
  placement_location = no_hex;  // a group chosen for the group-placing mode has no cell yet
  show_placing_prompt(1);
  dialog_result = last_placed_class;
  run_placing_form();
  clear_unit_info_box();
  return true;
}

void show_placing_prompt(int kind) {
  clear_unit_info_box(kind == 2 ? WColor(128, 0, 0) : WColor(0, 0, 128));
  const WBitmap& image = unit_info_image();
  WCanvas& canvas = unit_info_canvas();
  canvas.set_font("10.MS Sans Serif.Bold");
  canvas.set_text_color(WColor(255, 255, 0));
  canvas.set_transparent(true);
  canvas.text_in_box({2, 2, image.width() - 4, image.height() - 4}, placing_prompt_text(kind),
                     AlignCenter | AlignTop | AlignWordWrap);
  if (kind != 2) return;
  paint_unit_info_box();
  pause_ms(second_prompt_ms);
}

WString placing_prompt_text(int kind) {
  return kind == 2 ? "Select another location to place the same group of pieces,\n\ror click OK to pick a new group or "
                     "when Done."
                   : "\n\rSelect a group of pieces to place, \n\ror CANCEL if done.";
}
