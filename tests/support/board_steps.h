#pragma once
// What the board holds after each action of a test's chain, and the replay of the chain's
// history compared with it: on each cell its pieces in stacking order, each by its class's
// name, a card with its face. The replay is played from the history's start as the fast
// run of Replay > Show All applies it, up to the end of each action in turn.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_buffer.h"
#include "history/history_services.h"
#include "history/replay.h"

using board_seen = std::map<std::int32_t, std::vector<std::string>>;

inline board_seen board_now() {
  board_seen board;
  for (int p = 0; p < piece_count && p < static_cast<int>(piece_array.size()); ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (is_free_record(piece) || in_a_pool(piece) || !on_board(piece.location)) continue;
    std::string entry = "class " + std::to_string(piece.class_index);
    if (piece.class_index >= 0 && piece.class_index < class_records())
      entry = record_text(class_array[static_cast<std::size_t>(piece.class_index)].name).str();
    if (is_card(piece)) entry += piece.hidden == 0 ? " face up" : " face down";
    board[piece.location].push_back(entry);
  }
  return board;
}

// One line a cell, for a failure to show.
inline std::string board_text(const board_seen& board) {
  std::string text;
  for (const auto& [cell, pieces] : board) {
    text += location_label(cell).str() + ":";
    for (const std::string& piece : pieces) text += " [" + piece + "]";
    text += "\n";
  }
  return text;
}

// An action done, where the history ended after it, and the board it left.
struct board_step {
  std::string action;
  std::size_t end;
  board_seen board;
};

// The board as the game holds it now, after the action.
inline board_step board_after(const std::string& action) { return {action, history_buffer.size() - 1, board_now()}; }

// The history replayed up to the end of each step in turn: the board each time is the one
// the step's action left; afterwards the game is as it was, its changes not saved as
// before.
inline void expect_replay_shows_each_board(const std::vector<board_step>& steps) {
  ASSERT_FALSE(steps.empty());
  const board_seen live = board_now();
  const std::uint8_t changed = game_changed;
  EXPECT_EQ(board_text(live), board_text(steps.back().board)) << "the last action left the board as it is";
  ASSERT_TRUE(replay_begin());
  for (const board_step& step : steps) {
    replay_start_mark = static_cast<std::int32_t>(step.end);
    ASSERT_TRUE(replay_fast_forward()) << step.action;
    EXPECT_EQ(board_text(board_now()), board_text(step.board)) << "after: " << step.action;
  }
  replay_end();
  EXPECT_EQ(board_text(board_now()), board_text(live)) << "the game put back";
  EXPECT_EQ(game_changed, changed) << "what the replay did to its own pieces is no change of the game";
}
