/*
 * Runs the grid form that lists the pieces on one cell, read through the pointer given to
 * link_piece_form. Opening fills listed_pieces with the cell's pieces outside pools, turns those
 * the player can see into piece_form_state.rows (grid row r is rows[r]), lays out the columns from
 * remembered widths and marks every row. The buttons and the popup menu then act on the marked
 * rows' pieces, and most end with refresh. piece_form_state outlives the form, carrying placement,
 * column widths, auto-close and the 'for all' choice to the next opening. Move and combat picks
 * reach the main window through moving_pieces, add_combat_group and the linked interaction state.
 */
#include "play/unitactions_form.h"

#include <algorithm>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/card_pictures.h"
#include "data/game_data.h"
#include "data/interaction_state.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/recorders.h"
#include "pieces/pieces_services.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/game_sounds.h"
#include "ui/message_boxes.h"

// Kept across openings: form_created restores from it and destroy_controls saves into it.
piece_form_memory piece_form_state;

namespace {

// Read at each use, so the form follows whatever cell the pointer names at that moment; null means
// no_hex.
const std::int32_t* linked_cell = nullptr;

std::int32_t form_cell() { return linked_cell ? *linked_cell : no_hex; }
interaction_state_code form_state() { return interaction_state_now(); }

// marked() treats any non-empty column-0 text as a mark, so this must stay non-empty.
constexpr unsigned char row_mark_char = 187;  // "»"
const WString row_mark(std::string(1, static_cast<char>(row_mark_char)));

constexpr int flip_limit = 100;       // pieces one flip acts on
constexpr int examined_rows = 100;    // rows the button update looks at
constexpr int scroll_bar_room = 18;   // kept free beside the last column
constexpr int resize_room = 20;       // less than the form's width when it is resized

// Each column's share of the grid's width; the last column takes what is left.
constexpr float facing_shares[7] = {15.0f / 621, 43.0f / 621, 103.0f / 621, 118.0f / 621,
                                    45.0f / 621, 113.0f / 621, 113.0f / 621};
// The shares sum to 550/621 with facing and 542/621 without, and the last column gets the rest.
// Example: fresh plain widths at 621 are 15, 113, 123, 45, 123 and 123, and Player gets 621 - 18 -
// 542 = 61.
constexpr float plain_shares[6] = {15.0f / 621, 113.0f / 621, 123.0f / 621, 45.0f / 621,
                                   123.0f / 621, 123.0f / 621};

// The players a class's owner byte can name: those before the first empty name.
int players_named() { return std::min(count_players(), 255); }

int cell_piece_count(std::int32_t cell) {
  // A cell that has_piece_count rejects counts as empty for refresh and update_buttons.
  return has_piece_count(cell)
             ? hex_piece_counts[static_cast<std::size_t>(cell)]
             : 0;
}

int listed_count() {
  // The list ends at the first -1 or, when full, at listed_pieces_limit.
  int n = 0;
  while (n < listed_pieces_limit && listed_pieces[static_cast<std::size_t>(n)] != -1) ++n;
  return n;
}

// Fills listed_pieces with the pieces on the cell that pass the test, in array order.
template <class Test>
void list_pieces_at(std::int32_t cell, Test keep) {
  int n = 0;
  // Stops at the end record, the array's end or a full list; a full list gets no -1, which
  // listed_count allows for.
  for (int p = 0; in_piece_array(p) && n < listed_pieces_limit; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (is_end_record(piece)) break;
    if (piece.location == cell && keep(piece)) listed_pieces[static_cast<std::size_t>(n++)] = static_cast<std::int32_t>(p);
  }
  if (n < listed_pieces_limit) listed_pieces[static_cast<std::size_t>(n)] = -1;
}

// Whether the logged-on player may change the piece's hidden state (by its class's owner).
bool may_change_hidden(const piece_struct& piece) {
  // A piece whose class record is missing cannot be changed.
  const class_struct* klass = class_record(piece.class_index);
  return klass && may_set_hidden_state(klass->owner);
}

}  // namespace

// The pointer is kept, not the cell, so the variable it names must outlive any open form.
void link_piece_form(const std::int32_t* selected_cell) { linked_cell = selected_cell; }

// ---- decisions --------------------------------------------------------------------------

