/*
 * Checks join_word, which joins four bytes into a signed 32-bit value, most significant byte
 * first. It reads them either as four arguments or as one four-byte value slot, and only each
 * argument's low eight bits count.
 */
#include "data/word_bytes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(WordBytes, FourBytesJoinMostSignificantFirstAndSigned) {
  struct Case {
    std::uint8_t bytes[4];
    std::int32_t value;
  };
  // For example, 255, 255, 254, 212 is 0xFFFFFED4, which reads as -300 once signed.
  const Case cases[] = {
      {{0, 0, 0, 0}, 0},
      {{0, 0, 1, 2}, 258},
      {{0x12, 0x34, 0x56, 0x78}, 0x12345678},
      {{127, 255, 255, 255}, INT32_MAX},
      {{255, 255, 255, 255}, -1},
      {{255, 255, 254, 212}, -300},
      {{128, 0, 0, 0}, INT32_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    EXPECT_EQ(join_word(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]), c.value);
    EXPECT_EQ(join_word(c.bytes), c.value) << "a value slot reads the same";
  }
  // Only each byte's low eight bits count.
  EXPECT_EQ(join_word(0x100, 0x101, -1, 0x1FE), 0x0001FFFE);
}

}  // namespace
