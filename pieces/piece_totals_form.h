#pragma once
// The piece totals form (Printouts > "Total Pieces On-Board"): how many pieces of each
// class stand on the board and, unless the board alone is asked for, wait in force pools,
// decks and hands. Only pieces the logged-on player may see whole are counted, so the
// totals never tell him what a hidden piece is. It changes nothing in the game.

#include <vector>

#include "pieces/piece_totals_form_base.h"
#include "platform/wstring.h"

// What the user narrows the totals to.
struct piece_totals_filter {
  int player_row = 0;        // 0 every class; i + 1 only the classes player i owns
  bool only_valued = true;   // leave out classes without a value (markers)
  bool board_only = false;   // count the board alone, not pools, decks or hands
};

// The rows of the totals list: two heading rows, then one row per class with a counted
// piece in class order, or "No pieces found matching criteria" when no class has one.
std::vector<WString> piece_totals_rows(const piece_totals_filter& filter);

// One class's row: the counts (the board's alone with board_only), blanks up to 16
// characters, then the name cut to 25 characters. A count text of 16 characters or more
// is followed directly by the name.
WString piece_totals_row(int on_board, int in_pools, bool board_only, const WString& name);

class TotalOfUnitsOnMap : public __TotalOfUnitsOnMap_Base {
 public:
  bool PlayerList_select(WWindow& form, WObject& source, WEventData& event);
  bool checkbox_1_click(WWindow& form, WObject& source, WEventData& event);
  bool checkbox_2_click(WWindow& form, WObject& source, WEventData& event);
  bool OK_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // The list made again for the choices the form shows.
  void fill_list();

  int player_row_ = 0;  // the chosen row of PlayerList
};
