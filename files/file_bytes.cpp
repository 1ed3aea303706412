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

bool save_file_safely(const WFilePath& target, const std::string& bytes, wfile::save_changes* changes) {
  return wfile::save_safely(target, bytes, changes);
}

bool copy_batch::copy(const WFilePath& from, const WFilePath& to) {
  wfile::staged_save save;
  if (!save.copy(from, to)) {
    failed_from_ = from;
    failed_to_ = to;
    return false;
  }
  staged_.push_back(std::move(save));
  targets_.push_back(to);
  return true;
}

bool copy_batch::commit() {
  bool all = true;
  for (std::size_t i = 0; i < staged_.size(); ++i) {
    if (staged_[i].commit()) {
      if (staged_[i].changes().any()) changed_.emplace_back(targets_[i], staged_[i].changes());
    } else if (all) {
      all = false;
      failed_to_ = targets_[i];
    }
  }
  staged_.clear();
  targets_.clear();
  return all;
}

void copy_batch::drop_after(std::size_t kept) {
  if (kept >= staged_.size()) return;
  staged_.erase(staged_.begin() + static_cast<std::ptrdiff_t>(kept), staged_.end());
  targets_.resize(kept);
}
