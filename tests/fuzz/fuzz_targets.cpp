/*
 * Turns each game-file reader into a fuzz target that takes raw bytes, and adds checks on the
 * result for every target that has rules to hold. Most targets carve extra parameters out of the
 * input itself: a terrain count, a unit count, lengths of embedded parts, or board sizes, usually
 * from the first or last bytes. A target either just decodes, or checks invariants on the result
 * and round-trips it through the matching writer and reader again. Any broken rule goes through
 * require, which aborts. fuzz_readers gathers every target under its name so that
 * fuzz_target_named can look one up.
 */
#include "tests/fuzz/fuzz_targets.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cards/card_set_file.h"
#include "convert/class_text_parser.h"
#include "convert/other_game_reader.h"
#include "convert/v1_board_file.h"
#include "convert/v1_game_file.h"
#include "convert/v1_history.h"
#include "convert/v1_symbol_files.h"
#include "data/history_walk.h"
#include "data/settings_lists.h"
#include "extras/info_page_index.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/symbol_set.h"
#include "files/symbol_set_file.h"
#include "platform/wfilepath.h"

namespace {

// A board or game is read against its symbol set's terrain count; the last byte of the
// input picks one, so the fuzzer explores both sides of that limit.
int terrain_count_for(std::string_view bytes) { return bytes.empty() ? 4 : 1 + static_cast<unsigned char>(bytes.back()) % 64; }

// A walk that breaks its own rules is a fault however it got there: abort, so that the
// fuzzer keeps the input and the replay of the corpus fails.
void require(bool holds, const char* rule, const char* reader = "history walk") {
  // A held rule costs nothing, so a passing run prints nothing and the fuzzer sees only the
  // reader's own behaviour.
  if (holds) return;
  // The reader label comes first, so a failing corpus replay shows which target broke which rule
  // without a debugger.
  std::fprintf(stderr, "%s: %s\n", reader, rule);
  std::abort();
}

}  // namespace

// No rule is checked here: the only demand is that parsing arbitrary bytes returns without a
// crash.
void fuzz_symbol_set(std::string_view bytes) {
  symbol_set_state set;
  parse_symbol_set_file(bytes, set);
}

// terrain_count_for gives 1 to 64 from the last byte, or 4 for empty input; for example, a last
// byte of 128 gives 1 + 0 = 1. The reports are collected but not inspected.
void fuzz_board_file(std::string_view bytes) {
  board_file_contents board;
  std::vector<board_read_report> reports;
  decode_board_file(bytes, terrain_count_for(bytes), board, reports);
}

// Same shape as the board target: the terrain count comes from the last byte, and the outcome and
// reports are thrown away.
void fuzz_saved_game(std::string_view bytes) {
  saved_game_contents game;
  std::vector<game_read_report> reports;
  decode_game_file(bytes, terrain_count_for(bytes), game, reports);
}

void fuzz_history(std::string_view bytes) {
  // The view is reinterpreted as unsigned bytes without copying, so stream is only valid while
  // bytes is.
  const history_bytes stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  history_walker walk(stream);
  // Checked before any record is read: every later position is compared against first_record, so
  // it must not start beyond the data.
  require(walk.first_record() <= stream.size(), "the header ends within the stream");
  history_record record;
  // expected tracks where the next record must begin, and records counts them so the total can be
  // compared with check_history below.
  std::size_t expected = walk.first_record(), records = 0;
  while (walk.next(record)) {
    ++records;
    require(record.mark == expected, "each record starts where the one before ended");
    // Indexing stream[record.mark] is only sound because the rule just above ties mark to the
    // previous end, which the earlier payload rule kept inside the stream.
    require(stream[record.mark] == history_record_mark && record.code <= history_last_code, "a record is a mark and a code");
    // Two bytes, the mark and the code, stand before the payload, so the payload starts at mark +
    // 2.
    require(record.payload == record.mark + 2 && record.end() <= stream.size(), "a payload lies inside the stream");
    require(walk.position() == record.end(), "the walk stands after the record");
    expected = record.end();
  }
  // Calling next again after it returned false must not restart or move on; a caller looping twice
  // would otherwise read records twice.
  require(!walk.next(record), "a stopped walk stays stopped");
  require(walk.position() <= stream.size(), "the walk stops inside the stream");
  // at_end marks a clean finish: position points at the final byte, which must be the end mark.
  // Any other stop is a fault stop and is compared below.
  if (walk.at_end())
    require(walk.position() + 1 == stream.size() && stream.back() == history_end_mark, "a whole stream ends at its last byte");

  // The check of a whole stream, as the saved game's reader makes it, agrees with the walk.
  const history_check check = check_history(stream);
  // check_history must reach the same fault, stop position and record count as the hand-run walk,
  // so the two readers cannot drift apart.
  require(check.fault == walk.fault() && check.at == walk.position() && check.records == records,
          "the whole-stream check agrees with the walk");
}

