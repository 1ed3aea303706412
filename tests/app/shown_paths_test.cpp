// Paths shown to the user, from a folder or under a name in Cyrillic: every box, label,
// text box and picker title shows the program's text of the path, a letter Windows-1252
// lacks as '?', never the path's UTF-8 bytes read as 1252 ("Ð‘Ð¾Ð¹" for "Бой").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "convert/import_form.h"
#include "convert/import_from_another_game_form.h"
#include "data/current_files.h"
#include "data/preferences.h"
#include "files/board_load.h"
#include "files/file_bytes.h"
#include "history/comment_forms.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/main_window_test.h"

namespace fs = std::filesystem;

namespace {

const std::string battle = "\xD0\x91\xD0\xBE\xD0\xB9";  // "Бой", three letters 1252 lacks
const std::string battles = "\xD0\x91\xD0\xBE\xD0\xB8";  // "Бои", a folder of them
const std::string lost(3, '?');  // either name as the program's text
constexpr int quick_help_item = 1157;

// Every case builds on folder(); file() makes that folder and writes a file whose content does not
// match its extension, so what is shown can come only from the path.
class ShownPathsTest : public MainWindowTest {
 protected:
  fs::path folder() const { return home / battles; }
  fs::path file(const std::string& name) const {
    fs::create_directories(folder());
    const fs::path p = folder() / name;
    std::ofstream(p, std::ios::binary) << "not what its name says";
    return p;
  }
  // The text of the last box of that caption.
  WString box_text(const char* caption) const {
    // Scanning from the newest box finds the one this case raised even when an earlier case left a
    // box of the same caption; a missing caption returns a text that names it, so the comparison
    // fails readably.
    for (auto b = seam.boxes().rbegin(); b != seam.boxes().rend(); ++b)
      if (b->caption == caption) return b->text;
    return "(no box \"" + WString(caption) + "\")";
  }
};

}  // namespace

