/*
 * Loads the pictures that files name within a shared memory budget and keeps a record of the file
 * each one came from. Each picture_loader::load checks the size that a file's header declares
 * before decoding. The check uses three bounds: the largest bitmap allowed, the area the picture
 * is drawn over, and the bytes the loader has left. Loaded pictures take their bytes off that
 * loader's share, and refused ones are kept for a single report. Sources are keyed by the bitmap's
 * revision and guarded by a lock, because strips can be read on another thread.
 */
#include "files/picture_loader.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "data/board_data.h"
#include "data/card_pictures.h"
#include "platform/files.h"
#include "ui/message_boxes.h"

WSize board_picture_area(WSize cells, std::int64_t cell_width, std::int64_t cell_height) {
  if (cells.width <= 0 || cells.height <= 0) return {0, 0};
  const auto side = [](std::int64_t count, std::int64_t size) {
    // Each side is one cell more than the count, and a cell size of 0 or less counts as 1. The
    // result is capped so it fits an int. For example, 10 columns of 32 pixels give 11 * 32 = 352.
    return static_cast<int>(std::min<std::int64_t>((count + 1) * std::max<std::int64_t>(size, 1), INT32_MAX));
  };
  return {side(cells.width, cell_width), side(cells.height, cell_height)};
}

WSize base_bitmap_area(WSize cells, const symbol_set_state& set, int zoom) {
  // The set's info holds one symbol size per zoom level, starting at info_symbol_size. That square
  // is used for both the cell width and the cell height.
  const std::int64_t square = set.info[static_cast<std::size_t>(info_symbol_size + zoom)];
  return board_picture_area(cells, square, square);
}

// ---- the memory the pictures take --------------------------------------------------------

namespace {
// Not thread-guarded, unlike sources. It is read and changed by whoever sets budgets and holds
// pictures aside.
std::uint64_t budget_in_force = picture_budget;
// The bytes currently held aside by every live pictures_held_aside, nested scopes included.
std::uint64_t held_aside = 0;

// The sources of the pictures loaded, by their pixels' revision. A set's strips are read
// ahead on a thread of their own while the main thread may load and look up others.
std::mutex sources_lock;
std::unordered_map<std::int64_t, picture_source> sources;

void note_source(const WBitmap& bitmap, const WFilePath& file, bool monochrome) {
  // A file named from the working folder is noted by its whole path: the working folder
  // changes (at each log-on), and the source must go on naming the file that was read.
  const WFilePath whole = file.has_drive() ? file : wfile::current_folder().joined(file.text());
  // The size and write time are taken at noting, so a later change to the file can be told apart
  // from what was read.
  picture_source source{whole, monochrome, wfile::file_size(whole), wfile::last_write_time(whole)};
  const std::lock_guard<std::mutex> hold(sources_lock);
  // A new load whose pixels share a revision replaces the earlier entry.
  sources[bitmap.revision()] = std::move(source);
}
}  // namespace

std::optional<picture_source> source_of(const WBitmap& bitmap) {
  if (bitmap.empty()) return std::nullopt;
  const std::lock_guard<std::mutex> hold(sources_lock);
  const auto found = sources.find(bitmap.revision());
  if (found == sources.end()) return std::nullopt;
  return found->second;
}

void forget_picture_sources() {
  const std::lock_guard<std::mutex> hold(sources_lock);
  sources.clear();
}

std::uint64_t picture_budget_in_force() { return budget_in_force; }

std::uint64_t set_picture_budget(std::uint64_t bytes) { return std::exchange(budget_in_force, bytes); }

// The constructor saves the total it found, and the destructor puts that total back rather than
// subtracting. Nested holders therefore unwind correctly only when they end in reverse order of
// creation.
pictures_held_aside::pictures_held_aside(std::uint64_t bytes) : outer_(held_aside) { held_aside += bytes; }
pictures_held_aside::~pictures_held_aside() { held_aside = outer_; }

// The subtraction is clamped, so holding aside more than the budget gives 0 rather than wrapping
// around.
std::uint64_t picture_room() { return budget_in_force - std::min(budget_in_force, held_aside); }

std::uint64_t largest_picture_for(WSize serves) {
  if (serves.width <= 0 || serves.height <= 0) return 0;
  constexpr std::uint64_t margin = 256;
  // For example, an area of 100 x 50 allows (200 + 256) * (100 + 256) = 162336 pixels.
  return (2 * std::uint64_t(serves.width) + margin) * (2 * std::uint64_t(serves.height) + margin);
}

