// Flip definitions: a piece of a parent class turns into its flip class and back, by the
// game's table of pairs, and the table's upkeep (new pairs, pairs of a deleted class).
#include <algorithm>
#include <cstddef>

#include "data/game_data.h"
#include "data/growth.h"
#include "history/recorders.h"
#include "pieces/pieces_services.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

namespace {

piece_struct* piece_at(int piece) {
  piece_struct* p = piece_record(piece);
  if (!p || is_end_record(*p) || is_free_record(*p)) return nullptr;
  return p;
}

// Gives the piece the other class of the first pair whose `from` side holds its class,
// with the class change recorded.
template <class From, class To>
bool change_by_first_pair(int piece, From from, To to) {
  piece_struct* p = piece_at(piece);
  if (!p) return false;
  const std::int32_t old_class = p->class_index;
  const std::size_t pairs = flip_pair_count();
  for (std::size_t i = 0; i < pairs; ++i) {
    const flip_def_struct& d = flip_def_array[i];
    if (from(d) != old_class) continue;
    const std::int32_t new_class = to(d);
    p->class_index = new_class;
    record_class_change(piece, old_class, new_class);
    return true;
  }
  return false;
}

}  // namespace

bool flip_piece(int piece) {
  return change_by_first_pair(
      piece, [](const flip_def_struct& d) { return d.from_class; }, [](const flip_def_struct& d) { return d.to_class; });
}

bool unflip_piece(int piece) {
  return change_by_first_pair(
      piece, [](const flip_def_struct& d) { return d.to_class; }, [](const flip_def_struct& d) { return d.from_class; });
}

std::int32_t flip_class_of(std::int32_t parent) {
  const std::size_t pairs = flip_pair_count();
  for (std::size_t i = 0; i < pairs; ++i)
    if (flip_def_array[i].from_class == parent) return flip_def_array[i].to_class;
  return -1;
}

std::vector<bool> classes_with_flips(std::size_t classes) {
  std::vector<bool> out(classes, false);
  const std::size_t pairs = flip_pair_count();
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::int32_t parent = flip_def_array[i].from_class;
    if (parent >= 0 && static_cast<std::size_t>(parent) < classes) out[static_cast<std::size_t>(parent)] = true;
  }
  return out;
}

void add_flip_definition(std::int32_t parent, std::int32_t flip) {
  const std::size_t pairs = flip_pair_count();
  for (std::size_t i = 0; i < pairs; ++i) {
    if (flip_def_array[i].from_class != parent) continue;
    // A parent has one pair at most: the user chooses which one stays.
    const int answer = WMessageBox::show(nullptr,
                                         "This parent class already has a flip defined.\n\rDo you want to replace it "
                                         "with the new definition?",
                                         "Flip Definition Exists!", WMessageBox::YesNo | WMessageBox::Exclamation);
    if (answer == WMessageBox::IdYes) flip_def_array[i].to_class = flip;
    return;
  }
  // The pairs keep their order, the new one last; whatever stood behind the end record of
  // a damaged table goes.
  if (!resize_records(flip_def_array, pairs + 2)) {
    report_memory_error("FLIP DEFINITIONS");
    return;
  }
  flip_def_array[pairs] = {parent, flip};
  flip_def_array[pairs + 1] = {flip_def_end, 0};
}
