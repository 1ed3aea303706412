#include "play/reorder_pools_form.h"

#include <optional>

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "play/pool_pick_forms.h"

WString pool_order_row_text(int pool) {
  if (pool < 0 || pool >= pool_records()) return WString();
  const pool_struct& record = pool_array[static_cast<std::size_t>(pool)];
  WString text = record_text(record.name) + " ";
  if (record.kind == pool_kind_hand) return text + "    [Card Hand]";
  if (record.kind == pool_kind_deck) return text + "    [Card Deck]";
  // The count the pool editor's list gives: the record's own count would tell another
  // player how many pieces he may not know are in it.
  const std::optional<int> known = pool_count_known(pool, true);
  return text + (known ? WString::format("(%d  Pieces)", *known) : WString("(Unknown)"));
}

void reorder_pools_form::form_created() {
  set_back_color(form_face_color());
  reorder_form::form_created();
}

int reorder_pools_form::entry_count() const { return pool_records(); }

WString reorder_pools_form::row_text(int row) const { return pool_order_row_text(row); }

void reorder_pools_form::swap_entries(int row, int other) {
  swap_pool_records(row, other);
  // The recorded actions name pools by place, as the pieces do: they follow the move.
  follow_pool_swap(row, other, pool_records());
  // Open hand and deck windows hold the indexes the swap just changed.
  close_card_windows();
  game_changed = 1;
}
