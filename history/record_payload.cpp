#include "history/record_payload.h"

#include <algorithm>
#include <cstring>

#include "data/players.h"
#include "history/history_services.h"

record_payload& record_payload::byte(int value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  return *this;
}

record_payload& record_payload::number(int value) {
  value = std::clamp(value, 0, max_history_number);
  bytes_.push_back(static_cast<std::uint8_t>(value / 250));
  bytes_.push_back(static_cast<std::uint8_t>(value % 250));
  return *this;
}

record_payload& record_payload::name(const char* field, std::size_t size) {
  constexpr std::size_t longest = 25;
  const std::size_t length = field ? strnlen(field, std::min(size, longest)) : 0;
  bytes_.insert(bytes_.end(), field, field + length);
  if (length < longest) bytes_.push_back(0);
  return *this;
}

record_payload& record_payload::bytes(std::string_view raw) {
  bytes_.insert(bytes_.end(), raw.begin(), raw.end());
  return *this;
}

record_payload& record_payload::bytes(const std::uint8_t (&raw)[4]) {
  bytes_.insert(bytes_.end(), raw, raw + 4);
  return *this;
}

int record_payload::append(int code) const {
  const int at = append_history_record(static_cast<int>(bytes_.size()), code);
  if (at < 0) return -1;
  write_over(at);
  return at;
}

void record_payload::write_over(int at) const {
  std::copy(bytes_.begin(), bytes_.end(), history_buffer.begin() + at);
}

std::uint8_t player_byte_of(int player) {
  if (player == current_player) return history_player_byte();
  return player < 0 ? 255 : static_cast<std::uint8_t>(player);
}
