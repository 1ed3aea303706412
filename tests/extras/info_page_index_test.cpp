// The info-page index and text pages as bytes.
#include <gtest/gtest.h>

#include <string>

#include "extras/info_page_index.h"

namespace {

info_page_record record(int slot, const char* name, int left, int top, int width, int height) {
  // The slot is narrowed to one byte, as it is stored.
  return {static_cast<std::uint8_t>(slot), WString(name), left, top, width, height};
}

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  // Each value is cut to a char, so values 0–255 give single bytes.
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(InfoPageIndex, ARecordIsItsMarkSlotLengthFourNumbersAndName) {
  // Each number takes two bytes, high then low, in base 250: 300 = 1·250 + 50 gives 1, 50, and
  // 62'499 = 249·250 + 249 is the largest value.
  EXPECT_EQ(encode_info_page_record(record(4, "Map", 300, 10, 250, 62'499)),
            bytes({59, 4, 3, 1, 50, 0, 10, 1, 0, 249, 249, 'M', 'a', 'p'}));
}

TEST(InfoPageIndex, CoordinatesOutsideTheNumbersRangeAreStoredAtItsEnds) {
  // A window partly off the screen's left or top edge stores 0, not a huge number.
  const info_page_index read = decode_info_page_index(encode_info_page_record(record(1, "", -30, -1, 70'000, 50)));
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].record, record(1, "", 0, 0, 62'499, 50));
}

TEST(InfoPageIndex, SlotFourIsAppendedThenReplacedInPlaceLeavingTheOthersByteForByte) {
  const std::string before = encode_info_page_record(record(2, "Rules", 10, 20, 300, 200));
  const std::string after = encode_info_page_record(record(7, "Weather", 40, 50, 160, 150));
  // If the slot is absent the record is appended; if present it is replaced in place, even when
  // the name's length changes.
  std::string index = index_with_record(before, record(4, "Orders", 1, 2, 3, 4));
  EXPECT_EQ(index, before + encode_info_page_record(record(4, "Orders", 1, 2, 3, 4)));
  index += after;
  const std::string replaced = index_with_record(index, record(4, "Orders of battle", 5, 6, 7, 8));
  EXPECT_EQ(replaced, before + encode_info_page_record(record(4, "Orders of battle", 5, 6, 7, 8)) + after);
}

TEST(InfoPageIndex, BytesFiftyNineInsideARecordAreNoRecordMark) {
  // Slot 3's record stands at left 59 and top 59*250: its coordinates hold 59 followed by
  // 0, the look of a record of slot 0, before slot 0's own record.
  const std::string early = encode_info_page_record(record(3, "Rules;0", 59 * 250, 59, 59, 59));
  const std::string zero = encode_info_page_record(record(0, "Map", 10, 10, 150, 150));
  const std::string index = early + zero;
  const info_page_index read = decode_info_page_index(index);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.find(0)->record, record(0, "Map", 10, 10, 150, 150));

  const std::string new_zero = encode_info_page_record(record(0, "Campaign", 20, 30, 400, 300));
  // Replacing or removing slot 0 acts only on its real record and leaves the earlier record alone.
  EXPECT_EQ(index_with_record(index, record(0, "Campaign", 20, 30, 400, 300)), early + new_zero);
  EXPECT_EQ(index_without_slot(index, 0), early);
  EXPECT_EQ(index_without_slot(index, 3), zero);
}

TEST(InfoPageIndex, ARecordCutShortOrNotBeginningWithTheMarkEndsTheWalk) {
  const std::string whole = encode_info_page_record(record(1, "One", 1, 1, 60, 60));
  const std::string next = encode_info_page_record(record(2, "Two", 1, 1, 60, 60));
  struct Case {
    const char* what;
    std::string index;
    std::size_t records;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"a head cut short", whole + next.substr(0, 8), 1},
      {"a name cut short", whole + next.substr(0, next.size() - 1), 1},
      {"a stray byte", whole + "x" + next, 1},
      {"two whole records", whole + next, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const info_page_index read = decode_info_page_index(c.index);
    EXPECT_EQ(read.entries.size(), c.records);
    // The two names are equally long, so the bytes walked are the number of whole records times
    // one record's size.
    EXPECT_EQ(read.walked, c.records * whole.size());
    // A record written goes after the whole records, where the walk finds it.
    const std::string written = index_with_record(c.index, record(5, "Five", 0, 0, 50, 50));
    // Even with a broken tail, the written record lands where the walk can reach it.
    EXPECT_NE(decode_info_page_index(written).find(5), nullptr);
  }
}

TEST(InfoPageIndex, RemovingASlotRemovesEachOfItsRecords) {
  const std::string a = encode_info_page_record(record(1, "A", 1, 1, 60, 60));
  const std::string b = encode_info_page_record(record(2, "B", 1, 1, 60, 60));
  // Every record for the slot is removed, and a slot with no record leaves the index unchanged.
  EXPECT_EQ(index_without_slot(a + b + a, 1), b);
  EXPECT_EQ(index_without_slot(a + b, 9), a + b);
}

TEST(TextPage, LineBreaksAndTheThousandCharacters) {
  struct Case {
    const char* what;
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      {"LF, CR LF and CR each break once", "a\nb\r\nc\rd", "a\r\nb\r\nc\r\nd"},
      {"LF CR breaks twice", "a\n\rb", "a\r\n\r\nb"},
      {"a break at the end", "a\r\n", "a\r\n"},
      {"nothing", "", ""},
      {"5000 characters show 1000", std::string(5000, 'x'), std::string(1000, 'x')},
      {"a break counts as one character", std::string(998, 'x') + "\r\nyz", std::string(998, 'x') + "\r\ny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode_text_page(c.file).str(), c.shown);
  }
}

TEST(InfoPageSetName, OnlyABareFileNameNamesASet) {
  struct Case {
    const char* name;
    bool bare;
  };
  // Names with separators or drive prefixes, the names "." and "..", control characters, and the
  // empty name are rejected, but "..x" counts as bare.
  const Case cases[] = {{"RULES", true},   {"My Set.v2", true}, {"../x", false},  {"..", false},
                        {".", false},      {"a/b", false},      {"a\\b", false},  {"C:RULES", false},
                        {"tab\there", false}, {"", false},      {"..x", true}};
  for (const Case& c : cases) EXPECT_EQ(bare_info_page_set_name(c.name), c.bare) << c.name;
}

}  // namespace
