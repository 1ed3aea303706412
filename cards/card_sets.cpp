// Card symbol sets: the files of each card-set slot beside the game, found, read into the
// slot's tables, copied when the game moves, and the making of a new deck from a set.
#include <algorithm>
#include <limits>
#include <optional>

#include "board/base_bitmaps.h"
#include "cards/card_set_file.h"
#include "cards/cards_services.h"
#include "cards/set_num_cards_to_add_form.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/file_bytes.h"
#include "files/open_game.h"
#include "files/picture_loader.h"
#include "history/history_services.h"
#include "platform/files.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

namespace {

// The most bytes of a card set read: a set of the most symbols a head can count.
constexpr std::size_t largest_card_set_file = std::size_t{64'000} * 2 * (25 + 2 + 48) + 82;

// The progress window of a card-set load or copy, closed when the object goes.
class card_progress {
 public:
  card_progress(WWindow* owner, const char* caption, const char* label) {
    bar_.create_form(owner);
    bar_.set_text(caption);
    bar_.label_1->set_text(label);
    bar_.bar->set_range(0, 100);
    bar_.bar->set_position(0);
  }
  void advance(int by) { bar_.bar->advance(by); }

 private:
  prog_bar bar_;
};

std::int32_t clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

WString slot_text(int n) { return WString::format("-C%d", n); }

// A path's folder with another file name.
WFilePath beside(const WFilePath& path, const WString& file_name) {
  WFilePath in_folder;
  in_folder.set_folder(path.directory());
  return path.directory().empty() ? WFilePath(file_name) : in_folder.joined(file_name);
}

// A set file's name cut before its last hyphen: the base all of a game's sets share.
WString base_of_set_name(const WString& name) {
  const std::string& text = name.str();
  const std::size_t hyphen = text.rfind('-');
  if (hyphen == std::string::npos || hyphen == 0) return WString();
  return WString(text.c_str(), hyphen);
}

struct found_set {
  WFilePath set;            // the .SET to read
  WString bitmap_base;      // the pictures are this + zoom digit + ".BMP", beside the set
};

// Finds slot n's .SET: beside the card sets' base, else in the game's folder, else where
// the user points.
std::optional<found_set> find_card_set_file(int n) {
  WFilePath path = card_set_path.empty() ? game_file_path : card_set_path;
  const WString own_name = card_set_path.empty() ? game_file_path.name() : card_set_path.file_name();
  const WString built = own_name + slot_text(n);
  path = beside(path, built + ".SET");
  WFilePath found = wfile::resolve_existing(path);
  while (!wfile::exists(found)) {
    card_set_path = WFilePath();
    if (path.directory() != game_file_path.directory()) {
      path = beside(game_file_path, path.file_name());
      found = wfile::resolve_existing(path);
      if (wfile::exists(found)) break;
    }
    WMessageBox::show(main_window_owner(),
                      "The card deck symbol set file was not found.  \n\rPlease select the set to use, or cancel. "
                      "\n\rNOTE:  All of the card symbol sets for a game \n\rMUST have the same name (prior to the "
                      "last hyphen).",
                      "File Not Found!", WMessageBox::OK | WMessageBox::Stop);
    WFileDialog picker(WFileDialog::Open);
    picker.set_title(WString::format("Pick Symbol Set For Card Deck: %d", n));
    picker.set_start_folder(path.directory());
    picker.set_file_name(path.file_name());
    picker.add_filter("Card Set Files (1-9)", "*-C?.SET");
    picker.add_filter("Card Set Files (10-20)", "*-C??.SET");
    picker.add_filter("All Files", "*.*");
    picker.set_options(WFileDialog::FileMustExist | WFileDialog::PathMustExist | WFileDialog::HideReadOnly);
    if (!picker.show(main_window_owner())) return std::nullopt;
    path = WFilePath(picker.path());
    found = wfile::resolve_existing(path);
  }
  found_set result{found, built};
  if (card_set_path.empty()) {
    const WString base = base_of_set_name(found.name());
    card_set_path = beside(found, base);
    result.bitmap_base = base + slot_text(n);
  }
  return result;
}

void release_slot(int j) {
  card_set_symbols[static_cast<std::size_t>(j)].clear();
  for (WBitmap& picture : card_set_bitmaps[static_cast<std::size_t>(j)]) picture.clear();
}

// The bytes the card sets' pictures may still take: what the symbol set, the board's
// overlays and the pictures of the sets loaded already left of the room (the program's
// budget, less the pictures of a game held aside while this one opens).
std::uint64_t card_pictures_left() {
  const std::uint64_t taken = game_picture_bytes(), room = picture_room();
  return room - std::min(room, taken);
}

// A set taken whole raises the largest unit symbol sizes, by which a cell's redraw reaches
// into its neighbours, to its largest card.
void raise_largest_symbol_sizes(const std::vector<card_symbol_struct>& cards) {
  for (const card_symbol_struct& card : cards)
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      const std::int32_t(&r)[4] = card.rect[z];
      max_unit_symbol_width[z] = std::max(max_unit_symbol_width[z], clamped(std::int64_t{r[2]} - r[0]));
      max_unit_symbol_height[z] = std::max(max_unit_symbol_height[z], clamped(std::int64_t{r[3]} - r[1]));
    }
}

// Loads a found set with its three pictures into slot n - 1, with the progress window.
// Only a set taken whole changes anything beyond its slot: a set refused for its cards or
// its pictures leaves the slot empty and the largest symbol sizes as they were.
bool load_found_set(const found_set& found, int n) {
  card_progress progress(main_window_owner(), "Loading Status", "Loading card symbol files.  Please wait...");
  const auto j = static_cast<std::size_t>(n - 1);
  // The pictures of the set loaded before count against the budget until they go.
  release_slot(n - 1);
  const auto refuse = [&](bool say) {
    release_slot(n - 1);
    if (say) show_message("Card SET file error.");
    return false;
  };
  if (!load_card_symbol_set(found.set, n)) return refuse(true);
  std::vector<card_symbol_struct> cards(card_set_symbols[j].begin(), card_set_symbols[j].end() - 1);
  // A card that could not be drawn from any picture refuses the set before a picture is read.
  for (int zoom = 0; zoom < symbol_zoom_levels; ++zoom)
    if (!card_picture_extent(cards, zoom)) return refuse(true);
  progress.advance(10);
  for (int zoom = 0; zoom < symbol_zoom_levels; ++zoom) {
    if (!load_card_symbol_bitmap(beside(found.set, found.bitmap_base + WString::format("%d.BMP", zoom + 1)), n, zoom))
      return refuse(false);
    progress.advance(zoom * 20 + 10);
  }
  // A card drawn from outside its picture would read memory that is not the picture's.
  for (int zoom = 0; zoom < symbol_zoom_levels; ++zoom) {
    const WBitmap& picture = card_set_bitmaps[j][static_cast<std::size_t>(zoom)];
    if (!card_rects_fit(cards, zoom, picture.width(), picture.height())) return refuse(true);
  }
  raise_largest_symbol_sizes(cards);
  return true;
}

void show_loading_error() {
  WMessageBox::show(main_window_owner(), "The card files were not loaded properly.  \n\rOperation aborted.",
                    "Loading Error", WMessageBox::OK | WMessageBox::Stop);
}

}  // namespace

