// Replay playback: the header rebuilt, the delay form, the fast run, the timed playback
// in its window, and the game put back.
#include "history/replay.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <utility>

#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/info_boxes.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/history_records.h"
#include "data/interaction_state.h"
#include "data/play_lists.h"
#include "data/players.h"
#include "data/turns.h"
#include "history/control_replay_form.h"
#include "history/history_services.h"
#include "history/replay_delay_forms.h"
#include "history/replay_parts.h"
#include "platform/wmessagebox.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"

namespace {

// The game as it stood before the replay.
struct kept_game {
  bool active = false;
  std::vector<piece_struct> pieces;
  std::vector<class_struct> classes;
  std::int32_t turn = 0;
  std::int32_t view_origin = 0;
  // Whether the game had changes not saved: what the replay does to its own pieces (an
  // order change applied, an array grown) is no change of the game.
  std::uint8_t changed = 0;
  int players = 0;
  bool corruption_reported = false;
  // Each class deletion of the history (its record's mark) with the display symbol its
  // class slot takes after it, in the order of the history.
  std::vector<std::pair<std::size_t, std::int32_t>> symbol_after_deletion;
  // By record of the replay's array: the record the same piece takes at the history's end,
  // which is the game's record that holds it now unless it lies past the game's end record
  // (a record the game no longer holds). The order changes still to come move it, as they
  // move the pieces, so it is the identity again at the history's end.
  std::vector<int> record_now;
  std::vector<int> record_now_at_start;  // record_now as the history began
  // By record of the replay's array: the deck a card lay in before a deal that the replay
  // cannot tell gave it away or kept it, or -1. The order changes move it as they move
  // the pieces.
  std::vector<int> deal_left_open;
  int game_records = 0;  // the records the game set aside holds before its end record
};
kept_game kept;

interaction_state_code own_state = normal;
void (*game_back)() = nullptr;


// The header's slots as the pieces of the replay: class, location and hidden state, and
// the cells' counts.
bool install_header(const history_layout& layout, int classes) {
  namespace header = records::stream_header;
  const int slots = layout.slot_count;
  const record_reader in(history_stream(), header::layout, 0);
  std::vector<piece_struct> pieces(static_cast<std::size_t>(slots));
  // The last slot is the end record's, whatever it held.
  for (int i = 0; i + 1 < slots; ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    piece_struct& p = pieces[slot];
    const int c = in.get(header::slot_class, slot);
    const int location = in.get(header::slot_location, slot);
    // Only the last slot may end the array: the end record earlier would cut it short.
    if (location == location_end) return false;
    p.hidden = static_cast<std::uint8_t>(in.get(header::slot_hidden, slot));
    p.location = location;
    if (c >= classes) continue;  // class 0, on no cell
    p.class_index = c;
    p.flags = location >= location_in_pool_history ? flag_in_pool : 0;
    if (class_array[static_cast<std::size_t>(c)].value_kinds[0] == card_value_kind) p.value_kinds[0] = card_value_kind;
  }
  pieces.back().location = location_end;
  std::fill(hex_piece_counts.begin(), hex_piece_counts.end(), 0);
  for (int i = 0; i + 1 < slots; ++i) {
    const piece_struct& p = pieces[static_cast<std::size_t>(i)];
    // A slot's location is a two-digit number, never below 0.
    if (p.class_index < classes && in.get(header::slot_class, static_cast<std::size_t>(i)) < classes &&
        has_piece_count(p.location))
      ++hex_piece_counts[static_cast<std::size_t>(p.location)];
  }
  piece_array = std::move(pieces);
  count_pieces_to_array_end();
  return true;
}

// The order changes of the history from `first` on, applied to a list.
void apply_order_changes(std::vector<int>& list, std::size_t first) {
  std::size_t at = first;
  history_record record;
  history_fault fault = history_fault::none;
  while (history_record_at(history_stream(), at, record, fault)) {
    at = record.end();
    if (record.code != code_order_change) continue;
    const record_reader in(history_stream(), record);
    replay_parts::move_in_list(list, in.get(records::order_change::from), in.get(records::order_change::to));
  }
}

// The replay's array holds every record the game holds, so that an order change the game
// applied to its last records, made since the history began (a deck's cards, a placing
// undone, pieces added into a pool), is applied here too: the records the history names
// after it are then the pieces it names. Records no action has brought in yet are free.
// Each record is linked to the game's record that holds its piece now, found by playing
// the history's order changes on the list of records and reading it backwards.
bool size_to_the_game(std::size_t first_record) {
  const auto end = std::find_if(kept.pieces.begin(), kept.pieces.end(), [](const piece_struct& p) { return is_end_record(p); });
  const int game_records = kept.game_records = static_cast<int>(end - kept.pieces.begin());
  if (game_records > counted_piece_records() && ensure_piece_capacity(game_records - 1) == 0) return false;
  std::vector<int> at_the_end(static_cast<std::size_t>(counted_piece_records()));
  std::iota(at_the_end.begin(), at_the_end.end(), 0);
  apply_order_changes(at_the_end, first_record);
  kept.record_now.assign(at_the_end.size(), -1);
  kept.deal_left_open.assign(at_the_end.size(), -1);
  for (std::size_t now = 0; now < at_the_end.size(); ++now) kept.record_now[static_cast<std::size_t>(at_the_end[now])] = static_cast<int>(now);
  kept.record_now_at_start = kept.record_now;
  return true;
}

// The header gives a record the card mark by its class; a card flipped to a class that
// is no card's before the history began keeps its mark all the same. No piece becomes a
// card, and a record the history names holds its piece: a header record whose piece is a
// card in the game now was one when the history began. That holds of a record freed
// since as well (its class or its deck deleted, the card removed): no new piece is given
// a record the history names, so the freed record still holds the card's own mark.
void keep_the_card_marks(int slots) {
  for (int p = 0; p + 1 < slots && in_piece_array(p); ++p) {
    piece_struct& held = piece_array[static_cast<std::size_t>(p)];
    const piece_struct* now = replay_parts::piece_now_in_game(p);
    if (now && is_card(*now) && !is_free_record(held)) held.value_kinds[0] = card_value_kind;
  }
}

// The symbol of the class in the slot now; class_free past the classes kept.
std::int32_t slot_symbol_now(int c) {
  return c >= 0 && static_cast<std::size_t>(c) < kept.classes.size() ? kept.classes[static_cast<std::size_t>(c)].symbol
                                                                     : class_free;
}

// A deleted class keeps its slot's other fields (owner, hidden symbol, name) until a new
// class takes the slot, but not its display symbol; the deletion record holds that. The
// pieces of such a class are shown with it until the deletion takes them off, and the
// slot then shows what it held next: the symbol the slot's next deletion recorded, or
// the class in it now. Only the records from `from` on are read (the shown playback):
// the fast run before it shows nothing, and its deletions leave the slot to the class in
// it now, which a later deletion's record here puts right.
void show_deleted_classes_as_they_were(std::size_t from) {
  kept.symbol_after_deletion.clear();
  std::vector<std::size_t> last_deletion(class_array.size(), 0);  // index + 1 into the list
  std::size_t at = from;
  history_record record;
  history_fault fault = history_fault::none;
  while (history_record_at(history_stream(), at, record, fault)) {
    at = record.end();
    if (record.code != code_class_deleted) continue;
    const record_reader in(history_stream(), record);
    const int c = in.get(records::class_deleted::deleted_class);
    const std::int32_t symbol = in.get(records::class_deleted::former_symbol);
    // Only a slot the class array holds: the header gives no piece a class past it.
    if (!before_last_class_record(c)) continue;
    std::size_t& last = last_deletion[static_cast<std::size_t>(c)];
    if (last == 0)
      class_array[static_cast<std::size_t>(c)].symbol = symbol;
    else
      kept.symbol_after_deletion[last - 1].second = symbol;
    kept.symbol_after_deletion.push_back({record.mark, slot_symbol_now(c)});
    last = kept.symbol_after_deletion.size();
  }
}

}  // namespace

