#pragma once
// The piece-actions form of a cell: it lists the pieces on selected_hex as the logged-on
// player may see them, one grid row each, lets the user mark rows ("»" in the first
// cell) and acts on the marked pieces. Grid clicks count only once its timer has fired,
// 500 ms after it opens, so that the click that opened it cannot mark a row.

#include <array>
#include <cstdint>
#include <vector>

#include "play/unitactions_form_base.h"
#include "platform/wstring.h"

// The cell the form lists: the main window's selected_hex, which it links while it
// exists; unlinked, the form lists no cell. The form's move, attack and defend buttons
// set the main window's interaction state (data/interaction_state.h) while one is linked.
void link_piece_form(const std::int32_t* selected_cell);

// One grid row: the piece and how much of it the logged-on player sees (1 to 3).
struct piece_row {
  std::int32_t piece = -1;
  std::int32_t visibility = 0;
};

// What the form keeps from one opening to the next, for the run of the program.
struct piece_form_memory {
  std::uint8_t auto_close = 0;             // the auto_close check box
  std::uint8_t shows_facing = 0;           // the grid has the Facing column
  std::uint8_t change_for_all = 0;         // the pop-up's "Change For All Pieces" mark
  std::uint8_t first_click_selected_one = 0;  // the last row click was the form's first
  WRect placed{-1, -1, -1, -1};            // its place and size then; left -1 none yet
  std::array<int, 8> column_widths = {-1, -1, -1, -1, -1, -1, -1, -1};  // -1: not set
  int columns_left_at = -1;                // the width the grid's columns were laid out for then
  std::vector<piece_row> rows;             // the rows of the grid shown last
};
extern piece_form_memory piece_form_state;
inline void reset_piece_form_state() { piece_form_state = piece_form_memory{}; }

// ---- decisions, open to tests ---------------------------------------------------------

// Move takes at most this many marked pieces.
inline constexpr int piece_form_movers_limit = 499;

// The column widths for a grid W pixels wide: each column's share of W, or its remembered
// width (from `remembered`, -1 none) plus its share of what the remembered widths leave;
// the last column takes the rest less room for the scroll bar. Remembered widths that
// together exceed W are all forgotten (set to -1). Every column's width remembered, as the
// user left them in a grid laid out for `left_at` pixels: each keeps it, and the columns
// share only the difference between W and that width.
std::vector<int> piece_form_column_widths(int width, bool facing, std::array<int, 8>& remembered,
                                          int left_at = -1);
// The column headers, with or without the Facing column.
std::vector<WString> piece_form_headers(bool facing);
// The moved, attacked, defended and hidden letters of a piece.
WString move_combat_hidden_text(std::uint8_t flags, std::uint8_t hidden);
// A facing byte as the grid shows it.
WString facing_text(std::uint8_t facing);
// The grid's cells of a row, Facing column or not.
std::vector<WString> piece_row_cells(const piece_row& row, bool facing, int players);
// Whether the logged-on player may change the hidden state of pieces of a class whose
// owner is that player byte.
bool may_set_hidden_state(int owner);

class unitactions : public __unitactions_Base {
 public:
  // The row's piece; -1 for a row past the grid's rows.
  std::int32_t row_piece(int row) const;
  bool marked(int row) const;
  bool armed() const { return armed_ != 0; }

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // Keeps where the form was left and its column widths, however it closes.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool on_resize(WWindow&, WObject&, WEventData&);
  bool on_timer(WWindow&, WObject&, WEventData&);
  bool flip_button_left_down(WWindow&, WObject&, WEventData&);
  bool flip_button_right_down(WWindow&, WObject&, WEventData&);
  bool flip_button_click(WWindow&, WObject&, WEventData&);
  bool move_button_click(WWindow&, WObject&, WEventData&);
  bool attack_button_click(WWindow&, WObject&, WEventData&);
  bool defend_button_click(WWindow&, WObject&, WEventData&);
  bool add_unit_button_click(WWindow&, WObject&, WEventData&);
  bool remove_unit_button_click(WWindow&, WObject&, WEventData&);
  bool ok_button_click(WWindow&, WObject&, WEventData&);
  bool sort_button_click(WWindow&, WObject&, WEventData&);
  bool auto_close_click(WWindow&, WObject&, WEventData&);
  bool sel_all_button_click(WWindow&, WObject&, WEventData&);
  bool grid_click(WWindow&, WObject&, WEventData&);
  bool grid_double_click(WWindow&, WObject&, WEventData&);
  bool grid_right_down(WWindow&, WObject&, WEventData&);
  bool menu_init(WWindow&, WObject&, WEventData&);
  bool menu_not_hidden(WWindow&, WObject&, WEventData&);
  bool menu_info_hidden(WWindow&, WObject&, WEventData&);
  bool menu_fully_hidden(WWindow&, WObject&, WEventData&);
  bool menu_for_all(WWindow&, WObject&, WEventData&);
  bool menu_to_top(WWindow&, WObject&, WEventData&);

  void rebuild_listed_pieces();
  int count_rows() const;
  void grid_setup();
  void lay_out_columns(int width);
  void refresh();
  void fill_row(int row);
  void update_buttons();
  void mark(int row, bool on);
  void mark_all();
  void row_click(int row, int column);
  void right_click_at(WPoint point);
  void set_hidden_state(int hidden);
  void pick_combat_group(char side);

  std::uint8_t first_click_pending_ = 1;
  std::uint8_t armed_ = 0;
  char flip_direction_ = 0;
  int last_row_ = -1, last_column_ = 0;
  std::int32_t popup_piece_ = -1;
  WPoint right_click_point_;
  bool show_menu_again_ = false;
  int laid_out_width_ = -1;  // the width the columns were last laid out for
};
