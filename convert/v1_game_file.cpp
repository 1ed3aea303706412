/*
 * Decodes a version-1 saved game, section by section, into saved_game_contents, and holds the
 * helpers the conversion uses with it: the proposed name, piece names and the facing conversion.
 * v1_game_decoder walks one v1_reader through the bytes, and each read_ step consumes its own
 * section and that section's 254, so the steps only work in the order run calls them. A step that
 * fails adds a notice and returns false, and run then returns what was read with ok left false.
 * Only a read that reaches the end sets the defaults and ok.
 */
#include "convert/v1_game_file.h"

#include <algorithm>
#include <cstring>

#include "convert/v1_files.h"
#include "data/flips.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/stack_defs.h"
#include "data/word_bytes.h"
#include "files/binary_encoding.h"

namespace {

// Record sizes: a class is 1 symbol byte, 12 name bytes, six 2-byte values and 1 owner byte, which
// makes 26. A piece is 2 number bytes, 2 class bytes, 12 value bytes, 1 hidden byte, 2 spare, 2
// location and 1 flag byte, which makes 22. A pool is 12 name bytes plus a 2-byte count, and a
// stack definition is 1 + 2 + 3 + 2 bytes.
constexpr std::size_t class_record_bytes = 26;
constexpr std::size_t piece_record_bytes = 22;
constexpr std::size_t player_record_bytes = 12;
constexpr std::size_t pool_record_bytes = 14;
constexpr std::size_t stack_record = 8;
constexpr std::size_t value_name_bytes = 8;
// At most 20 player names are read, and any further bytes are passed over with the rest of the
// section.
constexpr int v1_player_records = 20;
constexpr int max_pool_count = 30000;  // a pool's index is a location of its pieces
constexpr int pool_count_limit = 250;  // a larger count of pieces in a pool is none

// A class's or piece's six values, each a version-1 number as a value slot: a 32-bit
// number, high byte first, of the numeric kind.
void read_number_values(v1_reader& in, std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8]) {
  // Only slots 0 to 5 are filled, and slots 6 and 7 keep the blank record's zeros. A version-1
  // number is at most 51,255, so the top two bytes are always 0; for example, the bytes 1 and 44
  // give 244, stored as 0, 0, 0, 244.
  for (int v = 0; v < 6; ++v) {
    const auto word = static_cast<std::uint32_t>(in.number());
    values[v][0] = static_cast<std::uint8_t>(word >> 24);
    values[v][1] = static_cast<std::uint8_t>(word >> 16);
    values[v][2] = static_cast<std::uint8_t>(word >> 8);
    values[v][3] = static_cast<std::uint8_t>(word);
    kinds[v] = value_kind_number;
  }
}

void read_value_names(v1_reader& in, char (&names)[8][15]) {
  std::memset(names, 0, sizeof names);
  for (int i = 0; i < 6; ++i) {
    // Once the reader has failed, take gives an empty view, so a short file yields empty names
    // rather than a read past its end.
    const std::string_view field = in.take(value_name_bytes);
    const WString text = v1_field_text(field);
    // At most 8 bytes go into a 15-byte slot that was zeroed above, so each name stays
    // zero-terminated.
    std::memcpy(names[i], text.c_str(), std::min<std::size_t>(text.length(), value_name_bytes));
  }
  // The two slots beyond the six version-1 names get fixed names.
  std::memcpy(names[6], "VALUE #7", 8);
  std::memcpy(names[7], "VALUE #8", 8);
}

class v1_game_decoder : v1_decoder_base<v1_game_read> {
 public:
  explicit v1_game_decoder(std::string_view bytes) : in_(bytes) {}

  v1_game_read run() {
    // The name and the board's name: the opener has read them.
    if (!in_.skip_past_section_end() || !in_.skip_past_section_end()) return stop_file("Version 1: Could not read the game's head.");
    saved_game_contents& game = read_.game;
    game.version = 1;
    game.turn = in_.number();
    if (!in_.ok()) return stop_file("TURN");
    if (!read_classes() || !read_value_names_section(game.class_value_names, "CLASS VALS") || !read_pieces() ||
        !read_value_names_section(game.piece_value_names, "UNIT VALS"))
      return std::move(read_);
    // A first piece value named FACING is cut to that word, with its remaining 9 bytes zeroed. The
    // flag then tells the caller to run convert_v1_facing after the read.
    if (std::strncmp(game.piece_value_names[0], "FACING", 6) == 0) {
      std::memset(game.piece_value_names[0] + 6, 0, sizeof game.piece_value_names[0] - 6);
      read_.facing_values = true;
    }
    if (!read_players() || !read_history() || !read_pools() || !read_pool_pieces() || !read_stack_defs())
      return std::move(read_);
    // The last byte is optional: 1 or 4 is kept, and any other byte, or no byte at all (peek gives
    // -1), gives 4.
    const int symbols = in_.peek();
    game.max_symbols_in_hex = symbols == 1 || symbols == 4 ? symbols : 4;
    set_defaults();
    read_.ok = true;
    return std::move(read_);
  }

