/*
 * Holds the action stream and passes each change notice to the window's hook when it is set.
 */
#include "data/history_buffer.h"

std::vector<std::uint8_t> history_buffer;
void (*history_changed)() = nullptr;

void history_records_changed() {
  if (history_changed) history_changed();
}
