// Reading and writing the game file named by game_file_path, with their progress
// windows and error boxes.
#include "files/saved_game_commands.h"

#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/binary_encoding.h"
#include "files/file_bytes.h"
#include "files/file_hooks.h"
#include "files/board_load.h"
#include "files/file_pickers.h"
#include "platform/files.h"
#include "files/saved_game_bridge.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "platform/wapp.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

namespace {

// The progress window of a read or a write, closed when the object goes.
class progress_window {
 public:
  progress_window(WWindow* owner, const char* caption, const char* label) {
    bar_.create_form(owner);
    if (caption) bar_.set_text(caption);
    bar_.label_1->set_text(label);
    bar_.bar->set_range(0, 100);
    bar_.bar->set_position(0);
  }
  game_progress step() {
    return [this](int percent) { bar_.bar->set_position(percent); };
  }
  void show_step(const WString& caption, const WString& label, int percent) {
    bar_.set_text(caption);
    bar_.label_1->set_text(label);
    bar_.bar->set_position(percent);
  }

 private:
  prog_bar bar_;
};

bool begins_as_game(const std::string& bytes) {
  return !bytes.empty() && static_cast<unsigned char>(bytes[0]) == file_mark;
}

// What a reading has to say, in the order it found it.
void show_reports(const std::vector<game_read_report>& reports) {
  for (const game_read_report& report : reports) {
    switch (report.kind) {
      case game_read_report::info: show_info_box(report.caption, report.text); break;
      case game_read_report::memory_error: report_memory_error(report.text); break;
      case game_read_report::game_file_error: report_game_file_error(report.text); break;
    }
  }
}

constexpr const char* reading_label = "Loading VXO saved game file, please wait...";

// A reading decoded ahead shown as the reader shows its own: its progress window at the
// step the decoding got to, and what it has to say.
void show_reading_ahead(const game_file_decoding& read) {
  progress_window progress(foreground_window(), nullptr, reading_label);
  if (read.game.blocks_read > 0) progress.step()(read.game.blocks_read * 100 / game_block_count);
  show_reports(read.reports);
}

std::size_t digest_of(const std::string& bytes) { return std::hash<std::string>{}(bytes); }

// The version of the game's file this program last read or wrote: a save finds out from
// it whether another copy of the program has saved the game since.
struct known_version {
  WFilePath path;
  game_file_version version;
};
known_version known_game_file;

// Whether the game may go into game_file_path: yes when that file is not there, or holds
// the bytes last read or written here; else the user says. Only a file whose identity
// changed is read to compare its bytes.
bool may_replace_game_file() {
  const game_file_version& known = known_game_file.version;
  if (!(known_game_file.path == game_file_path) || !known.identity) return true;
  const std::optional<wfile::file_identity> now = wfile::identity_of(game_file_path);
  if (!now || *now == *known.identity) return true;
  const std::optional<std::string> bytes = read_file_head(game_file_path, largest_game_file);
  if (!bytes || digest_of(*bytes) == known.digest) return true;
  return WMessageBox::show(foreground_window(),
                           "The game file\n\r   " + game_file_path.shown() +
                               "\n\rhas been saved or changed elsewhere since this game was opened or last saved\n\r"
                               "here: by another player, or in another copy of the program.\n\r\n\r"
                               "Save this game over it?  What was saved there will be lost.\n\r"
                               "(Select No to leave the file as it is; File > Save As can keep this\n\r"
                               "game under another name.)",
                           "Game File Changed Since Opened",
                           WMessageBox::YesNo | WMessageBox::Exclamation | WMessageBox::DefaultButton2) == WMessageBox::IdYes;
}

}  // namespace

void forget_game_file_version() { known_game_file = {}; }

game_file_decoding decode_game_file_ahead(const WFilePath& path) {
  game_file_decoding decoding;
  decoding.version.identity = wfile::identity_of(path);
  const std::optional<std::string> bytes = read_file_head(path, largest_game_file);
  if (bytes) decoding.version.digest = digest_of(*bytes);
  decoding.opened = bytes.has_value();
  decoding.decoded = bytes && begins_as_game(*bytes);
  if (decoding.decoded) decoding.outcome = decode_game_file(*bytes, 0, decoding.game, decoding.reports);
  return decoding;
}