void replay_parts::move_in_list(std::vector<int>& list, int from, int to) {
  const int size = static_cast<int>(list.size());
  if (from < 0 || to < 0 || from >= size || to >= size || from == to) return;
  const auto at = [&list](int i) { return list.begin() + i; };
  if (from < to) std::rotate(at(from), at(from) + 1, at(to) + 1);
  else std::rotate(at(to), at(from), at(from) + 1);
}

std::int32_t replay_symbol_after_deletion(std::size_t mark, int deleted_class) {
  const auto& list = kept.symbol_after_deletion;
  const auto at = std::lower_bound(list.begin(), list.end(), mark,
                                   [](const std::pair<std::size_t, std::int32_t>& e, std::size_t m) { return e.first < m; });
  return at != list.end() && at->first == mark ? at->second : slot_symbol_now(deleted_class);
}

interaction_state_code& replay_interaction_state() {
  interaction_state_code* linked = linked_interaction_state();
  return linked ? *linked : own_state;
}
void link_replay_over(void (*after)()) { game_back = after; }

bool replay_in_progress() { return kept.active; }
int replay_player_count() { return kept.players; }
const piece_struct* replay_parts::piece_now_in_game(int p) {
  if (!kept.active || p < 0 || static_cast<std::size_t>(p) >= kept.record_now.size()) return nullptr;
  const int now = kept.record_now[static_cast<std::size_t>(p)];
  // The kept array ends with its end record, which is no piece.
  if (now < 0 || now >= kept.game_records) return nullptr;
  return &kept.pieces[static_cast<std::size_t>(now)];
}