 private:

  // A record section: the whole records before its 254, after a notice when bytes are
  // left over; more than `limit` records do not fit their array. Each is read by
  // read(record) into a blank one; the list holds one record at least, the last to be made
  // the end record.
  template <class T, class Read>
  bool read_records(std::vector<T>& list, std::size_t record, std::size_t limit, const char* corruption,
                    const char* memory, Read read) {
    const std::size_t bytes = in_.to_section_end();
    // The length is measured without moving the reader. For example, 60 bytes of 26-byte class
    // records give 2 records and a notice for the 8 bytes left over. When corruption is null, the
    // leftover is passed over with no notice.
    if (bytes % record != 0 && corruption) notice(corruption);
    const std::size_t records = bytes / record;
    if (records > limit) return fail(v1_notice::memory_error, memory);
    // Even an empty section gives one blank record, so the caller's back() always has a record to
    // mark as the end.
    list.assign(std::max<std::size_t>(records, 1), T{});
    // Every record read lies wholly before the 254, so these reads stay inside the file.
    for (std::size_t i = 0; i < records; ++i) read(list[i]);
    return true;
  }

  bool read_classes() {
    std::vector<class_struct>& classes = read_.game.classes;
    const auto read_class = [this](class_struct& c) {
      const int symbol = in_.byte();
      c.symbol = symbol == 251 ? class_free : symbol;
      const WString name = v1_field_text(in_.take(12));
      std::memcpy(c.name, name.c_str(), name.length());
      read_number_values(in_, c.values, c.value_kinds);
      c.owner = static_cast<std::uint8_t>(in_.byte());
      c.hidden_symbol = no_hidden_symbol;
    };
    // The limit is max_classes + 1 because the last record read is turned into the end record.
    if (!read_records(classes, class_record_bytes, max_classes + 1, "Corruption in class array.", "CLASSES", read_class))
      return false;
    // With an empty section, this marks the single blank record.
    classes.back().symbol = class_end;
    // Bytes left over from a damaged record are passed over to the section's end.
    if (!in_.skip_past_section_end()) return fail(v1_notice::file_error, "CLASS DEFS");
    return true;
  }

  bool read_value_names_section(char (&names)[8][15], const char* label) {
    read_value_names(in_, names);
    // The six names must be followed directly by a 254; any other byte fails the section under its
    // label.
    if (!in_.ok() || !in_.section_end_follows()) return fail(v1_notice::file_error, label);
    return true;
  }

  bool read_pieces() {
    std::vector<piece_struct>& pieces = read_.game.pieces;
    const auto read_piece = [this](piece_struct& p) {
      // The piece number only gives the name through v1_piece_name and is not stored itself.
      const int number = in_.number();
      const WString name = v1_piece_name(number);
      std::memcpy(p.name, name.c_str(), std::min<std::size_t>(name.length(), 25));
      p.class_index = in_.number();
      read_number_values(in_, p.values, p.value_kinds);
      p.hidden = static_cast<std::uint8_t>(in_.byte());
      p.spare = in_.number();
      p.location = in_.number();
      // Numbers 10000 and 30001 make the piece free, whatever location the record holds.
      if (number == 10000 || number == 30001) p.location = location_free;
      p.flags = static_cast<std::uint8_t>(in_.byte());
    };
    if (!read_records(pieces, piece_record_bytes, max_pieces + 1, "Corruption in unit_info array.", "PIECES", read_piece))
      return false;
    pieces.back().location = location_end;
    // Unlike the class section, a missing 254 here only gives a notice and passes over bytes to
    // the next 254. Only a file with no further 254 fails.
    if (!in_.section_end_follows()) {
      notice("File Error: end of unit info");
      if (!in_.skip_past_section_end()) return fail(v1_notice::file_error, "UNIT VALS");
    }
    return true;
  }

