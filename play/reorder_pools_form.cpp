#include "play/reorder_pools_form.h"

#include <optional>

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "play/pool_pick_forms.h"

bool replay_clearing_agreed(WWindow* owner, pool_change change) {
  const bool deletion = change == pool_change::deletion;
  const WString text =
      WString("This game has more pools than the stored actions can tell apart, so\n\rsome of them can not follow "
              "this ") +
      (deletion ? "deletion" : "move") + ".  If the pool is " + (deletion ? "deleted" : "moved") +
      ",\n\rthe turn replay file will be cleared, and all stored actions will be lost\n\r(which also means you "
      "will not be able to UNDO any operation prior\n\rto this " +
      (deletion ? "deletion" : "move") + ").\n\r\n\rAre you sure you want to " + (deletion ? "delete" : "move") +
      " this pool?";
  constexpr unsigned style = WMessageBox::OKCancel | WMessageBox::Exclamation | WMessageBox::DefaultButton2;
  return WMessageBox::show(owner, text, "Turn Replay Will Be Cleared", style) == WMessageBox::IdOK;
}

WString pool_order_row_text(int pool) {
  if (!pool_in_use(pool)) return WString();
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
  rows_.refill();
  reorder_form::form_created();
}

int reorder_pools_form::entry_count() const { return rows_.count(); }

WString reorder_pools_form::row_text(int row) const { return pool_order_row_text(rows_.pool_of(row)); }

bool reorder_pools_form::swap_needs_asking(int row, int other) const {
  return !history_follows_pool_swap(rows_.pool_of(row), rows_.pool_of(other), pool_records());
}

bool reorder_pools_form::swap_agreed(int, int) { return replay_clearing_agreed(this, pool_change::move); }

void reorder_pools_form::swap_entries(int row, int other) {
  const int pool = rows_.pool_of(row);
  const int next = rows_.pool_of(other);
  swap_pool_records(pool, next);
  // The recorded actions name pools by place, as the pieces do: they follow the move.
  follow_pool_swap(pool, next, pool_records());
  // Open hand and deck windows hold the indexes the swap just changed.
  close_card_windows();
  game_changed = 1;
}
