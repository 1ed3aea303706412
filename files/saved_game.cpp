/*
 * Reads and writes the saved-game file, a run of numbered blocks each closed by a 254 byte.
 * game_reader walks a byte_cursor over the whole file and fills a saved_game_contents, recording
 * in blocks_read the last block it read whole. install_game then copies into the program's globals
 * only the blocks up to that number, and the rest keep what reset_game_data gives them.
 * game_writer turns the snapshot made by current_game into bytes of the current version, in the
 * same block order the reader expects. read_game_file and write_game_file wrap these with a
 * progress window, the reports the reader gathered and the scrambling of passwords.
 */
#include "files/saved_game.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/symbol_data.h"
#include "extras/extras_services.h"
#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "files/current_files.h"
#include "files/file_bytes.h"
#include "files/preferences.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

// Set by install_game to the size of player_array, which holds the empty-name end record as its
// last entry when the players came from a file.
std::int32_t player_record_count = 0;
// The board path current_game writes in place of map_file_path when map_version is 1.
WFilePath converted_board_path;

namespace {

// Written for a cell or a range of -1 ("none"), which word bytes could hold but the
// program's files never did; any value from 60,000 up reads back as -1.
constexpr std::int32_t none_written_as = 63001;
// Reading also turns any negative into -1, and writing turns any negative into 63001, so a spotter
// cell of -5 comes back as -1.
constexpr std::int32_t none_read_from = 60000;

constexpr std::uint8_t owner_byte_limit = owner_no_players;  // a pool owner byte above it reads as 200

// The smallest number of bytes one record of a counted block takes (every text down to
// its zero byte): a count that promises more records than the bytes left can hold is
// refused before anything is allocated.
constexpr std::size_t class_record_bytes = 2 + 1 + 32 + 8 + 1 + 2 + 1;
// Every record counts each text as one byte, its zero alone: a piece record is then 1 + 2 + 32 + 8
// + 1 + 2 + 2 + 1 + 1 = 50 bytes, so with 1,000 bytes left a count of 20 passes and 21 is refused.
constexpr std::size_t piece_record_bytes = 1 + 2 + 32 + 8 + 1 + 2 + 2 + 1 + 1;
// A player's password is stored as its 20 raw bytes, so only the name and picture texts shrink to
// one byte each.
constexpr std::size_t player_record_bytes = 1 + 20 + 1 + 2 + 2 + 1 + 1 + 1 + 1;
constexpr std::size_t pool_record_bytes = 1 + 1 + 2 + 2;
constexpr std::size_t stack_def_record_bytes = 2 + 2 + 3 + 2;
constexpr std::size_t facing_set_record_bytes = 1 + 4 + 3;
constexpr std::size_t flip_def_record_bytes = 2 + 2;
constexpr std::size_t turn_name_record_bytes = 1;
// Five two-byte numbers and three colour bytes, as read_line_of_sight reads each terrain.
constexpr std::size_t los_terrain_record_bytes = 5 * 2 + 3;
// One status dot: a type byte, a two-byte threshold, colour and position bytes and three sizes by
// zoom.
constexpr std::size_t status_dot_record_bytes = 8;

// Indexed by block number; entry 0 is never a block, and game_block_label gives "" for any number
// outside 1 to game_block_count.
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
  // read() passes current_, the block under way when the allocation failed; only the facing-set
  // block reports a name other than its label.
  switch (block) {
    case block_facing_sets: return "FACING DEFS";
    default: return game_block_label(block);
  }
}

// The record a terrain symbol gets when the file, or the loaded settings, hold none for it; both
// the reader and current_game pad with it.
los_terrain_struct default_los_terrain() { return los_terrain_struct{0, 0, 0, 30, 60, {0, 0, 0}}; }

// The text of a fixed character field up to its first zero byte, never past bound nor the array: a
// full field read with bound 25 gives 25 characters.
template <std::size_t N>
std::string_view field_text(const char (&field)[N], std::size_t bound) {
  return std::string_view(field, strnlen(field, std::min(bound, N)));
}

// ---- reading ---------------------------------------------------------------------

class game_reader {
 public:
  // A negative terrain symbol count is taken as 0. data_ keeps the whole file for searches from
  // the cursor's position, while in_ reads it in order.
  game_reader(std::string_view bytes, int terrain_symbol_count, saved_game_contents& game,
              std::vector<game_read_report>& reports, const game_progress& progress)
      : data_(bytes), in_(bytes), terrain_symbol_count_(std::max(terrain_symbol_count, 0)), game_(game),
        reports_(reports), progress_(progress) {}