// Inputs under two bytes have no counts to take, so they are skipped without reading.
void fuzz_sdx(std::string_view bytes) {
  // The last two bytes are the set's terrain and unit counts; the rest is the text, cut
  // where the loader stops reading.
  if (bytes.size() < 2) return;
  // The modulo keeps the terrain count within 0 to 63, while the unit count takes the whole byte,
  // 0 to 255. For example, a second-to-last byte of 65 gives terrain 1.
  const int terrain_count = static_cast<unsigned char>(bytes[bytes.size() - 2]) % 64;
  const int unit_count = static_cast<unsigned char>(bytes.back());
  std::string_view text = bytes.substr(0, bytes.size() - 2);
  // Cutting to sdx_read_limit feeds the parser only what the loader would read for these counts;
  // shorter text stays whole.
  text = text.substr(0, std::min(text.size(), sdx_read_limit(terrain_count, unit_count)));

  const sdx_unit_order order = read_sdx_unit_order(text, terrain_count, unit_count);
  const char* const reader = "sdx order";
  // An accepted order lists one former unit index per position, each in 0 to unit_count − 1.
  if (order.ok) {
    require(order.order.size() == static_cast<std::size_t>(unit_count), "an order places every unit", reader);
    for (int old : order.order) require(old >= 0 && old < unit_count, "an order names only units of the set", reader);
  } else {
    // A refusal carries no partial order, names a position that exists, and gives a number outside
    // 1 to unit_count, which is the range the file's numbers must fall in.
    require(order.order.empty(), "a refused order is empty", reader);
    require(order.bad_position >= 0 && order.bad_position < unit_count, "the bad position is a unit position", reader);
    require(order.bad_number < 1 || order.bad_number > unit_count, "the bad number names no unit", reader);
  }

  // The renumbering is read independently of the order above and always has one slot per unit,
  // with −1 for a unit given no new position.
  const std::vector<int> renumbering = read_sdx_renumbering(text, terrain_count, unit_count);
  require(renumbering.size() == static_cast<std::size_t>(unit_count), "a renumbering covers every unit", "sdx renumbering");
  for (int now : renumbering)
    require(now >= -1 && now < unit_count, "a unit is renumbered to a unit position or not at all", "sdx renumbering");
}

// Only the outcome and the list are checked; a refusal must not leave records half-filled.
void fuzz_base_map_list(std::string_view bytes) {
  std::vector<base_maps_struct> list;
  const base_map_list_read outcome = decode_base_map_list(bytes, list);
  const char* const reader = "base-map list";
  if (outcome != base_map_list_read::read) {
    require(list.empty(), "a list not read holds nothing", reader);
    return;
  }
  // A read list holds at least one record plus the end record, and at most 255 × 200 + 255 =
  // 51,255 records before the end record.
  require(list.size() >= 2 && list.size() - 1 <= 255 * 200 + 255,
          "a list read holds its count and the end record", reader);
  // The end record is the one whose name starts with a zero byte.
  require(list.back().name[0] == 0, "the list ends with an empty name", reader);
  // Every record, the end record included, must have a terminator inside its fixed name array, so
  // copying a name with C string calls stays in bounds.
  for (const base_maps_struct& base : list) {
    require(std::memchr(base.name, 0, sizeof base.name) != nullptr, "every name ends inside its field", reader);
    for (int z = 0; z < 3; ++z) require(base.x[z] >= 0 && base.y[z] >= 0, "a placement is never negative", reader);
  }
}

// The file is a run of zero-terminated entries, checked here by counting the zero bytes in the raw
// input.
void fuzz_recent_games(std::string_view bytes) {
  const char* const reader = "recent games";
  const std::vector<std::string> entries = decode_recent_games(bytes);
  // Each zero byte ends exactly one entry, so the zero count is the exact number of entries
  // expected.
  const auto zeros = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
  // This weaker bound comes before the exact one so that a failure says which way the count went
  // wrong.
  require(entries.size() <= zeros, "an entry is one that a zero byte ends", reader);
  for (const std::string& entry : entries)
    require(entry.find('\0') == std::string::npos, "an entry holds no zero", reader);
  // The writer output feeds two checks: it must read back as the same entries and must equal the
  // input's prefix.
  const std::string written = recent_games_bytes(entries);
  require(decode_recent_games(written) == entries, "the entries written again read back", reader);
  // No entry is dropped, whatever its length: writing them again gives the file up to its last zero.
  require(entries.size() == zeros, "every entry a zero ends is read", reader);
  // For example, "a\0bc\0xy" gives entries "a" and "bc", and the written form "a\0bc\0" drops only
  // the unterminated "xy". Input with no zero byte must write as nothing.
  require(written == bytes.substr(0, zeros == 0 ? 0 : bytes.rfind('\0') + 1), "the entries are the whole file", reader);
}

