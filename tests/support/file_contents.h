#pragma once
// A file's bytes and a path as the program names it, for tests that read what was written
// or write what the program reads.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "platform/wfilepath.h"

// Every byte of `file`; empty when it cannot be read.
inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces `file` with the bytes.
inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Replaces `file` with the bytes, making its folder first when there is none.
inline void write_creating_folders(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Bytes spelled out one by one, e.g. raw({0x4D, 0x5A, 0}).
inline std::string raw(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

inline WFilePath path_of(const std::filesystem::path& p) { return WFilePath::from_native(p.string()); }
