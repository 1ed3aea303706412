#pragma once
// The payload of one history record, built whole before it is appended, so the length
// handed to the append is always the number of bytes written after it.

#include <cstdint>
#include <string_view>
#include <vector>

class record_payload {
 public:
  // One byte: the low eight bits.
  record_payload& byte(int value);
  // A number as two base-250 digits, held within 0..max_history_number so that neither
  // digit reads as a mark.
  record_payload& number(int value);
  // A piece or class name: its bytes up to its first zero, at most 25, then a zero when
  // it is shorter than 25.
  record_payload& name(const char* field, std::size_t size);
  // Bytes as they are.
  record_payload& bytes(std::string_view raw);
  record_payload& bytes(const std::uint8_t (&raw)[4]);

  std::size_t size() const { return bytes_.size(); }
  // Appends the record of the code with this payload: the index of its first payload byte
  // in history_buffer, or -1 when the history could not grow (nothing written).
  int append(int code) const;
  // Writes the payload's bytes over history_buffer from the index on (a part of a record
  // already appended; the index and its room are the caller's to know).
  void write_over(int at) const;

 private:
  std::vector<std::uint8_t> bytes_;
};

// The player byte of a record for the given player: the logged-on player's as the history
// keeps it, else the low byte of the index, 255 for anyone negative.
std::uint8_t player_byte_of(int player);