// folders holds one optional per folder slot; a slot is absent when the file gave nothing for it.
void fuzz_default_folders(std::string_view bytes) {
  const char* const reader = "default folders";
  const auto folders = decode_default_folders(bytes);
  // Every ';' ends one folder, so folder i can only be present when at least i + 1 semicolons
  // exist.
  const auto ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), ';'));
  std::array<std::string, default_folder_count> texts;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (!folders[i]) continue;
    require(i < ends, "a folder given is one that a ';' ends", reader);
    // A folder read must respect the same length limit the writer enforces and must not contain
    // the delimiter, or writing it again would split it.
    require(stored_path_letters(*folders[i]) <= longest_folder && folders[i]->find(';') == std::string::npos,
            "a folder is no longer than a folder may be", reader);
    // Absent slots stay as empty strings in texts, so the writer always gets a full array.
    texts[i] = *folders[i];
  }
  // Written again with an empty folder for each one missing, every folder reads back.
  const std::string written = default_folders_bytes(texts);
  // After rewriting, every slot must be present; a slot missing in the input comes back as an
  // empty folder.
  const auto again = decode_default_folders(written);
  for (std::size_t i = 0; i < folders.size(); ++i)
    require(again[i] && *again[i] == folders[i].value_or(""), "the folders written again read back", reader);
  // The prefix comparison holds only when every slot was read, since otherwise the writer adds
  // empty folders the input never had.
  if (std::all_of(folders.begin(), folders.end(), [](const auto& folder) { return folder.has_value(); }))
    require(bytes.substr(0, written.size()) == written, "five folders written again are the head of the file", reader);
}

// Values are checked against their byte ranges, then written and read back, and a whole file must
// come back byte for byte except for the allowed differences.
void fuzz_preferences(std::string_view bytes) {
  const char* const reader = "preferences";
  const preferences_read read = decode_preferences(bytes);
  const preference_values& v = read.values;
  // Bytes beyond preferences_size belong to no group, so only this prefix decides which groups
  // fit.
  const std::size_t size = std::min(bytes.size(), preferences_size);

  // Where each group of the file ends: a file holds the groups that fit in it whole.
  constexpr std::size_t group_ends[preference_group_count] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                              12, 13, 16, 17, 25, 26, 27, 28, 32, 33};
  // held is a count of whole groups. For example, a 16-byte file fits the groups ending at 2 to 13
  // and at 16, which is 13 groups.
  const auto fitting = std::count_if(std::begin(group_ends), std::end(group_ends), [&](std::size_t end) { return end <= size; });
  require(read.held == fitting, "a file holds every group that fits in it whole, and no other", reader);
  // The colour's valid flag must match whether its group was present, rather than default to set.
  require(read.holds(preference_group::form_back_color) == v.form_back_color.valid, "a colour is set when the file holds it", reader);
  // Each of these numbers is stored as two bytes combined as first × 250 + second, so the largest
  // is 255 × 250 + 255 = 64,005.
  for (std::int32_t number : {v.print_settings[0], v.window[0], v.window[1], v.window[2], v.window[3], v.info_box_sizes[0],
                              v.info_box_sizes[1]})
    require(number >= 0 && number <= 255 * 250 + 255, "a number is two digits of a byte each", reader);
  // Index 0 of print_settings is a two-byte number checked above; indexes 1 to 4 are single bytes.
  for (int i = 1; i < 5; ++i) require(v.print_settings[i] >= 0 && v.print_settings[i] <= 255, "a print value is a byte", reader);
  for (std::uint8_t flag : v.pool_flags) require(flag <= 1, "a pool flag is 0 or 1", reader);

  // The values written again and cut where the file ends read back as the file did.
  const std::string written = preferences_bytes(v);
  // The writer always emits the full size, even when the input held fewer groups; the read-back
  // below cuts it to the input's size.
  require(written.size() == preferences_size, "a file is written whole", reader);
  // A number above 63,999 (a second digit of 250 or more on a first of 255) does not fit
  // the first digit's byte: it comes back as its value less 64,000.
  preference_values expected = v;
  // A number above 63,999 would need a first byte past 255, so the expected value drops by 64,000.
  // For example, 64,005 is expected back as 5.
  for (std::int32_t* number : {&expected.print_settings[0], &expected.window[0], &expected.window[1], &expected.window[2],
                               &expected.window[3], &expected.info_box_sizes[0], &expected.info_box_sizes[1]})
    if (*number > 63'999) *number -= 64'000;
  // Cutting the written bytes to the input's length makes the reader see the same groups as
  // before, so held must match exactly.
  const preferences_read again = decode_preferences(std::string_view(written).substr(0, size));
  require(again.held == read.held && again.values == expected, "the values written again read back", reader);
  // A whole file comes back byte for byte, but for a pool flag (written as 1 for any byte
  // but 0) and a number whose second digit is 250 or more (a value another number has).
  constexpr std::size_t second_digits[] = {1, 18, 20, 22, 24, 29, 31};
  const bool canonical = std::none_of(std::begin(second_digits), std::end(second_digits), [&](std::size_t at) {
    return at < bytes.size() && static_cast<unsigned char>(bytes[at]) >= 250;
  });
  // The byte comparison needs every group present, since otherwise bytes[i] may run past the
  // input.
  if (read.held == preference_group_count && canonical) {
    for (std::size_t i = 0; i < preferences_size; ++i) {
      // Offsets 6 to 9 hold the pool flags, which are normalised on reading. For example, a 7 at
      // offset 6 comes back as 1.
      const bool flag = i >= 6 && i < 10;
      const int was = static_cast<unsigned char>(bytes[i]);
      require(static_cast<unsigned char>(written[i]) == (flag ? (was != 0 ? 1 : 0) : was),
              "a whole file written again is the same bytes", reader);
    }
  }
}

