#include "play/remove_unit_to_form.h"

#include "board/board_render.h"
#include "board/info_boxes.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "play/play_state.h"
#include "play/pool_pick_forms.h"
#include "players/players_services.h"
#include "ui/game_sounds.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"

removal_form_memory removal_form_state;

namespace {

// The lists' two looks: in use while the piece is to go into a pool, greyed otherwise.
constexpr WColor pool_list_back{255, 255, 255};
constexpr WColor pool_list_ink{0, 0, 128};
constexpr WColor piece_list_ink{128, 0, 0};
constexpr WColor greyed_back{192, 192, 192};
constexpr WColor greyed_ink{128, 128, 128};


WString class_name_of(const piece_struct& piece) {
  const class_struct* c = class_record(piece.class_index);
  return c && !is_end_record(*c) ? record_text(c->name) : WString();
}

// Why the pool listed takes no piece, after its quoted name: one row stands for each pool
// record, a free slot's too.
WString not_a_force_pool_reason(int pool) {
  if (!pool_in_use(pool)) return "\" is a pool deleted before the game was saved. \n\r";
  if (is_card_container(pool)) return "\" is a card hand or deck, which holds cards only. \n\r";
  // A kind byte of no known kind (a damaged file's) is no hand or deck either.
  return "\" is of no kind that holds pieces. \n\r";
}

}  // namespace

WString piece_line_text(int p) {
  if (!before_piece_end(p)) return WString();
  const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  return record_text(piece.name) + "  " + class_name_of(piece) + "  " + piece_values_text(p);
}

piece_removal ask_piece_removal(int p) {
  selection_arg = p;
  if (auto_remove_to_pool || ask_remove_to_pool) {
    // Only the form's own answer may reach the pools: nothing an earlier removal left.
    remove_choice = auto_remove_to_pool ? removal_to_pool : removal_cancelled;
    remove_target_pool = -1;
    remove_unit_to_form form;
    form.create_form(main_window_owner());
  } else {
    remove_choice = removal_out_of_game;
    remove_target_pool = 0;
  }
  const piece_removal cancelled{};
  if (remove_choice != removal_out_of_game && remove_choice != removal_to_pool) return cancelled;
  // Only a force pool takes a piece. Any other pool index leaves the piece where it is:
  // deleting it instead would lose a piece the user meant to keep.
  if (remove_choice == removal_to_pool && !is_force_pool(remove_target_pool)) return cancelled;
  // The form refuses a full pool; should one come here all the same, the piece stays.
  if (remove_choice == removal_to_pool && !check_pool_room(remove_target_pool)) return cancelled;
  // A deletion names pool 0, not the -1 that kept an earlier removal's pool from the form.
  if (remove_choice == removal_out_of_game) remove_target_pool = 0;
  return {remove_choice, remove_target_pool};
}

// ---- the form -----------------------------------------------------------------------------

void remove_unit_to_form::connect_control_events(bool c) {
  wire(c, *cb_2, ClickEvent, &remove_unit_to_form::cb_2_click);
  wire(c, *cb_1, ClickEvent, &remove_unit_to_form::cb_1_click);
  wire(c, *remove_button, ClickEvent, &remove_unit_to_form::remove_button_click);
  wire(c, *place_to_pool_button, ClickEvent, &remove_unit_to_form::place_to_pool_button_click);
  wire(c, *pool_list, SelectEvent, &remove_unit_to_form::pool_list_select);
  wire(c, *piece_list, SelectEvent, &remove_unit_to_form::piece_list_select);
}

void remove_unit_to_form::form_created() {
  set_back_color(form_face_color());
  const int pools = pool_records();
  for (int r = 0; r < pools; ++r) pool_list->add(pool_row_text(r));

  const removal_form_memory& memory = removal_form_state;
  if (memory.to_pool_last || auto_remove_to_pool) {
    set_lists_active(true);
    if (memory.pool_row >= 0 && memory.pool_row < pools) {
      pool_list->select(memory.pool_row);
      fill_piece_list(memory.pool_row);
    }
    place_to_pool_button->set_checked(true);
  } else {
    set_lists_active(false);
    pool_list->select(-1);
    remove_button->set_checked(true);
  }

  if (before_piece_end(selection_arg)) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(selection_arg)];
    unit_text->set_text(record_text(piece.name) + "  " + class_name_of(piece));
  }
  if (memory.placed.left != -1) move(memory.placed);
}