std::vector<int> piece_form_column_widths(int width, bool facing, std::array<int, 8>& remembered, int left_at) {
  // One width per column, 8 with facing and 7 without. remembered holds the user's widths, -1 for
  // one not kept; left_at is the grid width they were laid out for. When the first branch does not
  // apply and the kept widths exceed the width, remembered is reset to -1 through the reference,
  // so the caller's memory is forgotten too.
  const int columns = facing ? 8 : 7;
  const auto kept = [&](int c) { return remembered[static_cast<std::size_t>(c)]; };
  int remembered_sum = 0;
  bool all_kept = true;
  for (int c = 0; c < columns; ++c) {
    if (kept(c) != -1) remembered_sum += kept(c);
    else all_kept = false;
  }
  const float* shares = facing ? facing_shares : plain_shares;
  std::vector<int> widths(static_cast<std::size_t>(columns));
  int used = 0;
  // Every width as the user left them, at a known grid width: they stay so, and only what
  // the grid has grown (or shrunk) since is shared. Their sum already lacks the room for
  // the scroll bar, which is not to be taken from it again.
  if (all_kept && left_at > 0 && (width >= left_at || remembered_sum <= width)) {
    // Example: plain widths left at 600, now 721: growth is 121, Piece ID's share 121 × 113/621 =
    // 22.02, so 22, and Player takes what the truncations left, so the total grows by exactly 121.
    // A shrink gives negative shares, and a column can bottom out at 0.
    const int growth = width - left_at;
    int shared = 0;
    for (int c = 0; c + 1 < columns; ++c) {
      const int share = static_cast<int>(static_cast<float>(growth) * shares[c]);
      widths[static_cast<std::size_t>(c)] = std::max(0, kept(c) + share);
      shared += share;
    }
    widths.back() = std::max(0, kept(columns - 1) + growth - shared);
    return widths;
  }
  // Otherwise a kept column gets its width plus a share of the room the kept widths leave free, a
  // lost column a share of the whole width, and the last column the remainder less
  // scroll_bar_room.
  int spare = width - remembered_sum;
  if (remembered_sum > width) {
    remembered.fill(-1);
    spare = 0;
  }
  for (int c = 0; c + 1 < columns; ++c) {
    const float w = kept(c) == -1 ? static_cast<float>(width) * shares[c]
                                  : static_cast<float>(kept(c)) + static_cast<float>(spare) * shares[c];
    widths[static_cast<std::size_t>(c)] = static_cast<int>(w);
    used += widths[static_cast<std::size_t>(c)];
  }
  // On this path the last column's own remembered width is not used.
  widths.back() = width - scroll_bar_room - used;
  return widths;
}

std::vector<WString> piece_form_headers(bool facing) {
  // The order must match piece_row_cells; the blank first header is the mark column.
  if (facing)
    return {"", "Facing", "Piece ID", "Class Type", "M/C/H", "Piece Values", "Class Values", "Player"};
  return {"", "Piece ID", "Class Type", "M/C/H", "Piece Values", "Class Values", "Player"};
}

WString move_combat_hidden_text(std::uint8_t flags, std::uint8_t hidden) {
  WString text;
  // Examples: moved and attacked gives "MA", all three "MAD", attacked alone "  A"; an unmoved
  // piece both attacked and defended shows "  D", the second test replacing the first.
  if (flags & (flag_attacked | flag_defended | flag_moved)) {
    if (flags & flag_moved) {
      text = "M";
      if (flags & flag_attacked) text += "A";
      if (flags & flag_defended) text += "D";
    } else {
      if (flags & flag_attacked) text = "  A";
      if (flags & flag_defended) text = "  D";
    }
  }
  // information_hidden adds "h"; any other state but not_hidden adds "H".
  if (hidden == information_hidden) text += "h";
  else if (hidden != not_hidden) text += "H";
  return text;
}

WString facing_text(std::uint8_t facing) {
  if (facing == 0) return "None";
  struct direction {
    const char* name;
    std::initializer_list<int> values;
  };
  static const direction directions[] = {
      {"N ", {1, 10, 40}},          {"NE ", {5, 11, 20, 30, 41}}, {"E ", {2, 21, 31}},
      {"SE ", {6, 12, 22, 32, 42}}, {"S ", {3, 13, 43}},          {"SW ", {7, 14, 23, 33, 44}},
      {"W ", {4, 24, 34}},          {"NW ", {8, 15, 25, 35, 45}},
  };
  // A star marks the codes of vertex directions.
  const bool star = (facing >= 5 && facing <= 9) || (facing >= 20 && facing <= 29) || facing >= 40;
  // Example: 20 gives " *NE " and 1 gives "  N "; a starred code missing from the table, such as
  // 9, gives just " *".
  WString text = star ? " *" : "  ";
  for (const direction& d : directions)
    for (int v : d.values)
      if (v == facing) return text + d.name;
  return text;
}