void fuzz_card_set(std::string_view bytes) {
  if (bytes.size() < 2) return;
  // The length is big-endian. For example, bytes 0x01 0x02 give 258.
  const std::size_t set_length = static_cast<unsigned char>(bytes[0]) * 256u + static_cast<unsigned char>(bytes[1]);
  // substr clamps a length past the end, so a short input yields a shorter set instead of failing.
  const std::string_view set = bytes.substr(2, set_length);
  // The min keeps the start offset in range when the stated length runs past the input; substr
  // would throw otherwise.
  std::string_view text = bytes.substr(std::min(bytes.size(), 2 + set_length));
  const char* const reader = "card set";

  const card_set_read read = decode_card_set(set);
  // When the set is refused, the order below is still tested, with terrain count 0 and 1 to 16
  // cards taken from the set's last byte.
  int terrain_count = 0, card_count = set.empty() ? 1 : 1 + static_cast<unsigned char>(set.back()) % 16;
  if (read.ok) {
    // An accepted set holds at least one card and a terrain count that is not negative.
    require(!read.cards.empty() && read.terrain_count >= 0, "a set read holds a card", reader);
    for (const card_symbol_struct& card : read.cards)
      require(std::find(card.name, card.name + sizeof card.name, '\0') != card.name + sizeof card.name,
              "a card's name ends within its field", reader);
    // On success, the order is read against the set's real counts, so the order checks exercise
    // what the loader would see.
    terrain_count = read.terrain_count;
    card_count = static_cast<int>(read.cards.size());
    // The bounds check applies only at zoom levels where card_rects_fit accepts the cards in a 64
    // by 64 picture.
    for (int zoom = 0; zoom < 3; ++zoom)
      if (card_rects_fit(read.cards, zoom, 64, 64))
        for (const card_symbol_struct& card : read.cards)
          require(card.rect[zoom][0] >= 0 && card.rect[zoom][2] < 64 && card.rect[zoom][1] >= 0 &&
                      card.rect[zoom][3] < 64 && card.rect[zoom][0] <= card.rect[zoom][2],
                  "a fitting card lies in its picture", reader);
  } else {
    // A refused set must explain itself through damage and must keep no cards.
    require(read.cards.empty() && !read.damage.empty(), "a refused set holds nothing and says why", reader);
  }

  // As in the .SDX target, the text is cut to what the loader reads for these counts.
  text = text.substr(0, std::min(text.size(), card_sdx_read_limit(terrain_count, card_count)));
  const card_sdx_order order = read_card_sdx_order(text, terrain_count, card_count);
  // A refusal carries no partial order; nothing further is checked.
  if (!order.ok) {
    require(order.position.empty(), "a refused order is empty", reader);
    return;
  }
  require(order.position.size() == static_cast<std::size_t>(card_count), "an order places every card", reader);
  // seen marks places already given, so a repeated place is caught as well as one out of range;
  // together these make the order a permutation.
  std::vector<bool> seen(static_cast<std::size_t>(card_count), false);
  for (int place : order.position) {
    require(place >= 0 && place < card_count && !seen[static_cast<std::size_t>(place)],
            "an order gives each card its own place in the set", reader);
    seen[static_cast<std::size_t>(place)] = true;
  }
}

