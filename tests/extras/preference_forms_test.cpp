// Preferences > File Directories/Folders and Set Form Background Color.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_form.h"
#include "data/preferences.h"
#include "extras/set_default_dirs_form.h"
#include "extras/set_form_back_color_form.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_test.h"

namespace {

namespace fs = std::filesystem;
namespace MB = WMessageBox;

// Menu command ids for the two forms, clicked through FormDriver::menu_item.
constexpr int color_item = 1151, folders_item = 1153;

// default_paths is global and these tests overwrite it, so SetUp saves a copy and TearDown puts it
// back. The five folders are created so they pass the form's existence check; "nowhere" is never
// created.
class PreferenceForms : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    saved_ = default_paths;
    for (const char* name : {"pics", "sounds", "games", "players", "video"}) fs::create_directories(home / name);
  }
  void TearDown() override {
    default_paths = saved_;
    MainWindowTest::TearDown();
  }
  // The main window, which reads the default folders as it starts; then the test's own.
  main_form& open() {
    // The test's folders are assigned only after the window has opened, so the window's own
    // start-up read cannot replace them.
    main_form& form = MainWindowTest::open();
    default_paths.pictures_folder = folder("pics");
    default_paths.sounds_folder = folder("sounds");
    default_paths.saved_games_folder = folder("games");
    default_paths.player_pictures_folder = folder("players");
    default_paths.video_clips_folder = folder("video");
    return form;
  }
  // Appending "" to the path gives a trailing separator, which matches the form that stores a
  // folder ending in "/".
  WFilePath folder(const char* name) const { return path_of(home / name / ""); }
  WString text(const char* name) const { return folder(name).text(); }

 private:
  default_path_names_struct saved_;
};