std::uint64_t picture_bytes(const WBitmap& bitmap) {
  // Four bytes a pixel, whatever the file's own depth.
  return bitmap.empty() ? 0 : std::uint64_t(bitmap.width()) * std::uint64_t(bitmap.height()) * 4;
}

std::uint64_t picture_bytes(const symbol_set_state& set) {
  std::uint64_t bytes = 0;
  for (const auto* bitmaps : {&set.terrain_bitmaps, &set.unit_bitmaps, &set.mask_bitmaps, &set.base_bitmaps})
    for (const WBitmap& bitmap : *bitmaps) bytes += picture_bytes(bitmap);
  return bytes;
}

std::uint64_t overlay_picture_bytes() {
  std::set<std::pair<std::string, int>> counted;
  std::uint64_t bytes = 0;
  for (const base_maps_struct& overlay : base_map_array) {
    // The list ends at the first entry with an empty name.
    if (overlay.name[0] == 0) break;
    const std::string name(overlay.name, strnlen(overlay.name, sizeof overlay.name));
    for (int zoom = 0; zoom < 3; ++zoom)
      if (counted.insert({name, zoom}).second) bytes += picture_bytes(overlay.bitmaps[zoom]);
  }
  return bytes;
}

std::uint64_t card_picture_bytes() {
  std::uint64_t bytes = 0;
  for (const auto& pictures : card_set_bitmaps)
    for (const WBitmap& picture : pictures) bytes += picture_bytes(picture);
  return bytes;
}

std::uint64_t game_picture_bytes() {
  return picture_bytes(loaded_symbol_set) + overlay_picture_bytes() + card_picture_bytes();
}

bool picture_loader::load(const WFilePath& file, WBitmap& bitmap, WSize serves, bool monochrome) {
  bitmap.clear();
  const std::uint64_t bound = largest_picture_for(serves);
  WSize size;
  std::optional<picture_refusal> why;
  // The picture judged by the size its head declares, and decoded within the bound left,
  // in one reading of the file.
  const auto decided = [&](WSize declared) -> std::optional<std::uint64_t> {
    size = declared;
    const std::uint64_t pixels = std::uint64_t(size.width) * std::uint64_t(size.height);
    if (pixels * 4 > WBitmap::size_limit()) why = picture_refusal::past_bitmap_limit;
    else if (bound != 0 && pixels > bound) why = picture_refusal::far_larger_than_served;
    else if (pixels * 4 > left_) why = picture_refusal::past_budget;
    if (why) return std::nullopt;
    return std::max<std::uint64_t>(1, bound == 0 ? left_ / 4 : std::min(bound, left_ / 4));
  };
  switch (bitmap.load_bounded(file, decided, monochrome)) {
    case WBitmap::Load::loaded:
      // This is clamped like picture_room, so a bitmap larger than what is left leaves 0.
      left_ -= std::min(left_, picture_bytes(bitmap));
      note_source(bitmap, file, monochrome);
      return true;
    // A missing or undecodable file is not counted as a refusal, so it never appears in the
    // report.
    case WBitmap::Load::unreadable:
      return false;
    case WBitmap::Load::too_large:
      // The decoder found more pixels than the returned limit, so the budget is given as the
      // reason.
      if (!why) why = picture_refusal::past_budget;
      break;
  }
  refused_.push_back({file.shown_file_name(), size, *why});
  bitmap.clear();
  return false;
}

void picture_loader::report_refused() const {
  if (refused_.empty()) return;
  const refused_picture& first = refused_.front();
  WString text = WString("Bitmap not loaded: ") + first.file_name +
                 WString::format(" (%d x %d pixels) ", first.size.width, first.size.height);
  switch (first.why) {
    case picture_refusal::past_bitmap_limit:
      // Below 1 MB, the limit is shown in bytes, so the message never reads 0 MB.
      text = text + (WBitmap::size_limit() >= (std::size_t{1} << 20)
                         ? WString::format("is larger than one bitmap may be (%d MB).",
                                           static_cast<int>(WBitmap::size_limit() >> 20))
                         : WString::format("is larger than one bitmap may be (%d bytes).",
                                           static_cast<int>(WBitmap::size_limit())));
      break;
    case picture_refusal::far_larger_than_served:
      text = text + "is far larger than what it is drawn for.";
      break;
    case picture_refusal::past_budget:
      text = text +
             WString::format("would take the bitmaps past %d MB.", static_cast<int>(picture_budget_in_force() >> 20));
      break;
  }
  // Only the first refusal is named; the rest are only counted.
  if (refused_.size() > 1)
    text = text + WString::format("\n\r%d more bitmaps were not loaded either.", static_cast<int>(refused_.size() - 1));
  report_memory_error(text);
}
