#pragma once
// A file's bytes and a path as the program names it, for tests that read what was written.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/wfilepath.h"

// Every byte of `file`; empty when it cannot be read.
inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline WFilePath path_of(const std::filesystem::path& p) { return WFilePath(WString::from_utf8(p.string())); }
