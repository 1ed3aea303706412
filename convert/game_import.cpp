/*
 * Appends another game's classes and pieces to the current game, then turns the counts of what was
 * left out into message text. import_other_game runs two passes: first the classes, unless symbols
 * are not imported, recording in received the index each source class got; then the pieces, which
 * use received to relink when links are converted, so the class pass must come first. Each pass
 * skips free records and the last record of its buffer, counts what this game cannot hold, and
 * stops at the first refusal. A refusal in the class pass also skips the piece pass.
 * game_import_notes builds its lines from the summary's counts.
 */
#include "convert/game_import.h"

#include <cstring>

#include "convert/class_text_parser.h"
#include "convert/import_form.h"
#include "data/board_data.h"

namespace {

// A record counts as a card when only its first value kind is card_value_kind; the other seven
// kinds are not looked at.
bool card(const std::uint8_t (&kinds)[8]) { return kinds[0] == card_value_kind; }

// Clearing the whole array first leaves zeros after the copied part, so to ends terminated
// whatever from holds.
void copy_name(char (&to)[26], const char (&from)[26]) {
  // The 25th character stays behind, as the imported names always have.
  std::memset(to, 0, sizeof to);
  std::memcpy(to, from, strnlen(from, 24));
}

// reset gives symbol 0 and keeps a free hidden symbol free, else sets none. start_at shifts both
// by symbol_start. Any other choice copies both unchanged; not_imported never gets here.
void set_symbols(class_struct& to, const class_struct& from, const game_import_options& options) {
  switch (options.symbols) {
    case class_symbols::reset:
      to.symbol = 0;
      to.hidden_symbol = from.hidden_symbol == class_free ? class_free : no_hidden_symbol;
      break;
    case class_symbols::start_at:
      // With symbol_start 10, symbol 3 becomes 13; a symbol at or past class_end becomes
      // class_free, and a hidden symbol at or above no_hidden_symbol passes unchanged.
      to.symbol = from.symbol >= class_end ? class_free : options.symbol_start + from.symbol;
      to.hidden_symbol =
          from.hidden_symbol < no_hidden_symbol ? options.symbol_start + from.hidden_symbol : from.hidden_symbol;
      break;
    default:
      to.symbol = from.symbol;
      to.hidden_symbol = from.hidden_symbol;
      break;
  }
}

}  // namespace

game_import_summary import_other_game(const std::vector<class_struct>& classes, const std::vector<piece_struct>& pieces,
                                      const game_import_options& options) {
  game_import_summary summary;
  // The limits are read once, before any class is added, and are applied to every imported class.
  const class_text_limits limits = current_class_limits();
  // The index each source class received; -1 for none.
  std::vector<int> received(classes.size(), -1);
  // With classes not imported, received stays all -1, so converted links all fall to class 0.
  if (options.symbols != class_symbols::not_imported) {
    // i + 1 < size leaves out the buffer's last record, its end record; an empty buffer runs no
    // pass at all.
    for (std::size_t i = 0; i + 1 < classes.size(); ++i) {
      const class_struct& from = classes[i];
      if (is_free_record(from)) continue;
      if (card(from.value_kinds)) {
        ++summary.card_classes;
        continue;
      }
      const int index = add_class();
      if (index < 0) {
        summary.refused = true;  // add_class has said why; what was taken stays
        break;
      }
      class_struct& to = class_array[static_cast<std::size_t>(index)];
      copy_name(to.name, from.name);
      std::memcpy(to.values, from.values, sizeof to.values);
      std::memcpy(to.value_kinds, from.value_kinds, sizeof to.value_kinds);
      to.owner = from.owner;
      to.facing_set = from.facing_set;
      set_symbols(to, from, options);
      // Symbols past this game's set would leave the class's pieces undrawn until the game
      // was opened again: they are held to the set here, as the text import holds them.
      summary.corrected += hold_class_in_game(to, limits);
      received[i] = index;
      ++summary.classes;
    }
  }
  // After a refused class pass no piece is taken.
  if (options.links != class_links::not_imported && !summary.refused) {
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
      const piece_struct& from = pieces[i];
      if (is_free_record(from)) continue;
      // The checks run in a fixed order (card, pool, off the board), so each left-out piece is
      // counted under exactly one heading.
      if (card(from.value_kinds)) {
        ++summary.cards;
        continue;
      }
      if (in_a_pool(from)) {
        ++summary.pooled;
        continue;
      }
      if (!on_board(from.location)) {
        ++summary.beyond_board;
        continue;
      }
      const int index = add_piece();
      if (index < 0) {
        summary.refused = true;
        break;
      }
      piece_struct& to = piece_array[static_cast<std::size_t>(index)];
      const std::int32_t source_class = from.class_index;
      to = from;
      // The whole-record copy above brings the name as well; copying it again cuts it to 24
      // characters with a terminator.
      copy_name(to.name, from.name);
      switch (options.links) {
        // keep leaves the source's index as it was, even when that index names a different class
        // in this game.
        case class_links::keep: to.class_index = source_class; break;
        case class_links::convert:
          // If source class 5 was received as index 12, the link becomes 12; a negative index, one
          // past received, or a class not imported gives 0.
          to.class_index = source_class >= 0 && static_cast<std::size_t>(source_class) < received.size() &&
                                   received[static_cast<std::size_t>(source_class)] >= 0
                               ? received[static_cast<std::size_t>(source_class)]
                               : 0;
          break;
        default: to.class_index = 0; break;
      }
      ++summary.pieces;
    }
  }
  // The counts are rebuilt after the passes, even when no piece was added.
  rebuild_hex_piece_counts();
  if (summary.classes > 0 || summary.pieces > 0) game_changed = 1;
  return summary;
}

WString game_import_notes(const game_import_summary& s) {
  WString text;
  // A count of zero adds no line.
  const auto line = [&](int count, const char* what) {
    if (count > 0) text += WString::format("  %d %s\n\r", count, what);
  };
  line(s.card_classes, "card class(es)");
  line(s.cards, "card(s)");
  line(s.pooled, "piece(s) in force pools, decks or hands");
  line(s.beyond_board, "piece(s) on cells past the edge of this board");
  // The heading goes in only above at least one left-out line; the corrections text follows it
  // without a heading.
  if (!text.empty()) text = "Not imported from the source game:\n\r" + text;
  text += held_in_game_text(s.corrected);
  return text;
}
