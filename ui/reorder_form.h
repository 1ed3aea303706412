#pragma once
// A form that puts a list in a new order a row at a time: it lists the entries, and the
// move buttons swap the current one with its neighbour above or below, in the list and
// in what the form orders, once at the press and again while the button is held. The
// form closes at once when there is nothing to order. What is ordered, and what else a
// move changes, is the form's own.

#include "platform/wapp.h"
#include "platform/wstring.h"
#include "ui/reorder_form_base.h"
#include "ui/reorder_list.h"

class reorder_form : public __reorder_form_Base {
 public:
  // The row the move buttons act on.
  int reorder_row() const { return *row_; }

 protected:
  // `kept_row`: where the current row stays from one opening to the next; none: each
  // opening starts at row 0. Either way no row shows as chosen until one is chosen or moved.
  reorder_form(const wres::Dialog& layout, int* kept_row);

  // The entries to list, and the row of each.
  virtual int entry_count() const = 0;
  virtual WString row_text(int row) const = 0;
  // The entries of two neighbouring rows trade places; the list follows by itself.
  virtual void swap_entries(int row, int other) = 0;
  // Whether the two rows may trade places only after asking the player (swap_agreed asks
  // him, true when he agrees). The question ends a held button's repeat. By default
  // nothing is asked.
  virtual bool swap_needs_asking(int /*row*/, int /*other*/) const { return false; }
  virtual bool swap_agreed(int /*row*/, int /*other*/) { return true; }

  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool symlist_select(WWindow&, WObject&, WEventData&);
  bool done_button_click(WWindow&, WObject&, WEventData&);
  bool move_up_button_down(WWindow&, WObject&, WEventData&);
  bool move_down_button_down(WWindow&, WObject&, WEventData&);
  bool move_button_up(WWindow&, WObject&, WEventData&);

  // Swaps the current row's entry with the one a row up (+1) or down (-1) and follows it;
  // false when the player was asked, which ends the hold of the button.
  bool move(int direction);

  int own_row_ = 0;
  int* row_;
  held_move_repeat repeat_{[this](int direction) { return move(direction); }};
};