void fuzz_info_page_index(std::string_view bytes) {
  const char* const reader = "info-page index";
  const info_page_index index = decode_info_page_index(bytes);
  // at is the offset where the next record must begin.
  std::size_t at = 0;
  for (const info_page_index_entry& entry : index.entries) {
    require(entry.offset == at, "records follow one another from the start", reader);
    // Record length is fixed head bytes plus one per name character, and encoding the record must
    // give the same length.
    require(entry.length == info_page_record_head + entry.record.name.length(), "a record is its head and its name", reader);
    require(encode_info_page_record(entry.record).size() == entry.length, "a record read writes back as long", reader);
    at += entry.length;
  }
  // walked is where decoding stopped; it must be right after the last record and inside the input.
  require(index.walked == at && at <= bytes.size(), "the walk ends after its last record", reader);

  // A record written for a slot the last input byte picks: found again with its values,
  // every other record as it was.
  info_page_record record;
  // The slot is 0 to 9, taken from the last byte, or 0 for empty input.
  record.slot = bytes.empty() ? 0 : static_cast<std::uint8_t>(static_cast<unsigned char>(bytes.back()) % 10);
  record.name = WString("Orders;\x3B");
  record.left = 59;
  record.top = 59 * 250 + 59;
  // Width and height are outside what the file can hold; the check below expects −3 back as 0 and
  // 70,000 back as 249 × 250 + 249 = 62,499.
  record.width = -3;
  record.height = 70000;
  // index_with_record takes the raw input, which may carry trailing bytes that do not decode, and
  // must still give an index that decodes in full.
  const std::string written = index_with_record(bytes, record);
  const info_page_index after = decode_info_page_index(written);
  require(after.walked == written.size(), "an index written is whole", reader);
  const info_page_index_entry* found = after.find(record.slot);
  require(found && found->record.name == record.name && found->record.left == 59 && found->record.top == record.top &&
              found->record.width == 0 && found->record.height == 249 * 250 + 249,
          "the record written is found with its values", reader);
  // index.find gives the slot's first record in the original. Counting every other entry gives how
  // many records must survive the write, so a slot already present keeps its total and a new slot
  // adds one.
  std::size_t others = 0;
  for (const info_page_index_entry& entry : index.entries)
    if (&entry != index.find(record.slot)) ++others;
  require(after.entries.size() == others + 1, "writing a record adds it or replaces the slot's first", reader);

  // Removal runs on the written index, so the slot is known to be present beforehand.
  const std::string removed = index_without_slot(written, record.slot);
  const info_page_index left = decode_info_page_index(removed);
  require(!left.find(record.slot) && left.walked == removed.size(), "a slot removed leaves no record of it", reader);
  for (const info_page_index_entry& entry : left.entries)
    require(entry.record.slot != record.slot, "only the slot's records go", reader);

  // The same input is also read as a text page, and the page is checked on its own.
  const WString text = decode_text_page(bytes);
  std::size_t characters = 0;
  // characters counts a CR LF pair as one, because the loop steps i past the LF while counting
  // once.
  for (std::size_t i = 0; i < text.length(); ++i, ++characters) {
    if (text[i] == '\r') {
      // A CR must be followed by LF, so a CR at the end of the text fails here.
      require(i + 1 < text.length() && text[i + 1] == '\n', "a line break is CR LF", reader);
      ++i;
    } else {
      require(text[i] != '\n', "no LF stands alone", reader);
    }
  }
  // The limit applies to the counted characters, not to raw text length.
  require(characters <= info_page_text_limit, "a page shows at most 1000 characters", reader);
}