  bool read_players() {
    std::vector<player_struct>& players = read_.game.players;
    players.clear();
    // At the end of the file peek gives -1, so the loop tries a take, which fails the section.
    while (static_cast<int>(players.size()) < v1_player_records && in_.peek() != section_end) {
      player_struct player{};
      const WString name = v1_field_text(in_.take(player_record_bytes));
      if (!in_.ok()) return fail(v1_notice::file_error, "PLAYER DEFS");
      std::memcpy(player.name, name.c_str(), name.length());
      player.default_stack_symbol = no_default_stack_symbol;
      players.push_back(player);
    }
    // Past the section's 254 (or to the end of a file without one).
    in_.skip_past_section_end();
    // The last record read ends the list, and so does a name that is empty.
    const auto first_empty = std::find_if(players.begin(), players.end(), [](const player_struct& p) { return p.name[0] == 0; });
    // For names A, B, (empty), C, the list keeps A, B and the empty one. With no empty name all
    // are kept, and the kept last record is then blanked below.
    players.erase(players.empty() ? players.end() : std::min(first_empty, players.end() - 1) + 1, players.end());
    // With no names at all, one blank record is made to end the list.
    if (players.empty()) players.push_back(player_struct{});
    std::memset(players.back().name, 0, sizeof players.back().name);
    players.back().default_stack_symbol = no_default_stack_symbol;
    return true;
  }

  bool read_history() {
    const std::size_t bytes = in_.to_section_end();
    // bytes + 1 takes the 254 as well, so the stored history keeps its end mark and the reader
    // lands past it. With no 254 in the rest of the file, the take asks for one byte past the end
    // and fails.
    const std::string_view history = in_.take(bytes + 1);
    if (!in_.ok()) return fail(v1_notice::file_error, "REPLAY");
    read_.v1_history.assign(history.begin(), history.end());
    return true;
  }

  bool read_pools() {
    std::vector<pool_struct>& pools = read_.game.pools;
    const auto read_pool = [this](pool_struct& pool) {
      const WString name = v1_field_text(in_.take(12));
      std::memcpy(pool.name, name.c_str(), name.length());
      in_.number();  // the count: made again from the pieces
      pool.kind = pool_kind_force;
      pool.deck_state = new_deck_state;
      pool.owner = owner_all_players;
    };
    if (!read_records(pools, pool_record_bytes, max_pool_count + 1, "Corruption in pool array.", "POOLS", read_pool))
      return false;
    mark_pool_end(pools.back());
    if (!in_.skip_past_section_end()) return fail(v1_notice::file_error, "POOLS");
    return true;
  }

  bool read_pool_pieces() {
    const std::size_t bytes = in_.to_section_end();
    // Each entry is a two-byte version-1 number, and an odd last byte is passed over with the
    // section.
    const std::size_t entries = bytes / 2;
    // Both lists hold at least their end record, so neither subtraction can go below zero.
    const std::size_t pools = read_.game.pools.size() - 1, classes = read_.game.classes.size() - 1;
    // The table as version 1 kept it (one more pool, one class less), or one count per
    // pool and class, which is what the pieces are made from.
    const std::size_t kept = (pools + 1) * (classes >= 1 ? classes - 1 : 0);
    std::vector<int>& table = read_.pool_pieces;
    table.clear();
    if (pools > 0 && classes > 0 && (entries == kept || entries == pools * classes)) {
      table.reserve(entries);
      for (std::size_t i = 0; i < entries; ++i) {
        const int count = in_.number();
        // number never gives a negative value here, so in effect only counts above 250 become 0.
        table.push_back(count >= 0 && count <= pool_count_limit ? count : 0);
      }
    }
    // The section's bytes are passed over whether or not they were read into the table.
    if (!in_.skip_past_section_end()) return fail(v1_notice::file_error, "POOLS");
    return true;
  }

  bool read_stack_defs() {
    std::vector<stack_def_struct>& defs = read_.game.stack_defs;
    const std::size_t bytes = in_.to_section_end();
    // A length that is not a multiple of 8 drops every definition, not just the leftover as the
    // other record sections do, and leaves only an end record.
    if (bytes % stack_record != 0) {
      notice("Corruption in stack array.  Removing all stack definitions. Hit any.");
      defs.assign(1, stack_def_struct{stack_def_end, no_required_class, {0, 0, 0}, 21});
      in_.skip_past_section_end();
      return true;
    }
    const std::size_t records = bytes / stack_record;
    defs.assign(std::max<std::size_t>(records, 1), stack_def_struct{stack_def_end, no_required_class, {0, 0, 0}, 21});
    for (std::size_t i = 0; i < records; ++i) {
      stack_def_struct& def = defs[i];
      def.stack_symbol = in_.byte();
      const int required = in_.number();
      // A required class of 200 means no class is required.
      def.required_class = required == 200 ? no_required_class : required;
      // Three bytes of each record are not used; every zoom minimum is set to 1 instead.
      in_.take(3);
      def.minimum_by_zoom[0] = def.minimum_by_zoom[1] = def.minimum_by_zoom[2] = 1;
      def.owner = in_.number();
    }
    // As in the other record sections, the last record read becomes the end record.
    defs.back().stack_symbol = stack_def_end;
    if (!in_.ok() || !in_.section_end_follows()) return fail(v1_notice::file_error, "STACK DEFS");
    return true;
  }

