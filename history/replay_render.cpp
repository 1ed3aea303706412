// The renderers of the piece actions in replay: moves, combats, pieces added and removed,
// class and value changes, group placements. Each applies its record to the pieces and,
// while the playback shows records, scrolls to the cells, marks them, describes the action
// in the piece information box and arms the next tick. In the fast run they only apply.
//
// Every count and index is checked before use: a move or combat that does not fit the
// lists, an index past the arrays' limits, a cell that is not on the board is damage.
#include <algorithm>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/interaction_state.h"
#include "data/palette.h"
#include "data/play_lists.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/symbol_data.h"
#include "data/visibility.h"
#include "history/control_replay_form.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "history/replay_parts.h"
#include "platform/wapp.h"
#include "ui/game_sounds.h"
#include "ui/message_boxes.h"

namespace {

constexpr int most_marked_combat_cells = 50;

replay_box_text last_box;

void (*combat_summary)() = nullptr;

}  // namespace

void link_combat_summary(void (*show_summary)()) { combat_summary = show_summary; }

namespace replay_parts {

WColor palette(int n) { return WColor(game_palette[n].red, game_palette[n].green, game_palette[n].blue); }

record_reader fields_of(const history_record& record) {
  return record_reader(history_stream(), record);
}

WString text_of(history_bytes bytes) { return WString(reinterpret_cast<const char*>(bytes.data()), bytes.size()); }

bool showing() { return replay_display_on && !replay_fast_run; }

bool have_piece(int p) {
  if (p < 0 || p >= max_pieces) return false;
  if (before_piece_end(p)) return true;
  return ensure_piece_capacity(p) != 0;
}

bool have_class(int c) {
  if (c < 0 || c >= max_classes) return false;
  if (before_last_class_record(c) && !is_end_record(klass(c))) return true;
  return ensure_class_capacity(c) != 0;
}

int located(int p, int recorded) {
  const int now = piece(p).location;
  if (recorded != now && (recorded == 0 || !has_piece_count(recorded))) return now;
  return recorded;
}

int piece_visible_in_replay(int p) {
  if (!before_piece_end(p)) return visible_nothing;
  // A free record holds nothing of the piece a record names (one put into a pool, which
  // records nothing, or a record the replay made for the index): its class would be a
  // guess, and no other piece's may be named for it.
  if (is_free_record(piece(p))) return visible_nothing;
  const int c = piece(p).class_index;
  if (!before_last_class_record(c)) return visible_nothing;
  const int owner = klass(c).owner;
  if (owner != owner_all_players && owner >= replay_player_count()) return visible_nothing;
  return piece_visibility(p);
}

WString player_or_visitor(int byte) {
  if (byte >= 0 && byte < replay_player_count()) return record_text(player_array[static_cast<std::size_t>(byte)].name);
  return "Visitor";
}

void write_box(WColor background, WColor text, std::vector<WString> lines) {
  lines.resize(4);
  last_box = {background, text, lines, last_box.serial + 1};
  clear_unit_info_box(background);
  WCanvas& canvas = unit_info_canvas();
  const WSize size = unit_info_image().size();
  canvas.set_transparent(true);
  canvas.set_text_color(text);
  canvas.set_font("10.MS Sans Serif.Bold.Underline");
  canvas.text_in_box({2, 1, size.width - 4, 16}, lines[0], AlignCenter | AlignTop);
  canvas.set_font("8.MS Sans Serif.Bold");
  const int tops[3] = {16, 28, 43};
  for (int i = 0; i < 3; ++i)
    if (!lines[static_cast<std::size_t>(i) + 1].empty())
      canvas.text_in_box({2, tops[i], size.width - 4, 14}, lines[static_cast<std::size_t>(i) + 1], AlignCenter | AlignTop);
  paint_unit_info_box();
}

void mark_cells(std::initializer_list<int> cells) {
  std::size_t i = 0;
  for (int cell : cells)
    if (i + 1 < replay_marked_cells.size()) replay_marked_cells[i++] = cell;
  replay_marked_cells[i] = marked_cells_end;
}

void blink(int cell, int left_out, bool group) {
  if (!replay_blink || !has_piece_count(cell)) return;
  // The blink starts as the clock's second moves on.
  const std::int64_t second = clock_ms() / 1000;
  if (clock_ms() / 1000 == second) pause_ms(static_cast<int>(1000 - clock_ms() % 1000));
  interaction_state_code& state = replay_interaction_state();
  const interaction_state_code marked = state;
  for (int i = 0; i < 2; ++i) {
    if (group) {
      highlight_hex(cell);
    } else {
      state = normal;
      // The cell as it is without the piece: the drawing leaves it out, the game keeps it.
      // A piece that lies elsewhere is drawn where it lies, in the cells around this one.
      const bool on_cell = before_piece_end(left_out) && lies_on_cell(piece(left_out), cell);
      const piece_left_out_scope without(on_cell ? left_out : -1);
      redraw_hex(cell);
    }
    pause_ms(120);
    state = marked;
    redraw_hex(cell);
    pause_ms(120);
  }
}

void show_cell(int cell) {
  if (!has_piece_count(cell)) return;
  scroll_hex_into_view(cell);
  redraw_hex(cell);
}

void redraw_cell_as_it_is(int cell) {
  if (!has_piece_count(cell)) return;
  hex_redraw_suppressed = 0;
  redraw_hex(cell);
}

void select_piece(int p) {
  moving_pieces[1] = p;
  moving_pieces[2] = -1;
}

WString pool_named(int pool) {
  // A free slot is a pool deleted before the game was saved: named as one deleted since.
  // A number past the pools names none the game holds, and says so as undo does.
  if (pool_in_use(pool)) return record_text(pool_array[static_cast<std::size_t>(pool)].name);
  return pool == history_deleted_pool || valid_pool(pool) ? WString("(Deleted)") : WString("(Not in Game)");
}

}  // namespace replay_parts