std::vector<WString> piece_row_cells(const piece_row& row, bool facing, int players) {
  // Column 0 stays empty for mark() to fill; with facing, every later column shifts right by one.
  std::vector<WString> cells(facing ? 8 : 7);
  if (!in_piece_array(row.piece)) return cells;
  const piece_struct& piece = piece_array[static_cast<std::size_t>(row.piece)];
  const class_struct* klass = class_record(piece.class_index);
  const int v = row.visibility;
  const std::size_t f = facing ? 1 : 0;
  // Facing, piece name and piece values need visible_all; class name and class values need
  // visible_class or better and a class record.
  if (facing) cells[1] = v == visible_all ? facing_text(piece.facing) : WString();
  cells[f + 1] = v == visible_all ? record_text(piece.name) : WString("Unknown");
  cells[f + 2] = (v == visible_class || v == visible_all) && klass ? record_text(klass->name) : WString("Unknown/Hidden");
  cells[f + 3] = move_combat_hidden_text(piece.flags, piece.hidden);
  cells[f + 4] = v == visible_all ? piece_values_text(row.piece) : WString();
  cells[f + 5] = (v == visible_class || v == visible_all) && klass ? class_values_text(piece.class_index) : WString();
  // Owners 200 (all players), 201 (none) and any beyond the players name nobody. A card
  // known by its back alone is named as every face-down card is, whatever class it was
  // flipped to: that class's owner would tell its face.
  const int owner = is_card(piece) && v < visible_class ? face_down_card_owner(piece.class_index)
                    : klass                             ? klass->owner
                                                        : owner_all_players;
  // players comes from players_named(); any owner at or past it shows "All".
  cells[f + 6] = owner < players ? player_name(owner) : WString("All");
  return cells;
}

bool may_set_hidden_state(int owner) {
  const int players = players_named();
  const bool gamemaster = logged_on_as_player() && current_player < players &&
                          (player_array[static_cast<std::size_t>(current_player)].flags & player_gamemaster);
  // Only the owner or a logged-on gamemaster passes; the owner must then be a named player whose
  // flags are not all zero, so an owner whose flags are zero is refused too.
  if (owner != current_player && !gamemaster) return false;
  // An owner byte beyond the players (200 all players, 201 none) has no flags to read.
  if (owner == owner_all_players || owner < 0 || owner >= players) return false;
  return player_array[static_cast<std::size_t>(owner)].flags != 0;
}

// ---- the form -----------------------------------------------------------------------------

std::int32_t unitactions::row_piece(int row) const {
  // -1 for a row outside rows, which callers take as no piece.
  if (row < 0 || static_cast<std::size_t>(row) >= piece_form_state.rows.size()) return -1;
  return piece_form_state.rows[static_cast<std::size_t>(row)].piece;
}

// Without a grid, no row counts as marked.
bool unitactions::marked(int row) const { return grid && !grid->cell(row, 0).empty(); }

void unitactions::connect_control_events(bool c) {
  wire(c, *this, ResizeEvent, &unitactions::on_resize);
  wire(c, timer, TimerEvent, &unitactions::on_timer);
  // Left-down only records the direction for the click that follows; right-down records 'R' and
  // flips at once, since the click handler reads flip_direction_.
  wire(c, *flip_button, LeftButtonDownEvent, &unitactions::flip_button_left_down);
  wire(c, *flip_button, RightButtonDownEvent, &unitactions::flip_button_right_down);
  wire(c, *flip_button, ClickEvent, &unitactions::flip_button_click);
  wire(c, *move_button, ClickEvent, &unitactions::move_button_click);
  wire(c, *attack_button, ClickEvent, &unitactions::attack_button_click);
  wire(c, *defend_button, ClickEvent, &unitactions::defend_button_click);
  wire(c, *add_unit_button, ClickEvent, &unitactions::add_unit_button_click);
  wire(c, *remove_unit_button, ClickEvent, &unitactions::remove_unit_button_click);
  wire(c, *ok_button, ClickEvent, &unitactions::ok_button_click);
  wire(c, *sort_button, ClickEvent, &unitactions::sort_button_click);
  wire(c, *auto_close, ClickEvent, &unitactions::auto_close_click);
  wire(c, *sel_all_button, ClickEvent, &unitactions::sel_all_button_click);
  wire(c, *grid, ClickEvent, &unitactions::grid_click);
  wire(c, *grid, LeftButtonDoubleEvent, &unitactions::grid_double_click);
  wire(c, *grid, RightButtonDownEvent, &unitactions::grid_right_down);
  // Each menu item is wired only if the menu has it.
  if (popup_menu) {
    wire(c, *popup_menu, InitPopupMenuEvent, &unitactions::menu_init);
    const std::pair<int, bool (unitactions::*)(WWindow&, WObject&, WEventData&)> items[] = {
        {piece_menu_not_hidden, &unitactions::menu_not_hidden},
        {piece_menu_info_hidden, &unitactions::menu_info_hidden},
        {piece_menu_fully_hidden, &unitactions::menu_fully_hidden},
        {piece_menu_for_all, &unitactions::menu_for_all},
        {piece_menu_to_top, &unitactions::menu_to_top},
    };
    for (const auto& [id, handler] : items)
      if (WMenuItem* item = popup_menu->item(id)) wire(c, *item, ClickEvent, handler);
  }
  // Disconnecting stops the timer as well.
  if (!c) timer.stop();
}