  // Fills with fixed values every setting a version-1 game did not hold. The facing sets, flip
  // definitions and turn names each get one entry followed by a blank one, or by an end record for
  // the flips.
  void set_defaults() {
    saved_game_contents& game = read_.game;
    game.combat_class_value_mask = 0;
    game.combat_piece_value_mask = 0;
    game.fast_draw = 0;
    facing_set_struct main{};
    std::memcpy(main.name, "Main: Yellow w/Red Edge", 23);
    main.direction = 1;
    main.display_style = 1;
    main.fill_color = 17;
    main.outline_color = 16;
    main.mark_size[0] = 0;
    main.mark_size[1] = 4;
    main.mark_size[2] = 8;
    game.facing_sets = {main, facing_set_struct{}};
    game.scroll_jumps[0] = 10;
    game.scroll_jumps[1] = 6;
    game.scroll_jumps[2] = 2;
    game.zoom_level = 1;
    game.sounds_on = 1;
    game.player_logged_in = 0;
    game.view_origin_hex = 0;
    game.flip_defs = {flip_def_struct{flip_def_end, flip_def_end}};
    game.status_dots = {};
    game.status_dots_again = {};
    game.dice_count = 1;
    game.dice_sides = 6;
    game.reveal_when_moving_range = 0;
    game.reserved_game_byte = 0;
    turn_name_slot set_up{};
    std::memcpy(set_up.data(), "Set-Up", 6);
    game.turn_names = {set_up, turn_name_slot{}};
    game.show_hexsides = game.show_hexlines = game.show_placenames = 1;
    game.show_pieces_markers = 1;
    game.symbols_per_hex[0] = game.symbols_per_hex[1] = game.symbols_per_hex[2] = 4;
    game.blocks_read = game_block_count;
  }

  v1_reader in_;
};

}  // namespace

WString v1_game_proposed_name(std::string_view bytes) {
  std::string name;
  // Only the bytes before the first 254, the game's name section, are looked at. Bytes outside 32
  // to 126 are dropped, and the rest are cut at 47.
  for (std::size_t at = 0; at < bytes.size() && static_cast<unsigned char>(bytes[at]) != section_end; ++at) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (c >= 32 && c <= 126 && name.size() < v1_proposed_name_limit) name += static_cast<char>(c);
  }
  return WString(std::move(name));
}

v1_game_read decode_v1_game(std::string_view bytes) { return v1_game_decoder(bytes).run(); }

WString v1_piece_name(int number, bool teens_take_th) {
  if (number == 0 && teens_take_th) return WString();
  // For example, 21 gives "21 st" and 112 gives "112 th" (its last two digits are 12), but
  // v1_piece_name(112, false) gives "112 nd", and v1_piece_name(0, false) gives "0 th".
  const int last = number % 10, last_two = number % 100;
  const char* ending = " th";
  if (!(teens_take_th && last_two >= 11 && last_two <= 13)) {
    if (last == 1) ending = " st";
    else if (last == 2) ending = " nd";
    else if (last == 3) ending = " rd";
  }
  return WString::format("%d", number) + ending;
}

void convert_v1_facing(std::vector<piece_struct>& pieces, std::vector<class_struct>& classes, char (&value_names)[8][15]) {
  for (piece_struct& p : pieces) {
    if (is_end_record(p)) break;
    if (is_free_record(p)) continue;
    // Only the values 1, 2, 3, 7, 8 and 9 set a facing; any other value leaves the piece's facing
    // as it was.
    switch (join_word(p.values[0])) {
      case 1: p.facing = 14; break;
      case 2: p.facing = 13; break;
      case 3: p.facing = 12; break;
      case 7: p.facing = 15; break;
      case 8: p.facing = 10; break;
      case 9: p.facing = 11; break;
      default: break;
    }
    // Slots 1 to 7 move down one place, and slot 7 keeps its old contents, so slots 6 and 7 end up
    // equal. The names below move the same way.
    std::memmove(p.values[0], p.values[1], 7 * sizeof p.values[0]);
    std::memmove(p.value_kinds, p.value_kinds + 1, 7);
    // Only a class index below the last entry of classes is changed; any other index is left
    // alone.
    if (p.class_index >= 0 && static_cast<std::size_t>(p.class_index) + 1 < classes.size())
      classes[static_cast<std::size_t>(p.class_index)].facing_set = 0;
  }
  std::memmove(value_names[0], value_names[1], 7 * sizeof value_names[0]);
}
