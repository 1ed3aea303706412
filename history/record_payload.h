#pragma once
// The payload of one history record, built whole through the records' description
// (data/history_records.h) before it is appended, so the length handed to the append is
// always the number of bytes written after it.

#include <cstdint>

#include "data/history_records.h"

// Appends the record of the code with the built payload: the index of its first payload
// byte in history_buffer, or -1 when the history could not grow (nothing written).
int append_record(int code, record_builder& payload);

// The player byte of a record for the given player: the logged-on player's as the history
// keeps it, else the low byte of the index, 255 for anyone negative.
std::uint8_t player_byte_of(int player);
