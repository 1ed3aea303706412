// The description of the history's records: which layout a record has, where its parts
// lie, and the reader and builder that go by it.
#include "data/history_records.h"

#include <algorithm>
#include <cstring>

#include "data/word_bytes.h"

namespace {

std::size_t width_of(field_kind kind) {
  switch (kind) {
    case field_kind::byte: return 1;
    case field_kind::number: return 2;
    case field_kind::word: return 4;
    default: return 0;  // names and texts are as long as their parts
  }
}

// A count of a list, from the head of the payload at `payload` (the caller has checked
// that the head is there).
std::size_t count_at(history_bytes bytes, std::size_t payload, record_field count) {
  const std::size_t at = payload + count.at;
  return count.kind == field_kind::byte ? bytes[at] : static_cast<std::size_t>(history_number(bytes, at));
}

// The bytes of the name at `at` up to and including its zero, or 25 without one; 0 when it
// runs past the end of the bytes.
std::size_t name_length(history_bytes bytes, std::size_t at) {
  for (std::size_t i = 0; i < history_name_bytes; ++i) {
    if (at + i >= bytes.size()) return 0;
    if (bytes[at + i] == 0) return i + 1;
  }
  return history_name_bytes;
}

}  // namespace

const record_layout* record_layout_of(std::uint8_t code, int sub_kind) {
  using namespace records;
  switch (code) {
    case code_move: return &move::layout;
    case code_combat: return &combat::layout;
    case 2: case code_piece_added: return &piece_added::layout;
    case code_class_change: return &class_change::layout;
    case code_value_change: return &value_change::layout;
    case code_die_roll: return &die_roll::layout;
    case code_comment: return &comment::layout;
    case 8: return &combats_begin::layout;
    case 9: return &combats_end::layout;
    case code_class_deleted: return &class_deleted::layout;
    case code_move_reveals: case 12: return &move_reveals::layout;
    case code_hidden_change: return &hidden_change::layout;
    case 14: return &pool_deleted::layout;
    case code_deck:
      switch (sub_kind) {
        case deck_added::kind: return &deck_added::layout;
        case deck_shuffled::kind: return &deck_shuffled::layout;
        case deck_sorted::kind: return &deck_sorted::layout;
        case cards_dealt::kind: return &cards_dealt::layout;
        case deck_card_played::kind: return &deck_card_played::layout;
        default: return nullptr;
      }
    case code_hand:
      switch (sub_kind) {
        case hand_card_move::taken_from_deck: case hand_card_move::returned_to_deck:
        case hand_card_move::given_to_hand: case hand_card_move::taken_from_hand:
          return &hand_card_move::layout;
        case hand_added::kind: return &hand_added::layout;
        case hand_card_played::kind: return &hand_card_played::layout;
        default: return nullptr;
      }
    case code_board_card:
      switch (sub_kind) {
        case board_card_removed::to_deck: case board_card_removed::to_hand: return &board_card_removed::layout;
        case board_card_flipped::kind: return &board_card_flipped::layout;
        default: return nullptr;
      }
    case code_order_change: return &order_change::layout;
    case code_los_reveal: case code_range_reveal: return &auto_reveal::layout;
    case 20: case 21: return &pool_pick::layout;
    case code_game_saved: return &game_saved::layout;
    case code_piece_removed: return &piece_removed::layout;
    case code_group_placed: return &group_placed::layout;
    default: return nullptr;
  }
}

const record_layout* record_layout_of(history_bytes stream, const history_record& record) {
  if (record.code < code_deck || record.code > code_board_card) return record_layout_of(record.code);
  if (record.length < records::card_head_bytes || record.payload + records::card_head_bytes > stream.size()) return nullptr;
  const int sub_kind = stream[record.payload + records::board_card_head::sub_kind.at];
  if (record.code == code_board_card && sub_kind == records::board_card_flipped::kind &&
      record.length == records::board_card_flipped_short::layout.parts[0].size)
    return &records::board_card_flipped_short::layout;
  return record_layout_of(record.code, sub_kind);
}

bool locate_record_parts(const record_layout& layout, history_bytes bytes, std::size_t payload,
                         record_part_starts& starts) {
  // Whether the payload's first `n` bytes lie in the bytes.
  const auto fits = [&bytes, payload](std::size_t n) {
    return n == 0 || (payload <= bytes.size() && n <= bytes.size() - payload);
  };
  std::size_t at = 0;
  starts[0] = 0;
  for (std::size_t k = 0; k < layout.part_count; ++k) {
    const record_part& part = layout.parts[k];
    switch (part.kind) {
      case part_kind::fixed: at += part.size; break;
      case part_kind::list: at += count_at(bytes, payload, part.count) * part.size; break;
      case part_kind::name: {
        const std::size_t n = name_length(bytes, payload + at);
        if (n == 0) return false;
        at += n;
        break;
      }
    }
    // The head holds the counts of the lists behind it: it must be there before they are read.
    if (k == 0 && !fits(at)) return false;
    starts[k + 1] = at;
  }
  return fits(at);
}

// ---- the reader -------------------------------------------------------------------------

record_reader::record_reader(history_bytes stream, const history_record& record)
    : stream_(stream), payload_(record.payload), length_(record.length), layout_(record_layout_of(stream, record)) {
  if (layout_ && !locate_record_parts(*layout_, stream_, payload_, starts_)) starts_.fill(0);
}

std::size_t record_reader::offset(record_field field, std::size_t entry) const {
  std::size_t at = payload_ + starts_[field.part] + field.at;
  if (layout_ && layout_->parts[field.part].kind == part_kind::list) at += entry * layout_->parts[field.part].size;
  return at;
}

