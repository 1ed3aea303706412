// The form that makes and breaks alliances between players; the matrix it changes, and
// its rules, are data/alliances.cpp.
#include <algorithm>
#include <cstddef>

#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "players/allies_form.h"
#include "players/players_services.h"

std::int32_t allies_selected_player = 0;

// ---- the form ------------------------------------------------------------------------

namespace {

// The player's picture fitted into the box; an empty box when there is none.
void show_player_picture(WPictureBox& box, int player, WSize fit) {
  const WBitmap picture = player_picture_bitmap(player, fit.width, fit.height);
  if (picture.empty()) box.clear_picture();
  else box.set_picture(picture);
}

}  // namespace

void allies_form::connect_control_events(bool connect) {
  wire(connect, *player_list, SelectEvent, &allies_form::player_list_select);
  wire(connect, *allies_list, DoubleClickEvent, &allies_form::allies_list_double_click);
  wire(connect, *avail_list, DoubleClickEvent, &allies_form::avail_list_double_click);
  wire(connect, *allies_list, SelectEvent, &allies_form::allies_list_select);
  wire(connect, *avail_list, SelectEvent, &allies_form::avail_list_select);
  wire(connect, *cb_4, ClickEvent, &allies_form::cb_4_click);
  if (!connect) {
    allies_list_players.clear();
    avail_list_players.clear();
  }
}

void allies_form::form_created() {
  set_back_color(form_back_color);
  pictb_1->clear_picture();
  pictb_2->clear_picture();
  const int players = count_players();
  for (int p = 0; p < players; ++p) player_list->add(player_name(p));
  // Every player needs his row and his flag in every row; a game whose matrix falls short
  // (none at all, or one from a file written with fewer players) gets them, allied with
  // nobody.
  if (alliance_matrix.empty()) alloc_alliance_matrix(players);
  while (static_cast<int>(alliance_matrix.size()) < players)
    grow_alliance_matrix(static_cast<int>(alliance_matrix.size()));
  allies_list_players.reserve(static_cast<std::size_t>(players));
  avail_list_players.reserve(static_cast<std::size_t>(players));
  // The pictures take the places their frames mark.
  for (auto [picture, frame] : {std::pair{pictb_1, frame_1}, std::pair{pictb_2, frame_2}}) {
    const WRect place = frame->rect();
    picture->move(place.left + 2, place.top + 2, place.width - 4, place.height - 4);
  }
  if (players == 0) return;
  // The player shown last time, unless he has left the game since: then the first.
  if (allies_selected_player < 0 || allies_selected_player >= players) allies_selected_player = 0;
  player_list->select(allies_selected_player);
  WEventData event;
  player_list_select(*this, *player_list, event);
}

void allies_form::fill_lists() {
  allies_list->clear();
  avail_list->clear();
  allies_list_players.clear();
  avail_list_players.clear();
  const int s = allies_selected_player;
  if (!in_alliance_matrix(s)) return;
  const int players = count_players();
  for (int j = 0; j < players; ++j) {
    if (j == s) continue;  // never his own ally, nor offered as one
    if (players_allied(s, j)) {
      allies_list->add(player_name(j));
      allies_list_players.push_back(j);
    } else {
      avail_list->add(player_name(j));
      avail_list_players.push_back(j);
    }
  }
}

bool allies_form::player_list_select(WWindow&, WObject&, WEventData&) {
  const int selected = player_list->selected();
  if (selected < 0) return true;
  allies_selected_player = selected;
  show_player_picture(*pictb_1, selected, frame_1->client_size());
  fill_lists();
  pictb_2->clear_picture();
  return true;
}

void allies_form::change_alliance(WListBox& list, const std::vector<int>& players, bool allied) {
  const int row = list.selected();
  if (row < 0 || static_cast<std::size_t>(row) >= players.size()) return;
  set_alliance(allies_selected_player, players[static_cast<std::size_t>(row)], allied);
  // The alliances are the game's, saved with it: leaving it now must offer to save them.
  game_changed = 1;
  // The lists come again with the change, each scrolled as it was.
  const int allies_top = allies_list->top_row(), avail_top = avail_list->top_row();
  fill_lists();
  allies_list->set_top_row(allies_top);
  avail_list->set_top_row(avail_top);
}

bool allies_form::avail_list_double_click(WWindow&, WObject&, WEventData&) {
  change_alliance(*avail_list, avail_list_players, true);
  return true;
}

bool allies_form::allies_list_double_click(WWindow&, WObject&, WEventData&) {
  change_alliance(*allies_list, allies_list_players, false);
  return true;
}

void allies_form::show_second_picture(WListBox& list, const std::vector<int>& players) {
  const int row = list.selected();
  if (row < 0 || static_cast<std::size_t>(row) >= players.size()) return;
  show_player_picture(*pictb_2, players[static_cast<std::size_t>(row)], pictb_2->client_size());
}

bool allies_form::allies_list_select(WWindow&, WObject&, WEventData&) {
  show_second_picture(*allies_list, allies_list_players);
  return true;
}

bool allies_form::avail_list_select(WWindow&, WObject&, WEventData&) {
  show_second_picture(*avail_list, avail_list_players);
  return true;
}

bool allies_form::cb_4_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
