// Journeys in folders named in any script: a desktop in Russian, Greek, Chinese or
// Japanese names the user's own folders so. The user saves the demo there, opens it
// again from the recent games, lets the program find the board beside it and links it
// to a board he picks; and the program itself runs from a folder named in Cyrillic.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_form.h"
#include "data/current_files.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/folder_names.h"

namespace {

namespace fs = std::filesystem;

constexpr int newest_recent_item = 1010;

class FolderNamesJourney : public DemoJourney {
 protected:
  // The first recent game, opened from the File menu; it shows the program's text of
  // the path (a letter 1252 lacks as '?'), shortened when it is long, and in the status
  // line while the pointer is on it, shortened there too when wider than the line.
  void open_first_recent_game(main_form& form, const fs::path& expected) {
    FormDriver(form).menu_item(newest_recent_item).hover();
    EXPECT_EQ(FormDriver(form).menu_item(newest_recent_item).text(), recent_game_item_text(path_of(expected).shown()));
    EXPECT_EQ(form.status_bar->hint(), recent_game_hint_text(form.status_bar.get(), path_of(expected).shown()));
    FormDriver(form).close_menus();
    log_on_next(0);
    FormDriver(form).menu_item(newest_recent_item).click();
    EXPECT_EQ(game_file_path.native(), expected.string());
  }

  // The boxes of that caption shown since the box `from`.
  std::size_t boxes_captioned(const char* caption, std::size_t from = 0) const {
    std::size_t n = 0;
    for (std::size_t b = from; b < seam.boxes().size(); ++b) n += seam.boxes()[b].caption == caption ? 1 : 0;
    return n;
  }

  // No folder the program made or wrote into is named with the '?' of a lost letter.
  void expect_no_lost_letters() const {
    for (const auto& entry : fs::recursive_directory_iterator(home))
      EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();
  }
};

TEST_F(FolderNamesJourney, SaveAsReopenFindTheBoardBesideAndRelinkItInFoldersOfEveryScript) {
  const fs::path board = saved_games / "DEMO.MAP", board_away = home / "away" / "DEMO.MAP";
  fs::create_directories(board_away.parent_path());
  const std::string root = home.string() + "/";
  for (const named_place& place : named_places_and_deep()) {
    SCOPED_TRACE(place.label);
    const fs::path folder = home / place.folder, maps = home / (place.folder + " maps");
    fs::create_directories(folder);
    fs::create_directories(maps);
    const fs::path game = folder / (place.file + ".OPS");
    const std::size_t first_box = seam.boxes().size();
    run_program([&](main_form& form) {
      auto_load_and_log_on(form, 0);
      ASSERT_EQ(game_file_path.file_name(), "DEMO.OPS");

      // Save As into the folder: the game lands there, under its own name.
      seam.answer_file(path_of(game).text());
      FormDriver(form).menu_item(save_as_item).click();
      ASSERT_TRUE(fs::exists(game));
      EXPECT_EQ(game_file_path.native(), game.string());
      EXPECT_EQ(read_bytes(home / "LASTGAME.LST").substr(0, place.stored(root, ".OPS").size() + 1),
                place.stored(root, ".OPS") + '\0');
      EXPECT_EQ(decoded(game).board_path.str(), root + "Saved Games/DEMO.MAP");

      // The board moved away from where the game names it, a copy beside the game: opened
      // from the recent games, the game finds it there and is saved naming it.
      fs::copy_file(board, folder / "DEMO.MAP");
      fs::rename(board, board_away);
      seam.answer(WMessageBox::IdOK, "Updating New Links");
      open_first_recent_game(form, game);
      EXPECT_EQ(map_file_path.native(), (folder / "DEMO.MAP").string());
      EXPECT_EQ(boxes_captioned("Updating New Links", first_box), 1u);
      EXPECT_EQ(decoded(game).board_path.str(), place.stored_folder(root) + "DEMO.MAP");

      // Opened again, the board is where the game now names it: nothing to link.
      open_first_recent_game(form, game);
      EXPECT_EQ(map_file_path.native(), (folder / "DEMO.MAP").string());
      EXPECT_EQ(boxes_captioned("Updating New Links", first_box), 1u);

      // The board gone from beside the game as well: the user is told, picks it in the
      // maps folder, and the game is saved naming that.
      fs::rename(folder / "DEMO.MAP", maps / "DEMO.MAP");
      seam.answer(WMessageBox::IdOK, "Could Not Find Map File");
      seam.answer_file(path_of(maps / "DEMO.MAP").text());
      seam.answer(WMessageBox::IdOK, "Updating New Links");
      open_first_recent_game(form, game);
      EXPECT_EQ(map_file_path.native(), (maps / "DEMO.MAP").string());
      EXPECT_EQ(boxes_captioned("Updating New Links", first_box), 2u);
      const named_place maps_place{"", place.folder + " maps", "", place.in_1252() ? place.folder_1252 + " maps" : "", ""};
      EXPECT_EQ(decoded(game).board_path.str(), maps_place.stored_folder(root) + "DEMO.MAP");
      EXPECT_EQ(boxes_captioned("Could Not Find Map File", first_box), 1u);
      for (std::size_t b = first_box; b < seam.boxes().size(); ++b) {
        const BoxRecord& box = seam.boxes()[b];
        if (box.caption != "Could Not Find Map File") continue;
        EXPECT_EQ(box.text, "The map file specified for this game: \n\r   " + path_of(folder / "DEMO.MAP").shown() +
                            "\n\rwas not found.\n\rPlease select the MAP file to use for this game.");
      }
      exit_program(form);
    });
    fs::rename(board_away, board);
  }
  expect_no_lost_letters();
}

// The program folder copied into a folder named in Cyrillic, with the settings beside
// the program as `make run` keeps them: the demo opens from there, the settings are
// written there, and the next start opens the recent game the command line names.
TEST_F(FolderNamesJourney, TheProgramRunsFromAFolderNamedInCyrillic) {
  const fs::path program = home / "\xD0\xBA\xD0\xB8\xD1\x80" / "stage";  // кир/stage
  fs::create_directories(program);
  fs::copy(saved_games, program / "Saved Games", fs::copy_options::recursive);
  for (const std::string& name : demo_set_file_names()) fs::copy_file(home / name, program / name);
  unsetenv("VEXILLO_HOME");
  wfile::set_program_folder(WFilePath::from_native(program.string()));
  const fs::path demo_there = program / "Saved Games" / "DEMO.OPS";

  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    EXPECT_EQ(game_file_path.native(), demo_there.string());
    EXPECT_EQ(map_file_path.native(), (program / "Saved Games" / "DEMO.MAP").string());
    EXPECT_EQ(boxes_captioned("Updating New Links"), 0u);
    exit_program(form, false);
  });
  EXPECT_EQ(read_bytes(program / "LASTGAME.LST"), demo_there.string() + '\0') << "stored in UTF-8";
  EXPECT_TRUE(fs::exists(program / "VXO_DFLT.LST"));
  EXPECT_FALSE(fs::exists(home / "LASTGAME.LST"));
  expect_no_lost_letters();

  // The next start, with "0" on its command line: the recent game opens at once.
  log_on_next(0);
  run_program(
      [&](main_form& form) {
        EXPECT_EQ(game_file_path.native(), demo_there.string());
        exit_program(form, false);
      },
      "0");
}

}  // namespace
