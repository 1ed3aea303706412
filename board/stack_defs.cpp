#include "board/stack_defs.h"

#include <algorithm>
#include <cstddef>

#include "data/game_data.h"
#include "data/growth.h"
#include "platform/wmessagebox.h"

namespace {

// A definition stands for at least its minimum number of pieces at the zoom level.
bool minimum_met(const stack_def_struct& def, int n, int zoom) { return n >= def.minimum_by_zoom[zoom] - 1; }

}  // namespace

int stack_definition_count() {
  int n = 0;
  while (static_cast<std::size_t>(n) < stack_def_array.size() && stack_def_array[static_cast<std::size_t>(n)].stack_symbol != stack_def_end)
    ++n;
  return n;
}

std::int32_t stack_symbol_for(int n) { return stack_symbol_for(n, drawn_pieces); }

std::int32_t stack_symbol_for(int n, std::span<const drawn_piece_entry> entries) {
  if (n < 1 || zoom_level > 2) return -1;
  const int zoom = zoom_level;
  // The covered pieces: drawn_pieces entries 0 to n, as far as the list goes.
  int covered = 0;
  const int listed = static_cast<int>(std::min<std::size_t>(entries.size(), drawn_pieces_limit));
  while (covered <= n && covered < listed && entries[static_cast<std::size_t>(covered)].piece >= 0)
    ++covered;
  const int defs = stack_definition_count();

  // A definition for a class wins first, in table order.
  for (int d = 0; d < defs; ++d) {
    const stack_def_struct& def = stack_def_array[static_cast<std::size_t>(d)];
    if (def.required_class == no_required_class || !minimum_met(def, n, zoom)) continue;
    for (int i = 0; i < covered; ++i) {
      const std::int32_t piece = entries[static_cast<std::size_t>(i)].piece;
      const class_struct* c = class_of_piece(piece);
      if (c == nullptr || piece_array[static_cast<std::size_t>(piece)].class_index != def.required_class) continue;
      if (def.owner == stack_owner_all || def.owner == c->owner) return def.stack_symbol;
    }
  }

  // Then the default of the player who owns the top covered piece.
  if (covered == n + 1) {
    if (const class_struct* top = class_of_piece(entries[static_cast<std::size_t>(n)].piece)) {
      for (int d = 0; d < defs; ++d) {
        const stack_def_struct& def = stack_def_array[static_cast<std::size_t>(d)];
        if (def.required_class == no_required_class && def.owner == top->owner && minimum_met(def, n, zoom))
          return def.stack_symbol;
      }
    }
  }

  // Last the default for every player.
  for (int d = 0; d < defs; ++d) {
    const stack_def_struct& def = stack_def_array[static_cast<std::size_t>(d)];
    if (def.required_class == no_required_class && def.owner == stack_owner_all && minimum_met(def, n, zoom))
      return def.stack_symbol;
  }
  return -1;
}

std::int32_t grow_stack_definitions(WWindow* form) {
  const int n = stack_definition_count();
  if (!resize_records(stack_def_array, static_cast<std::size_t>(n) + 2)) {
    WMessageBox::show(form, "Memory for the new definition could not be allocated. \n\rOperation aborted.",
                      "Allocation Failure", WMessageBox::OK | WMessageBox::Stop);
    return -1;
  }
  // The new record reads as an end record until the caller fills it, so a table whose
  // new record is never filled still ends there.
  const stack_def_struct end{stack_def_end, no_required_class, {2, 2, 2}, stack_owner_all};
  stack_def_array[static_cast<std::size_t>(n)] = end;
  stack_def_array[static_cast<std::size_t>(n) + 1] = end;
  return n;
}
