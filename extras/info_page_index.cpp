/*
 * Turns index bytes into records and records back into bytes, and turns a text page's bytes into
 * shown text. index_with_record and index_without_slot both re-walk the index with
 * decode_info_page_index. They then build new bytes by splicing at each entry's offset and length,
 * so records they do not touch are copied exactly.
 */
#include "extras/info_page_index.h"

#include <algorithm>

namespace {

// 62,499 is the largest value that fits in two base-250 digits, each digit being 0 to 249.
constexpr std::int32_t largest_number = 249 * 250 + 249;

// The cast keeps bytes 128 to 255 from turning negative before the arithmetic.
std::uint8_t at(std::string_view bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

// High byte first. For example, the bytes 4, 0 give 4 * 250 + 0 = 1000.
std::int32_t number_at(std::string_view bytes, std::size_t i) { return at(bytes, i) * 250 + at(bytes, i + 1); }

void put_number(std::string& out, std::int32_t value) {
  // For example, -5 is stored as 0, 0, and 70,000 is stored as 249, 249 (62,499). In-range values
  // round-trip unchanged.
  value = std::clamp<std::int32_t>(value, 0, largest_number);
  out += static_cast<char>(value / 250);
  out += static_cast<char>(value % 250);
}

}  // namespace

// This is a linear scan, so a later record with the same slot is never returned.
const info_page_index_entry* info_page_index::find(int slot) const {
  for (const info_page_index_entry& entry : entries)
    if (entry.record.slot == slot) return &entry;
  return nullptr;
}

info_page_index decode_info_page_index(std::string_view bytes) {
  info_page_index index;
  std::size_t pos = 0;
  // pos never passes bytes.size(), because it only advances by a length already checked to fit, so
  // the subtraction cannot wrap.
  while (bytes.size() - pos >= info_page_record_head && at(bytes, pos) == info_page_record_mark) {
    const std::size_t name_length = at(bytes, pos + 2);
    const std::size_t length = info_page_record_head + name_length;
    // If the name runs past the end, the walk stops and walked stays at this record's start.
    if (bytes.size() - pos < length) break;
    info_page_index_entry entry;
    entry.offset = pos;
    entry.length = length;
    entry.record.slot = at(bytes, pos + 1);
    entry.record.left = number_at(bytes, pos + 3);
    entry.record.top = number_at(bytes, pos + 5);
    entry.record.width = number_at(bytes, pos + 7);
    entry.record.height = number_at(bytes, pos + 9);
    entry.record.name = WString(bytes.substr(pos + info_page_record_head, name_length));
    index.entries.push_back(std::move(entry));
    pos += length;
  }
  index.walked = pos;
  return index;
}

std::string encode_info_page_record(const info_page_record& record) {
  // The name is cut to 255 bytes so that its length fits in the one length byte written below.
  const std::string_view name = std::string_view(record.name.str()).substr(0, 255);
  std::string out;
  out += static_cast<char>(info_page_record_mark);
  out += static_cast<char>(record.slot);
  out += static_cast<char>(name.size());
  put_number(out, record.left);
  put_number(out, record.top);
  put_number(out, record.width);
  put_number(out, record.height);
  out += name;
  return out;
}

std::string index_with_record(std::string_view index, const info_page_record& record) {
  const info_page_index walked = decode_info_page_index(index);
  const std::string bytes = encode_info_page_record(record);
  if (const info_page_index_entry* old = walked.find(record.slot)) {
    // The bytes before the old record are kept, the old record is swapped for the new one, and the
    // records after it are kept up to walked.
    std::string out(index.substr(0, old->offset));
    out += bytes;
    out += index.substr(old->offset + old->length, walked.walked - (old->offset + old->length));
    return out;
  }
  // Bytes past the walk are left out, so the appended record directly follows the last whole
  // record and the walk can reach it.
  std::string out(index.substr(0, walked.walked));
  out += bytes;
  return out;
}

std::string index_without_slot(std::string_view index, int slot) {
  const info_page_index walked = decode_info_page_index(index);
  std::string out;
  // Every record of the slot is dropped, not just the first one, and so are any bytes past the
  // walk.
  for (const info_page_index_entry& entry : walked.entries)
    if (entry.record.slot != slot) out += index.substr(entry.offset, entry.length);
  return out;
}

WString decode_text_page(std::string_view bytes) {
  std::string text;
  std::size_t characters = 0;
  // characters counts output characters, not bytes. For example, "a\r\nb" reads four bytes but
  // counts three characters, and the loop stops once 1000 have been produced.
  for (std::size_t i = 0; i < bytes.size() && characters < info_page_text_limit; ++i, ++characters) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      // CR followed by LF is consumed as one break. A lone CR or LF gives a break of its own.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += "\r\n";
    } else {
      text += c;
    }
  }
  return WString(std::move(text));
}
