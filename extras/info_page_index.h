#pragma once
// The info-page set's files as bytes: the index (.IPX), one record per named page, and the
// text pages (.T0 to .T9). Pure decoders and encoders, no files and no windows, so they can
// be fuzzed and tested byte by byte.
//
// An index record: 59 (';'), the slot 0 to 9, the name's length L, then left, top, width
// and height as two-byte base-250 numbers (high, low), then the L bytes of the name. There
// is no header, count or end mark. Records are walked from the start by their lengths (a
// byte 59 inside a coordinate or a name is data, never a record mark); a record that does
// not begin with 59 or is cut short ends the walk.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/info_page_set_name.h"
#include "platform/wstring.h"

inline constexpr std::uint8_t info_page_record_mark = 59;
inline constexpr std::size_t info_page_record_head = 11;  // mark, slot, length, four numbers
// The longest text a page shows, a line break counting as one character.
inline constexpr std::size_t info_page_text_limit = 1000;
// The smallest width and height a page window opens with.
inline constexpr std::int32_t info_page_least_side = 50;

struct info_page_record {
  std::uint8_t slot = 0;
  WString name;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const info_page_record&, const info_page_record&) = default;
};

// One record found by the walk, where it lies in the index's bytes.
struct info_page_index_entry {
  info_page_record record;
  std::size_t offset = 0, length = 0;
};

struct info_page_index {
  std::vector<info_page_index_entry> entries;
  // Where the walk stopped: the end of the last whole record. Bytes after it (a record cut
  // short, or bytes that are no record) are not part of the index.
  std::size_t walked = 0;
  // The first record of the slot, or null.
  const info_page_index_entry* find(int slot) const;
};

info_page_index decode_info_page_index(std::string_view bytes);

// A record's bytes. Coordinates outside 0 to 62,499 (the two-byte numbers' range) are
// stored as the nearest end: a window partly off the screen's left or top edge stores 0.
// A name longer than 255 bytes is cut.
std::string encode_info_page_record(const info_page_record& record);

// The index with the slot's record written: in the place of the slot's first record when
// it has one (every other byte of the walked records stays as it was), else appended after
// the last whole record. Bytes past the walk are dropped, so the new record can be found.
std::string index_with_record(std::string_view index, const info_page_record& record);
// The index without any record of the slot; the other records stay byte for byte.
std::string index_without_slot(std::string_view index, int slot);

// A text page's bytes as the page shows them: at most 1000 characters, a line break
// counting as one; CR LF is one break, every other CR and every other LF one break each;
// breaks become CR LF.
WString decode_text_page(std::string_view bytes);
