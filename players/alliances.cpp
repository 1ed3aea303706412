// Alliances between players, and the form that makes and breaks them.
//
// An alliance is always mutual: every change sets or clears the flag in both players'
// rows, and a player's flag for himself stays clear. The matrix is square, one row and
// one flag per player (a game read from a file has one spare row for its end record).
#include <algorithm>
#include <cstddef>

#include "data/players.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "players/allies_form.h"
#include "players/players_services.h"

std::int32_t allies_selected_player = 0;

namespace {

bool in_matrix(int player) { return player >= 0 && static_cast<std::size_t>(player) < alliance_matrix.size(); }

}  // namespace

void grow_alliance_matrix(int n) {
  if (n < 0) return;
  if (alliance_matrix.empty()) {
    alloc_alliance_matrix(n + 1);
    return;
  }
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  std::vector<alliance_row_struct> grown(size, alliance_row_struct{0, std::vector<std::int32_t>(size, 0)});
  // The old players keep their rows; the new one (and a spare row he replaces) is nobody's ally.
  for (std::size_t i = 0; i < size - 1 && i < alliance_matrix.size(); ++i) {
    const std::vector<std::int32_t>& old = alliance_matrix[i].allied;
    const auto kept = static_cast<std::ptrdiff_t>(std::min(old.size(), size - 1));
    std::copy_n(old.begin(), kept, grown[i].allied.begin());
    // Counted from the flags kept: a stray flag for the new player's place is not one.
    grown[i].ally_count =
        static_cast<std::int32_t>(std::count_if(old.begin(), old.begin() + kept, [](std::int32_t f) { return f != 0; }));
  }
  alliance_matrix = std::move(grown);
}

void remove_player_from_alliances(int player) {
  if (!in_matrix(player)) return;
  const auto gone = static_cast<std::size_t>(player);
  alliance_matrix.erase(alliance_matrix.begin() + static_cast<std::ptrdiff_t>(gone));
  for (alliance_row_struct& row : alliance_matrix) {
    if (gone >= row.allied.size()) continue;
    if (row.allied[gone] != 0 && row.ally_count > 0) --row.ally_count;
    row.allied.erase(row.allied.begin() + static_cast<std::ptrdiff_t>(gone));
  }
  if (alliance_matrix.empty()) alloc_alliance_matrix(1);
}

bool players_allied(int a, int b) {
  if (!in_matrix(a) || b < 0) return false;
  const std::vector<std::int32_t>& flags = alliance_matrix[static_cast<std::size_t>(a)].allied;
  return static_cast<std::size_t>(b) < flags.size() && flags[static_cast<std::size_t>(b)] != 0;
}

void set_alliance(int a, int b, bool allied) {
  if (a == b || !in_matrix(a) || !in_matrix(b)) return;
  const auto set_flag = [allied](int row, int column) {
    alliance_row_struct& r = alliance_matrix[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= r.allied.size()) r.allied.resize(static_cast<std::size_t>(column) + 1, 0);
    std::int32_t& flag = r.allied[static_cast<std::size_t>(column)];
    if ((flag != 0) == allied) return;  // a count moves only with a flag that changes
    flag = allied ? 1 : 0;
    r.ally_count += allied ? 1 : -1;
  };
  set_flag(a, b);
  set_flag(b, a);
}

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
  if (!in_matrix(s)) return;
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