void fuzz_class_text(std::string_view bytes) {
  // The three head bytes are the parser's settings, so shorter inputs hold no file to read.
  if (bytes.size() < 3) return;
  const char* const reader = "class text";
  const auto head = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // An odd first byte selects fixed width. For example, 0x41 is odd, and its delimiter becomes
  // (0x41 >> 1) | 0x20 = 0x20.
  const class_text_layout layout = head(0) & 1 ? class_text_layout::fixed_width : class_text_layout::delimited;
  const char delimiter = static_cast<char>(head(0) >> 1 | 0x20);  // a printable character
  // Bytes 1 and 2 fill the first three limit fields in order, with byte 2 split into its low and
  // high four bits.
  class_text_limits limits{head(1) * 4, head(2) % 16, head(2) / 16};
  // With an odd second byte, room becomes 0 to 15, so the game-full stop is reached. For example,
  // 0x31 gives room 3.
  if (head(1) & 1) limits.room = head(1) / 16;  // a game nearly full
  const std::string_view text = bytes.substr(3);
  // read gives the classes accepted, why reading stopped, where unread text begins and how many
  // fields were corrected.
  const class_text_read read = parse_class_text(text, layout, delimiter, limits);

  for (const class_struct& c : read.classes) {
    // A set without unit symbols leaves 0, the neutral symbol, to every class.
    require(c.symbol == 0 || (c.symbol > 0 && c.symbol < limits.unit_symbols), "a class shows a unit symbol of the set",
            reader);
    // A hidden symbol is either one of the two sentinels or a real unit symbol index.
    require(c.hidden_symbol == no_hidden_symbol || c.hidden_symbol == class_free ||
                (c.hidden_symbol >= 0 && c.hidden_symbol < limits.unit_symbols),
            "a hidden symbol is a unit symbol or none", reader);
    // owner_all_players is a sentinel outside the player range.
    require(c.owner == owner_all_players || c.owner < limits.players, "an owner is a player or all players", reader);
    require(c.facing_set <= limits.facing_sets, "a facing set is one of the sets or none", reader);
    // Index 25 is the name array's last byte, which must be zero whatever the line held.
    require(c.name[25] == 0, "a name ends within its field", reader);
    for (int slot = 0; slot < 8; ++slot) require(c.value_kinds[slot] <= 3, "a value kind is 0 to 3", reader);
  }
  // Every whole line takes at least its name's delimiter or its fixed width.
  const std::size_t least = layout == class_text_layout::fixed_width ? fixed_width_line : 20;
  require(read.classes.size() <= text.size() / least, "a class is a line of the file", reader);
  require(read.classes.size() <= static_cast<std::size_t>(limits.room), "no more classes than the game has room for",
          reader);
  // Stopping for room must mean room is exactly used up and text remains; otherwise the stop
  // reason is wrong.
  if (read.stop == class_text_stop::game_full)
    require(read.classes.size() == static_cast<std::size_t>(limits.room) && read.unread_from < text.size(),
            "the reading stops for room only where the file goes on", reader);
  // At most four corrections per class, so the total is bounded by four times the class count.
  require(read.corrected <= static_cast<int>(read.classes.size()) * 4, "at most four fields of a class are corrected", reader);
  // The stops for the end of file inside a field and for a missing delimiter arise only in the
  // delimited layout.
  if (read.stop == class_text_stop::eof_characters || read.stop == class_text_stop::missing_delimiter)
    require(layout == class_text_layout::delimited, "only a delimited line has a name or type to stop in", reader);

  // The same bytes read again give the same classes.
  const class_text_read again = parse_class_text(text, layout, delimiter, limits);
  // Field-by-field comparison with memcmp on the arrays avoids comparing padding bytes the struct
  // may hold.
  const auto same = [](const class_struct& a, const class_struct& b) {
    return a.symbol == b.symbol && std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
           std::memcmp(a.values, b.values, sizeof a.values) == 0 &&
           std::memcmp(a.value_kinds, b.value_kinds, sizeof a.value_kinds) == 0 && a.owner == b.owner &&
           a.hidden_symbol == b.hidden_symbol && a.facing_set == b.facing_set;
  };
  // std::equal with both ranges also fails on a length mismatch, so a second run giving a
  // different count is caught.
  require(again.stop == read.stop && std::equal(again.classes.begin(), again.classes.end(), read.classes.begin(),
                                                read.classes.end(), same),
          "the parser reads the same file the same way", reader);
}

void fuzz_other_game(std::string_view bytes) {
  const char* const reader = "other game";
  const other_game_read read = read_other_game(bytes);
  // A version-1 file is recognised and loads nothing; no buffer rule applies.
  if (read.version_1) {
    require(!read.classes_loaded && !read.pieces_loaded && read.damaged_section.empty(), "a version-1 file loads nothing",
            reader);
    return;
  }
  // The loaded flag and non-empty buffer must agree, so a caller may test either.
  require(read.classes_loaded == !read.classes.empty(), "a class buffer is loaded when it holds records", reader);
  require(read.pieces_loaded == !read.pieces.empty(), "a piece buffer is loaded when it holds records", reader);
  // Reading is ordered, so loaded pieces imply loaded classes.
  require(!read.pieces_loaded || read.classes_loaded, "pieces are read after the classes", reader);
  if (read.classes_loaded) {
    require(read.classes.back().symbol == class_end, "the class buffer ends with its end record", reader);
    // Earlier classes must be real records: not the end marker and not above class_free.
    for (std::size_t i = 0; i + 1 < read.classes.size(); ++i)
      require(read.classes[i].symbol != class_end && read.classes[i].symbol <= class_free,
              "only the last class is the end record", reader);
  }
  if (read.pieces_loaded) {
    require(read.pieces.back().location == location_end, "the piece buffer ends with its end record", reader);
    for (std::size_t i = 0; i + 1 < read.pieces.size(); ++i)
      require(read.pieces[i].location != location_end, "only the last piece is the end record", reader);
  }
  const WString& damaged = read.damaged_section;
  // When reading broke in one of these sections, the class buffer was never reached.
  if (damaged == "MAP NAME" || damaged == "GAME TURN" || damaged == "TEMP CLASSES")
    require(!read.classes_loaded, "a class buffer is loaded only when its section was read", reader);
  // Any damaged section other than piece values stops before pieces load.
  if (!damaged.empty() && damaged != "PIECE VALS") require(!read.pieces_loaded, "pieces are loaded only when read", reader);
}

