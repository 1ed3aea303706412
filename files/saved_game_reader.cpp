// The saved game's reader: decodes a file's bytes, block by block, into a
// saved_game_contents without touching the game in memory.
#include "files/saved_game.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "files/saved_game_layout.h"
#include "data/history_walk.h"

namespace {

using namespace saved_game_layout;

// A field kept as the file's bytes, read whole or left as it was.
template <class Field, class In>
void copy_raw(Field& field, In& in) {
  const std::string_view b = in.bytes(sizeof field);
  if (b.size() == sizeof field) std::memcpy(&field, b.data(), sizeof field);
}

constexpr const char* block_labels[game_block_count + 1] = {
    "",
    "MAP NAME", "GAME TURN", "CLASSES", "CLASS VALS", "PIECES", "PIECE VALS", "PLAYER DEFS",
    "REPLAY", "POOLS", "STACKS", "FAST ZOOM", "FACING DATA", "SOUND SETTING", "FLIP DEFS",
    "STATUS DOTS", "DIE SIDES", "TURN NAMES", "LOS VALS", "CARD VALS", "", "",
    "Combat reveal option flag", "Infopage name", "Info Box Sizes", "Alliance Array",
    "Draw Options",
    // The closing bytes of the last two blocks are not examined; these labels report
    // the blocks themselves cut short.
    "Draw Options", "STATUS DOTS",
};

// The name a failed allocation reports for the blocks that hold arrays.
const char* memory_label(int block) {
  switch (block) {
    case block_facing_sets: return "FACING DEFS";
    default: return game_block_label(block);
  }
}

// ---- reading ---------------------------------------------------------------------

// Grows `list` to `count` records and calls read(record) for each in order. The records
// are made a cache-sized batch at a time, as copies of value-initialised ones (padding
// zero) in one block move, just before they are read into: no clearing of its own per
// record, and the stores that follow find their lines in the cache.
template <class T, class Read>
void for_records_in_batches(std::vector<T>& list, int count, Read read) {
  constexpr std::size_t batch = 16384 / sizeof(T);
  static const T blank[batch] = {};
  const auto total = static_cast<std::size_t>(count);
  list.reserve(total);
  while (list.size() < total) {
    const std::size_t from = list.size();
    const std::size_t n = std::min(batch, total - from);
    list.insert(list.end(), blank, blank + n);
    for (std::size_t i = from; i < from + n; ++i) read(list[i]);
  }
}

class game_reader {
 public:
  game_reader(std::string_view bytes, int terrain_symbol_count, saved_game_contents& game,
              std::vector<game_read_report>& reports, const game_progress& progress)
      : data_(bytes), in_(bytes), terrain_symbol_count_(std::max(terrain_symbol_count, 0)), game_(game),
        reports_(reports), progress_(progress) {}

  game_read_outcome read();

 private:
  using block_reader = bool (game_reader::*)();

  game_read_outcome read_blocks();
  game_read_outcome read_tail();
  // Reads one block and the 254 that closes it; nothing when that went well, else the
  // failure, reported.
  std::optional<game_read_outcome> block(int id, block_reader read_block);
  // The 254 after a block read by the tail itself.
  std::optional<game_read_outcome> section_end_after(int id);
  // The block is read whole: later a failure leaves it installed.
  void done(int id);
  // The file ends within the tail right after this block, which stands read.
  game_read_outcome finish_at(int id) {
    done(id);
    return game_read_outcome::read;
  }
  game_read_outcome fail(int id);
  game_read_outcome damaged_end(int id);
  // True when the file ends here: an older file stops at these points, and what was
  // read stands. With lone_byte_ends, where the next block cannot be shorter than two
  // bytes, a single byte left carries nothing and ends the file too; where a block can
  // be one byte (an owner of a single pool, a switch) every byte the file has is read.
  bool ends_here(bool lone_byte_ends) const {
    return in_.remaining() == 0 || (lone_byte_ends && in_.remaining() < 2);
  }
  bool room_for(std::int64_t count, std::size_t record_bytes) const {
    return count >= 0 && static_cast<std::uint64_t>(count) <= in_.remaining() / record_bytes;
  }
  // A list counted by a base-250 number: at least one record and, when most is given, at
  // most that many, each record_bytes long; read(record) reads each in order. False when
  // the count is out of bounds or the file ends before the records do.
  template <class T, class Read>
  bool read_counted_list(std::vector<T>& list, std::size_t record_bytes, Read read, int most = -1) {
    const int count = in_.num2();
    if (!in_.ok() || count < 1 || (most >= 0 && count > most) || !room_for(count, record_bytes)) return false;
    list.resize(static_cast<std::size_t>(count));
    for (T& record : list) read(record);
    return in_.ok();
  }
  status_dot_struct status_dot();
  // A text the tail reads up to a 254 (or the end of the file). Our own files end such
  // a text with a zero byte just before its 254, so a text holding the byte 254 itself
  // (a name with a thorn) is read whole when that pair is found within the bound.
  // Passes over the zero, and the 254 when take_end.
  std::string_view text_to_section_end(bool take_end);

