/*
 * Checks the base-250 number writers and the byte helpers of the binary encoding. put_number
 * writes two digits and put_long writes four, each clamped into its range, and the tests read them
 * back through the join functions and byte_cursor. put_text writes text up to a bound, and
 * put_byte, put_word and put_section_end write single values. put_word and split_word_bytes split
 * a value big-endian in two's complement, and split_word_bytes leaves its bytes in the global
 * word_bytes array for the caller to read.
 */
#include "files/binary_encoding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "files/byte_cursor.h"

namespace {

// Each char is turned into an unsigned 0 to 255 value so the expected bytes can be written as
// plain numbers.
std::vector<int> bytes_of(const std::string& buffer) {
  std::vector<int> out;
  for (char c : buffer) out.push_back(static_cast<unsigned char>(c));
  return out;
}

}  // namespace

TEST(BinaryEncoding, NumberDigits) {
  struct Case {
    int value;
    std::vector<int> bytes;
  };
  // Each value is first digit times 250 plus a last digit below 250: 63001 is 252 * 250 + 1. The
  // first digit may go up to 255, so 255 * 250 + 249 = 63999 is the largest value.
  const Case cases[] = {
      {0, {0, 0}},          {249, {0, 249}},      {250, {1, 0}},        {30000, {120, 0}},
      {63000, {252, 0}},    {63001, {252, 1}},    {63002, {252, 2}},    {63999, {255, 249}},
      // Out of range: clamped, so both digits stay valid and the layout holds.
      {64000, {255, 249}},  {70000, {255, 249}},  {-1, {0, 0}},
  };
  for (const Case& c : cases) {
    std::string out;
    put_number(out, c.value);
    EXPECT_EQ(bytes_of(out), c.bytes) << c.value;
  }
}

TEST(BinaryEncoding, NumberRoundTripOverWholeRange) {
  // Every value in range must give exactly two bytes with a low digit below 250, and it must join
  // back to itself.
  for (int v = 0; v <= max_base250_number; ++v) {
    std::string out;
    put_number(out, v);
    ASSERT_EQ(out.size(), 2u);
    const int lo = static_cast<unsigned char>(out[1]);
    ASSERT_LT(lo, 250) << v;
    ASSERT_EQ(join_base250_number(static_cast<unsigned char>(out[0]), lo), v);
  }
}

TEST(BinaryEncoding, LongDigits) {
  struct Case {
    std::int64_t value;
    std::vector<int> bytes;
  };
  // Each digit weighs 250 times the next one, so 62'500 is 250^2 and 1'000'000 is 16 * 62'500.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {249, {0, 0, 0, 249}},
      {250, {0, 0, 1, 0}},
      {62'500, {0, 1, 0, 0}},
      {1'000'000, {0, 16, 0, 0}},
      {15'625'000, {1, 0, 0, 0}},
      {15'624'999, {0, 249, 249, 249}},
      {INT32_MAX, {137, 109, 184, 147}},  // 137*250^3 + 109*250^2 + 184*250 + 147
      {3'999'999'999LL, {255, 249, 249, 249}},
      {4'000'000'000LL, {255, 249, 249, 249}},
      {-5, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::string out;
    put_long(out, c.value);
    EXPECT_EQ(bytes_of(out), c.bytes) << c.value;
  }
}

TEST(BinaryEncoding, LongRoundTrip) {
  std::vector<std::int64_t> values = {0, 1, 249, 250, 62'499, 62'500, 15'624'999, 15'625'000, max_base250_long};
  // The xorshift steps with shifts 13, 7 and 17 give the same 2000 values on every run, and each
  // is reduced into 0 to max_base250_long.
  std::uint64_t x = 88172645463325252ULL;  // fixed xorshift sequence
  for (int i = 0; i < 2000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    values.push_back(static_cast<std::int64_t>(x % (max_base250_long + 1)));
  }
  for (std::int64_t v : values) {
    std::string out;
    put_long(out, v);
    ASSERT_EQ(out.size(), 4u);
    const auto d = bytes_of(out);
    for (int k = 1; k < 4; ++k) ASSERT_LT(d[k], 250) << v;
    ASSERT_EQ(join_base250_long(d[0], d[1], d[2], d[3]), v);
    // byte_cursor::num4 must decode what put_long wrote, the same as join_base250_long does.
    byte_cursor in(out);
    ASSERT_EQ(in.num4(), v);
  }
}

TEST(BinaryEncoding, TextWithinBound) {
  struct Case {
    std::string text;
    int bound;
    std::string bytes;
  };
  const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const Case cases[] = {
      {"Hill", 25, std::string("Hill\0", 5)},
      {"", 25, std::string("\0", 1)},
      {name25.substr(0, 24), 25, name25.substr(0, 24) + std::string("\0", 1)},
      {name25, 25, name25},              // exactly the bound: no zero
      {name25 + "Z", 25, name25},        // longer: cut to the bound
      {"AB", 1, "A"},
      {std::string("AB\0CD", 5), 25, std::string("AB\0", 3)},  // a zero ends the text
      {"Hill", 0, ""},
  };
  for (const Case& c : cases) {
    // The buffer starts with "x" to show that put_text appends and leaves what is already there.
    std::string out = "x";
    put_text(out, c.text, c.bound);
    EXPECT_EQ(out, "x" + c.bytes) << c.text << " / " << c.bound;
  }
}

TEST(BinaryEncoding, ByteWordAndSectionEnd) {
  std::string out;
  put_byte(out, file_mark);
  put_byte(out, 7);
  // Only the low eight bits are kept: 300 - 256 = 44.
  put_byte(out, 300);  // low eight bits
  put_word(out, 258);
  put_word(out, -1);
  put_word(out, INT32_MIN);
  put_section_end(out);
  // Byte 253 is file_mark and 254 the section end. Words are big-endian, so 258 is 0, 0, 1, 2 and
  // -1 is four 255s.
  EXPECT_EQ(bytes_of(out), (std::vector<int>{253, 7, 44, 0, 0, 1, 2, 255, 255, 255, 255, 128, 0, 0, 0, 254}));
}

TEST(BinaryEncoding, SplitAndJoinWordBytes) {
  struct Case {
    std::int32_t value;
    std::int32_t bytes[4];
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {258, {0, 0, 1, 2}},
      {0x12345678, {0x12, 0x34, 0x56, 0x78}},
      {INT32_MAX, {127, 255, 255, 255}},
      // Negative values keep their two's complement bytes, so they come back.
      {-1, {255, 255, 255, 255}},
      {-300, {255, 255, 254, 212}},
      {INT32_MIN, {128, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // split_word_bytes leaves its result in the global word_bytes, so the bytes are read right
    // after the call.
    split_word_bytes(c.value);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(word_bytes[k], c.bytes[k]) << c.value << " byte " << k;
    EXPECT_EQ(join_word(word_bytes[0], word_bytes[1], word_bytes[2], word_bytes[3]), c.value);
    std::string out;
    put_word(out, c.value);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(static_cast<unsigned char>(out[k]), c.bytes[k]) << c.value;
  }
}

TEST(BinaryEncoding, JoinWordIsSigned) {
  // Value slots are compared as signed numbers: the bytes of -1 must join to -1.
  EXPECT_EQ(join_word(255, 255, 255, 255), -1);
  EXPECT_LT(join_word(255, 255, 255, 255), 0);
  EXPECT_EQ(join_word(0, 0, 1, 2), 258);
}