void unitactions::form_created() {
  piece_form_memory& memory = piece_form_state;
  flip_direction_ = 0;
  set_back_color(form_face_color());
  const WRect g = grid->rect();
  // The frame sits one pixel outside the grid on each side.
  frame_3->move(g.left - 1, g.top - 1, g.width + 2, g.height + 2);
  // listed_pieces is filled before grid_setup, whose refresh reads it.
  rebuild_listed_pieces();
  auto_close->set_checked(memory.auto_close != 0);
  // A left of -1 keeps the default placement.
  if (memory.placed.left != -1) move(memory.placed);
  // Clicks are ignored until the timer's tick sets armed_; the first click after that narrows the
  // all-marked grid to one row.
  first_click_pending_ = 1;
  armed_ = 0;
  timer.start(500, 1);
  grid_setup();
}

void unitactions::rebuild_listed_pieces() {
  list_pieces_at(form_cell(), [](const piece_struct& piece) { return !in_a_pool(piece); });
}

int unitactions::count_rows() const {
  int rows = 0;
  for (int i = 0, n = listed_count(); i < n; ++i)
    if (piece_visibility(listed_pieces[static_cast<std::size_t>(i)]) != visible_nothing) ++rows;
  return rows;
}

void unitactions::grid_setup() {
  piece_form_memory& memory = piece_form_state;
  bool facing = false;
  for (const class_struct& c : class_array) {
    if (is_end_record(c)) break;
    // Any class before the end record with a facing set adds the Facing column.
    if (c.facing_set != 0) facing = true;
  }
  // The two layouts differ in column count, so widths kept for one are dropped on switching.
  if (facing != (memory.shows_facing != 0)) memory.column_widths.fill(-1);
  memory.shows_facing = facing ? 1 : 0;
  lay_out_columns(grid->width());
  refresh();
  // Every row starts marked.
  if (grid->rows() > 0) mark_all();
  update_buttons();
}

void unitactions::lay_out_columns(int width) {
  const bool facing = piece_form_state.shows_facing != 0;
  const std::vector<int> widths =
      piece_form_column_widths(width, facing, piece_form_state.column_widths, piece_form_state.columns_left_at);
  // destroy_controls saves this as columns_left_at, the width these widths belong to.
  laid_out_width_ = width;
  const std::vector<WString> headers = piece_form_headers(facing);
  grid->set_columns(static_cast<int>(widths.size()));
  for (std::size_t c = 0; c < widths.size(); ++c) {
    grid->set_column_width(static_cast<int>(c), widths[c]);
    grid->set_header(static_cast<int>(c), headers[c]);
  }
}

void unitactions::refresh() {
  // An empty cell empties the list even if listed_pieces still names pieces.
  if (cell_piece_count(form_cell()) == 0) listed_pieces[0] = -1;
  std::vector<piece_row>& rows = piece_form_state.rows;
  rows.clear();
  for (int i = 0, n = listed_count(); i < n; ++i) {
    const std::int32_t p = listed_pieces[static_cast<std::size_t>(i)];
    const int v = piece_visibility(p);
    // Pieces invisible to the player get no row, so a grid row indexes rows, not listed_pieces.
    if (v != visible_nothing) rows.push_back({p, v});
  }
  grid->clear();
  grid->set_rows(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) fill_row(r);
  // Callers that keep marks set them again after refresh.
  update_buttons();
  // The information boxes under the map show the cell as the grid now does.
  show_changed_cell(form_cell());
}

void unitactions::fill_row(int row) {
  const bool facing = piece_form_state.shows_facing != 0;
  const std::vector<WString> cells =
      piece_row_cells(piece_form_state.rows[static_cast<std::size_t>(row)], facing, players_named());
  // Column 0 is skipped so a row's mark survives a refill.
  for (std::size_t c = 1; c < cells.size(); ++c) grid->set_cell(row, static_cast<int>(c), cells[c]);
}