std::span<const int> replay_parts::records_at_history_end() {
  return kept.active ? std::span<const int>(kept.record_now) : std::span<const int>();
}
std::span<const int> replay_parts::records_at_history_end_as_it_began() {
  return kept.active ? std::span<const int>(kept.record_now_at_start) : std::span<const int>();
}

int replay_parts::deck_a_deal_left_open(int p) {
  return p >= 0 && static_cast<std::size_t>(p) < kept.deal_left_open.size() ? kept.deal_left_open[static_cast<std::size_t>(p)] : -1;
}
void replay_parts::leave_open_after_deal(int p, int deck) {
  if (p >= 0 && static_cast<std::size_t>(p) < kept.deal_left_open.size()) kept.deal_left_open[static_cast<std::size_t>(p)] = deck;
}

void replay_parts::replay_order_change(int from, int to) {
  move_piece_in_array(from, to, false);
  move_in_list(kept.record_now, from, to);
  move_in_list(kept.deal_left_open, from, to);
}

void report_replay_corruption() {
  // Once per replay: the fast run and the playback after it meet the same damage.
  if (kept.active && kept.corruption_reported) return;
  if (kept.active) kept.corruption_reported = true;
  WMessageBox::show(main_window_owner(), "Corruption in replay file.  Playback aborted.", "Replay Error!",
                    WMessageBox::OK | WMessageBox::Information);
}

bool replay_begin() {
  if (kept.active) return false;
  try {
    // The classes are copied into the block the last replay kept them in; the pieces need
    // no copy, as the replay makes a piece array of its own from the header.
    kept.classes.assign(class_array.begin(), class_array.end());
  } catch (const std::bad_alloc&) {
    show_message("* Can not allocate unit holding array! *");
    return false;
  }
  kept.pieces = std::move(piece_array);
  kept.turn = game_turn;
  kept.view_origin = view_origin_hex;
  kept.changed = game_changed;
  kept.players = count_players();
  kept.corruption_reported = false;
  replay_parts::forget_cards_named_later();
  kept.active = true;
  game_set_aside = 1;

  const history_layout layout = read_history_layout(history_stream());
  // A header of more slots than the piece array may hold cannot be the game's.
  if (layout.fault != history_fault::none || layout.slot_count > max_pieces + 1) {
    report_replay_corruption();
    replay_end();
    return false;
  }
  try {
    if (!install_header(layout, class_records())) {
      report_replay_corruption();
      replay_end();
      return false;
    }
    if (!size_to_the_game(layout.first)) {
      replay_end();
      return false;
    }
    keep_the_card_marks(layout.slot_count);
  } catch (const std::bad_alloc&) {
    show_message("Can not allocate new units array!");
    replay_end();
    return false;
  }
  game_turn = layout.turn;
  replay_first_record = static_cast<std::int32_t>(layout.first);
  replay_position = replay_first_record;
  replay_action_count = 0;
  replay_move_marked = 0;
  replay_marked_cells[0] = marked_cells_end;
  return true;
}

void replay_end() {
  if (!kept.active) return;
  game_turn = kept.turn;
  // The view goes back to where the user left it before the replay moved it.
  if (view_origin_hex != kept.view_origin) {
    view_origin_hex = kept.view_origin;
    sync_scroll_positions();
  }
  piece_array = std::move(kept.pieces);
  class_array.swap(kept.classes);
  game_changed = kept.changed;
  if (!piece_array.empty()) piece_array.back().location = location_end;
  count_pieces_to_array_end();
  rebuild_hex_piece_counts();
  rebuild_pool_piece_counts();
  kept.active = false;
  game_set_aside = 0;
  kept.pieces = {};
  kept.record_now = {};
  kept.record_now_at_start = {};
  kept.deal_left_open = {};
  replay_parts::forget_cards_named_later();
  kept.game_records = 0;
  kept.symbol_after_deletion.clear();
  kept.corruption_reported = false;
  moving_pieces[1] = -1;
  move_path[1] = move_path_end;
  attacker_list[0] = -1;
  defender_list[0] = -1;
  if (game_back) game_back();
}

bool replay_fast_forward() {
  replay_fast_run = 1;
  replay_display_on = 0;
  bool whole = true;
  while (replay_position < replay_start_mark) {
    if (replay_move_marked) {
      replay_move_marked = 0;
      replay_marked_cells[0] = marked_cells_end;
      moving_pieces[1] = -1;
      continue;
    }
    history_record record;
    history_fault fault = history_fault::none;
    if (!history_record_at(history_stream(), static_cast<std::size_t>(replay_position), record, fault)) {
      if (fault != history_fault::none) {
        report_replay_corruption();
        whole = false;
      }
      break;
    }
    ++replay_action_count;
    const replay_played played = play_history_record(nullptr, record);
    if (played.step == replay_step::corrupt) {
      report_replay_corruption();
      whole = false;
      break;
    }
    replay_position = static_cast<std::int32_t>(played.end);
  }
  replay_fast_run = 0;
  if (whole) show_deleted_classes_as_they_were(static_cast<std::size_t>(replay_position));
  return whole;
}