  // Clears blocks_read and version, refuses a file whose first byte is not file_mark as
  // not_current, and turns a failed allocation into a memory report naming the block under way.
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
  // True when the file ends here, or when fewer than two bytes are left (with
  // short_counts): an older file stops at these points, and what was read stands.
  bool ends_here(bool short_counts) const {
    return in_.remaining() == 0 || (short_counts && in_.remaining() < 2);
  }
  bool room_for(std::int64_t count, std::size_t record_bytes) const {
    // Dividing the bytes left by the record size keeps a huge count from overflowing: with 1,000
    // bytes left and 47-byte class records, 21 records pass and 22 are refused. Negative counts
    // are refused.
    return count >= 0 && static_cast<std::uint64_t>(count) <= in_.remaining() / record_bytes;
  }
  void raw(void* to, std::size_t n) {
    // When fewer than n bytes remain, the destination is left as it was; the blocks check in_.ok()
    // once their records are read.
    std::string_view b = in_.bytes(n);
    if (b.size() == n) std::memcpy(to, b.data(), n);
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

  // The whole file, for the searches that find a zero or a 254 from the cursor's position.
  std::string_view data_;
  byte_cursor in_;
  int terrain_symbol_count_;
  saved_game_contents& game_;
  std::vector<game_read_report>& reports_;
  const game_progress& progress_;
  // The block under way, named in the report when an allocation fails.
  int current_ = block_head;
  // The sign byte read by the tail just before the line-of-sight block: 0 makes the mode negative.
  std::uint8_t los_sign_ = 1;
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
  // The readers in the order of the block numbers from block_head: the loop numbers each block by
  // its place in this table, so a reader put in or taken out shifts every block after it.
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
  // The blocks after the turn names are absent from older files, and read_tail handles each of its
  // own.
  return read_tail();
}

// Files of earlier versions end sooner: the tail is read up to the point where the file
// stops, and the blocks missing keep their defaults.
game_read_outcome game_reader::read_tail() {
  constexpr auto read = game_read_outcome::read;
  current_ = block_line_of_sight;
  // Cleared first, so a file that stops before its own byte leaves this switch off.
  game_.reveal_when_moving_los = 0;
  if (ends_here(false)) return read;
  los_sign_ = static_cast<std::uint8_t>(in_.byte());
  // The sign byte alone, or the sign byte and one more, end the file here with the line-of-sight
  // block unread.
  if (ends_here(true)) return read;
  if (auto failed = block(block_line_of_sight, &game_reader::read_line_of_sight)) return *failed;
  if (auto failed = block(block_elevation, &game_reader::read_elevation)) return *failed;
  if (ends_here(false)) return read;

  // The card set and the pool owners run up to their 254, or to the end of the file.
  current_ = block_card_set;
  // The card set's 254 is taken with the text, so no section_end_after follows.
  game_.card_set_path = WString(text_to_section_end(true));
  done(block_card_set);
  if (ends_here(true)) return read;

  current_ = block_pool_owners;
  // The owners are one byte per pool up to the 254; with no 254 they run to the end of the file,
  // and the skip never goes past it.
  std::string_view rest = data_.substr(in_.position());
  const std::string_view owners = rest.substr(0, rest.find(static_cast<char>(section_end)));
  in_.skip(std::min(owners.size() + 1, rest.size()));
  // The pool end record has no owner byte. Owner bytes beyond the pools are dropped, and pools
  // without one keep owner_all_players from read_pools.
  const std::size_t pools = game_.pools.empty() ? 0 : game_.pools.size() - 1;
  for (std::size_t i = 0; i < owners.size() && i < pools; ++i) {
    const auto owner = static_cast<std::uint8_t>(owners[i]);
    // A byte above owner_byte_limit, say 250, reads as owner_all_players.
    game_.pools[i].owner = owner > owner_byte_limit ? owner_all_players : owner;
  }
  done(block_pool_owners);
  if (ends_here(true)) return read;

  current_ = block_los_when_moving;
  game_.reveal_when_moving_los = static_cast<std::uint8_t>(in_.byte());
  // The byte is read but the file stops before its 254: the block still counts as read.
  if (ends_here(true)) return finish_at(block_los_when_moving);
  if (auto failed = section_end_after(block_los_when_moving)) return *failed;

  current_ = block_combat_reveal;
  game_.reveal_during_combat = static_cast<std::uint8_t>(in_.byte());
  if (ends_here(true)) return finish_at(block_combat_reveal);
  if (auto failed = section_end_after(block_combat_reveal)) return *failed;

  // The info-page name ends at its zero byte, or where a 254 or the end of the file
  // comes first.
  current_ = block_info_page_set;
  // The 254 is left in place here, for section_end_after to check.
  game_.info_page_name = WString(text_to_section_end(false));
  if (ends_here(true)) return finish_at(block_info_page_set);
  if (auto failed = section_end_after(block_info_page_set)) return *failed;

  if (auto failed = block(block_info_box_sizes, &game_reader::read_info_box_sizes)) return *failed;
  if (ends_here(true)) return read;
  if (auto failed = block(block_alliances, &game_reader::read_alliances)) return *failed;

  // The bytes closing the last two blocks are passed over without a look.
  current_ = block_drawing_options;
  // Read without block(): the cursor is not checked for a 254 after it.
  if (!read_drawing_options()) return fail(block_drawing_options);
  done(block_drawing_options);
  // Older files end after the drawing options.
  if (game_.version < game_version_second_status_dots) return read;
  current_ = block_status_dots_again;
  // The byte closing the drawing options.
  in_.skip(1);
  if (!read_status_dots_again()) return fail(block_status_dots_again);
  done(block_status_dots_again);
  return read;
}

std::optional<game_read_outcome> game_reader::block(int id, block_reader read_block) {
  current_ = id;
  // Fails when the reader refuses the data or the cursor ran short inside it; only then is the
  // closing 254 looked for.
  if (!(this->*read_block)() || !in_.ok()) return fail(id);
  return section_end_after(id);
}

std::optional<game_read_outcome> game_reader::section_end_after(int id) {
  // A byte there that is not 254 is a damaged end, and a file that has run out is a plain failure;
  // both report and return failed, and the block is not marked read.
  if (!in_.expect_section_end()) return in_.ok() ? damaged_end(id) : fail(id);
  done(id);
  return std::nullopt;
}

void game_reader::done(int id) {
  // blocks_read is only the number of the last block read whole: install_game relies on the blocks
  // coming in numeric order. The percentage is rounded down and reaches 100 when id equals
  // game_block_count.
  game_.blocks_read = id;
  if (progress_) progress_(id * 100 / game_block_count);
}

game_read_outcome game_reader::fail(int id) {
  // The report carries the block's label as its text, and the outcome is always failed.
  reports_.push_back({game_read_report::game_file_error, {}, game_block_label(id)});
  return game_read_outcome::failed;
}

// The byte after a block is not its 254.
game_read_outcome game_reader::damaged_end(int id) {
  if (id == block_class_values) {
    // For the class-values block only, the byte at the cursor is also reported as a decimal
    // number.
    const int found = static_cast<unsigned char>(data_[in_.position()]);
    reports_.push_back({game_read_report::info, "Next char/error=", WString::format("%i", found)});
  }
  return fail(id);
}

std::string_view game_reader::text_to_section_end(bool take_end) {
  const std::string_view rest = data_.substr(in_.position());
  const std::size_t zero = rest.find('\0');
  std::size_t text_end, next;
  // Our own layout: a zero within max_game_path followed at once by a 254. A name "A", byte 254,
  // "B", zero, 254 is read whole as three characters, since the pair at its end is found.
  if (zero <= max_game_path && zero + 1 < rest.size() && static_cast<unsigned char>(rest[zero + 1]) == section_end) {
    text_end = zero;
    next = take_end ? zero + 2 : zero + 1;
  } else {
    // Otherwise the text stops at its first zero or the first 254, whichever comes first; with
    // neither it runs to the end of the file.
    const std::size_t end = std::min(rest.find(static_cast<char>(section_end)), rest.size());
    text_end = std::min(zero, end);
    if (take_end) next = std::min(end + 1, rest.size());
    else next = text_end < end ? text_end + 1 : end;  // over the zero, up to the 254
  }
  in_.skip(next);
  // A text longer than max_game_path is cut to that length, though the cursor has passed over all
  // of it.
  return rest.substr(0, std::min(text_end, std::size_t{max_game_path}));
}

bool game_reader::read_head() {
  in_.byte();  // the file mark
  // The version is the high byte times 100 plus the low byte: bytes 3 and 5 make version 305.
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
  // A file with no zero byte after the version has no board path, and the block fails.
  if (zero == std::string_view::npos) return false;
  // Kept up to max_game_path characters; the skip passes over the rest and the zero.
  game_.board_path = WString(data_.substr(in_.position(), std::min(zero - in_.position(), std::size_t{max_game_path})));
  return in_.skip(zero + 1 - in_.position());
}

bool game_reader::read_turn() {
  // Always true: a file cut inside the number is caught by block() through in_.ok().
  game_.turn = in_.num2();
  return true;
}

bool game_reader::read_classes() {
  const int count = in_.num2();
  // One more than max_classes, for the end record; room_for refuses a count the bytes left cannot
  // hold before the vector is made.
  if (!in_.ok() || count < 1 || count > max_classes + 1 || !room_for(count, class_record_bytes)) return false;
  std::vector<class_struct> classes(static_cast<std::size_t>(count));
  for (class_struct& c : classes) {
    // A symbol number above class_free is read as class_free.
    c.symbol = std::min(in_.num2(), class_free);
    copy_text_field(c.name, in_.text(25));
    raw(c.values, sizeof c.values);
    raw(c.value_kinds, sizeof c.value_kinds);
    c.owner = static_cast<std::uint8_t>(in_.byte());
    c.hidden_symbol = in_.num2();
    c.facing_set = static_cast<std::uint8_t>(in_.byte());
  }
  if (!in_.ok()) return false;
  // One end record, the last: an end mark before it becomes a free slot, so that every
  // class index stays valid.
  for (class_struct& c : classes)
    if (c.symbol == class_end) c.symbol = class_free;
  // The last record is made the end whatever its symbol, so a count of 1 gives the end record
  // alone.
  classes.back().symbol = class_end;
  game_.classes = std::move(classes);
  return true;
}

bool game_reader::read_class_values() {
  // A fixed number of names, each read as a text of up to 15 characters; a short file is caught by
  // block().
  for (auto& name : game_.class_value_names) copy_text_field(name, in_.text(15));
  return true;
}

bool game_reader::read_pieces() {
  const int count = in_.num2();
  // The same bounds as the classes, with max_pieces.
  if (!in_.ok() || count < 1 || count > max_pieces + 1 || !room_for(count, piece_record_bytes)) return false;
  std::vector<piece_struct> pieces(static_cast<std::size_t>(count));
  for (piece_struct& p : pieces) {
    copy_text_field(p.name, in_.text(25));
    p.class_index = in_.num2();
    raw(p.values, sizeof p.values);
    raw(p.value_kinds, sizeof p.value_kinds);
    p.hidden = static_cast<std::uint8_t>(in_.byte());
    p.spare = in_.num2();
    p.location = in_.num2();
    p.flags = static_cast<std::uint8_t>(in_.byte());
    p.facing = static_cast<std::uint8_t>(in_.byte());
  }
  if (!in_.ok()) return false;
  for (piece_struct& p : pieces)
    if (p.location == location_end) p.location = location_free;
  // The last record becomes the end record, and any earlier end mark was made a free slot above.
  pieces.back().location = location_end;
  game_.pieces = std::move(pieces);
  return true;
}

bool game_reader::read_piece_values() {
  for (auto& name : game_.piece_value_names) copy_text_field(name, in_.text(15));
  return true;
}

bool game_reader::read_players() {
  // Only files from game_version_gamemaster_flag on carry that flag.
  const bool gamemaster_flag_stored = game_.version >= game_version_gamemaster_flag;

  const int count = in_.num2();
  // Only the count is checked against max_players + 1; room_for uses the 30-byte smallest record.
  if (!in_.ok() || count < 1 || count > max_players + 1 || !room_for(count, player_record_bytes)) return false;
  std::vector<player_struct> players(static_cast<std::size_t>(count));
  for (player_struct& p : players) {
    copy_text_field(p.name, in_.text(25));
    raw(p.password, sizeof p.password);
    p.zoom_level = static_cast<std::uint8_t>(std::min(in_.byte(), 2));  // indexes the per-zoom tables
    p.last_view_hex = in_.num2();
    p.default_stack_symbol = in_.num2();
    copy_text_field(p.picture_file, in_.text(50));
    p.reveal_range = static_cast<std::uint8_t>(in_.byte());
    p.flags = static_cast<std::uint8_t>(in_.byte());
    p.replay_delay = static_cast<std::uint8_t>(in_.byte());
  }
  if (!in_.ok()) return false;
  // The first record with an empty name ends the players; the last record is one.
  auto end = std::find_if(players.begin(), players.end(), [](const player_struct& p) { return p.name[0] == 0; });
  // With no empty name the last record is made the end record by clearing its name; records after
  // the end are dropped, so a count of 5 whose third name is empty keeps 3.
  if (end == players.end()) --end;
  std::memset(end->name, 0, sizeof end->name);
  players.erase(end + 1, players.end());

  // An older file whose first player is named GAMEMASTER in any case, with at least one record
  // after it, gets the gamemaster flag set and a notice.
  if (!gamemaster_flag_stored && players.size() > 1 && WString(field_text(players[0].name, 25)).upper() == "GAMEMASTER" &&
      !(players[0].flags & player_gamemaster)) {
    reports_.push_back({game_read_report::info, "Current Version Update Notice", "Updating Gamemaster Authorization Code."});
    players[0].flags |= player_gamemaster;
  }
  game_.players = std::move(players);
  return true;
}

bool game_reader::read_replay() {
  // Files from game_version_long_replay_length on give the length in four bytes, older ones in
  // two.
  const bool long_length = game_.version >= game_version_long_replay_length;

  const std::int64_t length = long_length ? in_.num4() : in_.num2();
  // A length of zero, or more than the bytes left, fails the block.
  if (!in_.ok() || length < 1 || static_cast<std::uint64_t>(length) > in_.remaining()) return false;
  std::string_view stream = in_.bytes(static_cast<std::size_t>(length));
  game_.history.assign(stream.begin(), stream.end());
  // The last byte of the stream is forced to 254, so the history always ends closed; block() then
  // still looks for the block's own 254 after it.
  game_.history.back() = section_end;
  return true;
}

bool game_reader::read_pools() {
  const int count = in_.num2();
  // No upper bound but the bytes left.
  if (!in_.ok() || count < 1 || !room_for(count, pool_record_bytes)) return false;
  std::vector<pool_struct> pools(static_cast<std::size_t>(count));
  for (pool_struct& p : pools) {
    copy_text_field(p.name, in_.text(25));
    p.kind = static_cast<std::uint8_t>(in_.byte());
    p.deck_state = in_.num2();
    p.piece_count = in_.num2();
    // Every pool starts owned by all players; read_tail puts in the owners read later in the file.
    p.owner = owner_all_players;  // the owners come later, in their own block
  }
  if (!in_.ok()) return false;
  for (pool_struct& p : pools)
    if (p.piece_count == pool_end) p.piece_count = pool_free;
  pools.back().piece_count = pool_end;
  game_.pools = std::move(pools);
  return true;
}

// Ends a list at its first end record; the last record becomes one when none is.
template <class T, class IsEnd, class MakeEnd>
void end_list_at_first_end(std::vector<T>& list, IsEnd is_end, MakeEnd make_end) {
  // The list must hold a record: every caller refuses a count below 1. With records A, end, B, C
  // only A and the end are kept.
  auto end = std::find_if(list.begin(), list.end(), is_end);
  if (end == list.end()) {
    --end;
    make_end(*end);
  }
  list.erase(end + 1, list.end());
}

bool game_reader::read_stack_defs() {
  const int count = in_.num2();
  // A stack list has no upper bound but the bytes left; its end record is the one whose stack
  // symbol is class_end.
  if (!in_.ok() || count < 1 || !room_for(count, stack_def_record_bytes)) return false;
  std::vector<stack_def_struct> defs(static_cast<std::size_t>(count));
  for (stack_def_struct& d : defs) {
    d.stack_symbol = in_.num2();
    d.required_class = in_.num2();
    raw(d.minimum_by_zoom, sizeof d.minimum_by_zoom);
    d.owner = in_.num2();
  }
  if (!in_.ok()) return false;
  end_list_at_first_end(
      defs, [](const stack_def_struct& d) { return d.stack_symbol == class_end; },
      [](stack_def_struct& d) { d.stack_symbol = class_end; });
  game_.stack_defs = std::move(defs);
  return true;
}

bool game_reader::read_piece_drawing() {
  // The four bytes are stored as read; the first also fills symbols_per_hex below.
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
  // The count is a single byte, so at most 255 records come; max_facing_sets + 1 bounds it
  // further.
  const int count = in_.byte();
  if (!in_.ok() || count < 1 || count > max_facing_sets + 1 || !room_for(count, facing_set_record_bytes)) return false;
  std::vector<facing_set_struct> sets(static_cast<std::size_t>(count));
  for (facing_set_struct& s : sets) {
    copy_text_field(s.name, in_.text(25));
    s.direction = static_cast<std::uint8_t>(in_.byte());
    s.display_style = static_cast<std::uint8_t>(in_.byte());
    s.fill_color = static_cast<std::uint8_t>(in_.byte());
    s.outline_color = static_cast<std::uint8_t>(in_.byte());
    raw(s.mark_size, sizeof s.mark_size);
  }
  if (!in_.ok()) return false;
  end_list_at_first_end(
      sets, [](const facing_set_struct& s) { return s.direction == 0; },
      [](facing_set_struct& s) { s.direction = 0; });
  game_.facing_sets = std::move(sets);
  return true;
}

bool game_reader::read_view() {
  raw(game_.scroll_jumps, sizeof game_.scroll_jumps);
  // The zoom level is cut to 2 at most, as for a player.
  game_.zoom_level = static_cast<std::uint8_t>(std::min(in_.byte(), 2));  // indexes the per-zoom tables
  game_.view_origin_hex = in_.num2();
  game_.sounds_on = static_cast<std::uint8_t>(in_.byte());
  return true;
}

bool game_reader::read_flip_defs() {
  // The logged-in player comes first in this block, ahead of the flip count.
  game_.player_logged_in = static_cast<std::uint8_t>(in_.byte());
  const int count = in_.num2();
  if (!in_.ok() || count < 1 || !room_for(count, flip_def_record_bytes)) return false;
  std::vector<flip_def_struct> defs(static_cast<std::size_t>(count));
  for (flip_def_struct& d : defs) {
    d.from_class = in_.num2();
    d.to_class = in_.num2();
  }
  if (!in_.ok()) return false;
  // A record whose from_class is class_end ends the list.
  end_list_at_first_end(
      defs, [](const flip_def_struct& d) { return d.from_class == class_end; },
      [](flip_def_struct& d) { d.from_class = class_end; });
  game_.flip_defs = std::move(defs);
  return true;
}

status_dot_struct game_reader::status_dot() {
  // Eight bytes in the order put_status_dots writes them.
  status_dot_struct dot{};
  dot.type = static_cast<std::uint8_t>(in_.byte());
  dot.threshold = in_.num2();
  dot.color = static_cast<std::uint8_t>(in_.byte());
  dot.position = static_cast<std::uint8_t>(in_.byte());
  raw(dot.size_by_zoom, sizeof dot.size_by_zoom);
  return dot;
}

bool game_reader::read_status_dots() {
  // A fixed number of dots, so their room is checked once before any is read.
  if (!room_for(status_dot_count, status_dot_record_bytes)) return false;
  for (status_dot_struct& dot : game_.status_dots) dot = status_dot();
  return true;
}

bool game_reader::read_dice() {
  // Four single bytes: the range reveal switch, a reserved byte, then the dice count and sides.
  game_.reveal_when_moving_range = static_cast<std::uint8_t>(in_.byte());
  game_.reserved_game_byte = static_cast<std::uint8_t>(in_.byte());
  game_.dice_count = in_.byte();
  game_.dice_sides = in_.byte();
  return true;
}

bool game_reader::read_turn_names() {
  const int count = in_.num2();
  // Each name takes at least its zero byte.
  if (!in_.ok() || count < 1 || !room_for(count, turn_name_record_bytes)) return false;
  std::vector<turn_name_slot> names(static_cast<std::size_t>(count));
  for (turn_name_slot& slot : names) {
    // Each slot starts all zeros, and a name of up to 50 characters is copied into it.
    std::string_view text = in_.text(50);
    std::copy(text.begin(), text.end(), slot.begin());
  }
  if (!in_.ok()) return false;
  end_list_at_first_end(
      names, [](const turn_name_slot& s) { return s[0] == 0; }, [](turn_name_slot& s) { s.fill(0); });
  game_.turn_names = std::move(names);
  return true;
}

// The sign byte has been read by the tail.
bool game_reader::read_line_of_sight() {
  // Files from game_version_los_cell_size on carry the cell size and its units.
  const bool has_cell_size = game_.version >= game_version_los_cell_size;

  saved_los_settings los;
  const int magnitude = in_.byte();
  // A sign byte of 0 with magnitude 3 makes mode -3; any other sign byte keeps it positive.
  los.mode = los_sign_ == 0 ? -magnitude : magnitude;
  los.area_direction = in_.num2();
  // Any value from none_read_from up, or below zero, reads as -1.
  auto cell_or_none = [](std::int32_t value) { return value >= none_read_from || value < 0 ? -1 : value; };
  los.spotter_hex = cell_or_none(in_.word());
  los.target_hex = cell_or_none(in_.word());
  // The area radius is stored as read, without the none rule.
  los.area_radius = in_.word();
  los.max_range = cell_or_none(in_.word());
  los.degrade_for_range = static_cast<std::uint8_t>(in_.byte());
  los.points_to_block = in_.num2();
  los.elevation_text = WString(in_.text(20));
  los.smoothing = static_cast<std::uint8_t>(in_.byte());
  los.cliff_elevation = in_.num2();
  if (has_cell_size) {
    los.hex_size = in_.num2();
    // The units are a fixed 10 bytes, kept up to their first zero.
    std::string_view units = in_.bytes(10);
    los.hex_size_units = WString(units.substr(0, std::min(units.find('\0'), units.size())));
  }
  const int count = in_.num2();
  // A negative count is refused by room_for.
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
    raw(t.color, sizeof t.color);
  }
  if (!in_.ok()) return false;
  // The settings reach the game only once every field is read.
  game_.los = std::move(los);
  return true;
}

