#pragma once
// The order of the pools in every list: the form lists the pools in use (force pools,
// card hands and card decks; a free slot is no pool and keeps its place unlisted) and
// moves the chosen one up or down a row at a time, past the next pool listed, at once in
// pool_array and in the pieces the two records hold. Holding a move button repeats
// the move, faster after a short delay. Each move closes the card windows, whose hands
// and decks it renumbers, and marks the game changed.

#include "play/pool_pick_forms.h"
#include "play/reorder_pools_form_base.h"
#include "platform/wstring.h"

class WWindow;

// How the pools change when the recorded actions cannot follow the change.
enum class pool_change { deletion, move };
// Asks the player whether the pools may change although the turn replay is then cleared
// (the recorded actions cannot follow the change: history_follows_pool_deletion and
// history_follows_pool_swap). True for OK; Cancel, the default, leaves everything as it
// was.
bool replay_clearing_agreed(WWindow* owner, pool_change change);

// A pool's row: its name, then "[Card Hand]", "[Card Deck]", or in brackets the count of
// its pieces the pool editor's list gives ("2  Pieces", "0  Pieces" for an empty one), or
// "Unknown" where that list gives none (pool_count_known).
WString pool_order_row_text(int pool);

class reorder_pools_form : public __reorder_pools_form_Base {
 protected:
  void form_created() override;
  int entry_count() const override;
  WString row_text(int row) const override;
  // Swaps the pools in pool_array and in the pieces the two records hold.
  void swap_entries(int row, int other) override;
  // Where the recorded actions cannot follow the move, the player is asked first.
  bool swap_needs_asking(int row, int other) const override;
  bool swap_agreed(int row, int other) override;

 private:
  // The pool of each row; a swap leaves it as it is, for the rows keep their records'
  // places while the records trade contents.
  pool_rows rows_;
};
