/*
 * Appends a built payload as one history record, and turns a player index into the byte a record
 * stores for it.
 */
#include "history/record_payload.h"

#include <algorithm>
#include <vector>

#include "data/players.h"
#include "history/history_services.h"

int append_record(int code, record_builder& payload) {
  const std::vector<std::uint8_t>& bytes = payload.bytes();
  // The length passed is the payload's size, so the copy below fills exactly the bytes that start
  // at at.
  const int at = append_history_record(static_cast<int>(bytes.size()), code);
  if (at < 0) return -1;
  std::copy(bytes.begin(), bytes.end(), history_buffer.begin() + at);
  return at;
}

std::uint8_t player_byte_of(int player) {
  if (player == current_player) return history_player_byte();
  return player < 0 ? 255 : static_cast<std::uint8_t>(player);
}