// ---- the playback window ------------------------------------------------------------

void control_replay_form::connect_control_events(bool connect) {
  wire(connect, timer, TimerEvent, &control_replay_form::replay_timer_step);
  wire(connect, *pictbttn_1, ClickEvent, &control_replay_form::stop_playback);
}

bool control_replay_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  timer.stop();
  return __control_replay_form_Base::destroy_controls(form, source, event);
}

void control_replay_form::form_created() {
  hide();
  replay_stop_requested = 0;
  replay_position = replay_first_record;
  replay_action_count = 0;
  const bool whole = replay_fast_forward();
  timer.stop();
  replay_display_on = 1;
  replay_move_marked = 0;
  draw_board_view();
  // Wide enough for its caption, "Replay Action: " and the numbers of most games' actions,
  // beside a window manager's icon and buttons.
  fit_caption(" Replay Action: 9999");
  place_at_corner();
  // A history damaged before the start point has been reported: nothing is played.
  if (!whole) {
    end_playback();
    return;
  }
  if (replay_delay < 20 && replay_interaction_state() != undo_preview) show();
  timer.start(100);
}

void control_replay_form::place_at_corner() {
  const WRect r = rect();
  move_to(main_window_edges[1] - r.width - 5, main_window_edges[3] - r.height - 5);
}

void control_replay_form::end_playback() {
  timer.stop();
  close_window();
}

bool control_replay_form::stop_playback(WWindow&, WObject&, WEventData&) {
  replay_stop_requested = 1;
  end_playback();
  return true;
}

bool control_replay_form::replay_timer_step(WWindow&, WObject&, WEventData&) {
  timer.stop();
  if (replay_fast_run) return true;
  replay_shown_action = replay_action_count + 1;
  set_text(WString::format(" Replay Action: %d", replay_shown_action));
  if (fit_caption(text())) place_at_corner();
  for (;;) {
    if (replay_move_marked) {
      clear_unit_info_box();
      replay_interaction_state() = normal;
      moving_pieces[1] = -1;
      for (std::size_t i = 0; i < replay_marked_cells.size() && replay_marked_cells[i] != marked_cells_end; ++i)
        if (on_board(replay_marked_cells[i])) redraw_hex(replay_marked_cells[i]);
      replay_move_marked = 0;
      paint_unit_info_box();
      timer.start(100);
      return true;
    }
    history_record record;
    history_fault fault = history_fault::none;
    if (!history_record_at(history_stream(), static_cast<std::size_t>(replay_position), record, fault)) {
      if (fault != history_fault::none) report_replay_corruption();
      end_playback();
      return true;
    }
    ++replay_action_count;
    std::weak_ptr<void> alive = lifetime();
    const replay_played played = play_history_record(this, record);
    if (alive.expired()) return true;
    if (played.step == replay_step::corrupt) {
      report_replay_corruption();
      end_playback();
      return true;
    }
    replay_position = static_cast<std::int32_t>(played.end);
    if (played.step == replay_step::next) continue;
    if (played.step == replay_step::ten_ms) timer.start(10);
    break;
  }
  if (replay_stop_requested) {
    replay_stop_requested = 1;
    end_playback();
  }
  return true;
}

void rearm_after_shown(control_replay_form* form) {
  if (!form || !replay_display_on || replay_fast_run) return;
  if (replay_delay < 20) {
    form->timer.start(replay_delay * 200);
    return;
  }
  form->hide();
  replay_paused_form pause;
  pause.create_form(nullptr);
  form->timer.start(1);
}

// ---- the whole replay ---------------------------------------------------------------

int start_replay() {
  if (history_buffer.empty()) {
    show_info_box("Replay is Empty", "There are no actions stored in the replay file.");
    return 1;
  }
  if (!replay_begin()) return kept.corruption_reported || replay_in_progress() ? 1 : 0;
  const std::size_t end = history_buffer.size() - 1;
  if (static_cast<std::size_t>(replay_first_record) >= end) {
    show_info_box("Replay is Empty", "There are no actions stored in the replay file.");
  } else {
    if (replay_interaction_state() != undo_preview) {
      replay_start_mark = replay_first_record;
      set_replay_delay_form settings;
      settings.create_form(foreground_window());
    }
    if (replay_start_mark >= replay_first_record && static_cast<std::size_t>(replay_start_mark) < end) {
      control_replay_form playback;
      playback.create_form(nullptr);
    }
  }
  replay_end();
  draw_board_view();
  return 1;
}