void unitactions::update_buttons() {
  // All five start disabled and hidden; only those enabled at the end are shown again.
  WPictureButton* five[] = {flip_button, remove_unit_button, move_button, attack_button, defend_button};
  for (WPictureButton* b : five) {
    b->disable();
    b->hide();
  }
  add_unit_button->hide();
  sort_button->hide();
  const int rows = grid->rows();
  if (cell_piece_count(form_cell()) != 0 && listed_pieces[0] != -1 && rows > 0) {
    if (rows > 1) sort_button->show();
    // Example: one visible_symbol row enables remove, move, attack and defend but not flip; a
    // visible_class row among the first 100 enables all five and ends the scan.
    for (int r = 0; r < rows && r < examined_rows; ++r) {
      const int v = piece_form_state.rows[static_cast<std::size_t>(r)].visibility;
      if (v >= visible_class) {
        for (WPictureButton* b : five) b->enable();
        break;
      }
      if (v == visible_symbol)
        for (WPictureButton* b : {remove_unit_button, move_button, attack_button, defend_button}) b->enable();
    }
    // While a move is under way nothing else starts here; a combat gathers more groups.
    if (form_state() == moving) {
      for (WPictureButton* b : five) b->disable();
      add_unit_button->disable();
    } else if (form_state() == combat_pick) {
      flip_button->disable();
      move_button->disable();
      // Restacking moves piece records, and the combat's lists name pieces by record.
      sort_button->hide();
    }
    bool any_marked = false;
    for (int r = 0; r < rows && !any_marked; ++r) any_marked = marked(r);
    // With no marked row, the five stay disabled whatever visibility was found.
    if (!any_marked)
      for (WPictureButton* b : five) b->disable();
  }
  for (WPictureButton* b : five)
    if (b->enabled()) b->show();
  // Add is shown only while enabled; a move under way disables it.
  if (add_unit_button->enabled()) add_unit_button->show();
}

void unitactions::mark(int row, bool on) {
  // marked() reads the text; the selection only shows it.
  grid->set_cell(row, 0, on ? row_mark : WString());
  grid->select_row(row, on);
}

void unitactions::mark_all() {
  for (int r = 0, n = grid->rows(); r < n; ++r) mark(r, true);
}

// ---- events -------------------------------------------------------------------------------

bool unitactions::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  piece_form_memory& memory = piece_form_state;
  // Saved however the form closes, while the grid and the window still exist.
  memory.placed = rect();
  if (grid) {
    // The memory holds at most 8 widths.
    for (int c = 0; c < grid->columns() && c < 8; ++c)
      memory.column_widths[static_cast<std::size_t>(c)] = grid->column_width(c);
    memory.columns_left_at = laid_out_width_;
  }
  return __unitactions_Base::destroy_controls(form, source, event);
}

bool unitactions::on_resize(WWindow&, WObject&, WEventData& event) {
  // Only width changes relay the columns, and only with resizable_forms. Example: a grid 600 wide
  // is laid out at 598.
  if (resizable_forms && grid && event.new_rect.width != event.old_rect.width)
    lay_out_columns(grid->width() - resize_room + scroll_bar_room);
  return false;
}

bool unitactions::on_timer(WWindow&, WObject&, WEventData&) {
  // From now on, grid clicks mark rows.
  armed_ = 1;
  return true;
}

bool unitactions::flip_button_left_down(WWindow&, WObject&, WEventData&) {
  flip_direction_ = 'L';
  return false;
}

bool unitactions::flip_button_right_down(WWindow& w, WObject& s, WEventData& e) {
  flip_direction_ = 'R';
  return flip_button_click(w, s, e);
}

bool unitactions::flip_button_click(WWindow&, WObject&, WEventData&) {
  std::vector<int> flipped_rows;
  // At most flip_limit marked rows whose class the player can see; the piece indices are taken
  // before any flip, since a flip can change visibility and the rows.
  for (int r = 0, n = grid->rows(); r < n && static_cast<int>(flipped_rows.size()) < flip_limit; ++r)
    if (marked(r) && piece_form_state.rows[static_cast<std::size_t>(r)].visibility >= visible_class) flipped_rows.push_back(r);
  std::vector<std::int32_t> pieces;
  for (int r : flipped_rows) pieces.push_back(row_piece(r));
  for (std::int32_t p : pieces) {
    const std::int32_t klass = piece_array[static_cast<std::size_t>(p)].class_index;
    if (flip_direction_ == 'R') {
      // Right: undo a flip; on failure the box names the piece's present class and nothing
      // changes.
      if (unflip_piece(p)) {
        play_flip_sound();
      } else {
        const class_struct* flipped_to = class_record(klass);
        show_info_box("Flip Definition Not Found",
                      "No piece class was found that 'flips' to: " +
                          (flipped_to ? record_text(flipped_to->name) : WString()) + "  \n\rOperation cancelled.  ");
      }
      continue;
    }
    if (flip_piece(p)) {
      play_flip_sound();
    } else if (ask_add_permanent_flip(klass)) {
      edit_flip_definition(klass);
      flip_piece(p);
      play_flip_sound();
    } else {
      change_piece_class_once(p);
    }
  }
  refresh();
  for (int r : flipped_rows)
    if (r < grid->rows() && r < flip_limit) mark(r, true);
  update_buttons();
  if (piece_form_state.auto_close) close_window();
  return true;
}