int read_game_file(game_read_ahead* ahead, bool* may_hold_cards) {
  reset_game_data();
  std::optional<game_file_decoding> early = ahead ? ahead->take(game_file_path) : std::nullopt;
  if (early) add_default_los_terrains(early->game, terrain_symbol_count);
  std::optional<std::string> bytes;
  game_file_version version;
  if (!early) {
    version.identity = wfile::identity_of(game_file_path);
    bytes = read_file_head(game_file_path, largest_game_file);
    if (bytes) version.digest = digest_of(*bytes);
  }
  if (early ? !early->opened : !bytes) {
    report_game_file_error("Could not open selected file!");
    return 0;
  }
  if (early ? !early->decoded : !begins_as_game(*bytes)) return 0;

  game_file_decoding read = early ? std::move(*early) : game_file_decoding{};
  if (!early) read.version = version;
  if (early) {
    show_reading_ahead(read);
  } else {
    progress_window progress(foreground_window(), nullptr, reading_label);
    read.outcome = decode_game_file(*bytes, terrain_symbol_count, read.game, read.reports, progress.step());
    show_reports(read.reports);
  }
  if (may_hold_cards) *may_hold_cards = read.game.may_hold_cards;
  install_game(std::move(read.game));
  if (read.outcome != game_read_outcome::read) return 0;
  known_game_file = {game_file_path, read.version};

  // Switches are on only as 1.
  if (reveal_during_combat != 1) reveal_during_combat = 0;
  if (reveal_when_moving_range != 1) reveal_when_moving_range = 0;
  if (reveal_when_moving_los != 1) reveal_when_moving_los = 0;
  if (use_elevations != 1) {
    use_elevations = 0;
    reveal_when_moving_los = 0;
  }
  return 1;
}

bool game_file_reads_whole(game_read_ahead& ahead) {
  const game_file_decoding* read = ahead.look(game_file_path);
  if (!read || (read->decoded && read->outcome == game_read_outcome::read)) return true;
  if (!read->opened) report_game_file_error("Could not open selected file!");
  else if (read->decoded) show_reading_ahead(*read);
  return false;
}

bool refuse_save_during_replay() {
  if (!game_set_aside) return false;
  show_error_box("Replay In Progress",
                 "The game can not be saved while a replay is being shown.\n\rSave it once the replay has ended.");
  return true;
}

int write_game_file(game_write what) {
  // The pieces and classes in memory are the replay's: written, they would take the
  // game's place in its file.
  if (refuse_save_during_replay()) return 0;
  game_file_path.set_extension(".OPS");
  if (what == game_write::game_file && !may_replace_game_file()) return 0;
  bool saved = false;
  wfile::save_changes changes;
  int error = 0;
  std::size_t digest = 0;
  {
    progress_window progress(nullptr, "Saving File to Disk", "Saving game file.  Please wait...");
    try {
      const std::string bytes = game_file_bytes(current_game(), progress.step());
      saved = save_file_safely(game_file_path, bytes, &changes, &error);
      digest = digest_of(bytes);
    } catch (const std::bad_alloc&) {
      saved = false;
      error = ENOMEM;
    }
    if (saved) progress.step()(100);
  }
  if (!saved) {
    report_game_file_error(with_file_and_reason("Could not open selected file!", game_file_path, error));
    return 0;
  }
  if (what == game_write::game_file) known_game_file = {game_file_path, {wfile::identity_of(game_file_path), digest}};
  report_save_changes(game_file_path, changes);
  game_changed = 0;
  return 1;
}

