#pragma once
// Raw 32-bit words as four bytes, high byte first: the number values of classes and pieces
// hold them so, and the game files write them so (files/binary_encoding.h).

#include <cstdint>

// Four bytes, most significant first, as a signed 32-bit value (two's complement).
constexpr std::int32_t join_word(int b0, int b1, int b2, int b3) {
  return static_cast<std::int32_t>((std::uint32_t(b0 & 0xFF) << 24) | (std::uint32_t(b1 & 0xFF) << 16) |
                                   (std::uint32_t(b2 & 0xFF) << 8) | std::uint32_t(b3 & 0xFF));
}
// A value slot of a class or piece as its number.
constexpr std::int32_t join_word(const std::uint8_t (&bytes)[4]) { return join_word(bytes[0], bytes[1], bytes[2], bytes[3]); }
