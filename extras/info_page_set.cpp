/*
 * Connects the index and page files on disk to the program's shared state: info_page_array,
 * info_page_set_path and game_file_path. load_info_page_set fills every slot and fixes
 * info_page_set_path. set_or_game, free_info_page_slot, info_page_file and the index writers rely
 * on that path afterwards. All parsing goes through the decoders in info_page_index.h, and files
 * are written with save_file_safely.
 */
#include "extras/info_page_set.h"

#include <string>

#include "data/current_files.h"
#include "extras/info_page_index.h"
#include "files/file_bytes.h"
#include "platform/files.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "ui/game_sounds.h"
#include "ui/message_boxes.h"

namespace {

// An index is a few records; a page file at most a picture. Past these, the file is not read.
constexpr std::size_t largest_index = 64 * 1024;
// read_file_head reads at most this many bytes of a text page.
constexpr std::size_t largest_text_page = 1024 * 1024;

// The path is taken by value, so the caller's path keeps its extension.
WFilePath with_extension(WFilePath path, const WString& extension) {
  path.set_extension(extension);
  return path;
}

WFilePath slot_file(const WFilePath& base, char kind, int slot) {
  // For example, kind 'T' and slot 3 give the extension ".T3".
  return with_extension(base, WString::format(".%c%d", kind, slot));
}

// The set's base path for pages and records: the set while its index is on disk, else the
// game's path.
WFilePath set_or_game() { return page_file_exists(info_page_set_path) ? info_page_set_path : game_file_path; }

// A missing named set: the user may pick another index, or none.
WFilePath ask_for_set() {
  // The user is told first, then picks an index. A cancel or an empty choice returns an empty
  // path.
  WMessageBox::show(nullptr,
                    "The Info-Page set for this game was not found.  You  \n\rwill now be able to select a set to "
                    "use (or cancel for none).  ",
                    "Info-Pages Not Found", WMessageBox::OK | WMessageBox::Information);
  WFileDialog picker(WFileDialog::Open);
  picker.set_title("Select Info-Page Set");
  picker.add_filter("VXO Info-Page Index Files (*.IPX)", "*.IPX");
  picker.add_filter("All Files (*.*)", "*.*");
  picker.set_file_name(game_file_path.text());
  picker.set_options(WFileDialog::FileMustExist | WFileDialog::HideReadOnly);
  if (!picker.show(nullptr) || picker.path().empty()) return WFilePath();
  return WFilePath(picker.path());
}

}  // namespace

bool page_file_exists(const WFilePath& path) { return !path.empty() && wfile::exists(wfile::resolve_existing(path)); }

void load_info_page_set() {
  // Only the file, name and kind are reset. A slot whose kind stays 0 has no page; its old
  // coordinates are left in place and ignored.
  for (ip_array_struct& slot : info_page_array) {
    slot.page_file = WFilePath();
    slot.name = WString();
    slot.kind = 0;
  }
  // With no set named, the game's own path with ".IPX" is tried.
  WFilePath set = info_page_set_path.empty() ? with_extension(game_file_path, ".IPX") : info_page_set_path;
  if (set.empty()) return;
  if (!page_file_exists(set)) {
    // Another set of the folder, the same one on every machine: the first by name.
    WFilePath pattern = set;
    pattern.set_file_name("*.IPX");
    const std::vector<WFilePath> found = wfile::find(pattern);
    if (!found.empty()) {
      set = found.front();
    } else if (info_page_set_path.empty()) {
      return;  // the game names no set and has none: no pages, nothing to say
    } else {
      set = ask_for_set();
      // If the user picked nothing, the set is forgotten, so later calls fall back to the game's
      // path.
      if (set.empty()) {
        info_page_set_path = WFilePath();
        return;
      }
    }
  }
  // The set that was found or picked becomes the set for every later call.
  info_page_set_path = set;

  const std::optional<std::string> index_bytes = read_file_head(wfile::resolve_existing(set), largest_index);
  // A missing or unreadable index decodes as no records, so pages still load with default names
  // and sizes.
  const info_page_index index = decode_info_page_index(index_bytes ? *index_bytes : std::string());
  for (int n = 0; n < info_page_slots; ++n) {
    ip_array_struct& slot = info_page_array[static_cast<std::size_t>(n)];
    // A text page wins when both files of a slot are there.
    for (char kind : {'T', 'B'}) {
      const WFilePath page = slot_file(set, kind, n);
      if (!page_file_exists(page)) continue;
      slot.page_file = wfile::resolve_existing(page);
      slot.kind = static_cast<std::uint8_t>(kind);
      break;
    }
    // A slot with neither a T nor a B file keeps its cleared state.
    if (slot.kind == 0) continue;
    // These defaults stay when the index has no record for the slot.
    slot.name = "Not Named";
    slot.left = 10;
    slot.top = 10;
    slot.width = 150;
    slot.height = 150;
    if (const info_page_index_entry* entry = index.find(n)) {
      slot.name = entry->record.name;
      slot.left = entry->record.left;
      slot.top = entry->record.top;
      // Width and height are raised to at least 50, while left and top are taken as stored. For
      // example, a stored width of 20 opens as 50.
      slot.width = std::max(entry->record.width, info_page_least_side);
      slot.height = std::max(entry->record.height, info_page_least_side);
    }
  }
}

