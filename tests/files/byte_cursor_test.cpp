/*
 * Tests for byte_cursor, a reader over a byte string that the put_ writers fill. The cursor reads
 * fields in order and tracks its position, an ok flag that stays false once a read fails, and the
 * label of the section it was in when that happened. The cases cover round trips, text bounded by
 * a zero or a count, short input, section-end checks with recovery, and counts large enough to
 * overflow an end check.
 */
#include "files/byte_cursor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/file_contents.h"

TEST(ByteCursor, ReadsWhatTheWritersWrote) {
  const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  std::string file;
  put_byte(file, file_mark);
  put_number(file, 63001);
  put_long(file, 1'000'000);
  put_word(file, -2);
  put_text(file, name25, 25);  // no zero: the next field follows at once
  put_number(file, 30000);
  put_text(file, "Ford", 25);
  put_byte(file, 9);
  put_section_end(file);

  byte_cursor in(file);
  EXPECT_EQ(in.byte(), file_mark);
  EXPECT_EQ(in.num2(), 63001);
  EXPECT_EQ(in.num4(), 1'000'000);
  EXPECT_EQ(in.word(), -2);
  EXPECT_EQ(in.text(25), name25);
  // Worked: 1 mark byte, 2 for num2, 4 for num4, 4 for word and 25 text bytes give 36. A text that
  // fills its bound has no zero after it, so the next num2 starts right at 36.
  EXPECT_EQ(in.position(), 1u + 2 + 4 + 4 + 25);
  EXPECT_EQ(in.num2(), 30000);
  EXPECT_EQ(in.text(25), "Ford");
  EXPECT_EQ(in.byte(), 9);
  EXPECT_TRUE(in.expect_section_end());
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteCursor, TextStopsAtZeroOrBound) {
  struct Case {
    std::string data;
    int bound;
    std::string text;
    std::size_t position;
  };
  // A zero found before the bound is consumed, so "AB\0" leaves position 3. When the bound is
  // reached first, the zero after it is left unread, so "ABC\0" with bound 3 also stops at 3.
  const Case cases[] = {
      {std::string("AB\0CD", 5), 25, "AB", 3},
      {std::string("\0X", 2), 25, "", 1},
      {"ABCDE", 3, "ABC", 3},
      {std::string("ABC\0", 4), 3, "ABC", 3},  // the bound comes before the zero
      {"ABC", 3, "ABC", 3},                    // bound bytes ending exactly at the end
      {"ABC", 0, "", 0},
  };
  for (const Case& c : cases) {
    byte_cursor in(c.data);
    EXPECT_EQ(in.text(c.bound), c.text) << c.bound;
    EXPECT_EQ(in.position(), c.position) << c.bound;
    EXPECT_TRUE(in.ok());
  }
}

TEST(ByteCursor, TruncatedInputFailsEveryReadKind) {
  struct Case {
    const char* kind;
    std::string data;
    std::function<bool(byte_cursor&)> read_gives_empty;
  };
  // Each short read returns zero or empty and clears ok. It consumes nothing, so position stays 0
  // and remaining stays the full length.
  const Case cases[] = {
      {"byte", "", [](byte_cursor& c) { return c.byte() == 0; }},
      {"num2", raw({120}), [](byte_cursor& c) { return c.num2() == 0; }},
      {"num4", raw({0, 16, 0}), [](byte_cursor& c) { return c.num4() == 0; }},
      {"word", raw({1, 2, 3}), [](byte_cursor& c) { return c.word() == 0; }},
      {"text without its zero", "Hil", [](byte_cursor& c) { return c.text(25).empty(); }},
      {"text of the empty data", "", [](byte_cursor& c) { return c.text(25).empty(); }},
      {"bytes", "abc", [](byte_cursor& c) { return c.bytes(4).empty(); }},
      {"skip", "abc", [](byte_cursor& c) { return !c.skip(4); }},
      {"section end", "", [](byte_cursor& c) { return !c.expect_section_end(); }},
  };
  for (const Case& c : cases) {
    byte_cursor in(c.data);
    EXPECT_TRUE(c.read_gives_empty(in)) << c.kind;
    EXPECT_FALSE(in.ok()) << c.kind;
    EXPECT_EQ(in.position(), 0u) << c.kind;
    EXPECT_EQ(in.remaining(), c.data.size()) << c.kind;
  }
}