bool game_reader::read_elevation() {
  // The elevation switch and the right-button mode, one byte each.
  game_.use_elevations = static_cast<std::uint8_t>(in_.byte());
  game_.right_button_mode = static_cast<std::uint8_t>(in_.byte());
  return true;
}

bool game_reader::read_info_box_sizes() {
  // Two two-byte numbers stored as read.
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
  // Only as many rows and flags as the file has named players, the end record not counted.
  const int kept = std::min(count, std::max(players, 0));
  std::vector<alliance_row_struct> rows(static_cast<std::size_t>(kept));
  for (int i = 0; i < count; ++i) {
    const int ally_count = in_.num2();
    if (i >= kept) {
      // A dropped row's flags are passed over whole after its ally count.
      in_.skip(2 * static_cast<std::size_t>(count));
      continue;
    }
    alliance_row_struct& row = rows[static_cast<std::size_t>(i)];
    row.ally_count = ally_count;
    // A kept row holds one flag per kept player; the flags after those are read and dropped.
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
  // The grid display byte came with game_version_los_cell_size, the same version as the cell size.
  const bool has_grid_display = game_.version >= game_version_los_cell_size;

  game_.show_hexsides = static_cast<std::uint8_t>(in_.byte());
  game_.show_hexlines = static_cast<std::uint8_t>(in_.byte());
  game_.show_placenames = static_cast<std::uint8_t>(in_.byte());
  game_.show_pieces_markers = static_cast<std::uint8_t>(in_.byte());
  raw(game_.symbols_per_hex, sizeof game_.symbols_per_hex);
  if (has_grid_display) game_.grid_display = static_cast<std::uint8_t>(in_.byte());
  // Called without block(), so the cursor is checked here.
  return in_.ok();
}

bool game_reader::read_status_dots_again() {
  if (!room_for(status_dot_count, status_dot_record_bytes)) return false;
  for (status_dot_struct& dot : game_.status_dots_again) dot = status_dot();
  // Called without block(), so the cursor is checked here.
  return in_.ok();
}

// ---- writing ---------------------------------------------------------------------

// Counts the records of an array up to and including its end record; none when it has
// no end record.
template <class T, class IsEnd>
std::size_t records_to_end(const std::vector<T>& list, IsEnd is_end) {
  auto end = std::find_if(list.begin(), list.end(), is_end);
  // With the end at index 2 the count is 3; with no end record it is the size of the list, and
  // callers then write an end record of their own.
  return end == list.end() ? list.size() : static_cast<std::size_t>(end - list.begin()) + 1;
}

template <class T, class IsEnd>
bool has_end(const std::vector<T>& list, IsEnd is_end) {
  return std::find_if(list.begin(), list.end(), is_end) != list.end();
}

void put_raw(std::string& out, const void* bytes, std::size_t n) {
  // The bytes as they lie in memory, as raw reads them back.
  out.append(static_cast<const char*>(bytes), n);
}

void put_status_dots(std::string& out, const std::array<status_dot_struct, status_dot_count>& dots) {
  for (const status_dot_struct& dot : dots) {
    put_byte(out, dot.type);
    put_number(out, dot.threshold);
    put_byte(out, dot.color);
    put_byte(out, dot.position);
    put_raw(out, dot.size_by_zoom, sizeof dot.size_by_zoom);
  }
}

// A negative cell or range is written as none_written_as; the reader turns it back into -1.
void put_cell_or_none(std::string& out, std::int32_t value) { put_word(out, value < 0 ? none_written_as : value); }

class game_writer {
 public:
  game_writer(const saved_game_contents& game, const game_progress& progress) : game_(game), progress_(progress) {}
  std::string bytes();

 private:
  // Every block ends with a 254 and a step of the progress, in the percentage the reader uses.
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

  const saved_game_contents& game_;
  const game_progress& progress_;
  std::string out_;
};

// Only a reservation for out_: a larger game simply makes the string grow.
std::size_t estimated_size(const saved_game_contents& game) {
  return 4096 + game.classes.size() * 80 + game.pieces.size() * 80 + game.players.size() * 110 +
         game.history.size() + game.pools.size() * 40 + game.stack_defs.size() * 9 + game.facing_sets.size() * 35 +
         game.flip_defs.size() * 4 + game.turn_names.size() * 51 + game.los.terrains.size() * 13 +
         game.alliances.size() * (2 + 2 * game.alliances.size());
}

std::string game_writer::bytes() {
  // The blocks follow in the order read_blocks and read_tail take them; a block moved here breaks
  // every file read back.
  out_.reserve(estimated_size(game_));
  head();
  end_block(block_head);

  put_number(out_, game_.turn);
  end_block(block_turn);

  classes();
  end_block(block_classes);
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
  // Always four bytes, as files of the current version carry it.
  put_long(out_, static_cast<std::int64_t>(game_.history.size()) + (closed ? 0 : 1));
  put_raw(out_, game_.history.data(), game_.history.size());
  if (!closed) put_section_end(out_);
  end_block(block_replay);

  pools();
  end_block(block_pools);

  const auto stack_end = [](const stack_def_struct& d) { return d.stack_symbol == class_end; };
  const std::size_t stacks = records_to_end(game_.stack_defs, stack_end);
  const bool stacks_ended = has_end(game_.stack_defs, stack_end);
  // One more than the records to the end when an end record has to be added.
  put_number(out_, static_cast<int>(stacks + (stacks_ended ? 0 : 1)));
  for (std::size_t i = 0; i < stacks; ++i) {
    const stack_def_struct& d = game_.stack_defs[i];
    put_number(out_, d.stack_symbol);
    put_number(out_, d.required_class);
    put_raw(out_, d.minimum_by_zoom, sizeof d.minimum_by_zoom);
    put_number(out_, d.owner);
  }
  if (!stacks_ended) {
    // The added end record holds the same fields as a stored one: class_end twice, three bytes of
    // 2 and owner_all_players.
    put_number(out_, class_end);
    put_number(out_, class_end);
    out_.append(3, '\2');
    put_number(out_, owner_all_players);
  }
  end_block(block_stack_defs);

  put_byte(out_, game_.max_symbols_in_hex);
  put_byte(out_, game_.combat_class_value_mask);
  put_byte(out_, game_.combat_piece_value_mask);
  put_byte(out_, game_.fast_draw);
  end_block(block_piece_drawing);

  // The count is one byte: a set beyond the last a class can name is not written.
  const auto facing_end = [](const facing_set_struct& s) { return s.direction == 0; };
  // Three sets without an end record give facings 3, written 3, and a count byte of 4 with an
  // added end record. A longer list with no end in its first max_facing_sets + 1 writes
  // max_facing_sets sets and the added end, so the count stays within max_facing_sets + 1.
  const std::size_t facings = std::min<std::size_t>(records_to_end(game_.facing_sets, facing_end), max_facing_sets + 1);
  const bool facings_ended = facings > 0 && game_.facing_sets[facings - 1].direction == 0;
  const std::size_t facings_written = facings_ended ? facings : std::min<std::size_t>(facings, max_facing_sets);
  put_byte(out_, static_cast<int>(facings_written + (facings_ended ? 0 : 1)));
  for (std::size_t i = 0; i < facings_written; ++i) {
    const facing_set_struct& s = game_.facing_sets[i];
    put_text(out_, field_text(s.name, 25), 25);
    put_byte(out_, s.direction);
    put_byte(out_, s.display_style);
    put_byte(out_, s.fill_color);
    put_byte(out_, s.outline_color);
    put_raw(out_, s.mark_size, sizeof s.mark_size);
  }
  // An empty name, a zero direction and the other fields zero: the end record in
  // facing_set_record_bytes.
  if (!facings_ended) out_.append(1 + 4 + 3, '\0');
  end_block(block_facing_sets);

  put_raw(out_, game_.scroll_jumps, sizeof game_.scroll_jumps);
  put_byte(out_, game_.zoom_level);
  put_number(out_, game_.view_origin_hex);
  put_byte(out_, game_.sounds_on);
  end_block(block_view);

  put_byte(out_, game_.player_logged_in);
  const auto flip_end = [](const flip_def_struct& d) { return d.from_class == class_end; };
  const std::size_t flips = records_to_end(game_.flip_defs, flip_end);
  const bool flips_ended = has_end(game_.flip_defs, flip_end);
  put_number(out_, static_cast<int>(flips + (flips_ended ? 0 : 1)));
  for (std::size_t i = 0; i < flips; ++i) {
    put_number(out_, game_.flip_defs[i].from_class);
    put_number(out_, game_.flip_defs[i].to_class);
  }
  if (!flips_ended) {
    // The added flip end record: class_end, then 0 for the class it turns into.
    put_number(out_, class_end);
    put_number(out_, 0);
  }
  end_block(block_flip_defs);

  put_status_dots(out_, game_.status_dots);
  end_block(block_status_dots);

  put_byte(out_, game_.reveal_when_moving_range);
  put_byte(out_, game_.reserved_game_byte);
  put_byte(out_, game_.dice_count);
  put_byte(out_, game_.dice_sides);
  end_block(block_dice);

  const auto turn_end = [](const turn_name_slot& s) { return s[0] == 0; };
  const std::size_t turns = records_to_end(game_.turn_names, turn_end);
  const bool turns_ended = has_end(game_.turn_names, turn_end);
  put_number(out_, static_cast<int>(turns + (turns_ended ? 0 : 1)));
  for (std::size_t i = 0; i < turns; ++i) {
    const turn_name_slot& s = game_.turn_names[i];
    put_text(out_, std::string_view(s.data(), strnlen(s.data(), s.size())), 50);
  }
  // The added end is a lone zero byte, read back as an empty name that ends the list.
  if (!turns_ended) put_byte(out_, 0);
  end_block(block_turn_names);

  // Always written with the cell size and units, since the file is of the current version.
  line_of_sight();
  end_block(block_line_of_sight);

  put_byte(out_, game_.use_elevations);
  put_byte(out_, game_.right_button_mode);
  end_block(block_elevation);

  put_text(out_, game_.card_set_path.str(), static_cast<int>(game_.card_set_path.length()) + 1);
  end_block(block_card_set);

  const auto pool_end_record = [](const pool_struct& p) { return p.piece_count == pool_end; };
  // One owner byte per pool before the end record, in the order read_tail gives them back.
  const std::size_t pools = records_to_end(game_.pools, pool_end_record) - (has_end(game_.pools, pool_end_record) ? 1 : 0);
  for (std::size_t i = 0; i < pools; ++i) put_byte(out_, game_.pools[i].owner);
  end_block(block_pool_owners);

  put_byte(out_, game_.reveal_when_moving_los);
  end_block(block_los_when_moving);
  put_byte(out_, game_.reveal_during_combat);
  end_block(block_combat_reveal);

  put_text(out_, game_.info_page_name.str(), static_cast<int>(game_.info_page_name.length()) + 1);
  end_block(block_info_page_set);

  put_number(out_, game_.info_box_sizes[0]);
  put_number(out_, game_.info_box_sizes[1]);
  end_block(block_info_box_sizes);

  alliances();
  end_block(block_alliances);

  put_byte(out_, game_.show_hexsides);
  put_byte(out_, game_.show_hexlines);
  put_byte(out_, game_.show_placenames);
  put_byte(out_, game_.show_pieces_markers);
  put_raw(out_, game_.symbols_per_hex, sizeof game_.symbols_per_hex);
  // The grid byte is always written, since the file is of the current version.
  put_byte(out_, game_.grid_display);
  end_block(block_drawing_options);

  put_status_dots(out_, game_.status_dots_again);
  // current_game fills the second status dots from the same status_dots as the first.
  end_block(block_status_dots_again);
  return std::move(out_);
}

void game_writer::head() {
  put_byte(out_, file_mark);
  // The version's hundreds and remainder: 305 is written as 3 and 5, as read_head puts it
  // together.
  put_byte(out_, game_version_current / 100);
  put_byte(out_, game_version_current % 100);
  // A zero byte ends the path, so nothing from one inside it on is stored.
  const std::string& path = game_.board_path.str();
  out_.append(path, 0, std::min(path.find('\0'), path.size()));
  put_byte(out_, 0);
}

void game_writer::classes() {
  // The count includes the end record, stored or added.
  const auto is_end = [](const class_struct& c) { return c.symbol == class_end; };
  const std::size_t count = records_to_end(game_.classes, is_end);
  const bool ended = has_end(game_.classes, is_end);
  put_number(out_, static_cast<int>(count + (ended ? 0 : 1)));
  auto put_class = [this](const class_struct& c) {
    put_number(out_, c.symbol);
    put_text(out_, field_text(c.name, 25), 25);
    put_raw(out_, c.values, sizeof c.values);
    put_raw(out_, c.value_kinds, sizeof c.value_kinds);
    put_byte(out_, c.owner);
    put_number(out_, c.hidden_symbol);
    put_byte(out_, c.facing_set);
  };
  for (std::size_t i = 0; i < count; ++i) put_class(game_.classes[i]);
  if (!ended) {
    class_struct end{};
    end.symbol = class_end;
    // The added end record is otherwise all zeros, with no_hidden_symbol as its hidden symbol.
    end.hidden_symbol = no_hidden_symbol;
    put_class(end);
  }
}

void game_writer::pieces() {
  const auto is_end = [](const piece_struct& p) { return p.location == location_end; };
  const std::size_t count = records_to_end(game_.pieces, is_end);
  const bool ended = has_end(game_.pieces, is_end);
  put_number(out_, static_cast<int>(count + (ended ? 0 : 1)));
  auto put_piece = [this](const piece_struct& p) {
    put_text(out_, field_text(p.name, 25), 25);
    put_number(out_, p.class_index);
    put_raw(out_, p.values, sizeof p.values);
    put_raw(out_, p.value_kinds, sizeof p.value_kinds);
    put_byte(out_, p.hidden);
    put_number(out_, p.spare);
    put_number(out_, p.location);
    put_byte(out_, p.flags);
    put_byte(out_, p.facing);
  };
  for (std::size_t i = 0; i < count; ++i) put_piece(game_.pieces[i]);
  if (!ended) {
    piece_struct end{};
    // The added end record is all zeros but its location, location_end.
    end.location = location_end;
    put_piece(end);
  }
}

void game_writer::players() {
  const auto is_end = [](const player_struct& p) { return p.name[0] == 0; };
  const std::size_t count = records_to_end(game_.players, is_end);
  const bool ended = has_end(game_.players, is_end);
  put_number(out_, static_cast<int>(count + (ended ? 0 : 1)));
  auto put_player = [this](const player_struct& p) {
    put_text(out_, field_text(p.name, 25), 25);
    put_raw(out_, p.password, sizeof p.password);
    put_byte(out_, p.zoom_level);
    put_number(out_, p.last_view_hex);
    put_number(out_, p.default_stack_symbol);
    put_text(out_, field_text(p.picture_file, 50), 50);
    put_byte(out_, p.reveal_range);
    put_byte(out_, p.flags);
    put_byte(out_, p.replay_delay);
  };
  for (std::size_t i = 0; i < count; ++i) put_player(game_.players[i]);
  // A default record has an empty name, which is the players' end record.
  if (!ended) put_player(player_struct{});
}

void game_writer::pools() {
  const auto is_end = [](const pool_struct& p) { return p.piece_count == pool_end; };
  const std::size_t count = records_to_end(game_.pools, is_end);
  const bool ended = has_end(game_.pools, is_end);
  put_number(out_, static_cast<int>(count + (ended ? 0 : 1)));
  auto put_pool = [this](const pool_struct& p) {
    put_text(out_, field_text(p.name, 25), 25);
    put_byte(out_, p.kind);
    put_number(out_, p.deck_state);
    put_number(out_, p.piece_count);
  };
  for (std::size_t i = 0; i < count; ++i) put_pool(game_.pools[i]);
  if (!ended) {
    pool_struct end{};
    // The added end record carries location_end as its deck state and pool_end as its piece count.
    end.deck_state = location_end;
    end.piece_count = pool_end;
    put_pool(end);
  }
}

void game_writer::line_of_sight() {
  const saved_los_settings& los = game_.los;
  // A sign byte of 1 for zero or more, 0 for less; mode -3 is written 0 then 3, and read back as
  // -3.
  put_byte(out_, los.mode >= 0 ? 1 : 0);
  // Worked in 64 bits, so negating the smallest int does not overflow; a magnitude above 255 is
  // written as 255.
  const std::int64_t magnitude = los.mode >= 0 ? std::int64_t{los.mode} : -std::int64_t{los.mode};
  put_byte(out_, static_cast<int>(std::min(magnitude, std::int64_t{255})));
  put_number(out_, los.area_direction);
  put_cell_or_none(out_, los.spotter_hex);
  put_cell_or_none(out_, los.target_hex);
  put_word(out_, los.area_radius);
  put_cell_or_none(out_, los.max_range);
  put_byte(out_, los.degrade_for_range);
  put_number(out_, los.points_to_block);
  put_text(out_, los.elevation_text.str(), 20);
  put_byte(out_, los.smoothing);
  put_number(out_, los.cliff_elevation);
  put_number(out_, los.hex_size);
  // Padded with zeros to 10 bytes and cut at the first zero byte of the units.
  char units[10] = {};
  copy_text_field(units, los.hex_size_units.str().substr(0, std::min(los.hex_size_units.str().find('\0'), std::size_t{10})));
  put_raw(out_, units, sizeof units);
  put_number(out_, static_cast<int>(los.terrains.size()));
  for (const los_terrain_struct& t : los.terrains) {
    put_number(out_, t.block_points);
    put_number(out_, t.ground_level);
    put_number(out_, t.height_above_ground);
    put_number(out_, t.spotting_percent);
    put_number(out_, t.target_percent);
    put_raw(out_, t.color, sizeof t.color);
  }
}

void game_writer::alliances() {
  const auto is_end = [](const player_struct& p) { return p.name[0] == 0; };
  // Named players only, the end record not counted, as read_alliances keeps them.
  const std::size_t named = records_to_end(game_.players, is_end) - (has_end(game_.players, is_end) ? 1 : 0);
  put_number(out_, static_cast<int>(named));
  for (std::size_t i = 0; i < named; ++i) {
    // A square of named by named players; a row or flag the matrix lacks is written as 0.
    const alliance_row_struct* row = i < game_.alliances.size() ? &game_.alliances[i] : nullptr;
    put_number(out_, row ? row->ally_count : 0);
    for (std::size_t j = 0; j < named; ++j) put_number(out_, row && j < row->allied.size() ? row->allied[j] : 0);
  }
}

// Puts the plain password fields back after they were scrambled for the file, however
// the copy of the game ends.
class plain_passwords {
 public:
  plain_passwords() {
    // A copy of every record's 20 password bytes, taken before any is scrambled.
    saved_.reserve(player_array.size());
    for (const player_struct& p : player_array) saved_.push_back(std::to_array(p.password));
  }
  ~plain_passwords() {
    // Runs when current_game's scope closes, and also when an exception leaves it, so the
    // passwords in memory stay plain.
    for (std::size_t i = 0; i < saved_.size() && i < player_array.size(); ++i)
      std::copy(saved_[i].begin(), saved_[i].end(), player_array[i].password);
  }
  plain_passwords(const plain_passwords&) = delete;
  plain_passwords& operator=(const plain_passwords&) = delete;

 private:
  std::vector<std::array<std::uint8_t, 20>> saved_;
};

// The progress window of a read or a write, closed when the object goes.
class progress_window {
 public:
  // The window is made at once, its bar running 0 to 100.
  progress_window(WWindow* owner, const char* caption, const char* label) {
    bar_.create_form(owner);
    if (caption) bar_.set_text(caption);
    bar_.label_1->set_text(label);
    bar_.bar->set_range(0, 100);
    bar_.bar->set_position(0);
  }
  game_progress step() {
    // The callback holds this window and must not be called after the window goes.
    return [this](int percent) { bar_.bar->set_position(percent); };
  }

 private:
  prog_bar bar_;
};

}  // namespace

