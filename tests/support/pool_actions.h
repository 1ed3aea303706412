#pragma once
// Pools worked as a user works them: a piece taken off its cell into a force pool through
// the removal form, and a pool deleted in the pool editor (its pieces leave the game).

#include <cstddef>
#include <cstdint>

#include "data/game_data.h"
#include "data/preferences.h"
#include "platform/wmessagebox.h"
#include "play/edit_pool_form.h"
#include "tests/support/form_driver.h"
#include "tests/support/headless_driver.h"

// The piece taken off its cell into the pool, as the removal form sends it when pieces
// go to a pool without asking first.
inline void remove_piece_into_pool(HeadlessDriver& seam, int p, int pool) {
  const std::uint8_t was = auto_remove_to_pool;
  auto_remove_to_pool = 1;
  seam.on_form("remove_unit_to_form", [pool](FormDriver& f) {
    f["pool_list"].select_row(pool);
    f["cb_2"].click();
  });
  remove_piece_from_board(p);
  auto_remove_to_pool = was;
}

// The pool deleted in the pool editor, its pieces with it when it holds any.
inline void delete_pool_in_editor(HeadlessDriver& seam, int pool) {
  seam.on_form("edit_pool_form", [&seam, pool](FormDriver& f) {
    f["pool_list"].select_row(pool);
    if (pool_array[static_cast<std::size_t>(pool)].piece_count > 0)
      seam.answer(WMessageBox::IdYes, WString("Pool is not Empty!"));
    f["delete_pool_button"].click();
    f["cancel"].click();
  });
  edit_pool_form editor;
  editor.create_form(nullptr);
}