void remove_unit_to_form::set_lists_active(bool active) {
  pool_list->set_back_color(active ? pool_list_back : greyed_back);
  pool_list->set_fore_color(active ? pool_list_ink : greyed_ink);
  piece_list->set_back_color(active ? tool_tip_background : greyed_back);
  piece_list->set_fore_color(active ? piece_list_ink : greyed_ink);
}

void remove_unit_to_form::fill_piece_list(int pool) {
  piece_list->clear();
  if (pool < 0 || pool >= pool_records()) return;
  const pool_struct& record = pool_array[static_cast<std::size_t>(pool)];
  // Hands and decks hold cards, which this list does not show.
  if (is_card_container(record)) return;
  int listed = 0;
  // A free slot's count (-1) bounds nothing: every piece that still names it is listed.
  const int held = pool_piece_count(pool);
  for (int p = 0; p < counted_piece_records() && listed != held; ++p) {
    if (!held_in_pool(piece_array[static_cast<std::size_t>(p)], pool) || pooled_piece_visibility(p) < visible_class) continue;
    piece_list->add(piece_line_text(p));
    ++listed;
  }
}

bool remove_unit_to_form::cb_2_click(WWindow&, WObject&, WEventData&) {
  removal_form_memory& memory = removal_form_state;
  if (remove_button->checked()) {
    memory.to_pool_last = 0;
    remove_choice = removal_out_of_game;
  } else {
    const int row = pool_list->selected();
    // The piece can only go into a force pool; the form stays open for another choice.
    if (row < 0) {
      show_info_box("No Force Pool Selected",
                    "Select the force pool the piece is to go into, \n\ror choose to remove it from the game.");
      return true;
    }
    if (!is_force_pool(row)) {
      show_info_box("Not a Force Pool", "\"" + record_text(pool_array[static_cast<std::size_t>(row)].name) +
                                            not_a_force_pool_reason(row) + "Select a force pool for the piece.");
      return true;
    }
    if (!check_pool_room(row)) return true;  // a full pool: the form stays for another choice
    remove_choice = removal_to_pool;
    remove_target_pool = row;
    memory.to_pool_last = 1;
    memory.pool_row = row;
  }
  play_delete_sound();
  close_window();
  game_changed = 1;
  return true;
}

bool remove_unit_to_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  remove_choice = removal_cancelled;
  close_window();
  return true;
}

bool remove_unit_to_form::close_form(WWindow& form, WObject& source, WEventData& event) {
  return cb_1_click(form, source, event);
}

bool remove_unit_to_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  removal_form_memory& memory = removal_form_state;
  memory.placed = rect();
  return __remove_unit_to_form_Base::destroy_controls(form, source, event);
}

bool remove_unit_to_form::pool_list_select(WWindow&, WObject&, WEventData&) {
  set_lists_active(true);
  fill_piece_list(pool_list->selected());
  place_to_pool_button->set_checked(true);
  return true;
}

bool remove_unit_to_form::piece_list_select(WWindow&, WObject&, WEventData&) {
  // The list only shows what the pool holds.
  piece_list->select(-1);
  return true;
}

bool remove_unit_to_form::remove_button_click(WWindow&, WObject&, WEventData&) {
  set_lists_active(false);
  pool_list->select(-1);
  return true;
}

bool remove_unit_to_form::place_to_pool_button_click(WWindow&, WObject&, WEventData&) {
  set_lists_active(true);
  if (pool_list->selected() < 0 && pool_list->count() > 0) pool_list->select(0);
  fill_piece_list(pool_list->selected());
  return true;
}
