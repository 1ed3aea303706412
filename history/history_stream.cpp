// The recorded action stream: its header and the append of a record.
#include <algorithm>
#include <new>

#include "data/game_data.h"
#include "data/players.h"
#include "data/turns.h"
#include "history/history_services.h"
#include "ui/message_boxes.h"

void start_history() {
  std::vector<std::uint8_t> header;
  auto number = [&header](int value) {
    value = std::clamp(value, 0, 63999);
    header.push_back(static_cast<std::uint8_t>(value / 250));
    header.push_back(static_cast<std::uint8_t>(value % 250));
  };
  // Every slot up to and including the end record.
  std::size_t slots = piece_array.empty() ? 1 : static_cast<std::size_t>(piece_count) + 1;
  header.reserve(5 * slots + 5);
  number(static_cast<int>(slots));
  for (std::size_t i = 0; i < slots; ++i) {
    const piece_struct end{};
    const piece_struct& p = i < piece_array.size() ? piece_array[i] : end;
    int location = i < piece_array.size() ? p.location : location_end;
    number(p.class_index);
    number((p.flags & flag_in_pool) ? location_in_pool_history : location);
    header.push_back(p.hidden);
  }
  number(game_turn);
  header.push_back(254);
  history_buffer = std::move(header);
}

int append_history_record(int payload_length, int action_code) {
  if (payload_length < 0) return -1;
  if (history_buffer.empty() || history_buffer.back() != 254) start_history();
  try {
    std::size_t at = history_buffer.size() - 1;  // where the closing 254 stands
    history_buffer.resize(history_buffer.size() + 2 + static_cast<std::size_t>(payload_length), 0);
    history_buffer[at] = 253;
    history_buffer[at + 1] = static_cast<std::uint8_t>(action_code);
    history_buffer.back() = 254;
    game_changed = 1;
    return static_cast<int>(at + 2);
  } catch (const std::bad_alloc&) {
    show_message("Can not allocate replay array!");
    return -1;
  }
}

std::uint8_t history_player_byte() {
  // 254 would read as the stream's end mark: nobody logged on counts as the visitor.
  return current_player < 0 ? 255 : static_cast<std::uint8_t>(current_player);
}