int record_reader::get(record_field field, std::size_t entry) const {
  const std::size_t at = offset(field, entry);
  // A field past the stream is a caller's slip (a field of another record, an entry past
  // its count): it reads as 0 rather than past the bytes.
  if (at + width_of(field.kind) > stream_.size()) return 0;
  switch (field.kind) {
    case field_kind::byte: return stream_[at];
    case field_kind::number: return history_number(stream_, at);
    case field_kind::word: return join_word(stream_[at], stream_[at + 1], stream_[at + 2], stream_[at + 3]);
    default: return 0;
  }
}

int record_reader::pool(record_field field) const {
  const int value = get(field);
  return field.kind == field_kind::byte ? history_pool_of_byte(value) : value;
}

history_bytes record_reader::bytes(record_field field) const {
  const std::size_t at = offset(field);
  if (at > stream_.size()) return {};
  std::size_t length = 0;
  switch (field.kind) {
    case field_kind::name:
      while (length < history_name_bytes && at + length < stream_.size() && stream_[at + length] != 0) ++length;
      break;
    case field_kind::text: length = starts_[field.part + 1] - starts_[field.part]; break;
    default: length = width_of(field.kind); break;
  }
  return stream_.subspan(at, std::min(length, stream_.size() - at));
}

// ---- the builder ------------------------------------------------------------------------

record_builder::record_builder(const record_layout& layout) : layout_(&layout), bytes_(layout.parts[0].size, 0) {}

std::size_t record_builder::part_start(std::uint8_t part) const {
  const history_bytes bytes(bytes_.data(), bytes_.size());
  std::size_t at = 0;
  for (std::uint8_t k = 0; k < part && k < layout_->part_count; ++k) {
    const record_part& p = layout_->parts[k];
    switch (p.kind) {
      case part_kind::fixed: at += p.size; break;
      case part_kind::list: at += count_at(bytes, 0, p.count) * p.size; break;
      case part_kind::name: {
        // A name not written yet, or cut by the end of what is written, ends there.
        const std::size_t n = name_length(bytes, at);
        at += n > 0 ? n : std::min(bytes.size() - std::min(at, bytes.size()), history_name_bytes);
        break;
      }
    }
  }
  return at;
}

std::size_t record_builder::offset(record_field field, std::size_t entry) const {
  std::size_t at = part_start(field.part) + field.at;
  if (layout_->parts[field.part].kind == part_kind::list) at += entry * layout_->parts[field.part].size;
  return at;
}

std::uint8_t* record_builder::place(record_field field, std::size_t entry, std::size_t width) {
  const std::size_t at = offset(field, entry);
  if (bytes_.size() < at + width) bytes_.resize(at + width, 0);
  return &bytes_[at];
}

record_builder& record_builder::set(record_field field, int value) { return set(field, 0, value); }

record_builder& record_builder::set(record_field field, std::size_t entry, int value) {
  encode_record_field(field, value, place(field, entry, width_of(field.kind)));
  return *this;
}

void encode_record_field(record_field field, int value, std::uint8_t* out) {
  switch (field.kind) {
    case field_kind::byte: out[0] = static_cast<std::uint8_t>(value); break;
    case field_kind::number: {
      const int n = std::clamp(value, 0, history_largest_number);
      out[0] = static_cast<std::uint8_t>(n / 250);
      out[1] = static_cast<std::uint8_t>(n % 250);
      break;
    }
    case field_kind::word:
      for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (24 - 8 * i));
      break;
    default: break;
  }
}

record_builder& record_builder::set_word(record_field field, std::span<const std::uint8_t, 4> raw) {
  std::memcpy(place(field, 0, 4), raw.data(), 4);
  return *this;
}

record_builder& record_builder::set_name(record_field field, const char* name, std::size_t size) {
  const std::size_t length = name ? strnlen(name, std::min(size, history_name_bytes)) : 0;
  return set_name(field, std::string_view(name ? name : "", length));
}

record_builder& record_builder::set_name(record_field field, std::string_view name) {
  const std::size_t at = part_start(field.part);
  if (bytes_.size() < at) bytes_.resize(at, 0);
  name = name.substr(0, std::min(name.find('\0'), history_name_bytes));
  std::vector<std::uint8_t> written(name.begin(), name.end());
  if (written.size() < history_name_bytes) written.push_back(0);
  bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(at), written.begin(), written.end());
  return *this;
}

record_builder& record_builder::set_text(record_field field, std::string_view text) {
  set(layout_->parts[field.part].count, static_cast<int>(std::min<std::size_t>(text.size(), history_largest_number)));
  const std::size_t at = part_start(field.part);
  if (bytes_.size() < at) bytes_.resize(at, 0);
  bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(at), text.begin(), text.end());
  return *this;
}

const std::vector<std::uint8_t>& record_builder::bytes() {
  bytes_.resize(part_start(layout_->part_count), 0);
  return bytes_;
}

// ---- the pool fields --------------------------------------------------------------------

void record_pool_fields(history_bytes stream, const history_record& record, std::vector<record_pool_field>& out) {
  const record_reader in(stream, record);
  if (!in.layout()) return;
  for (const record_field& field : in.layout()->fields) {
    if (field.role != field_role::pool) continue;
    if (field.only_if >= 0 && stream[record.payload + static_cast<std::size_t>(field.only_if)] == 0) continue;
    out.push_back({in.offset(field), field.kind == field_kind::byte});
  }
}
