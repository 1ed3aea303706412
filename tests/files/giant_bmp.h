#pragma once
// A hostile picture file for tests: a run-length BMP of 64 bytes that declares a picture
// of any size (8 bits a pixel, two colours) and holds only the end-of-picture mark, so
// that it decodes to a picture of that size in one colour.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

inline std::string giant_bmp_bytes(int width, int height) {
  std::string out;
  auto u16 = [&](unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  const unsigned header = 14 + 40 + 2 * 4;
  out += "BM";
  u32(header + 2);  // the file's size
  u32(0);
  u32(header);
  u32(40);
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));
  u16(1);
  u16(8);
  u32(1);  // run-length coded, 8 bits
  u32(2);  // the coded pixels' size
  u32(3780);
  u32(3780);
  u32(2);  // colours in the table
  u32(0);
  u32(0x00000000);  // black
  u32(0x00FFFFFF);  // white
  out += '\0';
  out += '\1';  // end of the picture: every pixel takes colour 0
  return out;
}

inline bool write_giant_bmp(const std::filesystem::path& file, int width, int height) {
  std::ofstream out(file, std::ios::binary);
  out << giant_bmp_bytes(width, height);
  return static_cast<bool>(out);
}
