// The description of the history's records: which layout a record has, where its parts
// lie and how long it is (the walker's measure), and the reader and builder that go by it.
#include "data/history_records.h"

#include <algorithm>
#include <cstring>

#include "data/word_bytes.h"

namespace {

// What the measure of a payload says instead of a length.
constexpr std::ptrdiff_t unknown = -1;    // a code or sub-kind that does not exist
constexpr std::ptrdiff_t cut_short = -2;  // the payload runs past the end of the stream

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

// The walker's measure (record_payload_length), kept here so that the walk inlines it.
inline std::ptrdiff_t measure(const record_layout& layout, history_bytes bytes, std::size_t payload) {
  const std::size_t head = layout.parts[0].size;
  std::size_t at = layout.fixed_bytes;
  const std::size_t left = payload <= bytes.size() ? bytes.size() - payload : 0;
  if (layout.part_count == 1) return at == 0 || at <= left ? static_cast<std::ptrdiff_t>(at) : cut_short;
  // The head holds the counts of the lists behind it: it must be there before they are read.
  if (head > left) return cut_short;
  for (std::size_t i = 0; i < layout.list_count; ++i) at += count_at(bytes, payload, layout.lists[i].count) * layout.lists[i].size;
  for (std::size_t i = 0; i < layout.name_count; ++i) {
    const std::size_t n = name_length(bytes, payload + at);
    if (n == 0) return cut_short;
    at += n;
  }
  return at <= left ? static_cast<std::ptrdiff_t>(at) : cut_short;
}

}  // namespace

namespace {

// The layouts of the codes that have no sub-kinds, by code; the card codes are told by
// their sub-kinds.
constexpr const record_layout* layouts_by_code[history_last_code + 1] = {
    &records::move::layout,          &records::combat::layout,        &records::piece_added::layout,
    &records::piece_added::layout,   &records::class_change::layout,  &records::value_change::layout,
    &records::die_roll::layout,      &records::comment::layout,       &records::combats_begin::layout,
    &records::combats_end::layout,   &records::class_deleted::layout, &records::move_reveals::layout,
    &records::move_reveals::layout,  &records::hidden_change::layout, &records::pool_deleted::layout,
    nullptr,                         nullptr,                         nullptr,
    &records::order_change::layout,  &records::auto_reveal::layout,   &records::pool_pick::layout,
    &records::pool_pick::layout,     &records::game_saved::layout,    &records::piece_removed::layout,
    &records::group_placed::layout,  &records::auto_reveal::layout,
};

// The card codes' layouts by sub-kind (none for 0).
constexpr const record_layout* deck_layouts[] = {
    nullptr, &records::deck_added::layout, &records::deck_shuffled::layout, &records::deck_sorted::layout,
    &records::cards_dealt::layout, &records::deck_card_played::layout};
constexpr const record_layout* hand_layouts[] = {
    nullptr, &records::hand_card_move::layout, &records::hand_card_move::layout, &records::hand_card_move::layout,
    &records::hand_card_move::layout, &records::hand_added::layout, &records::hand_card_played::layout};
constexpr const record_layout* board_card_layouts[] = {
    nullptr, &records::board_card_removed::layout, &records::board_card_removed::layout,
    &records::board_card_flipped::layout};
static_assert(records::deck_card_played::kind == 5 && records::hand_card_played::kind == 6 &&
              records::board_card_flipped::kind == 3 && records::hand_card_move::taken_from_hand == 4);

template <std::size_t N>
const record_layout* by_sub_kind(const record_layout* const (&layouts)[N], int sub_kind) {
  return sub_kind > 0 && static_cast<std::size_t>(sub_kind) < N ? layouts[sub_kind] : nullptr;
}

}  // namespace