const char* game_block_label(int block) {
  // Any number outside 1 to game_block_count gives an empty label.
  return block >= 1 && block <= game_block_count ? block_labels[block] : "";
}

game_read_outcome decode_game_file(std::string_view bytes, int terrain_symbol_count, saved_game_contents& game,
                                   std::vector<game_read_report>& reports, const game_progress& progress) {
  // Cleared first, so the blocks never read keep their defaults; reports are appended to those
  // already held.
  game = saved_game_contents{};
  return game_reader(bytes, terrain_symbol_count, game, reports, progress).read();
}

std::string game_file_bytes(const saved_game_contents& game, const game_progress& progress) {
  return game_writer(game, progress).bytes();
}

saved_game_contents current_game() {
  saved_game_contents game;
  // map_version 1 stores converted_board_path, any other the board file's own path.
  game.board_path = (map_version == 1 ? converted_board_path : map_file_path).text();
  game.turn = game_turn;
  game.classes = class_array;
  std::memcpy(game.class_value_names, class_value_names, sizeof class_value_names);
  // Free records are left out: the pieces are renumbered without gaps.
  game.pieces.reserve(piece_array.size());
  // Free pieces are skipped and copying stops after the end record, which is kept.
  for (const piece_struct& p : piece_array) {
    if (p.location == location_free) continue;
    game.pieces.push_back(p);
    if (p.location == location_end) break;
  }
  std::memcpy(game.piece_value_names, piece_value_names, sizeof piece_value_names);

  {
    plain_passwords plain;
    // Each record is scrambled in place with the key its name length chooses and copied scrambled;
    // the loop stops after the first record with an empty name, the end record. plain then puts
    // the plain passwords back.
    for (std::size_t i = 0; i < player_array.size(); ++i) {
      const int name_length = static_cast<int>(strnlen(player_array[i].name, 25));
      scramble_player_password(static_cast<int>(i), name_length);
      game.players.push_back(player_array[i]);
      if (name_length == 0) break;
    }
  }

  game.history = history_buffer;
  game.pools = pool_array;
  game.stack_defs = stack_def_array;
  game.max_symbols_in_hex = max_symbols_in_hex;
  game.combat_class_value_mask = combat_class_value_mask;
  game.combat_piece_value_mask = combat_piece_value_mask;
  game.fast_draw = fast_draw;
  game.facing_sets = facing_set_array;
  std::copy(std::begin(scroll_jump_by_zoom), std::end(scroll_jump_by_zoom), game.scroll_jumps);
  game.zoom_level = zoom_level;
  game.view_origin_hex = view_origin_hex;
  game.sounds_on = sounds_on;
  game.player_logged_in = player_logged_in;
  game.flip_defs = flip_def_array;
  game.status_dots = status_dots;
  game.reveal_when_moving_range = reveal_when_moving_range;
  game.reserved_game_byte = reserved_game_byte;
  game.dice_count = dice_count;
  game.dice_sides = dice_sides;
  game.turn_names = turn_name_array;

  saved_los_settings& los = game.los;
  los.mode = los_mode;
  los.area_direction = los_area_direction;
  los.spotter_hex = los_spotter_hex;
  los.target_hex = los_target_hex;
  los.area_radius = los_area_radius;
  los.max_range = los_max_range;
  los.degrade_for_range = los_degrade_for_range;
  los.points_to_block = los_points_to_block;
  los.elevation_text = los_elevation_text;
  los.smoothing = los_smoothing;
  los.cliff_elevation = los_cliff_elevation;
  los.hex_size = los_hex_size;
  los.hex_size_units = los_hex_size_units;
  // One record per terrain symbol of the loaded set.
  const std::size_t terrains = static_cast<std::size_t>(std::max(terrain_symbol_count, 0));
  // Exactly one record per terrain symbol: 6 symbols and 4 records give the 4 and 2 defaults,
  // while extra records are dropped.
  los.terrains.assign(los_terrain_array.begin(), los_terrain_array.begin() + std::min(terrains, los_terrain_array.size()));
  los.terrains.resize(terrains, default_los_terrain());

  game.use_elevations = use_elevations;
  game.right_button_mode = right_button_mode;
  game.card_set_path = card_set_path.text();
  game.reveal_when_moving_los = reveal_when_moving_los;
  game.reveal_during_combat = reveal_during_combat;
  // Only the set's file name is stored; install_game looks for it beside the game file.
  game.info_page_name = info_page_set_path.file_name();
  game.info_box_sizes[0] = info_box_sizes[0];
  game.info_box_sizes[1] = info_box_sizes[1];
  game.alliances = alliance_matrix;
  game.show_hexsides = show_hexsides;
  game.show_hexlines = show_hexlines;
  game.show_placenames = show_placenames;
  game.show_pieces_markers = show_pieces_markers;
  std::copy(std::begin(symbols_per_hex), std::end(symbols_per_hex), game.symbols_per_hex);
  game.grid_display = grid_display;
  // The second status dots are the same as the first.
  game.status_dots_again = status_dots;
  return game;
}