bool unitactions::move_button_click(WWindow&, WObject&, WEventData&) {
  int taken = 0;
  for (int r = 0, n = grid->rows(); r < n && taken < piece_form_movers_limit; ++r)
    if (marked(r) && piece_form_state.rows[static_cast<std::size_t>(r)].visibility >= visible_symbol)
      moving_pieces[static_cast<std::size_t>(++taken)] = row_piece(r);
  moving_pieces[static_cast<std::size_t>(taken + 1)] = -1;
  if (show_move_instructions) {
    instruction_mode = 3;
    additional_instruction_form instructions;
    instructions.create_form(this);
  }
  // The main window enters moving only when pieces were taken and an interaction state is linked;
  // the form closes either way.
  if (interaction_state_code* state = linked_interaction_state(); taken > 0 && state) {
    *state = moving;
    // The path starts on this cell, with no step yet; the main window's redraw of the cell
    // shows the movers marked.
    move_path[0] = form_cell();
    move_path[1] = move_path_end;
  }
  close_window();
  return true;
}

bool unitactions::attack_button_click(WWindow&, WObject&, WEventData&) {
  pick_combat_group('A');
  return true;
}

bool unitactions::defend_button_click(WWindow&, WObject&, WEventData&) {
  pick_combat_group('D');
  return true;
}

// The marked rows' pieces join the attackers (side 'A') or the defenders ('D'); the main
// window then picks for a combat, and its redraw of the cell shows the side's mark.
void unitactions::pick_combat_group(char side) {
  // A defence reveals the whole cell, the pieces the grid does not show included; an
  // attack reveals only the attackers. Neither reveal is recorded.
  if (side == 'D' && reveal_during_combat)
    for (int i = 0, n = listed_count(); i < n; ++i)
      if (in_piece_array(listed_pieces[static_cast<std::size_t>(i)]))
        piece_array[static_cast<std::size_t>(listed_pieces[static_cast<std::size_t>(i)])].hidden = not_hidden;
  std::vector<std::int32_t> pieces;
  for (int r = 0, n = grid->rows(); r < n; ++r)
    if (marked(r) && piece_form_state.rows[static_cast<std::size_t>(r)].visibility >= visible_symbol) pieces.push_back(row_piece(r));
  const bool picking_already = form_state() == combat_pick;
  // Only attackers are revealed through add_combat_group. The instructions show only when no
  // combat pick was under way.
  const int added = add_combat_group(side, pieces, side == 'A' && reveal_during_combat);
  if (!picking_already && show_combat_instructions) {
    instruction_mode = 1;
    additional_instruction_form instructions;
    instructions.create_form(this);
  }
  // The state changes only if the group added pieces; the form closes either way.
  if (interaction_state_code* state = linked_interaction_state(); added > 0 && state) *state = combat_pick;
  close_window();
}

bool unitactions::add_unit_button_click(WWindow&, WObject&, WEventData&) {
  // dialog_result carries the last placed class to place_pieces_at.
  dialog_result = last_placed_class;
  place_pieces_at(form_cell(), false);
  refresh();
  if (piece_form_state.auto_close) close_window();
  return true;
}

bool unitactions::remove_unit_button_click(WWindow&, WObject&, WEventData&) {
  // A list of its own, taken before removing changes the rows: moving_pieces may hold a
  // combat's picks, which a removal must not lose.
  std::vector<std::int32_t> removed;
  // At most piece_form_movers_limit pieces per removal.
  for (int r = 0, n = grid->rows(); r < n && static_cast<int>(removed.size()) < piece_form_movers_limit; ++r)
    if (marked(r) && piece_form_state.rows[static_cast<std::size_t>(r)].visibility >= visible_symbol) removed.push_back(row_piece(r));
  for (std::int32_t p : removed) {
    remove_piece_from_board(p);
    play_delete_sound();
  }
  refresh();
  if (piece_form_state.auto_close) close_window();
  return true;
}