TEST_F(ShownPathsTest, APathInACyrillicFolderIsShownAsTheProgramsText) {
  // Expected full paths are home as written, then lost in place of the folder's name.
  const std::string root = home.string() + "/";
  struct shown_case {
    const char* place;
    std::function<WString()> show;  // does what shows the path; what was shown
    std::string expected;
  };
  // Each case queues its answers on seam before calling what raises the box, form or picker, then
  // returns the text that was shown.
  const shown_case cases[] = {
      {"the start-up box of the newest saved game",
       [&] {
         game_set_options set;
         set.program_folder = home;
         set.board_folder = home / "Saved Games";
         set.games = {home / "Saved Games" / (battle + ".OPS")};
         write_game_set(set);
         main_form& form = *create_main_form();
         // The repaint raises the auto-load box once the clock has moved on; the log-on form that
         // follows is cancelled so the case ends there.
         seam.answer(WMessageBox::IdOK, "Ready To Auto-Load Most Current Game Found:");
         seam.on_form("log_on_form", [](FormDriver& f) { f["cancel"].click(); });
         form.repaint_window();
         seam.advance_ms(2000);
         return box_text("Ready To Auto-Load Most Current Game Found:");
       },
       "The game file:  ???   is the most recent found.  \n\rIt will automatically be loaded now.  \n\r\n\rTo "
       "toggle this auto-load feature, go to 'Main Menu | Preferences'.  "},
      {"the text box of the file to import",
       [&] {
         // The picker answers with the Cyrillic path, so clicking new_file fills textb_1 with it.
         seam.answer_file(path_of(file("CLASSES.TXT")).text());
         WString shown;
         seam.on_form("import_form", [&](FormDriver& f) {
           f["new_file"].click();
           shown = f["textb_1"].text();
           f["cancel"].click();
         });
         import_form form;
         form.create_form(nullptr);
         return shown;
       },
       root + lost + "/CLASSES.TXT"},
      {"the label of the game to import from",
       [&] {
         game_set_options set;
         set.program_folder = home;
         // Both the board folder and the only game of the set lie in the Cyrillic folder; the
         // label shows the path after three spaces.
         set.board_folder = folder();
         set.games = {folder() / "SOURCE.OPS"};
         write_game_set(set);
         seam.answer_file(path_of(folder() / "SOURCE.OPS").text());
         WString shown;
         seam.on_form("import_from_another_game_form", [&](FormDriver& f) {
           shown = f["label_1"].text();
           f["cancel"].click();
         });
         import_from_another_game_form form;
         form.create_form(nullptr);
         return shown;
       },
       "   " + root + lost + "/SOURCE.OPS"},
      {"the message of a symbol file missing from the copy",
       [&] {
         // Both board files sit in the Cyrillic folder and home/copy is only the target; the
         // message names the symbol file by its stem followed by -T1, so no folder appears in it.
         map_file_path = path_of(file("BOARD.MAP"));
         symbol_set_path = path_of(file(battle + ".SET"));
         fs::create_directories(home / "copy");
         copy_batch copies;
         seam.answer(WMessageBox::IdOK, "Execution message:");
         copy_board_files(path_of(home / "copy" / "BOARD.MAP"), copies);
         return box_text("Execution message:");
       },
       lost + "-T1 (symbol file) Not Found!  Operation cancelled."},
      {"the box of a sound that could not be played",
       [&] {
         // Every sound start fails; the "Confim Sound" caption is matched as the program spells
         // it, and the form's done button closes it after the error box.
         seam.fail_sound_starts(100);
         seam.answer_file(path_of(file(battle + ".WAV")).text());
         seam.answer(WMessageBox::IdOK, "Sound Error");
         seam.answer(WMessageBox::IdCancel, "Confim Sound");
         seam.on_form("add_comment_form", [](FormDriver& f) {
           f["sound_button"].click();
           f["done_button"].click();
         });
         add_comment_form form;
         form.create_form(nullptr);
         return box_text("Sound Error");
       },
       "The sound could not be played: ???.WAV"},
      {"the picker of a picture comment not found",
       [&] {
         // The picture is looked up in the Cyrillic folder and not found there, so the picker
         // opens; cancelling it leaves its title as the last dialog.
         default_paths.pictures_folder.set_folder(path_of(folder()).text());
         dialog_result = 0;
         dialog_text = WString(battle + ".BMP");
         seam.cancel_file();
         comment_pic_form form;
         form.create_form(nullptr);
         return seam.file_dialogs().back().title;
       },
       "???.BMP Not Found.  You may search or Cancel."},
      {"the picker of a video clip not found",
       [&] {
         // Unlike the picture's title, the video clip's title drops the extension, as the expected
         // text shows.
         default_paths.video_clips_folder.set_folder(path_of(folder()).text());
         dialog_result = 0;
         dialog_arg = 0;
         dialog_text = WString(battle + ".AVI");
         seam.cancel_file();
         seam.on_form("comment_video_form", [](FormDriver& v) { v.close_box(); });
         comment_video_form form;
         form.create_form(nullptr);
         return seam.file_dialogs().back().title;
       },
       "??? Not Found!  You may search or cancel now."},
      {"the box of a help page the desktop cannot open",
       [&] {
         // Setting the program folder to the Cyrillic folder puts the help page under it, and the
         // failing opener makes the program show the page's full path.
         fs::create_directories(folder() / "help");
         std::ofstream(folder() / "help" / "quick-help.html") << "help";
         wfile::set_program_folder(WFilePath::from_native(folder().string()));
         seam.set_document_opener(false);
         seam.answer(WMessageBox::IdOK, WString("Help"));
         FormDriver(*app_main_form).menu_item(quick_help_item).click();
         return box_text("Help");
       },
       "The desktop could not open the help page:  \n\r" + root + lost +
           "/help/quick-help.html  \n\r\n\rHelp opens its pages in a graphical web browser through the desktop's "
           "opener (xdg-open, of the package xdg-utils).  "},
  };
  // The cases run in order within one test, so each starts from what the ones before it left;
  // SCOPED_TRACE labels any failure with its place.
  for (const shown_case& c : cases) {
    SCOPED_TRACE(c.place);
    const WString shown = c.show();
    EXPECT_EQ(shown.str(), c.expected);
    EXPECT_EQ(shown.str().find("\xD0"), std::string::npos) << "no byte of the path's UTF-8 is shown as a letter";
  }
}