namespace {

// Says which companion file could not be copied: the Save As stops there.
void report_failed_copy(const copy_batch& copies) {
  show_error_box("Game File Error", "Could not copy the file\n\r   " + copies.failed_from().shown() + "\n\rto\n\r   " +
                                        copies.failed_to().shown() + "\n\r" +
                                        wfile::failure_reason(copies.failed_error()) +
                                        "\n\rThe game was not saved under its new name.");
}

// Copies the previous game's info-page set and its pages to the new game's name, each page
// under a progress window that names it; false when a copy could not be written.
// The set copied is the one the game uses (named after the game, or another it was given),
// so that no page stays behind; the game then names its copy.
bool copy_info_pages(const WFilePath& previous, const WFilePath& chosen, copy_batch& copies) {
  WFilePath set = previous;
  set.set_extension(".IPX");
  if (!info_page_set_path.empty() && wfile::exists(wfile::resolve_existing(info_page_set_path)))
    set = wfile::resolve_existing(info_page_set_path);
  if (!wfile::exists(set)) return true;
  WFilePath target = chosen;
  target.set_extension(".IPX");
  if (!copies.copy(set, target)) return false;
  std::optional<progress_window> progress;
  for (int n = 0; n <= 9; ++n) {
    for (const char* kind : {".T", ".B"}) {
      WFilePath page = set;
      page.set_extension(WString(kind) + WString::format("%d", n));
      page = wfile::resolve_existing(page);
      if (!wfile::exists(page)) continue;
      WFilePath copy = chosen;
      copy.set_extension(WString(kind) + WString::format("%d", n));
      const WString title =
          WString(kind[1] == 'T' ? "Copying Text Info Page: " : "Copying Picture Info Page: ") + chosen.shown_file_name();
      if (!progress) progress.emplace(foreground_window(), title.c_str(), copy.shown_file_name().c_str());
      progress->show_step(title, copy.shown_file_name(), n * 10);
      if (!copies.copy(page, copy)) return false;
      break;  // a text page, else a picture page
    }
  }
  info_page_set_path = target;
  return true;
}

// The card sets are copied by the cards' own copy; without it there is nothing to copy.
bool copy_card_files(const WFilePath& from, const WFilePath& to, copy_batch& copies) {
  return !card_files_copying || card_files_copying(from, to, copies);
}

// The card sets and, on request, the board and its set go along to a game saved into
// another folder; false when a copy could not be written.
bool carry_companions(const WFilePath& previous, const WFilePath& chosen, copy_batch& copies) {
  WFilePath first_set = card_set_path;
  first_set.set_file_name(card_set_path.file_name() + "-C1.SET");
  if (!card_set_path.empty() && wfile::exists(wfile::resolve_existing(first_set))) {
    if (previous.directory() == chosen.directory()) {
      if (WMessageBox::show(foreground_window(),
                            "Because you are not saving this game to a new folder/directory, it is \n\rgenerally not "
                            "necessary to copy the playing card bitmap files to the new \n\rgame name.  However, when "
                            "the graphics (.BMP) files are not large, copying \n\rthem will not waste much hard disk "
                            "space, and may make it easier for you to \n\rkeep the game files together.\n\r\n\rWould "
                            "you like to copy the playing card files now?",
                            "Copy Card Symbol Files?", WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes &&
          !copy_card_files(card_set_path, game_file_path, copies))
        return false;
    } else {
      WMessageBox::show(foreground_window(),
                        "Because you are saving this game to a new folder/directory, VXO will  \n\rautomatically copy "
                        "the playing card bitmap files to that directory as well. \n\rVXO requires card files to be in "
                        "the same directory as the game (.OPS) file.  ",
                        "Copying Card Symbol Files", WMessageBox::OK | WMessageBox::Information);
      if (!copy_card_files(card_set_path, game_file_path, copies)) return false;
      if (WMessageBox::show(foreground_window(),
                            "Because you are saving this game to a new folder/directory, you may want to copy \n\rthe "
                            "map and symbol files there too.  This is not recommended, as the copies \n\rwaste disk "
                            "space, but it can help to keep all of a game's files together.\n\r\n\rWould you like to "
                            "copy these files now?",
                            "Copy Map and Symbol Files?",
                            WMessageBox::YesNo | WMessageBox::Question | WMessageBox::DefaultButton2) == WMessageBox::IdYes &&
          copy_board_files(game_file_path, copies) == board_copy::failed)
        return false;
    }
  }
  return copy_info_pages(previous, chosen, copies);
}

}  // namespace

bool save_game_as() {
  if (!can_save || refuse_save_during_replay()) return false;
  const WFilePath previous = game_file_path;
  OpsSaveFileName picker;
  picker.create_form(foreground_window());
  if (dialog_result == 0) return false;  // cancelled: nothing is written
  // The companion files are copied beside their new names first, and take those names
  // only once the game is written: a Save As that fails anywhere leaves every file as it
  // was, and the game under its old name with its old links.
  const WFilePath board_before = map_file_path, set_before = symbol_set_path, cards_before = card_set_path,
                  pages_before = info_page_set_path;
  auto fail = [&] {
    info_page_set_path = pages_before;
    game_file_path = previous;
    map_file_path = board_before;
    symbol_set_path = set_before;
    card_set_path = cards_before;
    return false;
  };
  copy_batch copies;
  if (!(game_file_path == previous) && !carry_companions(previous, game_file_path, copies)) {
    report_failed_copy(copies);
    return fail();
  }
  if (write_game_file() != 1) return fail();
  if (!copies.commit()) {
    // Nearly impossible once each copy is whole beside its target; the game is saved.
    show_error_box("Game File Error", "Could not put the copied file in its place:\n\r   " + copies.failed_to().shown() +
                                          "\n\r" + wfile::failure_reason(copies.failed_error()));
  }
  for (const auto& [file, changes] : copies.changed()) report_save_changes(file, changes);
  if (!(info_page_set_path == pages_before) && info_pages_loading) info_pages_loading();  // the pages of the copy
  return true;
}

void query_save_game() {
  // The game cannot be saved now, so it may not be replaced or closed either.
  if (refuse_save_during_replay()) {
    dialog_result = 0;
    return;
  }
  dialog_result = ask_to_save("Current Game Not Saved!");
  if (dialog_result != 1) return;
  // Nothing is released after a save that did not happen: a game that could not be
  // written (or whose name was not chosen) counts as cancelled.
  dialog_result = !can_save || save_game_as() ? 1 : 0;
}
