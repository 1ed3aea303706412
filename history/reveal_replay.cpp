// The replay of die rolls, of the pieces a move revealed, and of auto-reveals: the roll
// shown again in the dice form with its comment, the revealed pieces' hidden states set
// back to none, and every piece's hidden state as an auto-reveal left it.
//
// A reveal names pieces by index and an auto-reveal lists a hidden state per piece record:
// a piece the replay's pieces do not hold is passed over.
#include <algorithm>

#include "board/board_state.h"
#include "data/interaction_state.h"
#include "data/preferences.h"
#include "data/visibility.h"
#include "history/comment_forms.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "history/replay_delay_forms.h"
#include "history/replay_parts.h"
#include "ui/message_boxes.h"

using namespace replay_parts;

namespace {

void (*roll_display)(int count, int sides, const WString& shown) = nullptr;


// The text comment whose record begins at `at`: true with its text and its record's end.
// Any other record, or none, is no comment of the roll's.
bool text_comment_at(std::size_t at, WString& text, std::size_t& end) {
  history_record comment;
  history_fault fault = history_fault::none;
  if (!history_record_at(history_stream(), at, comment, fault) || comment.code != code_comment) return false;
  const record_reader in = fields_of(comment);
  if (in.get(records::comment::kind) != comment_text) return false;
  text = text_of(in.bytes(records::comment::text));
  end = comment.end();
  return true;
}

// No record and no end mark begins at `at`, but a byte of the stream stands there.
bool follows_no_record(std::size_t at) {
  history_record next;
  history_fault fault = history_fault::none;
  return !history_record_at(history_stream(), at, next, fault) && fault == history_fault::not_a_record_mark;
}

}  // namespace

void link_roll_display(void (*show_roll)(int count, int sides, const WString& shown)) { roll_display = show_roll; }

replay_step render_die_roll(const history_record& record, std::size_t& end) {
  namespace dice = records::die_roll;
  const record_reader in = fields_of(record);
  const int count = in.get(dice::dice), sides = in.get(dice::sides);
  end = record.end();
  if (count < 1 || count > most_dice || sides < 1 || sides > most_die_sides) return replay_step::corrupt;
  WString shown = "[Original Roll:  ";
  for (int die = 0; die < count; ++die) {
    if (die > 0) shown += ", ";
    shown += WString::format("%d", in.get(dice::result, static_cast<std::size_t>(die)));
  }
  shown += "]  ";
  const bool flagged = in.get(dice::comment_flag) != 0;
  // Viewing the last action before undoing it plays the roll alone: its comment is a record
  // of its own there.
  if (flagged && replay_interaction_state() != undo_preview) {
    std::size_t at = record.end();
    if (at >= history_buffer.size() || history_buffer[at] != history_record_mark) {
      if (showing()) show_message("Die roll 253 flag error for comment");
      // Rolls of old games lack their flag: the comment's mark stands where the flag would.
      at = in.offset(dice::comment_flag);
    }
    WString text;
    std::size_t after = 0;
    if (text_comment_at(at, text, after)) {
      // A comment that repeats the roll stands for it; any other follows it.
      const WString roll = shown.substr(0, shown.length() - 3);
      shown = text.starts_with(roll.str()) ? text : shown + text;
      end = after;
    }
  }
  if (!showing()) return replay_step::next;
  if (roll_display) roll_display(count, sides, shown);
  return replay_step::ten_ms;
}

replay_step render_reveals(control_replay_form* form, const history_record& record) {
  namespace reveals = records::move_reveals;
  const record_reader in = fields_of(record);
  const int player = in.get(reveals::revealer), count = in.get(reveals::piece_count);
  int owner = -1;
  bool several_owners = false;
  for (int i = 0; i < count; ++i) {
    const auto entry = static_cast<std::size_t>(i);
    const int piece_owner = in.get(reveals::owner, entry), p = in.get(reveals::piece, entry);
    if (i == 0) owner = piece_owner;
    else if (piece_owner != owner) several_owners = true;
    if (before_piece_end(p)) piece(p).hidden = not_hidden;
  }
  if (!showing()) return replay_step::next;
  const bool by_move = record.code == code_move_reveals;
  if (by_move && count == 0) return replay_step::ten_ms;
  if (by_move) {
    const WString owners = several_owners ? WString("Multiple Players'")
                           : owner >= 0 && owner < replay_player_count() ? player_or_visitor(owner)
                                                                          : WString("Unknown Player's");
    write_box(yellow, dark_red,
              {"Moving Piece Reveals Hidden Enemy", player_or_visitor(player) + " piece(s) move to reveal: ",
               WString::format("%d ", count) + owners + (count == 1 ? " piece." : " pieces.")});
  } else {
    write_box(yellow, dark_red,
              {"Auto-Reveal (Range) run by Player:", player_or_visitor(player), "The map will be redrawn to reflect the changes"});
  }
  rearm_after_shown(form);
  draw_board_view();
  return replay_step::own;
}

replay_step render_auto_reveal(control_replay_form* form, const history_record& record, std::size_t& end) {
  (void)form;
  namespace reveal = records::auto_reveal;
  const record_reader in = fields_of(record);
  const int player = in.get(reveal::by), listed = in.get(reveal::piece_count);
  const int pieces = std::min(listed, counted_piece_records());
  for (int p = 0; p < pieces; ++p)
    piece(p).hidden = static_cast<std::uint8_t>(std::min(in.get(reveal::hidden, static_cast<std::size_t>(p)), 2));
  end = record.end();
  if (showing()) {
    draw_board_view();
    write_box(yellow, dark_red,
              {record.code == code_los_reveal ? "Auto-Reveal Using LOS Executed" : "Auto-Reveal Using Range Executed",
               "By: " + player_name(player) + " Player", "Map/Board Updated To Show Hidden or Revealed Pieces"});
    replay_paused_form pause;
    pause.create_form(nullptr);
  }
  // A list followed by no record was written for another number of pieces: the playback
  // goes on at the first record, or the end mark, behind its other entries.
  if (follows_no_record(end)) {
    if (showing()) show_message("History error");
    do ++end;
    while (follows_no_record(end));
  }
  return showing() ? replay_step::ten_ms : replay_step::next;
}