void release_card_sets() {
  for (int j = 0; j < max_card_sets; ++j) release_slot(j);
}

int load_card_symbol_set(const WFilePath& path, int n) {
  if (n < 1 || n > max_card_sets) return 0;
  WFilePath set = path;
  set.set_extension(".SET");
  set = wfile::resolve_existing(set);
  const std::optional<std::string> bytes = read_file_head(set, largest_card_set_file);
  if (!bytes) return 0;
  card_set_read read = decode_card_set(*bytes);
  if (!read.ok) return 0;

  WFilePath index = set;
  index.set_extension(".SDX");
  index = wfile::resolve_existing(index);
  const int count = static_cast<int>(read.cards.size());
  if (wfile::exists(index)) {
    const std::optional<std::string> text = read_file_head(index, card_sdx_read_limit(read.terrain_count, count));
    if (!text) {
      show_message("Warning: Could not open Card SDX file.");
    } else {
      const card_sdx_order order = read_card_sdx_order(*text, read.terrain_count, count);
      if (order.ok) {
        std::vector<card_symbol_struct> ordered(read.cards.size());
        for (std::size_t k = 0; k < read.cards.size(); ++k)
          ordered[static_cast<std::size_t>(order.position[k])] = read.cards[k];
        read.cards = std::move(ordered);
      } else {
        show_message("Warning: The card SDX file does not give each card one place.  \n\rThe cards keep the order of "
                     "the SET file.");
      }
    }
  }

  read.cards.push_back(card_symbol_struct{});  // the end record: an empty name
  card_set_symbols[static_cast<std::size_t>(n - 1)] = std::move(read.cards);
  return 1;
}