  bool read_head();
  bool read_turn();
  bool read_classes();
  bool read_class_values();
  bool read_pieces();
  bool read_piece_values();
  bool read_players();
  bool read_replay();
  bool read_pools();
  bool read_stack_defs();
  bool read_piece_drawing();
  bool read_facing_sets();
  bool read_view();
  bool read_flip_defs();
  bool read_status_dots();
  bool read_dice();
  bool read_turn_names();
  bool read_line_of_sight();
  bool read_elevation();
  bool read_info_box_sizes();
  bool read_alliances();
  bool read_drawing_options();
  bool read_status_dots_again();

  std::string_view data_;
  byte_cursor in_;
  int terrain_symbol_count_;
  saved_game_contents& game_;
  std::vector<game_read_report>& reports_;
  const game_progress& progress_;
  int current_ = block_head;
  std::uint8_t los_sign_ = 1;
  bool cards_seen_ = false;  // a class or piece read is a card
};

game_read_outcome game_reader::read() {
  game_.blocks_read = 0;
  game_.version = 0;
  if (data_.empty() || static_cast<unsigned char>(data_[0]) != file_mark) return game_read_outcome::not_current;
  try {
    return read_blocks();
  } catch (const std::bad_alloc&) {
    reports_.push_back({game_read_report::memory_error, {}, memory_label(current_)});
    return game_read_outcome::failed;
  }
}

game_read_outcome game_reader::read_blocks() {
  static constexpr block_reader fixed_blocks[] = {
      &game_reader::read_head,         &game_reader::read_turn,          &game_reader::read_classes,
      &game_reader::read_class_values, &game_reader::read_pieces,        &game_reader::read_piece_values,
      &game_reader::read_players,      &game_reader::read_replay,        &game_reader::read_pools,
      &game_reader::read_stack_defs,   &game_reader::read_piece_drawing, &game_reader::read_facing_sets,
      &game_reader::read_view,         &game_reader::read_flip_defs,     &game_reader::read_status_dots,
      &game_reader::read_dice,         &game_reader::read_turn_names,
  };
  int id = block_head;
  for (block_reader read_block : fixed_blocks) {
    if (auto failed = block(id, read_block)) return *failed;
    ++id;
  }
  return read_tail();
}

// Files of earlier versions end sooner: the tail is read up to the point where the file
// stops, and the blocks missing keep their defaults.
game_read_outcome game_reader::read_tail() {
  constexpr auto read = game_read_outcome::read;
  current_ = block_line_of_sight;
  game_.reveal_when_moving_los = 0;
  if (ends_here(false)) return read;
  los_sign_ = static_cast<std::uint8_t>(in_.byte());
  if (ends_here(true)) return read;
  if (auto failed = block(block_line_of_sight, &game_reader::read_line_of_sight)) return *failed;
  if (auto failed = block(block_elevation, &game_reader::read_elevation)) return *failed;
  if (ends_here(false)) return read;

  // The card set and the pool owners run up to their 254, or to the end of the file.
  current_ = block_card_set;
  game_.card_set_path = WString(text_to_section_end(true));
  done(block_card_set);
  if (ends_here(false)) return read;

  current_ = block_pool_owners;
  std::string_view rest = data_.substr(in_.position());
  const std::string_view owners = rest.substr(0, rest.find(static_cast<char>(section_end)));
  in_.skip(std::min(owners.size() + 1, rest.size()));
  const std::size_t pools = game_.pools.empty() ? 0 : game_.pools.size() - 1;
  for (std::size_t i = 0; i < owners.size() && i < pools; ++i) {
    const auto owner = static_cast<std::uint8_t>(owners[i]);
    game_.pools[i].owner = owner > owner_byte_limit ? owner_all_players : owner;
  }
  done(block_pool_owners);
  if (ends_here(false)) return read;

  current_ = block_los_when_moving;
  game_.reveal_when_moving_los = static_cast<std::uint8_t>(in_.byte());
  if (ends_here(true)) return finish_at(block_los_when_moving);
  if (auto failed = section_end_after(block_los_when_moving)) return *failed;

  current_ = block_combat_reveal;
  game_.reveal_during_combat = static_cast<std::uint8_t>(in_.byte());
  if (ends_here(true)) return finish_at(block_combat_reveal);
  if (auto failed = section_end_after(block_combat_reveal)) return *failed;

  // The info-page name ends at its zero byte, or where a 254 or the end of the file
  // comes first.
  current_ = block_info_page_set;
  game_.info_page_name = WString(text_to_section_end(false));
  if (ends_here(true)) return finish_at(block_info_page_set);
  if (auto failed = section_end_after(block_info_page_set)) return *failed;

  if (auto failed = block(block_info_box_sizes, &game_reader::read_info_box_sizes)) return *failed;
  if (ends_here(true)) return read;
  if (auto failed = block(block_alliances, &game_reader::read_alliances)) return *failed;

  // The bytes closing the last two blocks are passed over without a look.
  current_ = block_drawing_options;
  if (!read_drawing_options()) return fail(block_drawing_options);
  done(block_drawing_options);
  if (game_.version < game_version_second_status_dots) return read;
  current_ = block_status_dots_again;
  in_.skip(1);
  if (!read_status_dots_again()) return fail(block_status_dots_again);
  done(block_status_dots_again);
  return read;
}

std::optional<game_read_outcome> game_reader::block(int id, block_reader read_block) {
  current_ = id;
  if (!(this->*read_block)() || !in_.ok()) return fail(id);
  return section_end_after(id);
}

std::optional<game_read_outcome> game_reader::section_end_after(int id) {
  if (!in_.expect_section_end()) return in_.ok() ? damaged_end(id) : fail(id);
  done(id);
  return std::nullopt;
}

void game_reader::done(int id) {
  game_.blocks_read = id;
  if (progress_) progress_(id * 100 / game_block_count);
}

game_read_outcome game_reader::fail(int id) {
  reports_.push_back({game_read_report::game_file_error, {}, game_block_label(id)});
  return game_read_outcome::failed;
}

// The byte after a block is not its 254.
game_read_outcome game_reader::damaged_end(int id) {
  if (id == block_class_values) {
    const int found = static_cast<unsigned char>(data_[in_.position()]);
    reports_.push_back({game_read_report::info, "Next char/error=", WString::format("%i", found)});
  }
  return fail(id);
}

std::string_view game_reader::text_to_section_end(bool take_end) {
  const std::string_view rest = data_.substr(in_.position());
  const std::size_t zero = rest.find('\0');
  std::size_t text_end, next;
  if (zero <= max_game_path && zero + 1 < rest.size() && static_cast<unsigned char>(rest[zero + 1]) == section_end) {
    text_end = zero;
    next = take_end ? zero + 2 : zero + 1;
  } else {
    const std::size_t end = std::min(rest.find(static_cast<char>(section_end)), rest.size());
    text_end = std::min(zero, end);
    if (take_end) next = std::min(end + 1, rest.size());
    else next = text_end < end ? text_end + 1 : end;  // over the zero, up to the 254
  }
  in_.skip(next);
  return rest.substr(0, std::min(text_end, std::size_t{max_game_path}));
}

bool game_reader::read_head() {
  in_.byte();  // the file mark
  const int hi = in_.byte();
  const int lo = in_.byte();
  if (!in_.ok()) return false;
  game_.version = hi * 100 + lo;
  if (game_.version > game_version_current)
    reports_.push_back({game_read_report::info, "File is A Later Version!",
                        "This game file seems to have been saved by a later version of the program.\n\r"
                        "Problems may follow while it is used.\n\r"
                        "Please obtain the latest version of the program."});
  // The board path: opening the game has read it already, so here it is only passed over.
  const std::size_t zero = data_.find('\0', in_.position());
  if (zero == std::string_view::npos) return false;
  game_.board_path = WString(data_.substr(in_.position(), std::min(zero - in_.position(), std::size_t{max_board_path})));
  return in_.skip(zero + 1 - in_.position());
}

bool game_reader::read_turn() {
  game_.turn = in_.num2();
  return true;
}

bool game_reader::read_classes() {
  const int count = in_.num2();
  if (!in_.ok() || count < 1 || count > max_classes + 1 || !room_for(count, class_record_bytes)) return false;
  // Each record is made where it is read, a batch at a time just before it is read into.
  std::vector<class_struct> classes;
  for_records_in_batches(classes, count, [&](class_struct& c) {
    in_.record(class_record_bytes - 1 + 25, [&c](auto& in) {
      // One end record, the last (set below): an end mark before it becomes a free
      // slot, so that every class index stays valid.
      c.symbol = std::min(in.num2(), class_free);
      if (is_end_record(c)) c.symbol = class_free;
      in.template text_field<25>(c.name);
      copy_raw(c.values, in);
      copy_raw(c.value_kinds, in);
      c.owner = static_cast<std::uint8_t>(in.byte());
      c.hidden_symbol = in.num2();
      c.facing_set = static_cast<std::uint8_t>(in.byte());
    });
    cards_seen_ |= is_card(c);
  });
  if (!in_.ok()) return false;
  classes.back().symbol = class_end;
  game_.classes = std::move(classes);
  return true;
}

bool game_reader::read_class_values() {
  for (auto& name : game_.class_value_names) copy_text_field(name, in_.text(15));
  return true;
}

bool game_reader::read_pieces() {
  const int count = in_.num2();
  if (!in_.ok() || count < 1 || count > max_pieces + 1 || !room_for(count, piece_record_bytes)) return false;
  std::vector<piece_struct> pieces;
  for_records_in_batches(pieces, count, [&](piece_struct& p) {
    in_.record(piece_record_bytes - 1 + 25, [&p](auto& in) {
      in.template text_field<25>(p.name);
      p.class_index = in.num2();
      copy_raw(p.values, in);
      copy_raw(p.value_kinds, in);
      p.hidden = static_cast<std::uint8_t>(in.byte());
      p.spare = in.num2();
      p.location = in.num2();
      if (is_end_record(p)) p.location = location_free;  // the last is the end
      p.flags = static_cast<std::uint8_t>(in.byte());
      p.facing = static_cast<std::uint8_t>(in.byte());
    });
    cards_seen_ |= is_card(p);
  });
  if (!in_.ok()) return false;
  pieces.back().location = location_end;
  game_.pieces = std::move(pieces);
  // The classes were read before the pieces: every record was looked at.
  game_.may_hold_cards = cards_seen_;
  return true;
}

bool game_reader::read_piece_values() {
  for (auto& name : game_.piece_value_names) copy_text_field(name, in_.text(15));
  return true;
}

bool game_reader::read_players() {
  const bool gamemaster_flag_stored = game_.version >= game_version_gamemaster_flag;

  std::vector<player_struct> players;
  const auto read_player = [this](player_struct& p) {
    copy_text_field(p.name, in_.text(25));
    copy_raw(p.password, in_);
    p.zoom_level = static_cast<std::uint8_t>(std::min(in_.byte(), 2));  // indexes the per-zoom tables
    p.last_view_hex = in_.num2();
    p.default_stack_symbol = in_.num2();
    copy_text_field(p.picture_file, picture_file_name(in_.text(50)));
    p.reveal_range = static_cast<std::uint8_t>(in_.byte());
    p.flags = static_cast<std::uint8_t>(in_.byte());
    p.replay_delay = static_cast<std::uint8_t>(in_.byte());
  };
  if (!read_counted_list(players, player_record_bytes, read_player, max_players + 1)) return false;
  // The first record with an empty name ends the players; the last record is one.
  auto end = std::find_if(players.begin(), players.end(), [](const player_struct& p) { return p.name[0] == 0; });
  if (end == players.end()) --end;
  std::memset(end->name, 0, sizeof end->name);
  players.erase(end + 1, players.end());

  if (!gamemaster_flag_stored && players.size() > 1 && WString(field_text(players[0].name, 25)).upper() == "GAMEMASTER" &&
      !(players[0].flags & player_gamemaster)) {
    reports_.push_back({game_read_report::info, "Current Version Update Notice", "Updating Gamemaster Authorization Code."});
    players[0].flags |= player_gamemaster;
  }
  game_.players = std::move(players);
  return true;
}

bool game_reader::read_replay() {
  const bool long_length = game_.version >= game_version_long_replay_length;

  const std::int64_t length = long_length ? in_.num4() : in_.num2();
  if (!in_.ok() || length < 1 || static_cast<std::uint64_t>(length) > in_.remaining()) return false;
  std::string_view stream = in_.bytes(static_cast<std::size_t>(length));
  game_.history.resize(stream.size());
  std::memcpy(game_.history.data(), stream.data(), stream.size());
  game_.history.back() = section_end;
  // The history is walked record by record as replay and undo will walk it: a stream
  // whose records do not end exactly at its end mark is damaged, however it came about.
  return check_history(game_.history).fault == history_fault::none;
}

bool game_reader::read_pools() {
  std::vector<pool_struct> pools;
  const auto read_pool = [this](pool_struct& p) {
    copy_text_field(p.name, in_.text(25));
    p.kind = static_cast<std::uint8_t>(in_.byte());
    p.deck_state = in_.num2();
    p.piece_count = in_.num2();
    p.owner = owner_all_players;  // the owners come later, in their own block
  };
  if (!read_counted_list(pools, pool_record_bytes, read_pool)) return false;
  for (pool_struct& p : pools)
    if (p.piece_count == pool_end) p.piece_count = pool_free;
  pools.back().piece_count = pool_end;
  game_.pools = std::move(pools);
  return true;
}

// Ends a list at its first end record; the last record becomes one when none is.
template <class T, class IsEnd, class MakeEnd>
void end_list_at_first_end(std::vector<T>& list, IsEnd is_end, MakeEnd make_end) {
  auto end = std::find_if(list.begin(), list.end(), is_end);
  if (end == list.end()) {
    --end;
    make_end(*end);
  }
  list.erase(end + 1, list.end());
}

bool game_reader::read_stack_defs() {
  std::vector<stack_def_struct> defs;
  const auto read_def = [this](stack_def_struct& d) {
    d.stack_symbol = in_.num2();
    d.required_class = in_.num2();
    copy_raw(d.minimum_by_zoom, in_);
    d.owner = in_.num2();
  };
  if (!read_counted_list(defs, stack_def_record_bytes, read_def)) return false;
  end_list_at_first_end(
      defs, [](const stack_def_struct& d) { return d.stack_symbol == class_end; },
      [](stack_def_struct& d) { d.stack_symbol = class_end; });
  game_.stack_defs = std::move(defs);
  return true;
}

bool game_reader::read_piece_drawing() {
  game_.max_symbols_in_hex = in_.byte();
  game_.combat_class_value_mask = in_.byte();
  game_.combat_piece_value_mask = in_.byte();
  game_.fast_draw = static_cast<std::uint8_t>(in_.byte());
  // The first byte also sets how many symbols a cell shows at each zoom level; the
  // drawing options near the end of newer files set them one by one.
  std::fill(std::begin(game_.symbols_per_hex), std::end(game_.symbols_per_hex),
            static_cast<std::uint8_t>(game_.max_symbols_in_hex));
  return true;
}

bool game_reader::read_facing_sets() {
  const int count = in_.byte();
  if (!in_.ok() || count < 1 || count > max_facing_sets + 1 || !room_for(count, facing_set_record_bytes)) return false;
  std::vector<facing_set_struct> sets(static_cast<std::size_t>(count));
  for (facing_set_struct& s : sets) {
    copy_text_field(s.name, in_.text(25));
    s.direction = static_cast<std::uint8_t>(in_.byte());
    s.display_style = static_cast<std::uint8_t>(in_.byte());
    s.fill_color = static_cast<std::uint8_t>(in_.byte());
    s.outline_color = static_cast<std::uint8_t>(in_.byte());
    copy_raw(s.mark_size, in_);
  }
  if (!in_.ok()) return false;
  end_list_at_first_end(
      sets, [](const facing_set_struct& s) { return s.direction == 0; },
      [](facing_set_struct& s) { s.direction = 0; });
  game_.facing_sets = std::move(sets);
  return true;
}

bool game_reader::read_view() {
  copy_raw(game_.scroll_jumps, in_);
  game_.zoom_level = static_cast<std::uint8_t>(std::min(in_.byte(), 2));  // indexes the per-zoom tables
  game_.view_origin_hex = in_.num2();
  game_.sounds_on = static_cast<std::uint8_t>(in_.byte());
  return true;
}

bool game_reader::read_flip_defs() {
  game_.player_logged_in = static_cast<std::uint8_t>(in_.byte());
  std::vector<flip_def_struct> defs;
  const auto read_def = [this](flip_def_struct& d) {
    d.from_class = in_.num2();
    d.to_class = in_.num2();
  };
  if (!read_counted_list(defs, flip_def_record_bytes, read_def)) return false;
  end_list_at_first_end(
      defs, [](const flip_def_struct& d) { return d.from_class == class_end; },
      [](flip_def_struct& d) { d.from_class = class_end; });
  game_.flip_defs = std::move(defs);
  return true;
}

status_dot_struct game_reader::status_dot() {
  status_dot_struct dot{};
  dot.type = static_cast<std::uint8_t>(in_.byte());
  dot.threshold = in_.num2();
  dot.color = static_cast<std::uint8_t>(in_.byte());
  dot.position = static_cast<std::uint8_t>(in_.byte());
  copy_raw(dot.size_by_zoom, in_);
  return dot;
}

bool game_reader::read_status_dots() {
  if (!room_for(status_dot_count, status_dot_record_bytes)) return false;
  for (status_dot_struct& dot : game_.status_dots) dot = status_dot();
  return true;
}

bool game_reader::read_dice() {
  game_.reveal_when_moving_range = static_cast<std::uint8_t>(in_.byte());
  game_.reserved_game_byte = static_cast<std::uint8_t>(in_.byte());
  game_.dice_count = in_.byte();
  game_.dice_sides = in_.byte();
  return true;
}

bool game_reader::read_turn_names() {
  std::vector<turn_name_slot> names;
  const auto read_name = [this](turn_name_slot& slot) {
    std::string_view text = in_.text(50);
    std::copy(text.begin(), text.end(), slot.begin());
  };
  if (!read_counted_list(names, turn_name_record_bytes, read_name)) return false;
  end_list_at_first_end(
      names, [](const turn_name_slot& s) { return s[0] == 0; }, [](turn_name_slot& s) { s.fill(0); });
  game_.turn_names = std::move(names);
  return true;
}

// The sign byte has been read by the tail.
bool game_reader::read_line_of_sight() {
  const bool has_cell_size = game_.version >= game_version_los_cell_size;

  saved_los_settings los;
  const int magnitude = in_.byte();
  los.mode = los_sign_ == 0 ? -magnitude : magnitude;
  los.area_direction = in_.num2();
  auto cell_or_none = [](std::int32_t value) { return value >= none_read_from || value < 0 ? -1 : value; };
  los.spotter_hex = cell_or_none(in_.word());
  los.target_hex = cell_or_none(in_.word());
  los.area_radius = in_.word();
  los.max_range = cell_or_none(in_.word());
  los.degrade_for_range = static_cast<std::uint8_t>(in_.byte());
  los.points_to_block = in_.num2();
  los.elevation_text = WString(in_.text(20));
  los.smoothing = static_cast<std::uint8_t>(in_.byte());
  los.cliff_elevation = in_.num2();
  if (has_cell_size) {
    los.hex_size = in_.num2();
    std::string_view units = in_.bytes(10);
    los.hex_size_units = WString(units.substr(0, std::min(units.find('\0'), units.size())));
  }
  const int count = in_.num2();
  if (!in_.ok() || !room_for(count, los_terrain_record_bytes)) return false;
  // One record per terrain symbol at least, with the defaults where the file has none.
  los.terrains.assign(static_cast<std::size_t>(std::max(count, terrain_symbol_count_)), default_los_terrain());
  for (int i = 0; i < count; ++i) {
    los_terrain_struct& t = los.terrains[static_cast<std::size_t>(i)];
    t.block_points = in_.num2();
    t.ground_level = in_.num2();
    t.height_above_ground = in_.num2();
    t.spotting_percent = in_.num2();
    t.target_percent = in_.num2();
    copy_raw(t.color, in_);
  }
  if (!in_.ok()) return false;
  game_.los = std::move(los);
  return true;
}

bool game_reader::read_elevation() {
  game_.use_elevations = static_cast<std::uint8_t>(in_.byte());
  game_.right_button_mode = static_cast<std::uint8_t>(in_.byte());
  return true;
}

bool game_reader::read_info_box_sizes() {
  game_.info_box_sizes[0] = in_.num2();
  game_.info_box_sizes[1] = in_.num2();
  return true;
}

bool game_reader::read_alliances() {
  const int count = in_.num2();
  // Every row: its ally count and one flag per player.
  const std::uint64_t row_bytes = 2 + 2 * static_cast<std::uint64_t>(std::max(count, 0));
  if (!in_.ok() || static_cast<std::uint64_t>(count) * row_bytes > in_.remaining()) return false;
  // Rows and flags beyond the players of the file are read and dropped.
  const int players = game_.players.empty() ? 0 : static_cast<int>(game_.players.size()) - 1;
  const int kept = std::min(count, std::max(players, 0));
  std::vector<alliance_row_struct> rows(static_cast<std::size_t>(kept));
  for (int i = 0; i < count; ++i) {
    const int ally_count = in_.num2();
    if (i >= kept) {
      in_.skip(2 * static_cast<std::size_t>(count));
      continue;
    }
    alliance_row_struct& row = rows[static_cast<std::size_t>(i)];
    row.ally_count = ally_count;
    row.allied.assign(static_cast<std::size_t>(kept), 0);
    for (int j = 0; j < count; ++j) {
      const int flag = in_.num2();
      if (j < kept) row.allied[static_cast<std::size_t>(j)] = flag;
    }
  }
  if (!in_.ok()) return false;
  game_.alliances = std::move(rows);
  return true;
}

bool game_reader::read_drawing_options() {
  const bool has_grid_display = game_.version >= game_version_los_cell_size;

  game_.show_hexsides = static_cast<std::uint8_t>(in_.byte());
  game_.show_hexlines = static_cast<std::uint8_t>(in_.byte());
  game_.show_placenames = static_cast<std::uint8_t>(in_.byte());
  game_.show_pieces_markers = static_cast<std::uint8_t>(in_.byte());
  copy_raw(game_.symbols_per_hex, in_);
  if (has_grid_display) game_.grid_display = static_cast<std::uint8_t>(in_.byte());
  return in_.ok();
}

bool game_reader::read_status_dots_again() {
  if (!room_for(status_dot_count, status_dot_record_bytes)) return false;
  for (status_dot_struct& dot : game_.status_dots_again) dot = status_dot();
  return in_.ok();
}

}  // namespace

const char* game_block_label(int block) {
  return block >= 1 && block <= game_block_count ? block_labels[block] : "";
}

game_read_outcome decode_game_file(std::string_view bytes, int terrain_symbol_count, saved_game_contents& game,
                                   std::vector<game_read_report>& reports, const game_progress& progress) {
  game = saved_game_contents{};
  return game_reader(bytes, terrain_symbol_count, game, reports, progress).read();
}

void add_default_los_terrains(saved_game_contents& game, int terrain_symbol_count) {
  const auto wanted = static_cast<std::size_t>(std::max(terrain_symbol_count, 0));
  if (game.los.terrains.size() < wanted) game.los.terrains.resize(wanted, default_los_terrain());
}
