#pragma once
// Which piece and class records the action history names. A record's index is its
// piece's identity in the history: the header's slots, and every record that names a
// piece, mean the piece that held that index when they were written. So while the history
// names an index, that record stays the same piece's: a freed one is not given to a new
// piece (add_piece), and the saved game keeps every record the history's numbering covers
// in its place, free ones included, so that a reopened game reads the history as the
// session that wrote it.
//
// Classes likewise: a record's class index means the class that held that slot when it
// was written, and replay shows the record's pieces with that slot's owner, hidden symbol
// and name. So while the history names a class slot, a deleted class keeps it (add_class
// passes over it), or replay would show the deleted class's hidden pieces as the new
// class's, to the new class's owner.

#include <cstddef>
#include <cstdint>
#include <vector>

struct history_piece_names {
  // By record index: 1 when the history names the record (a header slot that held a piece
  // when the history began, a piece field of a record, or a record an order change
  // shifted, which undo shifts back).
  std::vector<std::uint8_t> named;
  // The piece records the history's numbering covers, from 0: past the highest index it
  // names, the header's slots (its end slot aside) and the pieces an auto-reveal lists.
  // Records from here on may be renumbered without the history noticing.
  int extent = 0;
  // By class record index: 1 when the history names the class slot (a class field of a
  // record, or the class of a header slot that held a piece).
  std::vector<std::uint8_t> classes;
};

// The names of the current history (history_buffer). Worked out again only when the
// stream has changed since the last call: a stream that has only grown by records is
// read from where the last call stopped, so that making many pieces in a row costs one
// walk of the history, not one each.
const history_piece_names& history_named_pieces();

// Whether the history these names were read from names the piece record p.
inline bool names_piece(const history_piece_names& names, int p) {
  return p >= 0 && static_cast<std::size_t>(p) < names.named.size() && names.named[static_cast<std::size_t>(p)] != 0;
}
// Whether the history these names were read from names the class record c.
inline bool names_class(const history_piece_names& names, int c) {
  return c >= 0 && static_cast<std::size_t>(c) < names.classes.size() && names.classes[static_cast<std::size_t>(c)] != 0;
}
