#pragma once
// A combat: the groups of attacking and defending pieces picked cell by cell (the main
// window in its combat-picking state), the Undo of the last group or of the whole
// selection, and OK, which shows the summary, records the combat, may roll the dice and
// flags the pieces. Also the totals and texts the summary windows show.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/play_lists.h"
#include "platform/wstring.h"

// Room of each side's list, its end marker included. A group brings a side to at most
// most_combat_side pieces and moving_pieces, which holds both sides together from its
// second entry, to at most most_moving_pieces, so that the end markers always fit.
inline constexpr int combat_list_room = most_combat_side + 1;
// The most distinct cells a finished or cleared combat redraws.
inline constexpr int combat_redrawn_cells = 100;

// Appends a group of pieces to the attackers (side 'A') or the defenders ('D') and to
// moving_pieces, in the order given, while the side's list holds fewer than
// most_combat_side and moving_pieces fewer than most_moving_pieces; each side's list and
// moving_pieces keep their end marker.
// With reveal set, each piece appended gets hidden state 0. The group becomes the one an
// Undo takes back (also when it added nothing); the number of pieces appended.
int add_combat_group(char side, std::span<const std::int32_t> pieces, bool reveal);

// The main window's Undo in the combat-picking state: the last group when there is one to
// take back, else the whole selection; the cells that lose marks are redrawn.
void undo_combat_selection();
// The main window's OK in the combat-picking state: the summary when a value mask is
// set, the combat record, the dice roller when dice roll after a combat, the attacked and
// defended flags, and the cells redrawn without their marks; the lists are left empty.
void finish_combat_selection();
// The summary of the pieces in the two lists, when a value mask is set.
void show_combat_summary();
// The dice roller for a new roll.
void open_dice_roller();

// ---- the summary's totals, open to tests -------------------------------------------------

// One side's totals: its pieces (every list entry), the distinct cells of those that
// exist, and per value slot the sum of the chosen values, -1 while none was added (a sum
// that falls below 0 reads as none and starts again from 0 with the next value).
struct combat_side_totals {
  int pieces = 0;
  int cells = 0;
  std::array<std::int64_t, 8> class_totals{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<std::int64_t, 8> piece_totals{-1, -1, -1, -1, -1, -1, -1, -1};
};
// The totals of a list (up to -1 or its room) for the slots the masks choose.
combat_side_totals total_combat_side(std::span<const std::int32_t> list, std::uint8_t class_mask,
                                     std::uint8_t piece_mask);

// "3 Attacking Pieces in 2 Hexes", "1 Defending Piece in 1 Hex": the noun is "Attacking"
// or "Defending".
WString combat_side_line(int pieces, int cells, const char* noun);

// A row of the totals' list: the value's name and the two totals.
struct combat_summary_row {
  WString value, attacker, defender;
  friend bool operator==(const combat_summary_row&, const combat_summary_row&) = default;
};
// The rows for the chosen slots: the class slots (" (C)"), a blank row after them when
// there is one, then the piece slots (" (U)"); "-" for a total that is none.
std::vector<combat_summary_row> combat_summary_rows(const combat_side_totals& attackers,
                                                    const combat_side_totals& defenders, std::uint8_t class_mask,
                                                    std::uint8_t piece_mask);

// The four cells of a piece's row in the pieces window: name, class, class values and
// piece values; "Unknown Unit" for an index past the pieces, "Unknown Class" for a class
// past the classes. Every piece shows in full, whatever the player may see of it.
std::array<WString, 4> combat_piece_cells(std::int32_t piece);
