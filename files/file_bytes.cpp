#include "files/file_bytes.h"

#include <fstream>

#include "platform/files.h"

std::optional<std::string> read_file_head(const WFilePath& path, std::size_t limit) {
  if (!wfile::exists(path)) return std::nullopt;
  std::ifstream in(path.native(), std::ios::binary);
  if (!in) return std::nullopt;
  // The size of the file as opened makes the first read the whole file: one buffer and
  // one read, not a buffer grown (and copied) chunk by chunk. A file that tells no size
  // (a pipe, a file of the kernel's) or grows meanwhile is read on in chunks, so a huge
  // limit costs nothing for a small file.
  constexpr std::size_t chunk = 1 << 20;
  std::size_t want = chunk;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (in && size > 0) want = static_cast<std::size_t>(size);
  in.clear();
  std::string data;
  while (data.size() < limit) {
    const std::size_t had = data.size();
    const std::size_t step = std::min(want, limit - had);
    data.resize(had + step);
    in.read(data.data() + had, static_cast<std::streamsize>(step));
    data.resize(had + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (!in) break;  // end of the file
    if (data.size() < limit && in.peek() == std::ifstream::traits_type::eof()) {
      if (in.bad()) return std::nullopt;
      break;  // the size told was the whole file
    }
    want = chunk;
  }
  return data;
}

bool save_file_safely(const WFilePath& target, const std::string& bytes, wfile::save_changes* changes,
                      int* error) {
  return wfile::save_safely(target, bytes, changes, error);
}

bool copy_batch::copy(const WFilePath& from, const WFilePath& to) {
  wfile::staged_save save;
  if (!save.copy(from, to)) {
    failed_from_ = from;
    failed_to_ = to;
    failed_error_ = save.error();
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
      failed_error_ = staged_[i].error();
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