using namespace replay_parts;

namespace {

// ---- code 0 -------------------------------------------------------------------------

replay_step render_move(control_replay_form* form, const history_record& record) {
  namespace move = records::move;
  const record_reader in = fields_of(record);
  const int lowest_hidden = in.get(move::lowest_hidden), n = in.get(move::piece_count), s = in.get(move::step_count);
  const int origin = in.get(move::origin);
  if (n < 1 || n > most_moving_pieces || s < 1 || s > most_move_steps || !has_piece_count(origin)) return replay_step::corrupt;
  for (int k = 0; k < s; ++k)
    if (!has_piece_count(in.get(move::step, static_cast<std::size_t>(k)))) return replay_step::corrupt;
  interaction_state_code& state = replay_interaction_state();
  const interaction_state_code before = state;
  state = moving;
  // The replayed path numbers its steps from the first cell after the origin: the start
  // of a move made in play is not marked as its step 0 here.
  struct start_kept_aside {
    std::int32_t start = move_path[0];
    start_kept_aside() { move_path[0] = move_path_end; }
    ~start_kept_aside() { move_path[0] = start; }
  } no_start_mark;
  int owner = -1;
  bool cards = false;
  for (int i = 0; i < n; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    const int p = in.get(move::piece, entry), c = in.get(move::piece_class, entry), symbol = in.get(move::piece_symbol, entry);
    if (!have_piece(p) || !have_class(c)) {
      state = before;
      moving_pieces[1] = -1;
      return replay_step::corrupt;
    }
    class_struct& k = klass(c);
    if (k.symbol >= 0 && k.symbol < unit_symbol_count && k.owner < owner_all_players) owner = k.owner;
    k.symbol = symbol;
    moving_pieces[static_cast<std::size_t>(i) + 1] = p;
    piece_struct& moved = piece(p);
    moved.class_index = c;
    moved.location = origin;
    // The record keeps only the lowest hidden state of the stack: the state of a piece moved
    // alone, and for a stack no more than a floor under each piece's own. Giving it to every
    // piece would show a hidden piece that moved with a visible one in full, so each keeps
    // the state the replay holds for it, raised to that floor.
    if (n == 1) moved.hidden = static_cast<std::uint8_t>(lowest_hidden);
    else moved.hidden = static_cast<std::uint8_t>(std::max<int>(moved.hidden, lowest_hidden));
    moved.flags &= static_cast<std::uint8_t>(~flag_in_pool);
    if (k.value_kinds[0] == card_value_kind) {
      moved.value_kinds[0] = card_value_kind;
      cards = true;
    }
  }
  moving_pieces[static_cast<std::size_t>(n) + 1] = -1;
  for (int k = 0; k < s; ++k)
    move_path[static_cast<std::size_t>(k) + 1] = in.get(move::step, static_cast<std::size_t>(k));
  move_path[static_cast<std::size_t>(s) + 1] = move_path_end;
  const int destination = move_path[static_cast<std::size_t>(s)];

  if (showing()) {
    // The move is shown when the viewer may see any piece of it, as he saw that one go.
    int seen = visible_nothing;
    for (int i = 1; i <= n; ++i) seen = std::max(seen, piece_visible_in_replay(moving_pieces[static_cast<std::size_t>(i)]));
    if (seen > visible_nothing) {
      show_cell(origin);
      play_move_sound();
      const char* what = cards ? (n < 2 ? " card moving from  [" : " cards moving from  [")
                               : (n < 2 ? " piece moving from  [" : " pieces moving from  [");
      write_box(dark_red, palette(17),
                {"Movement Replay",
                 WString::format("%d", n) + what + location_label(origin) + "]  to  [" + location_label(destination) + "]",
                 WString::format("( %d", s) + (s < 2 ? " move )" : " moves )")});
      for (int k = 1; k <= s; ++k) show_cell(move_path[static_cast<std::size_t>(k)]);
      std::size_t m = 0;
      replay_marked_cells[m++] = origin;
      for (int k = 1; k <= s; ++k) replay_marked_cells[m++] = move_path[static_cast<std::size_t>(k)];
      replay_marked_cells[m++] = destination;
      replay_marked_cells[m] = marked_cells_end;
    } else {
      replay_marked_cells[0] = marked_cells_end;
      write_box(dark_red, palette(43),
                {"Hidden Pieces Moving",
                 "Player: " + (owner >= 0 ? player_name(owner) : WString("Visitor")) + WString::format(" Moving %d Pieces", n),
                 "Movement path not shown."});
    }
  }
  for (int i = 1; i <= n; ++i) piece(moving_pieces[static_cast<std::size_t>(i)]).location = destination;
  for (int i = 0; i < n; ++i) {
    lower_hex_piece_count(origin);
    raise_hex_piece_count(destination);
  }
  if (showing()) {
    pause_ms(100);
    play_move_done_sound();
    rearm_after_shown(form);
  }
  replay_move_marked = 1;
  state = before;
  moving_pieces[1] = -1;
  move_path[1] = move_path_end;
  return replay_step::own;
}

// ---- code 1 -------------------------------------------------------------------------

replay_step render_combat(control_replay_form*, const history_record& record) {
  namespace combat = records::combat;
  const record_reader in = fields_of(record);
  const int a = in.get(combat::attacker_count), d = in.get(combat::defender_count);
  replay_marked_cells[0] = marked_cells_end;
  if (a == 0 && d == 0) return replay_step::ten_ms;
  if (a > most_combat_side || d > most_combat_side || a + d > most_moving_pieces) return replay_step::corrupt;
  std::vector<int> cells;
  int listed = 1;
  for (int i = 0; i < a + d; ++i) {
    // The defenders' list follows the attackers'.
    const bool attacking = i < a;
    const auto entry = static_cast<std::size_t>(attacking ? i : i - a);
    const int p = in.get(attacking ? combat::attacker : combat::defender, entry);
    const int c = in.get(attacking ? combat::attacker_class : combat::defender_class, entry);
    const int symbol = in.get(attacking ? combat::attacker_symbol : combat::defender_symbol, entry);
    if (!have_piece(p) || !have_class(c)) return replay_step::corrupt;
    const int where = located(p, in.get(attacking ? combat::attacker_cell : combat::defender_cell, entry));
    piece(p).class_index = c;
    piece(p).location = where;
    klass(c).symbol = symbol;
    if (i < a) attacker_list[static_cast<std::size_t>(i)] = p;
    else defender_list[static_cast<std::size_t>(i - a)] = p;
    moving_pieces[static_cast<std::size_t>(listed++)] = p;
    if (has_piece_count(where) && std::find(cells.begin(), cells.end(), where) == cells.end() &&
        static_cast<int>(cells.size()) < most_marked_combat_cells)
      cells.push_back(where);
  }
  attacker_list[static_cast<std::size_t>(a)] = -1;
  defender_list[static_cast<std::size_t>(d)] = -1;
  moving_pieces[static_cast<std::size_t>(listed)] = -1;
  if (showing()) {
    interaction_state_code& state = replay_interaction_state();
    const interaction_state_code before = state;
    state = combat_pick;
    for (int cell : cells) show_cell(cell);
    // The summary totals the lists as they stand, and the playback waits while it is open.
    if (combat_summary) combat_summary();
    state = normal;
    moving_pieces[1] = -1;
    for (int cell : cells) redraw_hex(cell);
    state = before;
  }
  moving_pieces[1] = -1;
  attacker_list[0] = -1;
  defender_list[0] = -1;
  return replay_step::ten_ms;
}

// ---- codes 2, 3 and 23 --------------------------------------------------------------

// The fields that a piece added (codes 2 and 3) and a piece removed (code 23) both hold.
struct piece_record_fields {
  record_field hidden, piece, piece_class, location, mode, pool, piece_name, class_name;
};
constexpr piece_record_fields added_fields{
    records::piece_added::hidden, records::piece_added::piece,      records::piece_added::piece_class,
    records::piece_added::location, records::piece_added::mode,     records::piece_added::pool,
    records::piece_added::piece_name, records::piece_added::class_name};
constexpr piece_record_fields removed_fields{
    records::piece_removed::hidden, records::piece_removed::piece,      records::piece_removed::piece_class,
    records::piece_removed::location, records::piece_removed::how,      records::piece_removed::pool,
    records::piece_removed::piece_name, records::piece_removed::class_name};

replay_step render_piece_added_removed(control_replay_form* form, const history_record& record, bool adding) {
  const piece_record_fields& f = record.code == code_piece_removed ? removed_fields : added_fields;
  const record_reader in = fields_of(record);
  const int hidden = in.get(f.hidden), p = in.get(f.piece), c = in.get(f.piece_class);
  int location = in.get(f.location);
  const int mode = in.get(f.mode);
  // A placing names its pool as undo would put the piece back there.
  const int pool = record.code == code_piece_added ? placing_pool(record) : in.pool(f.pool);
  const WString piece_name = text_of(in.bytes(f.piece_name));
  const WString class_name = text_of(in.bytes(f.class_name));

  if (adding) {
    if (!have_piece(p) || !have_class(c)) return replay_step::corrupt;
    piece_struct& added = piece(p);
    added.class_index = c;
    // The card mark goes with the class placed, as placing gives it: the record the piece
    // takes may have held a card (or a piece) before, and the mark decides how it is seen.
    if (is_card(klass(c))) added.value_kinds[0] = card_value_kind;
    else if (is_card(added)) added.value_kinds[0] = value_kind_none;
    added.location = location;
    added.hidden = static_cast<std::uint8_t>(hidden);
    raise_hex_piece_count(location);
    added.flags &= static_cast<std::uint8_t>(~flag_in_pool);
  } else {
    if (!before_piece_end(p)) {
      if (showing() && form) form->timer.start(50);
      mark_cells({location});
      moving_pieces[1] = -1;
      replay_move_marked = 1;
      return replay_step::own;
    }
    location = located(p, location);
  }

  if (showing()) {
    interaction_state_code& state = replay_interaction_state();
    const interaction_state_code before = state;
    select_piece(p);
    state = replay_marking;
    const int level = piece_visible_in_replay(p);
    WString piece_text = "Hidden/Unknown Piece", class_text = "Unknown Class ";
    if (level > visible_nothing) {
      piece_text = level < visible_all ? WString("Hidden/Unknown Piece ID ") : piece_name;
      class_text = level < visible_class ? WString("Unknown Class ") : class_name;
    }
    std::vector<WString> lines = {
        adding ? " Piece Added To Board " : " Piece Removed From Board ",
        piece_text + " " + class_text + (adding ? "  Added to  [" : "  Removed from  [") + location_label(location) + "]"};
    if (mode != 0) {
      const WString pool_name = pool_named(pool);
      lines.push_back(WString(!adding ? "To pool:  " : mode == 2 ? "From Pool (Random Pick):  " : "From pool:  ") +
                      pool_name);
    }
    write_box(adding ? dark_blue : dark_green, palette(17), lines);
    if (level > visible_nothing && has_piece_count(location)) {
      show_cell(location);
      blink(location, p, false);
    }
    state = before;
    if (!adding) play_delete_sound();
    rearm_after_shown(form);
  }

  if (adding) {
    piece(p).flags &= static_cast<std::uint8_t>(~flag_in_pool);
  } else {
    piece_struct& removed = piece(p);
    if (mode != 0) {
      removed.location = pool;
      removed.flags |= flag_in_pool;
      raise_pool_count(pool);
    } else {
      removed.location = location_free;
    }
    lower_hex_piece_count(location);
  }
  mark_cells({location});
  moving_pieces[1] = -1;
  replay_move_marked = 1;
  return replay_step::own;
}

// ---- code 4 -------------------------------------------------------------------------

replay_step render_class_change(control_replay_form* form, const history_record& record) {
  namespace change = records::class_change;
  const record_reader in = fields_of(record);
  const int hidden = in.get(change::hidden), p = in.get(change::piece);
  const int old_class = in.get(change::old_class), old_symbol = in.get(change::old_symbol);
  const int new_class = in.get(change::new_class), new_symbol = in.get(change::new_symbol);
  const WString piece_name = text_of(in.bytes(change::piece_name));
  const WString old_name = text_of(in.bytes(change::old_class_name));
  const WString new_name = text_of(in.bytes(change::new_class_name));
  if (!have_piece(p) || !have_class(old_class) || !have_class(new_class)) return replay_step::corrupt;
  interaction_state_code& state = replay_interaction_state();
  const interaction_state_code before = state;
  select_piece(p);
  state = replay_marking;
  const int location = located(p, in.get(change::location));
  piece_struct& changed = piece(p);
  changed.hidden = static_cast<std::uint8_t>(hidden);
  if (changed.location != location) {
    lower_hex_piece_count(changed.location);
    raise_hex_piece_count(location);
  }
  changed.location = location;
  changed.class_index = old_class;
  klass(old_class).symbol = old_symbol;
  const auto take_new_class = [&] {
    changed.class_index = new_class;
    klass(new_class).symbol = new_symbol;
  };
  if (showing()) {
    const int level = piece_visible_in_replay(p);
    // A piece is shown marked in its old class while the box tells the change. A card
    // carries no mark: drawn as it was, its step would show no change at all. It is shown
    // as the flip left it, as the replay shows the outcome of every other card action,
    // and blinks by leaving the cell and coming back.
    const bool card = is_card(changed);
    if (card) take_new_class();
    if (level > visible_nothing) {
      show_cell(location);
      blink(location, card ? p : -1, false);
    }
    std::vector<WString> lines = {" Piece Flipped or Class Changed "};
    if (level >= visible_class) {
      lines.push_back(piece_name + " " + "  At  [" + location_label(location) + "]");
      lines.push_back("Changed from:  " + old_name + "  To:  " + new_name);
    } else {
      lines.push_back("Hidden/Unknown Piece");
    }
    write_box(dark_green, palette(17), lines);
    play_flip_sound();
    rearm_after_shown(form);
  }
  take_new_class();
  state = before;
  mark_cells({location});
  moving_pieces[1] = -1;
  replay_move_marked = 1;
  return replay_step::own;
}

// ---- code 5 -------------------------------------------------------------------------

WString kind_text(int kind) {
  switch (kind) {
    case value_kind_none: return "  (Not Used)";
    case value_kind_number: return "  (Numeric)";
    case value_kind_text: return "  (Alpha)";
    case value_kind_yes_no: return "  (Yes/No)";
    default: return WString();
  }
}

// The hidden state the edit that wrote a piece's value-change record left the piece in,
// when the same edit changed it: the piece editor records each changed value with the
// piece's new hidden state in its first byte, and the change of the hidden state right
// behind them. -1 when no change of that piece's hidden state to it follows the values.
int hidden_state_left_by_edit(const history_record& record, int index) {
  namespace value = records::value_change;
  namespace hiding = records::hidden_change;
  const history_bytes stream(history_buffer.data(), history_buffer.size());
  const int recorded = fields_of(record).get(value::hidden);
  std::size_t at = record.end();
  history_record next;
  history_fault fault = history_fault::none;
  while (history_record_at(stream, at, next, fault)) {
    const record_reader in = fields_of(next);
    if (next.code == code_value_change && (in.get(value::scope) == 'U' || in.get(value::scope) == 'u') &&
        in.get(value::index) == index) {
      at = next.end();
      continue;
    }
    if (next.code == code_hidden_change && in.get(hiding::piece) == index && in.get(hiding::after) == recorded &&
        in.get(hiding::before) != recorded)
      return recorded;
    break;
  }
  return -1;
}

replay_step render_value_change(control_replay_form* form, const history_record& record) {
  namespace value = records::value_change;
  const record_reader in = fields_of(record);
  const int scope = in.get(value::scope), slot = in.get(value::slot), index = in.get(value::index);
  if (slot > 7) return replay_step::corrupt;
  const bool of_piece = scope == 'U' || scope == 'u';
  if (!showing()) return replay_step::own;
  const std::uint8_t* before = in.bytes(value::before).data();
  const std::uint8_t* after = in.bytes(value::after).data();
  WString title;
  int level = visible_nothing;
  bool hidden_by_edit = false;
  if (!of_piece) {
    title = (before_class_end(index) ? record_text(klass(index).name) : WString()) + " Class";
  } else {
    level = piece_visible_in_replay(index);
    const bool known = before_piece_end(index);
    // Values set in the same edit that hides the piece are hidden with it: the viewer sees
    // the piece no better than the edit leaves it, and its cell is not pointed at, where
    // the board still shows it as it stood before the edit.
    if (const int left = hidden_state_left_by_edit(record, index); left >= 0 && known) {
      piece_struct& edited = piece(index);
      const std::uint8_t now = edited.hidden;
      edited.hidden = static_cast<std::uint8_t>(std::min<int>(left, fully_hidden));
      const int left_level = piece_visible_in_replay(index);
      edited.hidden = now;
      hidden_by_edit = left_level < level;
      level = std::min(level, left_level);
    }
    const int c = known ? piece(index).class_index : -1;
    // A piece the viewer may not identify keeps its class to itself as well (a piece in a
    // hidden pool, one shown only by a hidden symbol), and one whose values are hidden
    // keeps them: the box says only that some piece changed.
    if (level < visible_class || !known) title = "Hidden/Unknown Piece";
    else
      title = record_text(piece(index).name) + " " +
              (before_last_class_record(c) ? record_text(klass(c).name) : WString());
  }
  const char (&names)[8][15] = of_piece ? piece_value_names : class_value_names;
  std::size_t length = 0;
  while (length < 15 && names[slot][length] != 0) ++length;
  const bool values_shown = !of_piece || level == visible_all;
  write_box(olive, palette(2),
            {title, WString(names[slot], length) + " Value Changed:",
             values_shown ? "FROM:  " + slot_value_text(before, in.get(value::kind_before)) + kind_text(in.get(value::kind_before))
                          : WString("Piece Values Unknown"),
             values_shown ? "TO:  " + slot_value_text(after, in.get(value::kind_after)) + kind_text(in.get(value::kind_after))
                          : WString()});
  const bool marked = of_piece && level > visible_nothing && !hidden_by_edit;
  if (marked) {
    interaction_state_code& state = replay_interaction_state();
    const interaction_state_code was = state;
    select_piece(index);
    state = replay_marking;
    const int cell = piece(index).location;
    show_cell(cell);
    blink(cell, -1, false);
    mark_cells({cell});
    state = was;
  }
  rearm_after_shown(form);
  if (marked) replay_move_marked = 1;
  moving_pieces[1] = -1;
  return replay_step::own;
}

// ---- code 24 ------------------------------------------------------------------------

struct group_result {
  replay_step step;
  std::size_t end;
};

group_result render_group_placement(control_replay_form* form, const history_record& record) {
  namespace group = records::group_placed;
  const record_reader in = fields_of(record);
  const int total = in.get(group::total), location = in.get(group::location), player = in.get(group::by);
  const int entries = in.get(group::entry_count), first = in.get(group::first_piece);
  WString list;
  for (int e = 0; e < entries && showing(); ++e) {
    const int c = in.get(group::entry_class, static_cast<std::size_t>(e));
    const int quantity = in.get(group::entry_quantity, static_cast<std::size_t>(e));
    if (e > 0) list = list + ",  ";
    list = list + WString::format("%d", quantity) + " x " +
           (before_class_end(c) ? record_text(klass(c).name) : WString());
  }
  // The group's pieces: the piece records right behind it, applied unseen.
  const std::uint8_t display = replay_display_on;
  replay_display_on = 0;
  std::size_t end = record.end();
  const history_bytes bytes(history_buffer.data(), history_buffer.size());
  for (int i = 0; i < total; ++i) {
    history_record piece_record;
    history_fault fault = history_fault::none;
    if (!history_record_at(bytes, end, piece_record, fault) || piece_record.code != code_piece_added) break;
    if (render_piece_added_removed(nullptr, piece_record, true) == replay_step::corrupt) {
      replay_display_on = display;
      return {replay_step::corrupt, end};
    }
    end = piece_record.end();
  }
  replay_display_on = display;
  replay_move_marked = 0;
  if (showing()) {
    interaction_state_code& state = replay_interaction_state();
    const interaction_state_code before = state;
    moving_pieces[1] = -1;
    state = replay_marking;
    std::vector<WString> lines = {"Player:  " + (player >= 250 ? WString("Visitor") : player_or_visitor(player)) +
                                  " Adds Multiple Units"};
    const int level = piece_visible_in_replay(first);
    if (level > visible_nothing) {
      lines.push_back(WString::format("%d", total) + " Total Pieces Placed In Hex.");
      lines.push_back(level > visible_symbol ? list : WString("Unknown Classes"));
      write_box(dark_blue, white, lines);
      if (has_piece_count(location)) {
        show_cell(location);
        blink(location, -1, true);
      }
    } else {
      lines.push_back("Hidden/Unknown Pieces");
      write_box(dark_blue, white, lines);
    }
    rearm_after_shown(form);
    state = before;
  }
  mark_cells({location});
  replay_move_marked = 1;
  return {replay_step::own, end};
}

// ---- codes 8, 9, 13, 20, 21 and 22 --------------------------------------------------

replay_step render_multiple_combats(const history_record& record) {
  if (!showing()) return replay_step::next;
  if (record.code == code_combats_begin)
    show_info_box("Begin Multiple Combats", "The following " + WString::format("%d", fields_of(record).get(records::combats_begin::combats)) +
                                                " combats were identified\n\ras a group before being resolved.");
  else
    show_info_box("End Multiple Combats", "This batch of multiple combats is concluded.");
  return replay_step::ten_ms;
}

const char* hidden_text(int state) {
  switch (state) {
    case not_hidden: return " NOT Hidden";
    case information_hidden: return " INFO Hidden";
    default: return " HIDDEN";
  }
}

replay_step render_hidden_change(control_replay_form* form, const history_record& record) {
  namespace hiding = records::hidden_change;
  const record_reader in = fields_of(record);
  const int player = in.get(hiding::by), p = in.get(hiding::piece), before = in.get(hiding::before);
  const int after = in.get(hiding::after);
  if (!have_piece(p)) return replay_step::corrupt;
  const int c = piece(p).class_index;
  if (showing()) {
    // Named only as far as the viewer may identify the piece: one in a hidden pool, one
    // shown by a hidden symbol or not at all, and one the replay holds nothing of are
    // some piece, of no class.
    WString named = "Hidden/Unknown Piece";
    if (piece_visible_in_replay(p) >= visible_class)
      named = record_text(piece(p).name) + " " +
              (before_last_class_record(c) ? record_text(klass(c).name) : WString());
    write_box(WColor(0, 128, 128), WColor(255, 255, 0),
              {"Piece Hidden Status Changed", "Player: " + player_or_visitor(player) + " changed " + named,
               WString("From:") + hidden_text(before) + "  To: " + hidden_text(after) + "."});
    rearm_after_shown(form);
  }
  piece(p).hidden = static_cast<std::uint8_t>(std::min<int>(after, fully_hidden));
  if (showing()) redraw_hex(piece(p).location);
  return showing() ? replay_step::own : replay_step::next;
}

replay_step render_pool_pick_return(control_replay_form* form, const history_record& record) {
  if (!showing()) return replay_step::next;
  namespace picked = records::pool_pick;
  const record_reader in = fields_of(record);
  const int player = in.get(picked::by), hidden = in.get(picked::hidden), random = in.get(picked::random);
  const int pool = in.pool(picked::pool);
  const bool pick = record.code == code_pool_pick;
  // Pool, card and auto-reveal records name any player index the game has; 255 the visitor.
  const WString pool_name = pool_named(pool);
  const WString how = random ? (pick ? "Selected Randomly" : "Originally selected Randomly")
                             : (pick ? "Selected Normally" : "Originally selected Normally");
  write_box(pick ? dark_blue : dark_red, WColor(255, 255, 0),
            {WString(pick ? "Piece Picked from Pool: " : "Piece Returned to Pool: ") + pool_name,
             "By Player: " + player_name(player),
             WString("Piece was ") + (hidden == fully_hidden ? "Fully hidden." : hidden == information_hidden ? "Partially hidden." : "Not hidden."),
             how});
  rearm_after_shown(form);
  return replay_step::own;
}

// Code 10: the class's pieces leave the game where the deletion took them off (up to it
// they stood with the symbol the record keeps), and the slot shows what it held next. The
// record is no shown action of its own: the view is drawn again without the pieces and
// the next record follows in the same tick.
replay_step render_class_deleted(const history_record& record) {
  const int c = fields_of(record).get(records::class_deleted::deleted_class);
  if (!before_last_class_record(c)) return replay_step::next;
  const int freed = free_pieces_of_class(c);
  klass(c).symbol = replay_symbol_after_deletion(record.mark, c);
  if (freed > 0 && showing()) draw_board_view();
  return replay_step::next;
}

replay_step render_game_saved(control_replay_form* form) {
  if (!showing()) return replay_step::next;
  write_box(dark_red, WColor(255, 255, 0), {WString(), "Game Saved", "The Game was Saved to File"});
  rearm_after_shown(form);
  return replay_step::own;
}

}  // namespace