TEST_F(PreferenceForms, OkStoresTheTypedFoldersAndWritesTheirFile) {
  main_form& form = open();
  // The handler runs while the menu click below opens the form, so its expectations are checked
  // during that click.
  seam.on_form("set_default_dirs_form", [this](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Default Directories (Folders)");
    // Box to field mapping: textb_1 pictures, textb_2 player pictures, textb_3 video clips,
    // textb_4 saved games, textb_5 sounds.
    EXPECT_EQ(f["textb_1"].text(), text("pics"));
    EXPECT_EQ(f["textb_3"].text(), text("video"));
    // Leaving the pictures box adds the final separator; the sounds box keeps what was typed.
    f["textb_1"].control()->set_text(text("games").substr(0, text("games").length() - 1));
    // Focus moves from textb_1 to textb_5, and leaving textb_1 is what adds its missing final "/".
    f["textb_1"].control()->set_focus();
    f["textb_5"].control()->set_focus();
    EXPECT_EQ(f["textb_1"].text(), text("games"));
    // The sounds box keeps what was typed when focus leaves, but the file checked below still
    // shows the sounds folder ending in "/".
    f["textb_5"].control()->set_text(text("video").substr(0, text("video").length() - 1));
    f["textb_2"].control()->set_focus();
    EXPECT_FALSE(f["textb_5"].text().ends_with("/"));
    f["textb_3"].control()->set_text("");  // an empty box stores no folder
    // Answers the "Action Complete" box that OK shows once the folders are stored.
    seam.answer(MB::IdOK, WString("Action Complete"));
    f["ok"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  FormDriver(form).menu_item(folders_item).click();
  EXPECT_EQ(default_paths.pictures_folder, folder("games"));
  EXPECT_EQ(default_paths.video_clips_folder, WFilePath());
  // The file holds pictures;sounds;saved games;player pictures;video, each followed by ';'. The
  // emptied video box leaves the final field blank, which gives the closing ";;".
  const std::string expected = (text("games") + ";" + text("video") + ";" + text("games") + ";" + text("players") + ";;").str();
  EXPECT_EQ(read_bytes(home / "VXO_DIRS.LST"), expected);
}

TEST_F(PreferenceForms, AMissingFolderAsksYesNoOrCancel) {
  main_form& form = open();
  const WString missing = (path_of(home / "nowhere").text() + "/");
  seam.on_form("set_default_dirs_form", [&](FormDriver& f) {
    f["textb_5"].control()->set_text(missing);
    f["textb_2"].control()->set_text(missing);
    // Yes: the form stays open, nothing changed.
    seam.answer(MB::IdYes, WString("Path Does not exist"));
    f["ok"].click();
    EXPECT_TRUE(f.form().is_open());
    EXPECT_EQ(f["textb_5"].text(), missing);
    EXPECT_EQ(default_paths.sounds_folder, folder("sounds"));
    // No: each missing folder's box gets its stored folder back, then OK goes on.
    seam.answer(MB::IdNo, WString("Path Does not exist"));
    seam.answer(MB::IdNo, WString("Path Does not exist"));
    seam.answer(MB::IdOK, WString("Action Complete"));
    f["ok"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  FormDriver(form).menu_item(folders_item).click();
  // Four boxes in all: one from the Yes round, two from the No round and the completion box.
  ASSERT_EQ(seam.boxes().size(), 4u);
  EXPECT_EQ(seam.boxes()[0].text,
            "The path selected for the sound default does not exist! \n\rWould you like to change the path now? "
            "\n\rSelect Yes to edit, No to leave path unchanged, or abort the entire operation");
  EXPECT_EQ(seam.boxes()[0].icon, MB::Stop);
  EXPECT_EQ(seam.boxes()[0].buttons, MB::YesNoCancel);
  EXPECT_TRUE(seam.boxes()[2].text.starts_with("The path selected for the player pictures default"));
  EXPECT_EQ(default_paths.sounds_folder, folder("sounds"));
  EXPECT_EQ(default_paths.player_pictures_folder, folder("players"));

  // Cancel: the form closes, the typed folder is not stored and no file is written.
  fs::remove(home / "VXO_DIRS.LST");
  seam.on_form("set_default_dirs_form", [&](FormDriver& f) {
    // The saved-games box is missing. Cancel aborts the whole OK, so the valid change to the
    // pictures box is dropped as well.
    f["textb_4"].control()->set_text(missing);
    f["textb_1"].control()->set_text(text("video"));
    seam.answer(MB::IdCancel, WString("Path Does not exist"));
    f["ok"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  FormDriver(form).menu_item(folders_item).click();
  EXPECT_TRUE(seam.boxes().back().text.starts_with("The path selected for saved game default"));
  EXPECT_EQ(default_paths.pictures_folder, folder("pics"));
  EXPECT_FALSE(fs::exists(home / "VXO_DIRS.LST"));
}

TEST_F(PreferenceForms, AChangePickAppliesAtOnceEvenAfterCancel) {
  main_form& form = open();
  // Only the folder of the picked file is used; any.wav itself does not exist.
  seam.answer_file(path_of(home / "video" / "any.wav").text());
  seam.on_form("set_default_dirs_form", [&](FormDriver& f) {
    f["cb_5"].click();
    EXPECT_EQ(f["textb_5"].text(), text("video"));
    // The pick is stored in default_paths at once, before OK, and the later Cancel does not undo
    // it.
    EXPECT_EQ(default_paths.sounds_folder, folder("video"));
    f["cancel"].click();
  });
  FormDriver(form).menu_item(folders_item).click();
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  const FileDialogRecord& picker = seam.file_dialogs()[0];
  EXPECT_EQ(picker.title, "Pick Default Sound Folder (by selecting any file in new folder)");
  // In Save mode a file name that does not exist can be given, as any.wav is here.
  EXPECT_EQ(picker.mode, WFileDialog::Save);
  EXPECT_EQ(picker.ok_text, "OK");
  EXPECT_EQ(picker.start_folder, text("sounds"));
  ASSERT_EQ(picker.filters.size(), 2u);
  EXPECT_EQ(picker.filters[0].first, "Sound Files (*.WAV)");
  EXPECT_EQ(picker.filters[1].second, "*.*");
  EXPECT_EQ(default_paths.sounds_folder, folder("video"));
  // The pick changed only memory; nothing is written to the folder list.
  EXPECT_FALSE(fs::exists(home / "VXO_DIRS.LST"));
}

// A folder named in Cyrillic shows in its box as the program's text can spell it, each
// letter it lacks a '?'. Left as shown, the box keeps the folder itself; picked anew, it
// takes the folder picked; written, each is stored in UTF-8.
TEST_F(PreferenceForms, FoldersNamedInCyrillicAreKeptAsTheyAreShownAndAsTheyArePicked) {
  const std::string documents = "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";  // Документы
  const std::string music = "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0";                                // Музыка
  fs::create_directories(home / documents);
  fs::create_directories(home / music);
  main_form& form = open();
  // Set after open() so the form shows the Cyrillic folder in the saved-games box.
  default_paths.saved_games_folder = path_of(home / documents / "");
  seam.answer_file(path_of(home / music / "any.wav").text());
  seam.on_form("set_default_dirs_form", [&](FormDriver& f) {
    // Nine letters give nine '?', one per letter.
    EXPECT_EQ(f["textb_4"].text(), WString(home.string() + "/" + std::string(9, '?') + "/"));
    f["cb_5"].click();
    EXPECT_EQ(f["textb_5"].text(), WString(home.string() + "/" + std::string(6, '?') + "/"));
    seam.answer(MB::IdOK, WString("Action Complete"));
    f["ok"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  FormDriver(form).menu_item(folders_item).click();
  // The box was left as shown, so the stored path keeps the real UTF-8 bytes rather than the '?'
  // text.
  EXPECT_EQ(default_paths.saved_games_folder.native(), (home / documents).string() + "/");
  EXPECT_EQ(default_paths.sounds_folder.native(), (home / music).string() + "/");
  EXPECT_EQ(read_bytes(home / "VXO_DIRS.LST"), (text("pics") + ";").str() + home.string() + "/" + music + "/;" +
                                                   home.string() + "/" + documents + "/;" +
                                                   (text("players") + ";" + text("video") + ";").str());
}

// ---- the form colour ----------------------------------------------------------------------

std::string colour_bytes(const fs::path& preferences) {
  const std::string bytes = read_bytes(preferences);
  // The colour sits at bytes 13 to 15 as red, green and blue, so 200,100,50 reads back as C8 64
  // 32. A file shorter than 16 bytes gives an empty string, so the comparison fails instead of
  // reading past the end.
  return bytes.size() >= 16 ? bytes.substr(13, 3) : std::string();
}

TEST_F(PreferenceForms, ColourPickedTwiceKeepsTheSecondOnOk) {
  main_form& form = open();
  form_back_color = WColor(10, 20, 30);
  // The two queued colours are used by the two cb_2 clicks, in order.
  seam.answer_color(WColor(1, 2, 3));
  seam.answer_color(WColor(200, 100, 50));
  seam.on_form("set_form_back_color_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Set Form Background Color");
    EXPECT_EQ(f.form().back_color(), WColor(10, 20, 30));
    f["cb_2"].click();
    f["cb_2"].click();
    EXPECT_EQ(f.form().back_color(), WColor(10, 20, 30));  // the form keeps its own colour
    f["ok"].click();
  });
  FormDriver(form).menu_item(color_item).click();
  EXPECT_EQ(form_back_color, WColor(200, 100, 50));
  ASSERT_EQ(seam.color_dialogs().size(), 2u);
  EXPECT_EQ(seam.color_dialogs()[0].title, "Select Form Background Color");
  EXPECT_EQ(seam.color_dialogs()[0].start, WColor(10, 20, 30));
  // The second dialog starts from the first pick, so the picked colour carries over from one pick
  // to the next.
  EXPECT_EQ(seam.color_dialogs()[1].start, WColor(1, 2, 3));
  EXPECT_TRUE(seam.color_dialogs()[0].full_open && seam.color_dialogs()[0].solid_only);
  EXPECT_EQ(colour_bytes(home / "VXO_DFLT.LST"), "\xC8\x64\x32");

  // A form opened afterwards takes the new colour.
  seam.on_form("set_form_back_color_form", [](FormDriver& f) {
    EXPECT_EQ(f.form().back_color(), WColor(200, 100, 50));
    f["cancel"].click();
  });
  FormDriver(form).menu_item(color_item).click();
}

TEST_F(PreferenceForms, CancelStillWritesThePreferencesAndDefaultReturns) {
  main_form& form = open();
  form_back_color = WColor(10, 20, 30);
  // Removed so the colour bytes read afterwards must come from a write made during Cancel.
  fs::remove(home / "VXO_DFLT.LST");
  seam.answer_color(WColor(1, 2, 3));
  seam.on_form("set_form_back_color_form", [](FormDriver& f) {
    f["cb_2"].click();
    f["cancel"].click();
  });
  FormDriver(form).menu_item(color_item).click();
  EXPECT_EQ(form_back_color, WColor(10, 20, 30));
  // Cancel still writes the preferences, with the colour unchanged at 10,20,30 (0A 14 1E).
  EXPECT_EQ(colour_bytes(home / "VXO_DFLT.LST"), "\x0A\x14\x1E");

  seam.answer_color(WColor(1, 2, 3));
  seam.on_form("set_form_back_color_form", [](FormDriver& f) {
    f["cb_2"].click();
    f["set_default"].click();
  });
  FormDriver(form).menu_item(color_item).click();
  // set_default discards the picked 1,2,3 and stores 76,181,232, which is written as 4C B5 E8.
  EXPECT_EQ(form_back_color, WColor(76, 181, 232));
  EXPECT_EQ(colour_bytes(home / "VXO_DFLT.LST"), "\x4C\xB5\xE8");
}

}  // namespace