void fuzz_v1_game(std::string_view bytes) {
  const char* const reader = "version-1 game";
  // The proposed name comes from a separate call on the same bytes and is checked even when
  // decoding fails.
  const WString proposed = v1_game_proposed_name(bytes);
  require(proposed.length() <= v1_proposed_name_limit, "a proposed name is at most 47 characters", reader);
  v1_game_read read = decode_v1_game(bytes);
  if (!read.ok) {
    // A refusal must end its notices with something other than a plain message, so the caller has
    // a reason to show.
    require(!read.notices.empty() && read.notices.back().kind != v1_notice::message, "a game refused says why", reader);
    return;
  }
  saved_game_contents& game = read.game;
  require(!game.classes.empty() && game.classes.back().symbol == class_end, "the classes end with their end record", reader);
  require(!game.pieces.empty() && game.pieces.back().location == location_end, "the pieces end with their end record", reader);
  // The end record is the one with an empty name, and the count includes it, so at most 20
  // entries.
  require(!game.players.empty() && game.players.back().name[0] == 0 && game.players.size() <= 20,
          "at most 19 players and the end record", reader);
  require(!game.pools.empty() && game.pools.back().piece_count == pool_end, "the pools end with their end record", reader);
  // The stack list ends with stack_symbol 30000.
  require(!game.stack_defs.empty() && game.stack_defs.back().stack_symbol == 30000, "the stacks end with their end record", reader);
  require(!read.v1_history.empty() && read.v1_history.back() == 254, "the old history ends with its 254", reader);
  // Pool counts come from the read, separate from the saved game, and each must be 0 to 250.
  for (int count : read.pool_pieces) require(count >= 0 && count <= 250, "a pool count is 0 to 250", reader);
  // The facing conversion changes pieces and classes in place and runs only when the file had
  // facing values, before the history conversion sees them.
  if (read.facing_values) convert_v1_facing(game.pieces, game.classes, game.piece_value_names);
  // The board used for conversion is 1 to 16 columns from the last byte and 1 to 16 rows from the
  // second-to-last; inputs too short use 1.
  const int columns = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes.back()) % 16;
  const int rows = bytes.size() < 2 ? 1 : 1 + static_cast<unsigned char>(bytes[bytes.size() - 2]) % 16;
  const std::vector<std::uint8_t> history =
      convert_v1_history(read.v1_history, game.classes, game.pieces, columns, rows, game.turn, true);
  // The converted history must pass the same whole-stream check the saved game reader applies.
  const history_check check = check_history(history_bytes(history.data(), history.size()));
  require(check.fault == history_fault::none, "a converted history walks to its end", reader);
  // Written as a current game, it reads back.
  game.history = history;
  saved_game_contents again;
  std::vector<game_read_report> reports;
  // The game is written with its new history and read back with terrain count 4; only the outcome
  // is checked.
  require(decode_game_file(game_file_bytes(game), 4, again, reports) == game_read_outcome::read,
          "a converted game reads back as a current game", reader);
}

void fuzz_v1_board(std::string_view bytes) {
  const char* const reader = "version-1 board";
  require(v1_board_proposed_name(bytes).length() <= v1_proposed_name_limit, "a proposed name is at most 47 characters", reader);
  // The terrain count comes from the last byte, as for a current board, and the same count is used
  // for the read-back below.
  const v1_board_read read = decode_v1_board(bytes, terrain_count_for(bytes));
  if (!read.ok) return;
  const board_file_contents& board = read.board;
  // cells is used both as the expected hex count and as the bound for every list's cell index.
  const int cells = board.columns * board.rows;
  require(board.columns > 0 && board.rows > 0 && cells <= max_hex_count &&
              board.hexes.size() == static_cast<std::size_t>(cells),
          "a board read has its cells", reader);
  // Each list must end with the cell_list_end marker, and every earlier entry must name a cell on
  // this board.
  auto on_board_then_end = [&](const auto& list, const char* rule) {
    require(!list.empty() && list.back().cell == cell_list_end, rule, reader);
    for (std::size_t i = 0; i + 1 < list.size(); ++i) require(list[i].cell >= 0 && list[i].cell < cells, rule, reader);
  };
  on_board_then_end(board.placenames, "place names lie on the board and end");
  on_board_then_end(board.hexsides, "hexsides lie on the board and end");
  on_board_then_end(board.hexlines, "hexlines lie on the board and end");
  on_board_then_end(board.extra_terrains, "extra terrains lie on the board and end");
  // extras counts the entries per cell, skipping the end record, whose cell would fall outside the
  // vector.
  std::vector<int> extras(static_cast<std::size_t>(cells), 0);
  for (std::size_t i = 0; i + 1 < board.extra_terrains.size(); ++i) ++extras[static_cast<std::size_t>(board.extra_terrains[i].cell)];
  for (int c = 0; c < cells; ++c)
    require(extras[static_cast<std::size_t>(c)] == board.hexes[static_cast<std::size_t>(c)].flags / hex_extra_terrain_step,
            "a cell counts its extra terrains", reader);
  // The line-type list holds at most max_hexline_types real types plus an end record with style 0.
  require(!board.hexline_types.empty() && board.hexline_types.size() <= max_hexline_types + 1u &&
              board.hexline_types.back().style == 0,
          "the line types fit and end", reader);
  require(!board.map_sections.empty() && board.map_sections.back().flags == 0, "the map sections end", reader);
  board_file_contents again;
  std::vector<board_read_report> reports;
  // The board is written as a current board and must decode with the same terrain count; only the
  // outcome is checked.
  require(decode_board_file(board_file_bytes(board), terrain_count_for(bytes), again, reports) == board_read_outcome::read,
          "a converted board reads back as a current board", reader);
}