const replay_box_text& last_replay_box() { return last_box; }

replay_played play_history_record(control_replay_form* form, const history_record& record) {
  const std::size_t end = record.end();
  switch (record.code) {
    case code_move: return {render_move(form, record), end};
    case code_combat: return {render_combat(form, record), end};
    case code_old_removal: case code_piece_removed: return {render_piece_added_removed(form, record, false), end};
    case code_piece_added: return {render_piece_added_removed(form, record, true), end};
    case code_class_change: return {render_class_change(form, record), end};
    case code_value_change: return {render_value_change(form, record), end};
    case code_die_roll: {
      // A roll takes the comment written with it along.
      std::size_t after = end;
      const replay_step step = render_die_roll(record, after);
      return {step, after};
    }
    case code_comment: return {render_comment(showing() && form != nullptr, record), end};
    case code_combats_begin: case code_combats_end: return {render_multiple_combats(record), end};
    case code_class_deleted: return {render_class_deleted(record), end};
    case code_move_reveals: case code_value_reveals: return {render_reveals(form, record), end};
    case code_hidden_change: return {render_hidden_change(form, record), end};
    case code_pool_deleted: return {replay_step::ten_ms, end};
    case code_deck: case code_hand: case code_board_card: return {render_card_action(form, record), end};
    case code_order_change: {
      const record_reader in = fields_of(record);
      replay_order_change(in.get(records::order_change::from), in.get(records::order_change::to));
      return {replay_step::next, end};
    }
    case code_los_reveal: case code_range_reveal: {
      std::size_t after = end;
      const replay_step step = render_auto_reveal(form, record, after);
      return {step, after};
    }
    case code_pool_pick: case code_pool_return: return {render_pool_pick_return(form, record), end};
    case code_game_saved: return {render_game_saved(form), end};
    case code_group_placed: {
      // The group's piece records are played with it: the walk goes on behind them.
      const group_result group = render_group_placement(form, record);
      return {group.step, group.end};
    }
    default:
      // The walk lets no other code through.
      return {replay_step::corrupt, end};
  }
}
