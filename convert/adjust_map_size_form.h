#pragma once
// The board-resize form: after a warning that other games on the same board will not
// follow, it takes an even amount of rows or columns to add or trim at each edge, writes
// backups of the board and the game named with "(BACKUP)", resizes the board, writes both
// files again with a restarted history and redraws the view.

#include "convert/adjust_map_size_form_base.h"
#include "convert/board_resize.h"

class adjust_map_size_form : public __adjust_map_size_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);

  // The amounts the form shows, signed by their Add or Trim buttons.
  board_edges edges() const;
  void apply_map_size_change();
};

// Writes the board, and the game when its file exists, under their names followed by
// "(BACKUP)" in their folders; the paths stay as they were. False when a copy could not
// be written (its writer has said so).
bool write_resize_backups();
