#include "pieces/pieces_services.h"

#include "ui/dialog_values.h"

namespace {

constexpr std::int32_t first_picked_class = 0;

}  // namespace

std::int32_t last_picked_class = first_picked_class;

void reset_pieces_state() {
  last_picked_class = first_picked_class;
  reset_flip_editor_state();
  reset_piece_values_state();
}

