#include "play/play_services.h"

play_state_values play_state;

WString turn_name(int turn) {
  if (turn < 0) return WString();
  for (std::size_t i = 0; i < turn_name_array.size(); ++i) {
    const turn_name_slot& slot = turn_name_array[i];
    if (slot[0] == 0) break;  // the end slot
    if (static_cast<int>(i) != turn) continue;
    if (slot[0] == 1) return WString();  // no name
    std::size_t length = 0;
    while (length < slot.size() && slot[length] != 0) ++length;
    return WString(slot.data(), length);
  }
  return WString();
}

bool ask_add_permanent_flip(int) { return false; }
void change_piece_class_once(int) {}


bool advance_turn_form::create_form(WWindow*) { return false; }
bool edit_turn_names_form::create_form(WWindow*) { return false; }
bool find_map_loc_form::create_form(WWindow*) { return false; }

bool cycle_units_form::create_form(WWindow*) {
  cycle_position = -1;
  return false;
}

bool additional_instruction_form::create_form(WWindow*) { return false; }
bool set_piece_order_form::create_form(WWindow*) { return false; }