void install_game(saved_game_contents&& game) {
  const int n = game.blocks_read;
  // Everything is reset first, and a global is replaced only when its block was read whole.
  reset_game_data();
  game_version = game.version;

  // The rest is as a new game has it, the turn included.
  game_turn = n >= block_turn ? game.turn : 0;
  if (n >= block_classes) class_array = std::move(game.classes);
  if (n >= block_class_values) std::memcpy(class_value_names, game.class_value_names, sizeof class_value_names);
  if (n >= block_pieces) {
    piece_array = std::move(game.pieces);
    // The count leaves out the end record.
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
  }
  if (n >= block_piece_values) std::memcpy(piece_value_names, game.piece_value_names, sizeof piece_value_names);
  if (n >= block_players) {
    player_array = std::move(game.players);
    // Each password is unscrambled with the key its own name length chooses, as
    // scramble_player_password used on writing.
    for (std::size_t i = 0; i < player_array.size(); ++i)
      unscramble_player_password(static_cast<int>(i), static_cast<int>(strnlen(player_array[i].name, 25)));
  }
  player_record_count = static_cast<std::int32_t>(player_array.size());
  // Sized by player_record_count even when the players block was not read, and before any alliance
  // rows are copied in.
  alloc_alliance_matrix(player_record_count);
  if (n >= block_replay) history_buffer = std::move(game.history);
  if (n >= block_pools) pool_array = std::move(game.pools);
  if (n >= block_stack_defs) stack_def_array = std::move(game.stack_defs);
  if (n >= block_piece_drawing) {
    max_symbols_in_hex = game.max_symbols_in_hex;
    combat_class_value_mask = game.combat_class_value_mask;
    combat_piece_value_mask = game.combat_piece_value_mask;
    fast_draw = game.fast_draw;
  }
  if (n >= block_facing_sets) facing_set_array = std::move(game.facing_sets);
  if (n >= block_view) {
    std::copy(std::begin(game.scroll_jumps), std::end(game.scroll_jumps), scroll_jump_by_zoom);
    zoom_level = game.zoom_level;
    view_origin_hex = game.view_origin_hex;
    sounds_on = game.sounds_on;
  }
  if (n >= block_flip_defs) {
    player_logged_in = game.player_logged_in;
    flip_def_array = std::move(game.flip_defs);
  }
  if (n >= block_status_dots) status_dots = game.status_dots;
  if (n >= block_dice) {
    reveal_when_moving_range = game.reveal_when_moving_range;
    reserved_game_byte = game.reserved_game_byte;
    dice_count = game.dice_count;
    dice_sides = game.dice_sides;
  }
  if (n >= block_turn_names) turn_name_array = std::move(game.turn_names);

  // A game without line-of-sight settings gets the defaults, one record per terrain symbol.
  saved_los_settings los;
  if (n >= block_line_of_sight) los = std::move(game.los);
  else los.terrains.assign(static_cast<std::size_t>(std::max(terrain_symbol_count, 0)), default_los_terrain());
  los_mode = los.mode;
  los_area_direction = los.area_direction;
  los_spotter_hex = los.spotter_hex;
  los_target_hex = los.target_hex;
  los_area_radius = los.area_radius;
  los_max_range = los.max_range;
  los_degrade_for_range = los.degrade_for_range;
  los_points_to_block = los.points_to_block;
  los_elevation_text = los.elevation_text;
  los_smoothing = los.smoothing;
  los_cliff_elevation = los.cliff_elevation;
  los_hex_size = los.hex_size;
  los_hex_size_units = los.hex_size_units;
  los_terrain_array = std::move(los.terrains);
  // The spotter and target heights go back to 0 only when no line-of-sight block was read.
  if (n < block_line_of_sight) los_spotter_height = los_target_height = 0;

  if (n >= block_elevation) {
    use_elevations = game.use_elevations;
    right_button_mode = game.right_button_mode;
  }
  // A game names its own card set or none: never the one of the game before.
  card_set_path = n >= block_card_set ? WFilePath(game.card_set_path) : WFilePath();
  if (n >= block_los_when_moving) reveal_when_moving_los = game.reveal_when_moving_los;
  if (n >= block_combat_reveal) reveal_during_combat = game.reveal_during_combat;
  if (n >= block_info_page_set && !game.info_page_name.empty()) {
    // Only a file name: the set lies beside the game file.
    info_page_set_path = game_file_path;
    info_page_set_path.set_file_name(WFilePath(game.info_page_name).file_name());
    info_page_set_path.set_extension(".IPX");
  }
  if (n >= block_info_box_sizes) {
    info_box_sizes[0] = game.info_box_sizes[0];
    info_box_sizes[1] = game.info_box_sizes[1];
  }
  if (n >= block_alliances) {
    // Copied within the bounds of both the read rows and the new matrix, row by row and flag by
    // flag.
    for (std::size_t i = 0; i < game.alliances.size() && i < alliance_matrix.size(); ++i) {
      alliance_row_struct& row = alliance_matrix[i];
      row.ally_count = game.alliances[i].ally_count;
      for (std::size_t j = 0; j < game.alliances[i].allied.size() && j < row.allied.size(); ++j)
        row.allied[j] = game.alliances[i].allied[j];
    }
  }
  if (n >= block_drawing_options) {
    show_hexsides = game.show_hexsides;
    show_hexlines = game.show_hexlines;
    show_placenames = game.show_placenames;
    show_pieces_markers = game.show_pieces_markers;
    std::copy(std::begin(game.symbols_per_hex), std::end(game.symbols_per_hex), symbols_per_hex);
    if (game.version >= game_version_los_cell_size) grid_display = game.grid_display;
  } else if (n >= block_piece_drawing) {
    std::fill(std::begin(symbols_per_hex), std::end(symbols_per_hex), static_cast<std::uint8_t>(max_symbols_in_hex));
  }
  if (n >= block_status_dots_again) status_dots = game.status_dots_again;
}