const record_layout* record_layout_of(std::uint8_t code, int sub_kind) {
  switch (code) {
    case code_deck: return by_sub_kind(deck_layouts, sub_kind);
    case code_hand: return by_sub_kind(hand_layouts, sub_kind);
    case code_board_card: return by_sub_kind(board_card_layouts, sub_kind);
    default: return code <= history_last_code ? layouts_by_code[code] : nullptr;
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

std::ptrdiff_t record_payload_length(const record_layout& layout, history_bytes bytes, std::size_t payload) {
  return measure(layout, bytes, payload);
}

namespace {

// The layout of a card record, told by its sub-kind; the older flip without its cell is
// told by the byte behind its six bytes, already the next record's mark or the end mark.
// A hidden byte is never 253 or 254, so the full form cannot hold one there.
std::ptrdiff_t card_layout(history_bytes stream, std::size_t payload, std::uint8_t code, const record_layout*& layout) {
  using namespace records;
  const auto has = [&](std::size_t offset) { return payload <= stream.size() && offset < stream.size() - payload; };
  if (!has(board_card_head::sub_kind.at)) return cut_short;
  const int sub_kind = stream[payload + board_card_head::sub_kind.at];
  layout = code == code_deck   ? by_sub_kind(deck_layouts, sub_kind)
           : code == code_hand ? by_sub_kind(hand_layouts, sub_kind)
                               : by_sub_kind(board_card_layouts, sub_kind);
  if (!layout) return unknown;
  if (code == code_board_card && sub_kind == board_card_flipped::kind) {
    const std::size_t short_length = board_card_flipped_short::layout.parts[0].size;
    if (!has(short_length)) return cut_short;
    if (stream[payload + short_length] >= history_record_mark) layout = &board_card_flipped_short::layout;
  }
  return 0;
}

}  // namespace

std::ptrdiff_t history_payload_length(history_bytes stream, std::size_t payload, std::uint8_t code) {
  const record_layout* layout = nullptr;
  if (code >= code_deck && code <= code_board_card) {
    if (const std::ptrdiff_t fault = card_layout(stream, payload, code, layout); fault < 0) return fault;
  } else {
    layout = code <= history_last_code ? layouts_by_code[code] : nullptr;
    if (!layout) return unknown;
  }
  return measure(*layout, stream, payload);
}

// ---- the reader -------------------------------------------------------------------------

record_reader::record_reader(history_bytes stream, const history_record& record)
    : stream_(stream), payload_(record.payload), layout_(record_layout_of(stream, record)) {
  if (layout_ && !locate_record_parts(*layout_, stream_, payload_, starts_)) starts_.fill(0);
}

record_reader::record_reader(history_bytes stream, const record_layout& layout, std::size_t payload)
    : stream_(stream), payload_(payload), layout_(&layout) {
  if (!locate_record_parts(layout, stream_, payload_, starts_)) starts_.fill(0);
}

std::size_t record_reader::offset(record_field field, std::size_t entry) const {
  std::size_t at = payload_ + starts_[field.part] + field.at;
  if (layout_ && layout_->parts[field.part].kind == part_kind::list) at += entry * layout_->parts[field.part].size;
  return at;
}

int record_reader::get(record_field field, std::size_t entry) const {
  return decode_record_field(field, stream_, offset(field, entry));
}

int decode_record_field(record_field field, history_bytes stream, std::size_t at) {
  // A field past the stream is a caller's slip (a field of another record, an entry past
  // its count): it reads as 0 rather than past the bytes.
  if (at + width_of(field.kind) > stream.size()) return 0;
  switch (field.kind) {
    case field_kind::byte: return stream[at];
    case field_kind::number: return history_number(stream, at);
    case field_kind::word: return join_word(stream[at], stream[at + 1], stream[at + 2], stream[at + 3]);
    default: return 0;
  }
}

int record_head_field(history_bytes stream, const history_record& record, record_field field) {
  // A field behind the head lies where the parts before it end: the reader finds them.
  if (field.part != 0) return record_reader(stream, record).get(field);
  return decode_record_field(field, stream, record.payload + field.at);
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
  // The count cannot say more than the largest number: the text is cut to what it says,
  // so that the record's bytes are always as long as it measures.
  text = text.substr(0, history_largest_number);
  set(layout_->parts[field.part].count, static_cast<int>(text.size()));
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
    out.push_back({in.offset(field), field});
  }
}

// ---- the piece and class fields -------------------------------------------------------------

namespace {

// Every field of the record that `route` gives an output to (else null), each entry of a
// list included, appended to that output.
template <class Route>
void route_record_fields(history_bytes stream, const history_record& record, Route route) {
  const record_layout* layout = record_layout_of(stream, record);
  if (!layout) return;
  // Most records name their pieces and classes in the head, where the fields lie at their
  // offsets: the parts behind it are located only for the records that need them (a
  // history may hold a great many records).
  const bool behind_the_head = std::any_of(std::begin(layout->fields), std::end(layout->fields),
                                           [&](const record_field& field) { return field.part != 0 && route(field); });
  if (!behind_the_head) {
    for (const record_field& field : layout->fields)
      if (std::vector<int>* out = route(field)) out->push_back(decode_record_field(field, stream, record.payload + field.at));
    return;
  }
  const record_reader in(stream, record);
  for (const record_field& field : layout->fields) {
    std::vector<int>* out = route(field);
    if (!out) continue;
    const record_part& part = layout->parts[field.part];
    const std::size_t entries = part.kind == part_kind::list ? static_cast<std::size_t>(in.get(part.count)) : 1;
    for (std::size_t i = 0; i < entries; ++i) out->push_back(in.get(field, i));
  }
}

// A value change's scope: 'U' (or 'u') a piece's value, else a class's.
bool piece_scope(history_bytes stream, const history_record& record) {
  const int scope = decode_record_field(records::value_change::scope, stream, record.payload + records::value_change::scope.at);
  return scope == 'U' || scope == 'u';
}

}  // namespace

void record_piece_and_class_fields(history_bytes stream, const history_record& record, std::vector<int>* pieces,
                                   std::vector<int>* classes) {
  // A value change's index names a piece in a piece's scope, else a class.
  route_record_fields(stream, record, [&](const record_field& field) -> std::vector<int>* {
    switch (field.role) {
      case field_role::piece: return pieces;
      case field_role::class_index: return classes;
      case field_role::piece_or_class: return piece_scope(stream, record) ? pieces : classes;
      default: return nullptr;
    }
  });
}

void record_piece_fields(history_bytes stream, const history_record& record, std::vector<int>& out) {
  record_piece_and_class_fields(stream, record, &out, nullptr);
}

void record_class_fields(history_bytes stream, const history_record& record, std::vector<int>& out) {
  record_piece_and_class_fields(stream, record, nullptr, &out);
}