bool unitactions::ok_button_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool unitactions::sort_button_click(WWindow&, WObject&, WEventData&) {
  // Refused during a combat pick, when the button is hidden as well.
  if (form_state() == combat_pick) return true;
  set_piece_order_form order;
  order.cell = form_cell();
  order.create_form(this);
  // The list is read again, so that it shows the cell's order as it now stands.
  listed_pieces.fill(-1);
  rebuild_listed_pieces();
  refresh();
  return true;
}

bool unitactions::auto_close_click(WWindow&, WObject&, WEventData&) {
  // Kept in piece_form_state, so it holds for later openings.
  piece_form_state.auto_close = piece_form_state.auto_close ? 0 : 1;
  return true;
}

bool unitactions::sel_all_button_click(WWindow&, WObject&, WEventData&) {
  mark_all();
  update_buttons();
  return true;
}

void unitactions::row_click(int row, int column) {
  if (!armed_) return;
  // Recorded even for rows outside the grid: the double click and the popup menu read them.
  last_row_ = row;
  last_column_ = column;
  // A row the grid does not hold (the header, or below the last row) marks nothing.
  if (row < 0 || row >= grid->rows()) return;
  // The first click after opening replaces the all-marked start with this row alone; later clicks
  // toggle. first_click_selected_one tells a following double click which case happened.
  if (first_click_pending_) {
    for (int r = 0, n = grid->rows(); r < n; ++r) mark(r, false);
    mark(row, true);
    first_click_pending_ = 0;
    piece_form_state.first_click_selected_one = 1;
  } else {
    mark(row, !marked(row));
    piece_form_state.first_click_selected_one = 0;
  }
  update_buttons();
}

bool unitactions::grid_click(WWindow&, WObject&, WEventData& event) {
  if (!armed_) return true;
  row_click(event.position, event.code);
  // event.position is the row and event.code the column; a click outside the rows returns false.
  return event.position >= 0;
}

bool unitactions::grid_double_click(WWindow&, WObject&, WEventData&) {
  if (!armed_) return true;
  // The click before the double click changed the marks: put them back first.
  if (piece_form_state.first_click_selected_one) {
    mark_all();
    update_buttons();
  } else if (last_row_ >= 0 && last_row_ < grid->rows()) {
    mark(last_row_, !marked(last_row_));
  }
  // With no piece at the last row clicked (the header, or below the last row), nothing more
  // happens once the marks are restored.
  const std::int32_t p = row_piece(last_row_);
  if (p < 0) return true;
  const piece_row row = piece_form_state.rows[static_cast<std::size_t>(last_row_)];
  const std::int32_t c = piece_array[static_cast<std::size_t>(p)].class_index;
  const bool facing = piece_form_state.shows_facing != 0;
  const int f = facing ? 1 : 0;
  bool set_up_again = false;
  // Column 1 with facing opens the facing form for a fully visible piece, passing its index in
  // dialog_result.
  if (facing && last_column_ == 1) {
    if (row.visibility == visible_all) {
      dialog_result = p;
      set_unit_facing_form facing_form;
      facing_form.create_form(this);
    }
  } else if (last_column_ == f + 5 || last_column_ == f + 6) {
    if (row.visibility >= visible_class) {
      open_class_form(c);
      const class_struct* k = class_record(c);
      set_up_again = k && k->facing_set != 0 && !facing;
    }
  } else if (row.visibility == visible_all) {
    open_edit_piece_form(p);
  }
  // The rows are read again; the marks stay on the pieces that had them.
  std::vector<std::int32_t> marked_pieces;
  for (int r = 0, n = grid->rows(); r < n; ++r)
    if (marked(r)) marked_pieces.push_back(row_piece(r));
  if (set_up_again) {
    grid->clear();
    piece_form_state.shows_facing = 1;
    piece_form_state.column_widths.fill(-1);
    lay_out_columns(grid->width());
  }
  refresh();
  for (int r = 0, n = grid->rows(); r < n; ++r)
    if (std::find(marked_pieces.begin(), marked_pieces.end(), row_piece(r)) != marked_pieces.end()) mark(r, true);
  update_buttons();
  return true;
}

bool unitactions::grid_right_down(WWindow&, WObject&, WEventData& event) {
  if (grid->rows() == 0) return true;
  right_click_at(event.point);
  // menu_for_all asks for the menu again, so it reopens at the same point until a pass ends
  // without that request.
  while (show_menu_again_) {
    show_menu_again_ = false;
    right_click_at(right_click_point_);
  }
  return true;
}