void fuzz_v1_symbol_set(std::string_view bytes) {
  const char* const reader = "version-1 symbol set";
  // Fewer than four bytes cannot hold the two length fields.
  if (bytes.size() < 4) return;
  // Both lengths are big-endian. For example, bytes 0x00 0x10 give 16.
  const std::size_t set_length = static_cast<unsigned char>(bytes[0]) * 256u + static_cast<unsigned char>(bytes[1]);
  const std::size_t terrain_length = static_cast<unsigned char>(bytes[2]) * 256u + static_cast<unsigned char>(bytes[3]);
  std::string_view rest = bytes.substr(4);
  // Each part is clamped to what remains, so short inputs give short or empty parts, and the .SYM
  // gets whatever follows.
  const std::string_view set = rest.substr(0, std::min(set_length, rest.size()));
  rest = rest.substr(set.size());
  const std::string_view terrain = rest.substr(0, std::min(terrain_length, rest.size()));
  const std::string_view units = rest.substr(terrain.size());
  require(v1_set_proposed_name(set).length() <= v1_proposed_name_limit, "a proposed name is at most 47 characters", reader);
  const v1_symbol_read read = convert_v1_symbol_files(set, terrain, units);
  if (!read.ok) return;
  // Terrain, mask and unit strips share the same rules.
  for (const auto* strips : {&read.terrain, &read.masks, &read.units})
    for (const v1_strip& strip : *strips) {
      // Each row's width is a multiple of 4, and pixels hold exactly width × height bytes.
      require(strip.width % 4 == 0 && strip.pixels.size() == static_cast<std::size_t>(strip.width) * strip.height,
              "a strip is its padded width by its height", reader);
      // The bitmap must be a fixed 1,078 bytes followed by the strip's pixels.
      require(v1_bitmap_bytes(strip).size() == 1078 + strip.pixels.size(), "a strip's bitmap is its head and pixels", reader);
    }
  // The converted set must be writable; if the writer refused, the read-back below would have
  // nothing to parse.
  const std::optional<std::string> file = encode_symbol_set_file(read.set, read.mark, 1);
  require(file.has_value(), "a converted set can be written", reader);
  symbol_set_state back;
  // The read-back must succeed and keep the terrain and unit lists the conversion produced.
  require(parse_symbol_set_file(*file, back).status == symbol_read_status::ok && back.terrain == read.set.terrain &&
              back.units == read.set.units,
          "a converted set reads back", reader);
}

// Built once on first call; the names are what fuzz_target_named matches, so each must be unique
// and match its target's file name.
const std::vector<fuzz_reader>& fuzz_readers() {
  static const std::vector<fuzz_reader> all = {
      {"symbol_set", fuzz_symbol_set},   {"board_file", fuzz_board_file},
      {"saved_game", fuzz_saved_game},   {"history", fuzz_history},
      {"sdx", fuzz_sdx},                 {"base_map_list", fuzz_base_map_list},
      {"recent_games", fuzz_recent_games}, {"default_folders", fuzz_default_folders},
      {"preferences", fuzz_preferences}, {"card_set", fuzz_card_set},
      {"info_page_index", fuzz_info_page_index}, {"class_text", fuzz_class_text},
      {"other_game", fuzz_other_game},   {"v1_game", fuzz_v1_game},
      {"v1_board", fuzz_v1_board},       {"v1_symbol_set", fuzz_v1_symbol_set}};
  return all;
}
