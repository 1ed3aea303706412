#pragma once
// Taking pieces out of force pools to place them: the question whether placed pieces come
// from a pool, and the form in which the player picks them, one by one, all at once or at
// random, into placement_list (data/game_data.h) as pool picks.
//
// Card hands and decks share the pool array: the pick form lists them but takes nothing
// from them. A piece is offered only while it is in its pool, not picked yet, and the
// logged-on player may know it (another player's hidden pools stay closed to him).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/wstring.h"
#include "play/pool_pick_forms_base.h"

// Yes when the pieces to be placed come from a force pool: the answer of
// new_units_from_pool_form, 0 each time it opens.
extern std::uint8_t place_from_pool_answer;

// What every pool list (the pick form, the removal form, the pool editor and its display
// order) says a pool holds, so that none tells a player more than the others: how many
// of its pieces the logged-on player can pick, 0 when it holds none, else nothing (he may
// not know what it holds; nothing too for a record that is no pool). Where
// picked_reads_empty (the pool editor and the display order), a pool whose first piece
// the player may know counts 0 once he has picked all he may.
std::optional<int> pool_count_known(int pool, bool picked_reads_empty);
// That count as the pick form, the removal form and the pool editor list it: "3 pieces"
// (also "1 pieces"), "Empty" for 0, else "Unknown"; empty for a record that is no pool.
WString pool_holdings_text(int pool, bool picked_reads_empty);
// The pool list's row of a pool (also in the removal form): its name, then in brackets
// what it holds, picked pieces left to read "Unknown".
WString pool_row_text(int pool);

// The rows of a list of pools: one per pool in use, in the order of the pool array. A free
// slot is no pool and has no row, so a row past one names a pool of a higher index.
class pool_rows {
 public:
  // The pools in use now.
  void refill();
  int count() const { return static_cast<int>(pools_.size()); }
  const std::vector<int>& pools() const { return pools_; }
  // The pool of a row and the row of a pool; -1 for none.
  int pool_of(int row) const;
  int row_of(int pool) const;

 private:
  std::vector<int> pools_;
};

// The pick form's remembered pool row and piece-list top row back to none, as at start.
void reset_pool_pick_rows();

// Asks whether placed pieces come from a force pool or are created from scratch. Yes and
// No also switch the question off for good when "Don't show this box again." is ticked;
// the close box answers No and changes nothing.
class new_units_from_pool_form : public __new_units_from_pool_form_Base {
 public:
  bool no_button_click(WWindow& form, WObject& source, WEventData& event);
  bool yes_button_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  void answer(std::uint8_t yes);
};

// Picks pieces out of the force pools into placement_list. Picks already in the list stay;
// Place Now leaves the list as picked, Cancel and the close box leave it empty (a list
// holding only its end entry). Without any pool the form closes at once.
class get_units_from_pool_form : public __get_units_from_pool_form_Base {
 public:
  bool pool_list_select(WWindow& form, WObject& source, WEventData& event);
  bool piece_list_select(WWindow& form, WObject& source, WEventData& event);
  bool selected_list_select(WWindow& form, WObject& source, WEventData& event);
  bool random_button_click(WWindow& form, WObject& source, WEventData& event);
  bool select_all_button_click(WWindow& form, WObject& source, WEventData& event);
  bool remove_last_button_click(WWindow& form, WObject& source, WEventData& event);
  bool clear_all_button_click(WWindow& form, WObject& source, WEventData& event);
  bool remove_from_list_button_click(WWindow& form, WObject& source, WEventData& event);
  bool pool_name_change(WWindow& form, WObject& source, WEventData& event);
  bool auto_edit_checkbox_click(WWindow& form, WObject& source, WEventData& event);
  bool place_now_button_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_button_click(WWindow& form, WObject& source, WEventData& event);
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  void fill_pool_list();
  // One row per entry of placement_list.
  void fill_selected_list();
  // The selectable pieces of the pool, with pool_row_map made for them; nothing for a
  // card hand or deck, or a row that is no pool.
  void fill_piece_list(int pool);
  // After every change of the list: the selected list, the piece list of the selected
  // pool, the pool rows with their counts (same row selected), the buttons.
  void rebuild();
  void update_buttons();
  // The piece at the selected row of piece_list goes into the list.
  void pick_selected_piece();

  pool_rows rows_;           // the pool of each row of pool_list
  std::uint8_t placed_ = 0;  // ended by Place Now or Cancel
  std::uint8_t random_ = 0;  // the next pick is a random one
};