TEST(ByteCursor, FailureIsSticky) {
  const std::string data = raw({5, 6, 7});
  byte_cursor in(data);
  // num4 needs four bytes but only three are there, so it fails here.
  EXPECT_EQ(in.num4(), 0);
  EXPECT_FALSE(in.ok());
  // Bytes are left, but a reader that failed once reads nothing more.
  EXPECT_EQ(in.byte(), 0);
  EXPECT_EQ(in.num2(), 0);
  EXPECT_TRUE(in.text(2).empty());
  EXPECT_FALSE(in.skip(1));
  EXPECT_FALSE(in.skip_to_section_end());
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(in.position(), 0u);
}

// 254 closes the PLAYERS section. num2 then fails at the end of the data under the PIECES label,
// and setting POOLS afterwards does not change which section is reported.
TEST(ByteCursor, SectionLabelOfTheFailure) {
  const std::string data = raw({1, 254});
  byte_cursor in(data);
  in.set_section("PLAYERS");
  in.byte();
  EXPECT_TRUE(in.expect_section_end());
  in.set_section("PIECES");
  in.num2();
  in.set_section("POOLS");
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(in.section(), "PIECES");
}

TEST(ByteCursor, WrongSectionEndLeavesCursorUsableForRecovery) {
  // A section that holds one byte more than its reader expects, then a good one.
  const std::string data = raw({3, 4, 9, 254, 7, 254});
  byte_cursor in(data);
  // 754 comes from the bytes 3 and 4 read as 3 * 250 + 4.
  EXPECT_EQ(in.num2(), 754);
  // A mismatch returns false but leaves ok set, so the caller can still recover with
  // skip_to_section_end.
  EXPECT_FALSE(in.expect_section_end());
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.position(), 2u);  // the stray byte is not consumed
  // Consumes the stray 9 and the 254 at index 3, leaving position 4 at the next section.
  EXPECT_TRUE(in.skip_to_section_end());
  EXPECT_EQ(in.position(), 4u);
  EXPECT_EQ(in.byte(), 7);
  EXPECT_TRUE(in.expect_section_end());
  EXPECT_TRUE(in.ok());
}

TEST(ByteCursor, SkipToSectionEndWithoutOneFails) {
  const std::string data = raw({1, 2, 3});
  byte_cursor in(data);
  in.byte();
  // With no 254 ahead, the skip fails, clears ok and does not move past the byte already read.
  EXPECT_FALSE(in.skip_to_section_end());
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(in.position(), 1u);
}

TEST(ByteCursor, BytesAndSkip) {
  const std::string data = raw({1, 2, 3, 4, 5});
  byte_cursor in(data);
  EXPECT_TRUE(in.skip(1));
  EXPECT_EQ(in.bytes(3), raw({2, 3, 4}));
  EXPECT_EQ(in.remaining(), 1u);
  EXPECT_TRUE(in.skip(1));
  EXPECT_TRUE(in.skip(0));
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ByteCursor, HugeCountsDoNotWrap) {
  // A damaged count must not wrap the end check around.
  const std::string data = raw({1, 2, 3});
  byte_cursor in(data);
  in.byte();
  // The largest size_t added to the position would wrap past the end and look in range. The read
  // must still fail and return nothing.
  EXPECT_TRUE(in.bytes(static_cast<std::size_t>(-1)).empty());
  EXPECT_FALSE(in.ok());
  byte_cursor again(data);
  EXPECT_FALSE(again.skip(static_cast<std::size_t>(-1)));
  EXPECT_FALSE(again.ok());
}

TEST(ByteCursor, TextWithNoRoomReadsNothing) {
  const std::string data = "AB";
  byte_cursor in(data);
  // A negative bound means no room: nothing is read, and this does not count as a failure.
  EXPECT_TRUE(in.text(-5).empty());
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.position(), 0u);
}
