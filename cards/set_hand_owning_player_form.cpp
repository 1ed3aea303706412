#include "cards/set_hand_owning_player_form.h"

#include "board/board_render.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/recorders.h"
#include "ui/dialog_values.h"

namespace {

// The owner rows: "Open to All", "Hidden to All", then the players in order.
constexpr int first_player_row = 2;

}  // namespace

void set_hand_owning_player_form::connect_control_events(bool c) {
  wire(c, *ok, ClickEvent, &set_hand_owning_player_form::ok_click);
  wire(c, *cancel, ClickEvent, &set_hand_owning_player_form::cancel_click);
}

void set_hand_owning_player_form::form_created() {
  set_back_color(form_face_color());
  fit_caption(text());  // "Select Name and Player for New Hand", read whole
  hand_ = dialog_arg;
  dialog_arg = -1;  // any way out but OK is a cancel
  if (!valid_pool(hand_)) {
    close_window();
    return;
  }
  const pool_struct& hand = pool_array[static_cast<std::size_t>(hand_)];
  textb_1->set_text(record_text(hand.name));
  textb_1->set_focus();
  textb_1->select_all();
  combo_1->add("Open to All");
  combo_1->add("Hidden to All");
  int players = 0;
  for (const player_struct& player : player_array) {
    if (player.name[0] == 0) break;
    combo_1->add(record_text(player.name));
    ++players;
  }
  int row = 0;
  if (hand.owner == owner_no_players) row = 1;
  else if (hand.owner < players) row = hand.owner + first_player_row;
  combo_1->select(row);
}

bool set_hand_owning_player_form::ok_click(WWindow&, WObject&, WEventData&) {
  if (!valid_pool(hand_)) return true;
  dialog_arg = hand_;
  pool_struct& hand = pool_array[static_cast<std::size_t>(hand_)];
  set_record_text(hand.name, textb_1->text(), sizeof hand.name);
  // A name typed over the rows picks none: the hand is then open to all.
  const int row = combo_1->selected();
  if (row == 1) hand.owner = owner_no_players;
  else if (row >= first_player_row) hand.owner = static_cast<std::uint8_t>(row - first_player_row);
  else hand.owner = owner_all_players;
  record_hand_added(hand_, hand.owner);
  close_window();
  return true;
}

bool set_hand_owning_player_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
