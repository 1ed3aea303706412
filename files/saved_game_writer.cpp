// The saved game's writer: the bytes of a whole file (the current version) built in
// memory from a saved_game_contents.
#include "files/saved_game.h"

#include <algorithm>
#include <cstring>

#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "files/saved_game_layout.h"

namespace {

using namespace saved_game_layout;

// ---- writing ---------------------------------------------------------------------

// Counts the records of an array up to and including its end record; none when it has
// no end record.
template <class T, class IsEnd>
std::size_t records_to_end(const std::vector<T>& list, IsEnd is_end) {
  // Finds the first end record and counts it with everything before it, so [a, end, b] gives 2.
  // Without an end record every record is counted, so [a, b] also gives 2.
  auto end = std::find_if(list.begin(), list.end(), is_end);
  return end == list.end() ? list.size() : static_cast<std::size_t>(end - list.begin()) + 1;
}

// True when any record is an end record; put_ended_list uses this to decide whether to add an end
// record of its own.
template <class T, class IsEnd>
bool has_end(const std::vector<T>& list, IsEnd is_end) {
  return std::find_if(list.begin(), list.end(), is_end) != list.end();
}

// A list counted by a base-250 number: its records up to and including its end record,
// then an end record of the writer's own when the list has none (counted too).
template <class T, class IsEnd, class PutRecord, class PutEnd>
void put_ended_list(std::string& out, const std::vector<T>& list, IsEnd is_end, PutRecord put_record, PutEnd put_end) {
  // For three records and no end record, count is 3, the number 4 is written, then the three
  // records and put_end. Records after an end record are never written.
  const std::size_t count = records_to_end(list, is_end);
  const bool ended = has_end(list, is_end);
  put_number(out, static_cast<int>(count + (ended ? 0 : 1)));
  for (std::size_t i = 0; i < count; ++i) put_record(list[i]);
  if (!ended) put_end();
}

// Writes the fields of each of the status_dot_count dots in the same order; bytes() uses this for
// both status_dots and status_dots_again.
void put_status_dots(std::string& out, const std::array<status_dot_struct, status_dot_count>& dots) {
  for (const status_dot_struct& dot : dots) {
    put_byte(out, dot.type);
    put_number(out, dot.threshold);
    put_byte(out, dot.color);
    put_byte(out, dot.position);
    put_raw_bytes(out, dot.size_by_zoom, sizeof dot.size_by_zoom);
  }
}

// A negative cell means none and is written as none_written_as; any other value is written as it
// is.
void put_cell_or_none(std::string& out, std::int32_t value) { put_word(out, value < 0 ? none_written_as : value); }

// Builds the file in out_ by appending the blocks in the fixed order of bytes(), closing each with
// end_block.
class game_writer {
 public:
  game_writer(const saved_game_contents& game, const game_progress& progress) : game_(game), progress_(progress) {}
  std::string bytes();

 private:
  // Every block ends with a section end, then progress is reported as id*100/game_block_count
  // percent (integer division), only when a callback is set.
  void end_block(int id) {
    put_section_end(out_);
    if (progress_) progress_(id * 100 / game_block_count);
  }
  void head();
  void classes();
  void pieces();
  void players();
  void pools();
  void line_of_sight();
  void alliances();