int load_card_symbol_bitmap(const WFilePath& path, int n, int zoom) {
  if (n < 1 || n > max_card_sets || zoom < 0 || zoom >= symbol_zoom_levels) return 0;
  WFilePath file = path;
  file.set_extension(".BMP");
  file = wfile::resolve_existing(file);
  if (!wfile::exists(file)) {
    show_info_box("Can Not Open File!", "The file:\n\r  " + file.shown() + "\n\ris either missing or damaged.");
    return 0;
  }
  // The picture is read within what the other pictures left of the budget, and no larger
  // than the slot's cards reach (a few dozen bytes of a file can declare hundreds of MB).
  const auto j = static_cast<std::size_t>(n - 1);
  std::optional<WSize> serves;
  if (!card_set_symbols[j].empty())
    serves = card_picture_extent({card_set_symbols[j].begin(), card_set_symbols[j].end() - 1}, zoom);
  WBitmap& slot_picture = card_set_bitmaps[j][static_cast<std::size_t>(zoom)];
  slot_picture.clear();
  picture_loader loader(card_pictures_left());
  WBitmap picture;
  if (!serves || !loader.load(file, picture, *serves)) {
    show_message("Can not allocate memory for card symbols.");
    return 0;
  }
  slot_picture = std::move(picture);
  return 1;
}

int load_deck_card_symbols(int n) {
  if (n < 1 || n > max_card_sets) return 0;
  const std::optional<found_set> found = find_card_set_file(n);
  if (!found) return 0;
  return load_found_set(*found, n) ? 1 : 0;
}

void link_card_symbol_sets(bool may_hold_cards) {
  if (!may_hold_cards) {
    card_set_path = WFilePath();
    return;
  }
  // The class records up to their end record, and whether a card class is among them, in
  // one pass: a game has tens of thousands.
  int classes = 0;
  bool any_card = false;
  for (const class_struct& k : class_array) {
    if (is_end_record(k)) break;
    any_card |= is_card(k);
    ++classes;
  }
  if (!any_card) {
    // No set to link. The decks and hands stay, empty: dropping them would lose what the
    // player made and move every later pool, which the history names by its number.
    free_cards_without_class();
    card_set_path = WFilePath();
    return;
  }
  // The card sets live beside the game: of the stored path only the base name counts, so
  // that a game never reads (nor, making a deck, writes) the folder another game named.
  const WString base = card_set_path.file_name();
  WFilePath game_folder;
  game_folder.set_folder(game_file_path.directory());
  if (!base.empty() && wfile::exists(wfile::resolve_existing(game_folder.joined(base + "-C1.SET")))) {
    card_set_path = game_folder.joined(base);
  } else {
    game_relinked = 1;
    card_set_path = WFilePath();
  }
  // A slot may have no card class (a deck whose cards were never added): the slots after
  // it are looked at all the same.
  for (int j = 0; j < max_card_sets; ++j) {
    int first = -1;
    for (int c = 0; c < classes && first < 0; ++c) {
      const class_struct& k = class_array[static_cast<std::size_t>(c)];
      if (is_card(k) && k.value_kinds[1] == j) first = c;
    }
    if (first < 0) continue;
    load_deck_card_symbols(j + 1);
    deck_back_class[static_cast<std::size_t>(j)] = first;
  }
}

int loaded_card_symbol_count(int set) {
  if (set < 0 || set >= max_card_sets || card_set_symbols[static_cast<std::size_t>(set)].empty()) return -1;
  const auto& records = card_set_symbols[static_cast<std::size_t>(set)];
  return static_cast<int>(
      std::find_if(records.begin(), records.end(), [](const card_symbol_struct& r) { return r.name[0] == 0; }) -
      records.begin());  // up to its end record
}

bool copy_card_symbol_files(const WFilePath& from, const WFilePath& to, copy_batch& copies) {
  for (int i = 1; i <= max_card_sets; ++i) {
    const WString from_name = from.name() + slot_text(i), to_name = to.name() + slot_text(i);
    const WFilePath set = wfile::resolve_existing(beside(from, from_name + ".SET"));
    if (!wfile::exists(set)) continue;
    card_progress progress(nullptr, "Save Game To New Folder Action", "Copying card symbol files.  Please wait...");
    std::vector<std::pair<WFilePath, WFilePath>> files = {{set, beside(to, to_name + ".SET")}};
    const WFilePath index = wfile::resolve_existing(beside(from, from_name + ".SDX"));
    if (wfile::exists(index)) files.emplace_back(index, beside(to, to_name + ".SDX"));
    for (int z = 1; z <= 3; ++z) {
      const WString digit = WString::format("%d.BMP", z);
      files.emplace_back(wfile::resolve_existing(beside(from, from_name + digit)), beside(to, to_name + digit));
    }
    for (const auto& [source, target] : files) {
      // A file copied onto itself is already where it belongs; a picture the set lacks
      // has nothing to copy (the set's load will say so).
      if (source.text() == target.text() || !wfile::exists(source)) continue;
      if (!copies.copy(source, target)) return false;
      progress.advance(target.extension() == ".BMP" ? 30 : 5);
    }
  }
  WFilePath base = to;
  base.set_extension(WString());
  card_set_path = base;
  return true;
}