int read_game_file() {
  reset_game_data();
  // At most largest_game_file bytes are read from the file's start.
  const std::optional<std::string> bytes = read_file_head(game_file_path, largest_game_file);
  if (!bytes) {
    report_game_file_error("Could not open selected file!");
    return 0;
  }
  // A file without the mark returns 0 with no report, the game data reset.
  if (bytes->empty() || static_cast<unsigned char>((*bytes)[0]) != file_mark) return 0;

  saved_game_contents game;
  std::vector<game_read_report> reports;
  game_read_outcome outcome;
  {
    progress_window progress(foreground_window(), nullptr, "Loading VXO saved game file, please wait...");
    outcome = decode_game_file(*bytes, terrain_symbol_count, game, reports, progress.step());
    for (const game_read_report& report : reports) {
      switch (report.kind) {
        // The reports are shown while the progress window is still open.
        case game_read_report::info: show_info_box(report.caption, report.text); break;
        case game_read_report::memory_error: report_memory_error(report.text); break;
        case game_read_report::game_file_error: report_game_file_error(report.text); break;
      }
    }
  }
  // Installed even after a failure: the blocks read whole before it stay in the game.
  install_game(std::move(game));
  if (outcome != game_read_outcome::read) return 0;

  // Switches are on only as 1.
  if (reveal_during_combat != 1) reveal_during_combat = 0;
  if (reveal_when_moving_range != 1) reveal_when_moving_range = 0;
  if (reveal_when_moving_los != 1) reveal_when_moving_los = 0;
  // With elevations off, revealing by line of sight while moving is off as well.
  if (use_elevations != 1) {
    use_elevations = 0;
    reveal_when_moving_los = 0;
  }
  return 1;
}

int write_game_file() {
  // The game is always written with the .OPS extension.
  game_file_path.set_extension(".OPS");
  bool saved = false;
  {
    progress_window progress(nullptr, "Saving File to Disk", "Saving game file.  Please wait...");
    try {
      // The passwords are scrambled only inside current_game and are plain again before the bytes
      // are saved, even when an allocation fails.
      const std::string bytes = game_file_bytes(current_game(), progress.step());
      saved = save_file_safely(game_file_path, bytes);
    } catch (const std::bad_alloc&) {
      saved = false;
    }
    // The bar reaches 100 only when the file was saved.
    if (saved) progress.step()(100);
  }
  if (!saved) {
    report_game_file_error("Could not open selected file!");
    return 0;
  }
  // The game counts as unchanged only after a save that worked.
  game_changed = 0;
  return 1;
}