  // Both members are references, so the writer must not outlive the game or the callback it was
  // given.
  const saved_game_contents& game_;
  const game_progress& progress_;
  // Holds the bytes built so far; bytes() moves it out when it finishes.
  std::string out_;
};

// Only a capacity hint: 4096 plus a rough size per record. The alliances term is rows times (2 + 2
// per row), so 3 alliances add 3*(2+6) = 24. out_ still grows past the estimate when needed.
std::size_t estimated_size(const saved_game_contents& game) {
  return 4096 + game.classes.size() * 80 + game.pieces.size() * 80 + game.players.size() * 110 +
         game.history.size() + game.pools.size() * 40 + game.stack_defs.size() * 9 + game.facing_sets.size() * 35 +
         game.flip_defs.size() * 4 + game.turn_names.size() * 51 + game.los.terrains.size() * 13 +
         game.alliances.size() * (2 + 2 * game.alliances.size());
}

// The order of these calls is the file's layout, and each block must be followed by its end_block;
// reordering them changes the file.
std::string game_writer::bytes() {
  out_.reserve(estimated_size(game_));
  head();
  end_block(block_head);

  put_number(out_, game_.turn);
  end_block(block_turn);

  classes();
  end_block(block_classes);
  // Each name is fitted by field_text to 15 characters and written in a 15-byte field.
  for (const auto& name : game_.class_value_names) put_text(out_, field_text(name, 15), 15);
  end_block(block_class_values);

  pieces();
  end_block(block_pieces);
  for (const auto& name : game_.piece_value_names) put_text(out_, field_text(name, 15), 15);
  end_block(block_piece_values);

  players();
  end_block(block_players);

  // The history whole, its closing 254 included; an empty one is that byte alone.
  const bool closed = !game_.history.empty() && game_.history.back() == section_end;
  // The length counts the 254 the writer adds. Ten bytes not ending in 254 give 11, then the ten
  // bytes and a 254. Ten bytes already ending in 254 give 10.
  put_long(out_, static_cast<std::int64_t>(game_.history.size()) + (closed ? 0 : 1));
  put_raw_bytes(out_, game_.history.data(), game_.history.size());
  if (!closed) put_section_end(out_);
  end_block(block_replay);

  pools();
  end_block(block_pools);

  // A stack definition ends the list when its symbol is class_end. The writer's own end record is
  // class_end twice, three bytes of value 2, then owner_all_players.
  const auto stack_end = [](const stack_def_struct& d) { return d.stack_symbol == class_end; };
  put_ended_list(
      out_, game_.stack_defs, stack_end,
      [this](const stack_def_struct& d) {
        put_number(out_, d.stack_symbol);
        put_number(out_, d.required_class);
        put_raw_bytes(out_, d.minimum_by_zoom, sizeof d.minimum_by_zoom);
        put_number(out_, d.owner);
      },
      [this] {
        put_number(out_, class_end);
        put_number(out_, class_end);
        out_.append(3, '\2');
        put_number(out_, owner_all_players);
      });
  end_block(block_stack_defs);

  // Four single-byte piece-drawing settings share one block.
  put_byte(out_, game_.max_symbols_in_hex);
  put_byte(out_, game_.combat_class_value_mask);
  put_byte(out_, game_.combat_piece_value_mask);
  put_byte(out_, game_.fast_draw);
  end_block(block_piece_drawing);

  // The count is one byte: a set beyond the last a class can name is not written.
  const auto facing_end = [](const facing_set_struct& s) { return s.direction == 0; };
  // At most max_facing_sets+1 records are considered, which keeps the one-byte count at
  // max_facing_sets+1 or less.
  const std::size_t facings = std::min<std::size_t>(records_to_end(game_.facing_sets, facing_end), max_facing_sets + 1);
  // Ended only when the last record considered has direction 0. An end record lying beyond the cap
  // does not count, so those sets are cut to max_facing_sets.
  const bool facings_ended = facings > 0 && game_.facing_sets[facings - 1].direction == 0;
  const std::size_t facings_written = facings_ended ? facings : std::min<std::size_t>(facings, max_facing_sets);
  // An empty list gives facings 0, not ended, a count byte of 1 and then only the eight zero
  // bytes.
  put_byte(out_, static_cast<int>(facings_written + (facings_ended ? 0 : 1)));
  for (std::size_t i = 0; i < facings_written; ++i) {
    const facing_set_struct& s = game_.facing_sets[i];
    put_text(out_, field_text(s.name, 25), 25);
    put_byte(out_, s.direction);
    put_byte(out_, s.display_style);
    put_byte(out_, s.fill_color);
    put_byte(out_, s.outline_color);
    put_raw_bytes(out_, s.mark_size, sizeof s.mark_size);
  }
  // Without an end record of its own, eight zero bytes stand in as the end record.
  if (!facings_ended) out_.append(1 + 4 + 3, '\0');
  end_block(block_facing_sets);

  // View block: the scroll jumps as raw bytes, the zoom, the origin hex and the sound switch.
  put_raw_bytes(out_, game_.scroll_jumps, sizeof game_.scroll_jumps);
  put_byte(out_, game_.zoom_level);
  put_number(out_, game_.view_origin_hex);
  put_byte(out_, game_.sounds_on);
  end_block(block_view);

  // The logged-in player byte opens the flip block, ahead of the flip list.
  put_byte(out_, game_.player_logged_in);
  // A flip ends the list when its from_class is class_end; the writer's own end record is
  // class_end followed by 0.
  const auto flip_end = [](const flip_def_struct& d) { return d.from_class == class_end; };
  put_ended_list(
      out_, game_.flip_defs, flip_end,
      [this](const flip_def_struct& d) {
        put_number(out_, d.from_class);
        put_number(out_, d.to_class);
      },
      [this] {
        put_number(out_, class_end);
        put_number(out_, 0);
      });
  end_block(block_flip_defs);

  put_status_dots(out_, game_.status_dots);
  end_block(block_status_dots);

  // Dice block: the reveal range, a reserved byte, then the dice count and sides.
  put_byte(out_, game_.reveal_when_moving_range);
  put_byte(out_, game_.reserved_game_byte);
  put_byte(out_, game_.dice_count);
  put_byte(out_, game_.dice_sides);
  end_block(block_dice);

  // A slot whose first character is zero ends the list. Each name is taken up to its first zero,
  // or the whole slot when it has none, and written in 50 bytes; the writer's own end is a single
  // zero byte.
  const auto turn_end = [](const turn_name_slot& s) { return s[0] == 0; };
  put_ended_list(
      out_, game_.turn_names, turn_end,
      [this](const turn_name_slot& s) { put_text(out_, std::string_view(s.data(), strnlen(s.data(), s.size())), 50); },
      [this] { put_byte(out_, 0); });
  end_block(block_turn_names);

  line_of_sight();
  end_block(block_line_of_sight);

  // Elevation block: the use-elevations switch and the right-button mode.
  put_byte(out_, game_.use_elevations);
  put_byte(out_, game_.right_button_mode);
  end_block(block_elevation);

  // The path is written with a field size one larger than its length.
  put_text(out_, game_.card_set_path.str(), static_cast<int>(game_.card_set_path.length()) + 1);
  end_block(block_card_set);

  const auto pool_end_record = [](const pool_struct& p) { return p.piece_count == pool_end; };
  // One owner byte per pool before the end record: [A, B, end] and [A, B] both write two bytes.
  // The end record that pools() writes gets no owner.
  const std::size_t pools = records_to_end(game_.pools, pool_end_record) - (has_end(game_.pools, pool_end_record) ? 1 : 0);
  for (std::size_t i = 0; i < pools; ++i) put_byte(out_, game_.pools[i].owner);
  end_block(block_pool_owners);

  // Two single-byte settings, each in its own block with its own end.
  put_byte(out_, game_.reveal_when_moving_los);
  end_block(block_los_when_moving);
  put_byte(out_, game_.reveal_during_combat);
  end_block(block_combat_reveal);

  // Written like the card-set path, with a field one larger than the name.
  put_text(out_, game_.info_page_name.str(), static_cast<int>(game_.info_page_name.length()) + 1);
  end_block(block_info_page_set);

  // The two info-box sizes are written as numbers, index 0 first.
  put_number(out_, game_.info_box_sizes[0]);
  put_number(out_, game_.info_box_sizes[1]);
  end_block(block_info_box_sizes);

  alliances();
  end_block(block_alliances);

  // Drawing options: four switches, the symbols per hex as raw bytes, then the grid display.
  put_byte(out_, game_.show_hexsides);
  put_byte(out_, game_.show_hexlines);
  put_byte(out_, game_.show_placenames);
  put_byte(out_, game_.show_pieces_markers);
  put_raw_bytes(out_, game_.symbols_per_hex, sizeof game_.symbols_per_hex);
  put_byte(out_, game_.grid_display);
  end_block(block_drawing_options);

  // The second set of status dots is written in the same layout, in its own block.
  put_status_dots(out_, game_.status_dots_again);
  end_block(block_status_dots_again);
  return std::move(out_);
}

// The head holds the file mark, then the current version split into two bytes: a version of 512
// would be written as 5 then 12.
void game_writer::head() {
  put_byte(out_, file_mark);
  put_byte(out_, game_version_current / 100);
  put_byte(out_, game_version_current % 100);
  // A zero byte ends the path, so nothing from one inside it on is stored.
  const std::string& path = game_.board_path.str();
  // When the path holds no zero byte, find gives npos and min falls back to the path's full
  // length.
  out_.append(path, 0, std::min(path.find('\0'), path.size()));
  // The zero byte ends the board path in the file.
  put_byte(out_, 0);
}

// A class ends the list when is_end_record says so. Without one, class_end_record() is written
// through the same put_class, so the end record has the full record layout.
void game_writer::classes() {
  const auto is_end = [](const class_struct& c) { return is_end_record(c); };
  const auto put_class = [this](const class_struct& c) {
    put_number(out_, c.symbol);
    put_text(out_, field_text(c.name, 25), 25);
    put_raw_bytes(out_, c.values, sizeof c.values);
    put_raw_bytes(out_, c.value_kinds, sizeof c.value_kinds);
    put_byte(out_, c.owner);
    put_number(out_, c.hidden_symbol);
    put_byte(out_, c.facing_set);
  };
  put_ended_list(out_, game_.classes, is_end, put_class, [&] { put_class(class_end_record()); });
}

// Pieces follow the classes' pattern: when there is no end record, piece_end_record() is written
// in full piece layout.
void game_writer::pieces() {
  const auto is_end = [](const piece_struct& p) { return is_end_record(p); };
  const auto put_piece = [this](const piece_struct& p) {
    put_text(out_, field_text(p.name, 25), 25);
    put_number(out_, p.class_index);
    put_raw_bytes(out_, p.values, sizeof p.values);
    put_raw_bytes(out_, p.value_kinds, sizeof p.value_kinds);
    put_byte(out_, p.hidden);
    put_number(out_, p.spare);
    put_number(out_, p.location);
    put_byte(out_, p.flags);
    put_byte(out_, p.facing);
  };
  put_ended_list(out_, game_.pieces, is_end, put_piece, [&] { put_piece(piece_end_record()); });
}

// A player whose name starts with a zero ends the list. The writer's own end is a
// value-initialized player_struct, whose empty name reads as the end.
void game_writer::players() {
  const auto is_end = [](const player_struct& p) { return p.name[0] == 0; };
  const auto put_player = [this](const player_struct& p) {
    put_text(out_, field_text(p.name, 25), 25);
    put_raw_bytes(out_, p.password, sizeof p.password);
    put_byte(out_, p.zoom_level);
    put_number(out_, p.last_view_hex);
    put_number(out_, p.default_stack_symbol);
    put_text(out_, field_text(p.picture_file, 50), 50);
    put_byte(out_, p.reveal_range);
    put_byte(out_, p.flags);
    put_byte(out_, p.replay_delay);
  };
  put_ended_list(out_, game_.players, is_end, put_player, [&] { put_player(player_struct{}); });
}

// A pool ends the list when its piece_count is pool_end. The writer's own end record is zeroed,
// apart from deck_state = new_deck_state and piece_count = pool_end.
void game_writer::pools() {
  const auto is_end = [](const pool_struct& p) { return p.piece_count == pool_end; };
  const auto put_pool = [this](const pool_struct& p) {
    put_text(out_, field_text(p.name, 25), 25);
    put_byte(out_, p.kind);
    put_number(out_, p.deck_state);
    put_number(out_, p.piece_count);
  };
  put_ended_list(out_, game_.pools, is_end, put_pool, [&] {
    pool_struct end{};
    end.deck_state = new_deck_state;
    end.piece_count = pool_end;
    put_pool(end);
  });
}

void game_writer::line_of_sight() {
  const saved_los_settings& los = game_.los;
  // The mode is stored as a sign byte (1 for zero or more) and a magnitude capped at 255: -3 gives
  // 0, 3 and 300 gives 1, 255. Widening to 64 bits lets the negation hold any int32 value.
  put_byte(out_, los.mode >= 0 ? 1 : 0);
  const std::int64_t magnitude = los.mode >= 0 ? std::int64_t{los.mode} : -std::int64_t{los.mode};
  put_byte(out_, static_cast<int>(std::min(magnitude, std::int64_t{255})));
  put_number(out_, los.area_direction);
  put_cell_or_none(out_, los.spotter_hex);
  put_cell_or_none(out_, los.target_hex);
  // The radius is written as it is, without the none mapping used for the hexes and range.
  put_word(out_, los.area_radius);
  put_cell_or_none(out_, los.max_range);
  put_byte(out_, los.degrade_for_range);
  put_number(out_, los.points_to_block);
  put_text(out_, los.elevation_text.str(), 20);
  put_byte(out_, los.smoothing);
  put_number(out_, los.cliff_elevation);
  put_number(out_, los.hex_size);
  // Units go into a zeroed ten-byte field: the text is cut at its first zero byte and at ten
  // characters before copy_text_field copies it.
  char units[10] = {};
  copy_text_field(units, los.hex_size_units.str().substr(0, std::min(los.hex_size_units.str().find('\0'), std::size_t{10})));
  put_raw_bytes(out_, units, sizeof units);
  // Terrains carry a plain count and no end record, unlike the lists above.
  put_number(out_, static_cast<int>(los.terrains.size()));
  for (const los_terrain_struct& t : los.terrains) {
    put_number(out_, t.block_points);
    put_number(out_, t.ground_level);
    put_number(out_, t.height_above_ground);
    put_number(out_, t.spotting_percent);
    put_number(out_, t.target_percent);
    put_raw_bytes(out_, t.color, sizeof t.color);
  }
}

void game_writer::alliances() {
  const auto is_end = [](const player_struct& p) { return p.name[0] == 0; };
  // Named players are those before the end record, or all of them when there is none.
  const std::size_t named = records_to_end(game_.players, is_end) - (has_end(game_.players, is_end) ? 1 : 0);
  put_number(out_, static_cast<int>(named));
  // Writes a named-by-named grid. Rows or entries that the alliances lack are written as 0: for 3
  // named players and 2 rows, the third row is a 0 count and three 0s, 13 numbers in all.
  for (std::size_t i = 0; i < named; ++i) {
    const alliance_row_struct* row = i < game_.alliances.size() ? &game_.alliances[i] : nullptr;
    put_number(out_, row ? row->ally_count : 0);
    for (std::size_t j = 0; j < named; ++j) put_number(out_, row && j < row->allied.size() ? row->allied[j] : 0);
  }
}

// Puts the plain password fields back after they were scrambled for the file, however
}  // namespace

// A temporary writer builds the bytes in a single bytes() call, and the string is returned.
std::string game_file_bytes(const saved_game_contents& game, const game_progress& progress) {
  return game_writer(game, progress).bytes();
}
