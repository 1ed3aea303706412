/*
 * Answers the stack-definition forms' questions from the game tables alone: how many unit symbols
 * can be listed, the display names of symbols, classes and owners, which table entries belong to a
 * symbol, and the two text layouts a definition is shown in. It also holds the edits the forms
 * make to stack_def_array: the duplicate test a save runs first, the compacting removal of a set
 * of entries, and the swap of two entries.
 */
#include "board/stack_def_form_rules.h"

#include <algorithm>
#include <cstddef>

#include "data/game_data.h"
#include "data/players.h"
#include "data/symbol_data.h"

namespace {

WString minimums_text(const stack_def_struct& def, const char* separator) {
  return WString::format("%d%s%d%s%d", def.minimum_by_zoom[0], separator, def.minimum_by_zoom[1], separator,
                         def.minimum_by_zoom[2]);
}

}  // namespace

// The count is held to the loaded records, so a count of 40 over 32 records lists 32 and a
// negative count lists none.
int listed_unit_symbol_count() { return std::clamp(unit_symbol_count, 0, static_cast<int>(unit_symbol_array.size())); }

WString stack_symbol_name(std::int32_t symbol) {
  // Checking against the clamped count keeps the index inside unit_symbol_array. With 32 loaded,
  // symbol 50 becomes "Symbol 50 (not loaded)".
  if (symbol < 0 || symbol >= listed_unit_symbol_count())
    return WString::format("Symbol %d (not loaded)", static_cast<int>(symbol));
  return record_text(unit_symbol_array[static_cast<std::size_t>(symbol)].name);
}

WString stack_class_name(std::int32_t class_index) {
  if (!class_in_game(class_index)) return "Unknown Class";
  return record_text(class_array[static_cast<std::size_t>(class_index)].name);
}

WString stack_owner_name(std::int32_t owner) {
  return owner == stack_owner_all ? WString("All Players") : player_name(owner);
}

std::vector<int> stack_definitions_of(std::int32_t symbol) {
  std::vector<int> found;
  const int n = stack_definition_count();
  for (int d = 0; d < n; ++d)
    if (stack_def_array[static_cast<std::size_t>(d)].stack_symbol == symbol) found.push_back(d);
  return found;
}

WString stack_pick_entry_text(const stack_def_struct& def) {
  const WString required =
      def.required_class == no_required_class ? WString("No Class") : stack_class_name(def.required_class);
  return stack_symbol_name(def.stack_symbol) + ":  " + required + " Required  (" + minimums_text(def, "-") + ") (" +
         stack_owner_name(def.owner) + ")";
}

WString stack_reorder_row_text(const stack_def_struct& def) {
  const WString required =
      def.required_class == no_required_class ? WString("None    ") : stack_class_name(def.required_class);
  return stack_symbol_name(def.stack_symbol) + "     [REQ: " + required + "]    " + minimums_text(def, "/") + "   (" +
         stack_owner_name(def.owner) + ")";
}

stack_duplicate find_stack_duplicate(const stack_def_struct& candidate, int replaced) {
  const int n = stack_definition_count();
  for (int d = 0; d < n; ++d) {
    // Skipping the overwritten entry stops a definition from clashing with its own old copy when
    // it is saved over itself.
    if (d == replaced) continue;
    const stack_def_struct& other = stack_def_array[static_cast<std::size_t>(d)];
    // A class-required candidate clashes with any other entry that requires the same class,
    // whatever their owners. A class-free candidate clashes only with another class-free entry of
    // the same owner.
    if (candidate.required_class != no_required_class && other.required_class == candidate.required_class)
      return stack_duplicate::required_class;
    if (candidate.required_class == no_required_class && other.required_class == no_required_class &&
        other.owner == candidate.owner)
      return stack_duplicate::player_default;
  }
  return stack_duplicate::none;
}

void remove_stack_definitions(const std::vector<int>& indexes) {
  const int n = stack_definition_count();
  std::size_t kept = 0;
  // Kept entries slide forward over the removed ones. With five entries and indexes {1, 3},
  // entries 0, 2 and 4 land at 0, 1 and 2; kept is 3, the table is resized to 4 and the end record
  // goes at 3.
  for (int d = 0; d < n; ++d)
    if (std::find(indexes.begin(), indexes.end(), d) == indexes.end())
      stack_def_array[kept++] = stack_def_array[static_cast<std::size_t>(d)];
  // When no index matched, every entry was copied onto itself and the table is left as it was.
  if (kept == static_cast<std::size_t>(n)) return;  // nothing removed
  // The end record moves up behind the last kept definition; the freed records go (the
  // table only shrinks here, so this cannot run out of memory).
  stack_def_array.resize(kept + 1);
  stack_def_array[kept] = stack_def_struct{stack_def_end, no_required_class, {2, 2, 2}, stack_owner_all};
}

void swap_stack_definitions(int a, int b) {
  const int n = stack_definition_count();
  if (a < 0 || b < 0 || a >= n || b >= n) return;
  std::swap(stack_def_array[static_cast<std::size_t>(a)], stack_def_array[static_cast<std::size_t>(b)]);
}