void unitactions::right_click_at(WPoint point) {
  right_click_point_ = point;
  const int header = grid->header_height();
  const int height = std::max(1, grid->row_height());
  // Example: header 20, row height 16, y 60, first visible row 3: (60 - 20) / 16 = 2, so row 5. A
  // point above the header gives -1.
  const int row = point.y < header ? -1 : (point.y - header) / height + grid->first_visible_row();
  row_click(row, last_column_);
  // If that click toggled the row off, a second click marks it again.
  if (row >= 0 && row < grid->rows() && !marked(row)) row_click(row, last_column_);
  popup_menu->show(*this);
}

bool unitactions::menu_init(WWindow&, WObject&, WEventData&) {
  // The row comes from last_row_, which right_click_at has just set.
  popup_piece_ = row_piece(last_row_);
  const int ids[] = {piece_menu_not_hidden, piece_menu_info_hidden, piece_menu_fully_hidden, piece_menu_for_all,
                     piece_menu_to_top};
  if (popup_piece_ < 0) {
    // Below the last row: there is no piece to act on.
    for (int id : ids)
      if (WMenuItem* item = popup_menu->item(id)) item->disable();
    return true;
  }
  const piece_struct& piece = piece_array[static_cast<std::size_t>(popup_piece_)];
  const bool allowed = may_change_hidden(piece);
  for (int i = 0; i < 4; ++i)
    if (WMenuItem* item = popup_menu->item(ids[i])) item->enable(allowed);
  if (allowed) {
    // The first three items are checked by hidden value 0, 1 and 2, in menu order.
    for (int i = 0; i < 3; ++i)
      if (WMenuItem* item = popup_menu->item(ids[i])) item->set_checked(piece.hidden == i);
    if (WMenuItem* item = popup_menu->item(piece_menu_for_all)) item->set_checked(piece_form_state.change_for_all != 0);
  }
  // Not while a combat is picked: the move would shift the records its lists name.
  if (WMenuItem* item = popup_menu->item(piece_menu_to_top)) item->enable(form_state() != combat_pick);
  return true;
}

void unitactions::set_hidden_state(int hidden) {
  if (popup_piece_ < 0) return;
  for (int r = 0, n = grid->rows(); r < n; ++r) {
    const std::int32_t p = row_piece(r);
    // Without 'for all', only the popup piece's row changes; with it, every row the player may
    // change.
    if (!piece_form_state.change_for_all && p != popup_piece_) continue;
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    // "For all" covers the rows the player could change one by one, never another
    // player's pieces he only happens to see.
    if (!may_change_hidden(piece)) continue;
    const int before = piece.hidden;
    piece.hidden = static_cast<std::uint8_t>(hidden);
    fill_row(r);
    // Each row that passes is refilled and recorded with its former state.
    record_hidden_change(current_player, p, before, hidden);
    game_changed = 1;
  }
  show_changed_cell(form_cell());
}

bool unitactions::menu_not_hidden(WWindow&, WObject&, WEventData&) {
  set_hidden_state(not_hidden);
  return true;
}

bool unitactions::menu_info_hidden(WWindow&, WObject&, WEventData&) {
  set_hidden_state(information_hidden);
  return true;
}

bool unitactions::menu_fully_hidden(WWindow&, WObject&, WEventData&) {
  set_hidden_state(fully_hidden);
  return true;
}

bool unitactions::menu_for_all(WWindow&, WObject&, WEventData&) {
  piece_form_state.change_for_all = piece_form_state.change_for_all ? 0 : 1;
  // Asks grid_right_down to show the menu again.
  show_menu_again_ = true;
  return true;
}

bool unitactions::menu_to_top(WWindow&, WObject&, WEventData&) {
  if (form_state() == combat_pick) return true;
  const std::int32_t p = row_piece(last_row_);
  if (p < 0 || in_a_pool(piece_array[static_cast<std::size_t>(p)])) return true;
  const std::int32_t cell = piece_array[static_cast<std::size_t>(p)].location;
  std::int32_t first = -1;
  // Finds the first non-card record on the piece's cell; the piece moves to that record's place,
  // ahead of the cell's other non-card pieces in array order.
  for (int j = 0; in_piece_array(j); ++j) {
    const piece_struct& other = piece_array[static_cast<std::size_t>(j)];
    if (is_end_record(other)) break;
    if (lies_on_cell(other, cell) && !is_card(other)) {
      first = static_cast<std::int32_t>(j);
      break;
    }
  }
  // Nothing to do when no such record exists or the piece is already first.
  if (first < 0 || first == p) return true;
  move_piece_in_array(p, first, true);
  // Rebuilt without cards, unlike rebuild_listed_pieces, which keeps them.
  list_pieces_at(cell, [](const piece_struct& piece) { return !is_card(piece) && !in_a_pool(piece); });
  refresh();
  return true;
}
