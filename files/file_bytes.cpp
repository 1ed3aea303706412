#include "files/file_bytes.h"

#include <fstream>

#include "platform/files.h"

std::optional<std::string> read_file_head(const WFilePath& path, std::size_t limit) {
  if (!wfile::exists(path)) return std::nullopt;
  std::ifstream in(path.native(), std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  // Grow as the file gives bytes, so a huge limit costs nothing for a small file.
  constexpr std::size_t chunk = 1 << 20;
  while (data.size() < limit) {
    std::size_t want = std::min(chunk, limit - data.size());
    std::size_t had = data.size();
    data.resize(had + want);
    in.read(data.data() + had, static_cast<std::streamsize>(want));
    data.resize(had + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (!in) break;  // end of the file
  }
  return data;
}

bool save_file_safely(const WFilePath& target, const std::string& bytes) { return wfile::save_safely(target, bytes); }
