/*
 * Sets the piece list's shared choices from its dialog: one include flag for each state of pool,
 * movement and combat, and player_filter. print_piece_list reads these once the form has closed,
 * and -1 in player_filter means cancelled.
 */
#include "extras/print_pieces_options_form.h"

#include "data/preferences.h"
#include "extras/print_state.h"
#include "players/players_services.h"

namespace {

constexpr std::int32_t all_players = 200;

}  // namespace

void print_pieces_options_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &print_pieces_options_form::ok_click);
  wire(connect, *cancel, ClickEvent, &print_pieces_options_form::cancel_click);
}

void print_pieces_options_form::form_created() {
  set_back_color(form_back_color);
  player_filter = -1;  // closed by its close box, the form counts as cancelled
  all_locs->set_checked(true);
  all_move->set_checked(true);
  all_combat->set_checked(true);
  player->add("All Players");
  // Entry 0 is All Players; named players follow up to the first empty name, so entry i + 1 is
  // player i.
  for (std::size_t i = 0; i < player_array.size() && player_array[i].name[0]; ++i)
    player->add(player_name(static_cast<int>(i)));
  player->select(0);
}

bool print_pieces_options_form::ok_click(WWindow&, WObject&, WEventData&) {
  // The "all" box of each group sets both of its flags.
  include_pooled = all_locs->checked() || in_pool->checked();
  include_on_board = all_locs->checked() || on_board->checked();
  include_moved = all_move->checked() || moved->checked();
  include_unmoved = all_move->checked() || not_moved->checked();
  include_in_combat = all_combat->checked() || combat->checked();
  include_not_in_combat = all_combat->checked() || no_combat->checked();
  const int chosen = player->selected();
  // No selection (-1) or entry 0 gives all players (200).
  player_filter = chosen <= 0 ? all_players : chosen - 1;
  close_window();
  return true;
}

bool print_pieces_options_form::cancel_click(WWindow&, WObject&, WEventData&) {
  player_filter = -1;
  close_window();
  return true;
}