int create_card_deck() {
  const std::vector<int> decks = card_containers(pool_kind_deck);
  const int n = static_cast<int>(decks.size()) + 1;
  if (n > max_decks) {
    WMessageBox::show(main_window_owner(), "The maximum number (20) decks have already been created.",
                      "Creation Error", WMessageBox::OK | WMessageBox::Stop);
    return -1;
  }
  WFileDialog picker(WFileDialog::Open);
  picker.set_title("Select Symbol Set For Deck");
  picker.set_ok_text("Select");
  picker.set_start_folder(default_paths.saved_games_folder.text());
  picker.add_filter("VXO Symbol Sets (*.SET)", "*.SET");
  picker.add_filter("All Files (*.*)", "*.*");
  picker.set_options(WFileDialog::FileMustExist | WFileDialog::PathMustExist | WFileDialog::HideReadOnly);
  if (!picker.show(main_window_owner())) return -1;
  const WFilePath source = wfile::resolve_existing(WFilePath(picker.path()));
  const WString deck_name = source.name();

  // The copies are written into the game's folder only, whatever folder the stored base
  // named, under the base of the game's sets.
  const WString base = n == 1 || card_set_path.empty() ? game_file_path.name() : card_set_path.file_name();
  const WString target = base + slot_text(n);
  std::vector<std::pair<WFilePath, WFilePath>> files = {{source, beside(game_file_path, target + ".SET")}};
  WFilePath source_index = source;
  source_index.set_extension(".SDX");
  source_index = wfile::resolve_existing(source_index);
  const WFilePath target_index = beside(game_file_path, target + ".SDX");
  const bool has_index = wfile::exists(source_index);
  if (has_index) files.emplace_back(source_index, target_index);
  for (int i = 1; i <= 3; ++i)
    files.emplace_back(wfile::resolve_existing(beside(source, source.name() + WString::format("-U%d.BMP", i))),
                       beside(game_file_path, target + WString::format("%d.BMP", i)));

  {
    card_progress progress(main_window_owner(), "File Creation Status", "Copying card symbol files.  Please wait...");
    copy_batch copies;
    // The set picked may be the slot's own set beside the game: it is in place with its
    // pictures already, and a copy onto itself would only put it at risk.
    const bool in_place = source.text() == files.front().second.text();
    for (std::size_t f = 0; f < files.size() && !in_place; ++f) {
      if (files[f].first.text() == files[f].second.text()) continue;
      if (!copies.copy(files[f].first, files[f].second)) {
        show_error_box("File Creation Error", "Could not copy the file\n\r   " + copies.failed_from().shown() +
                                                  "\n\rto\n\r   " + copies.failed_to().shown() +
                                                  "\n\rNo deck was created.");
        return -1;
      }
    }
    progress.advance(10);
    if (!copies.commit()) {
      show_error_box("File Creation Error",
                     "Could not put the copied file in its place:\n\r   " + copies.failed_to().shown() +
                         "\n\rNo deck was created.");
      return -1;
    }
    // An order left from an earlier set of this slot would shuffle the new one's cards.
    if (!in_place && !has_index) wfile::remove(wfile::resolve_existing(target_index));
    progress.advance(70);
  }

  const int deck = add_new_pool();
  if (deck < 0) return -1;
  pool_struct& record = pool_array[static_cast<std::size_t>(deck)];
  set_record_text(record.name, deck_name, sizeof record.name);
  record.kind = pool_kind_deck;
  record.deck_state = new_deck_state;
  open_pool_slot(deck);
  record.owner = owner_no_players;  // until the add-cards form gives it one

  // The sets are found where they were just written.
  card_set_path = beside(game_file_path, base);
  const std::optional<found_set> found = find_card_set_file(n);
  if (!found) {
    show_loading_error();
    return -1;
  }
  if (!load_found_set(*found, n)) {
    show_loading_error();
    return -1;
  }
  dialog_result = n - 1;
  dialog_arg = deck;
  set_num_cards_to_add_form form;
  form.create_form(nullptr);
  return deck;
}
