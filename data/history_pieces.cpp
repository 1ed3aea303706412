// The piece and class records the action history names, kept beside a copy of the stream
// they were read from, so that a call finds out by comparing bytes whether it must read
// again.
#include "data/history_pieces.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/history_records.h"
#include "data/history_walk.h"

namespace {

struct names_cache {
  history_piece_names names;
  std::vector<std::uint8_t> read;  // the stream the names were read from
  // The walk reached the end mark of `read`: records appended since begin there.
  bool whole = false;
  // `read` began with a header: a stream that begins with the same bytes up to its end
  // mark holds the same header, and its records up to there are the ones already read.
  // A stream without one (the lone end mark of a game saved before its first action)
  // gains a header with its first record, which is no continuation of it.
  bool had_header = false;
  bool valid = false;
};

names_cache& cache() {
  static names_cache c;
  return c;
}

// Names the records first..last.
void name_records(history_piece_names& names, int first, int last) {
  if (last < 0) return;
  first = std::max(first, 0);
  const auto end = static_cast<std::size_t>(last) + 1;
  if (end > names.named.size()) names.named.resize(end, 0);
  std::fill(names.named.begin() + first, names.named.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{1});
  names.extent = std::max(names.extent, last + 1);
}
void name(history_piece_names& names, int p) { name_records(names, p, p); }
void name_class(history_piece_names& names, int c) {
  // A number of the stream is never above its largest, so the table stays small.
  if (c < 0) return;
  const auto at = static_cast<std::size_t>(c);
  if (at >= names.classes.size()) names.classes.resize(at + 1, 0);
  names.classes[at] = 1;
}

// The records from the mark at `at` on, up to the end mark or the first damaged byte
// (nobody reads a damaged tail, so it names nothing). True when the end mark was reached
// and is the stream's last byte.
bool read_records(history_bytes stream, std::size_t at, history_piece_names& names) {
  std::vector<int> pieces, classes;  // one record's
  // The spans order changes passed over, named together once the walk is done: one by one,
  // a long history of moves across a full array would fill the same records again and again.
  std::vector<std::pair<int, int>> spans;
  history_record record;
  history_fault fault = history_fault::none;
  while (history_record_at(stream, at, record, fault)) {
    if (record.code == code_los_reveal || record.code == code_range_reveal) {
      // Its list holds one byte for each piece record, in array order.
      const int listed = record_reader(stream, record).get(records::auto_reveal::piece_count);
      names.extent = std::max(names.extent, listed);
    } else if (record.code == code_order_change) {
      // A record moved to another place shifts every record between its two places by
      // one, freed ones included: a freed record the history names may move to an index
      // nothing else names. Undo puts each back by the same shift, so every record the
      // move passed over stays its piece's as long as the move is in the history.
      const record_reader in(stream, record);
      const int from = in.get(records::order_change::from), to = in.get(records::order_change::to);
      spans.emplace_back(std::min(from, to), std::max(from, to));
    } else {
      pieces.clear();
      classes.clear();
      record_piece_and_class_fields(stream, record, &pieces, &classes);
      for (int p : pieces) name(names, p);
      for (int c : classes) name_class(names, c);
    }
    at = record.end();
  }
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 0; i < spans.size();) {
    auto [first, last] = spans[i];
    for (++i; i < spans.size() && spans[i].first <= last + 1; ++i) last = std::max(last, spans[i].second);
    name_records(names, first, last);
  }
  return fault == history_fault::none && at + 1 == stream.size();
}

void read_whole(history_bytes stream, names_cache& c) {
  c.names = history_piece_names{};
  const history_layout layout = read_history_layout(stream);
  c.whole = false;
  c.had_header = layout.header;
  if (layout.fault != history_fault::none) return;
  if (layout.header) {
    namespace header = records::stream_header;
    const record_reader in(stream, header::layout, 0);
    // The end record's slot is the last: the pieces are the slots before it.
    c.names.extent = std::max(0, layout.slot_count - 1);
    for (int slot = 0; slot + 1 < layout.slot_count; ++slot) {
      const int location = in.get(header::slot_location, static_cast<std::size_t>(slot));
      if (location != location_free && location != location_end) {
        name(c.names, slot);
        name_class(c.names, in.get(header::slot_class, static_cast<std::size_t>(slot)));
      }
    }
  }
  c.whole = read_records(stream, layout.first, c.names);
}

}  // namespace

const history_piece_names& history_named_pieces() {
  names_cache& c = cache();
  const history_bytes stream = history_stream();
  if (c.valid && c.read.size() == stream.size() && std::equal(stream.begin(), stream.end(), c.read.begin()))
    return c.names;
  // Records appended since: the old end mark is where the first of them begins.
  const std::size_t old_end = c.read.size() - (c.read.empty() ? 0 : 1);
  if (c.valid && c.whole && c.had_header && stream.size() > c.read.size() &&
      std::equal(c.read.begin(), c.read.begin() + static_cast<std::ptrdiff_t>(old_end), stream.begin())) {
    c.whole = read_records(stream, old_end, c.names);
  } else {
    read_whole(stream, c);
  }
  c.read.assign(stream.begin(), stream.end());
  c.valid = true;
  return c.names;
}