// Checks the disk rather than info_page_array. Returns -1 when every slot has a T or a B file.
int free_info_page_slot() {
  const WFilePath base = set_or_game();
  for (int n = 0; n < info_page_slots; ++n)
    if (!page_file_exists(slot_file(base, 'T', n)) && !page_file_exists(slot_file(base, 'B', n))) return n;
  return -1;
}

WFilePath info_page_file(int slot, char kind) {
  const WFilePath base = set_or_game();
  if (base.empty()) return WFilePath();
  const WFilePath file = slot_file(base, kind, slot);
  // A page that does not exist yet still gets its path, so the caller can create it. Only an empty
  // base gives an empty path.
  return page_file_exists(file) ? wfile::resolve_existing(file) : file;
}

bool write_info_page_index(int slot, const WString& name, const WRect& view_rect) {
  // When the set's index is missing, the record goes to the game's own ".IPX", and
  // info_page_set_path now names that file.
  if (!page_file_exists(info_page_set_path)) info_page_set_path = with_extension(game_file_path, ".IPX");
  const WFilePath index_file = wfile::resolve_existing(info_page_set_path);
  std::string index;
  // A missing index starts from no bytes, but an index that exists and cannot be read stops the
  // write.
  if (wfile::exists(index_file)) {
    const std::optional<std::string> bytes = read_file_head(index_file, largest_index);
    if (!bytes) {
      show_message("Open File action (3a) failed.");
      return false;
    }
    index = *bytes;
  }
  info_page_record record;
  record.slot = static_cast<std::uint8_t>(slot);
  record.name = name;
  record.left = view_rect.left;
  record.top = view_rect.top;
  record.width = view_rect.width;
  record.height = view_rect.height;
  // This only decides which failure message is shown.
  const bool replacing = decode_info_page_index(index).find(slot) != nullptr;
  if (!save_file_safely(index_file, index_with_record(index, record))) {
    show_message(replacing ? "Open File action (5) failed." : "Open File action (3b) failed.");
    return false;
  }
  return true;
}

bool remove_info_page_record(int slot) {
  const WFilePath index_file = wfile::resolve_existing(info_page_set_path);
  // Removal needs an existing index. A read or save failure returns false without a message, and
  // the delete sound plays only after a successful save.
  if (info_page_set_path.empty() || !wfile::exists(index_file)) {
    show_info_box("File Error", "Could not open IPX file. Operation aborted.");
    return false;
  }
  const std::optional<std::string> bytes = read_file_head(index_file, largest_index);
  if (!bytes || !save_file_safely(index_file, index_without_slot(*bytes, slot))) return false;
  play_delete_sound();
  return true;
}

std::optional<WString> read_text_page(const WFilePath& file) {
  const std::optional<std::string> bytes = read_file_head(wfile::resolve_existing(file), largest_text_page);
  // An unreadable file gives nullopt rather than an empty page.
  if (!bytes) return std::nullopt;
  return decode_text_page(*bytes);
}

// The text's bytes are written as they are, with CR LF breaks kept.
bool write_text_page(const WFilePath& file, const WString& text) { return save_file_safely(file, text.str()); }
