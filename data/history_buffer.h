#pragma once
// The game's recorded actions, as the game file keeps them; the history (history/) records,
// replays and undoes them.

#include <cstdint>
#include <span>
#include <vector>

// The recorded action stream: a header, then records (253, code, payload), ended by 254.
// Its size is the stream's length and its last byte is the end mark; payloads may hold
// 253 and 254, so readers walk it record by record (data/history_walk.h).
extern std::vector<std::uint8_t> history_buffer;

// The stream as the walker and the record readers take it (history_bytes).
inline std::span<const std::uint8_t> history_stream() { return {history_buffer.data(), history_buffer.size()}; }

// Lets the window know that the records of the history changed: one appended or cut off,
// the history started afresh, cleared, or read with a game. Every writer of the stream
// calls it once its change is done, so that Undo follows what the history holds however
// it was written.
void history_records_changed();
// Set by the main window while it exists; called by every history_records_changed.
extern void (*history_changed)();
