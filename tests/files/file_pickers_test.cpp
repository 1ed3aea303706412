/*
 * Runs each file-picker form through the headless seam, with the user's answers queued before the
 * form is created. Creating a form shows its file dialog. The form then stores the picked path in
 * one of three shared globals (game, map or symbol set) and sets the shared dialog_result and
 * file_picked flags. After that the form is closed, never having run as a window. reset_inputs
 * sets those globals and the dialog position to fixed values, so start folders and proposed names
 * can be predicted. Tests then compare the recorded dialogs and boxes, the globals and the flags.
 */
#include "files/file_pickers.h"

#include <filesystem>
#include <string>
#include <vector>

#include "data/current_files.h"
#include "data/preferences.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

namespace MB = WMessageBox;

// The options every Open-mode picker is expected to set on its dialog. ShareAware is what lets the
// open forms see a file already in use.
constexpr unsigned open_options =
    WFileDialog::FileMustExist | WFileDialog::PathMustExist | WFileDialog::HideReadOnly | WFileDialog::ShareAware;
constexpr unsigned save_options = WFileDialog::OverwritePrompt | WFileDialog::HideReadOnly;

// What a picking left behind of its form.
struct picker_run {
  bool created = false;
  bool still_open = true;
  WString resource;
  WString caption;
};

// Builds the form, lets create_form run the whole picking, and copies the resource name and
// caption only when the form has a resource.
template <class F>
picker_run run_picker() {
  F form;
  picker_run run;
  run.created = form.create_form(nullptr);
  run.still_open = form.is_open();
  if (form.resource()) {
    run.resource = form.resource()->name;
    run.caption = form.resource()->caption;
  }
  return run;
}

using run_fn = picker_run (*)();

// Calls the form's sharing handler as the dialog would, without running the dialog.
template <class F>
bool report_sharing() {
  F form;
  WEventData event;
  return form.share_violation(form, form.file_dialog(), event);
}

// One open-mode picker: result points at the global it writes, and version_1 marks the members
// whose sharing handler also sets dialog_result to 0.
struct open_member {
  const char* name;
  run_fn run;
  bool (*report_sharing)();
  WFilePath* result;
  const char* error_caption;  // the error box of its kind of file
  bool version_1;
};

// Holds only the open-mode members; the two save members have their own tests. Three members share
// map_file_path.
std::vector<open_member> open_members() {
  return {
      {"OpenOpsForm", run_picker<OpenOpsForm>, report_sharing<OpenOpsForm>, &game_file_path, "Game File Error",
       false},
      {"GetMapFileToLink", run_picker<GetMapFileToLink>, report_sharing<GetMapFileToLink>, &map_file_path,
       "Map File Error", false},
      {"OpenV1MapForm", run_picker<OpenV1MapForm>, report_sharing<OpenV1MapForm>, &map_file_path, "Map File Error",
       true},
      {"OpenMapForm", run_picker<OpenMapForm>, report_sharing<OpenMapForm>, &map_file_path, "Map File Error", false},
      {"OpenV1SymForm", run_picker<OpenV1SymForm>, report_sharing<OpenV1SymForm>, &symbol_set_path,
       "Symbol File Error", true},
      {"OpenSymForm", run_picker<OpenSymForm>, report_sharing<OpenSymForm>, &symbol_set_path, "Symbol File Error",
       false},
  };
}

// Start folders are compared as text that ends in a slash, so expected folders go through the same
// form.
WString folder_text(const std::filesystem::path& folder) { return WString::from_utf8(folder.string() + "/"); }

class FilePickersTest : public UiTest {
 protected:
  // Points the saved-games setting at an existing folder under home, so OpenOpsForm starts there
  // and not in its fallback.
  void SetUp() override {
    UiTest::SetUp();
    std::filesystem::create_directories(home / "mine");
    saved_games = folder_text(home / "mine");
    reset_inputs();
  }

  // GetMapFileToLink derives its dialog from these values: the folder of the game path,
  // "/games/war/", and the file name of the map path, "BOARD.MAP". The open map forms start in the
  // folder of board_picker_start, "/boards/start/".
  void reset_inputs() {
    game_file_path = WFilePath("/games/war/MYGAME.OPS");
    map_file_path = WFilePath("/maps/BOARD.MAP");
    symbol_set_path = WFilePath("/sets/ARMY.SET");
    board_picker_start = WFilePath("/boards/start/OLD.OPS");
    default_paths.saved_games_folder = WFilePath(saved_games);
    dialog_left = dialog_top = 0;
  }

  // The three result paths, to see which one a picking changed.
  std::vector<WString> paths() const { return {game_file_path.text(), map_file_path.text(), symbol_set_path.text()}; }

  WString saved_games;
};

TEST_F(FilePickersTest, EachMemberRunsItsDialogAndFillsItsPath) {
  // The save pickers and both symbol pickers are expected to start in the user's home folder.
  const WString home_start = wfile::home_folder().text();
  struct row {
    const char* name;
    run_fn run;
    const char* caption;
    WFileDialog::Mode mode;
    const char* title;
    const char* file_type;
    const char* pattern;
    WString start_folder;
    const char* proposed;
    // Each row names the one path that the picking may change; the other two must stay as
    // reset_inputs left them.
    int result;  // index into paths()
    const char* answer;
  };
  const row rows[] = {
      {"OpenOpsForm", run_picker<OpenOpsForm>, "Open Ops Form", WFileDialog::Open,
       "Select an VXO Saved Game to Load", "VXO Saved Games (*.OPS)", "*.OPS", saved_games, "", 0,
       "/games/other/NEXT.OPS"},
      {"OpsSaveFileName", run_picker<OpsSaveFileName>, "Save Opns Name Form", WFileDialog::Save,
       "Save Game File As", "VXO Saved Games (*.OPS)", "*.OPS", home_start, "/games/war/MYGAME.OPS", 0,
       "/games/new/SECOND.OPS"},
      {"GetMapFileToLink", run_picker<GetMapFileToLink>, "Get Map File To Link", WFileDialog::Open,
       "Select The Map/Game Board To Use With This Game", "VXO Maps/Game Boards (*.MAP)", "*.MAP", "/games/war/",
       "BOARD.MAP", 1, "/games/war/BOARD2.MAP"},
      {"OpenV1MapForm", run_picker<OpenV1MapForm>, "Open V1 Map Form", WFileDialog::Open,
       "Select an VXO v1 Map to Convert", "VXO v1 Saved Maps (xx.MAP)", "??.MAP", "/boards/start/", "", 1,
       "/old/V1.MAP"},
      {"MapSaveFileName", run_picker<MapSaveFileName>, "Save Map Name Form", WFileDialog::Save,
       "Save Map/Board File As", "VXO Map/Boards (*.MAP)", "*.MAP", home_start, "/maps/BOARD.MAP", 1,
       "/maps/COPY.MAP"},
      {"OpenMapForm", run_picker<OpenMapForm>, "Open Map Form", WFileDialog::Open,
       "Select an VXO Map/Board to Load", "VXO Saved Maps (*.MAP)", "*.MAP", "/boards/start/", "", 1,
       "/maps/OTHER.MAP"},
      {"OpenV1SymForm", run_picker<OpenV1SymForm>, "Open V1 Sym Form", WFileDialog::Open,
       "Select an VXO v1 Symbol Set to Convert", "VXO v1 Symbol Sets (xx.SET)", "??.SET", home_start, "", 2,
       "/old/V1.SET"},
      {"OpenSymForm", run_picker<OpenSymForm>, "Open Sym Form", WFileDialog::Open,
       "Select an VXO Symbol Set to Load", "VXO Symbol Sets (*.SET)", "*.SET", home_start, "", 2,
       "/sets/NEW.SET"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row starts from the same inputs. The flags are zeroed so that both reaching 1 shows
    // this picking set them.
    reset_inputs();
    std::vector<WString> expected = paths();
    expected[r.result] = r.answer;
    std::size_t dialogs = seam.file_dialogs().size();
    dialog_result = 0;
    file_picked = 0;

    seam.answer_file(r.answer);
    picker_run run = r.run();

    EXPECT_TRUE(run.created);
    EXPECT_FALSE(run.still_open);
    EXPECT_EQ(run.resource, WString("ID_") + r.name);
    EXPECT_EQ(run.caption, r.caption);
    // The dialog list keeps growing over all rows, so each row counts from its own starting size
    // and expects exactly one more.
    ASSERT_EQ(seam.file_dialogs().size(), dialogs + 1);
    const FileDialogRecord& shown = seam.file_dialogs().back();
    EXPECT_EQ(shown.mode, r.mode);
    EXPECT_EQ(shown.title, r.title);
    ASSERT_EQ(shown.filters.size(), 2u);
    EXPECT_EQ(shown.filters[0].first, r.file_type);
    EXPECT_EQ(shown.filters[0].second, r.pattern);
    EXPECT_EQ(shown.filters[1].first, "All Files (*.*)");
    EXPECT_EQ(shown.filters[1].second, "*.*");
    EXPECT_EQ(shown.start_folder, r.start_folder);
    EXPECT_EQ(shown.file_name, r.proposed);
    EXPECT_EQ(shown.options, r.mode == WFileDialog::Open ? open_options : save_options);
    // The dialog's owner is recorded as the form's name, which ties each dialog to the form that
    // showed it.
    EXPECT_EQ(shown.owner, r.name);
    EXPECT_EQ(paths(), expected);
    EXPECT_EQ(dialog_result, 1);
    EXPECT_EQ(file_picked, 1);
  }
  // A picked path that needs no refusal shows no message box in any row.
  EXPECT_TRUE(seam.boxes().empty());
  // Only the file dialog is seen: the form never runs as a window of its own.
  EXPECT_TRUE(seam.forms_run().empty());
}

TEST_F(FilePickersTest, CancellingLeavesEveryPathAndClearsBothFlags) {
  const std::pair<const char*, run_fn> members[] = {
      {"OpenOpsForm", run_picker<OpenOpsForm>},       {"OpsSaveFileName", run_picker<OpsSaveFileName>},
      {"GetMapFileToLink", run_picker<GetMapFileToLink>}, {"OpenV1MapForm", run_picker<OpenV1MapForm>},
      {"MapSaveFileName", run_picker<MapSaveFileName>}, {"OpenMapForm", run_picker<OpenMapForm>},
      {"OpenV1SymForm", run_picker<OpenV1SymForm>},   {"OpenSymForm", run_picker<OpenSymForm>},
  };
  const std::vector<WString> before = paths();
  for (const auto& [name, run] : members) {
    SCOPED_TRACE(name);
    // The flags of an earlier picking must not survive this one.
    dialog_result = 1;
    file_picked = 1;
    seam.cancel_file();
    // Only the board-link picker asks before it cancels, and Yes confirms the cancel; the others
    // would leave this answer unused.
    if (std::string(name) == "GetMapFileToLink") seam.answer(MB::IdYes, WString("Confirmation"));
    picker_run result = run();
    EXPECT_FALSE(result.still_open);
    EXPECT_EQ(dialog_result, 0);
    EXPECT_EQ(file_picked, 0);
    EXPECT_EQ(paths(), before);
  }
}

TEST_F(FilePickersTest, OpeningAGameFallsBackToSavedGamesBesideTheProgram) {
  struct row {
    const char* what;
    WFilePath setting;
  };
  // The folder is created and then removed, so the setting names a real path that no longer
  // exists.
  std::filesystem::create_directories(home / "gone");
  const row rows[] = {
      {"no saved-games folder set", WFilePath()},
      {"the saved-games folder was deleted", WFilePath(folder_text(home / "gone"))},
  };
  std::filesystem::remove(home / "gone");
  const std::filesystem::path beside = home / "Saved Games";
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // Removing the fallback folder before each row makes the form create it again, which the last
    // check confirms.
    std::filesystem::remove(beside);
    ASSERT_FALSE(std::filesystem::exists(beside));
    default_paths.saved_games_folder = r.setting;
    seam.cancel_file();
    run_picker<OpenOpsForm>();
    EXPECT_EQ(seam.file_dialogs().back().start_folder, folder_text(beside));
    EXPECT_TRUE(std::filesystem::is_directory(beside));
  }
}

TEST_F(FilePickersTest, SaveMembersGiveTheResultTheirOwnExtension) {
  struct row {
    run_fn run;
    const char* answer;
    WFilePath* result;
    const char* stored;
  };
  // Only the last extension is replaced or added, with the form's own in capitals: "my.game.ops"
  // becomes "my.game.OPS", and "/maps/NEW" gains ".MAP".
  const row rows[] = {
      {run_picker<OpsSaveFileName>, "/games/MYGAME.TXT", &game_file_path, "/games/MYGAME.OPS"},
      {run_picker<OpsSaveFileName>, "/games/my.game.ops", &game_file_path, "/games/my.game.OPS"},
      {run_picker<MapSaveFileName>, "/maps/BOARD.txt", &map_file_path, "/maps/BOARD.MAP"},
      {run_picker<MapSaveFileName>, "/maps/NEW", &map_file_path, "/maps/NEW.MAP"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.answer);
    seam.answer_file(r.answer);
    r.run();
    EXPECT_EQ(r.result->text(), r.stored);
    EXPECT_EQ(dialog_result, 1);
    EXPECT_EQ(file_picked, 1);
  }
}

TEST_F(FilePickersTest, BoardLinkAsksBeforeItCancels) {
  // Answers in order: the first cancel is followed by No, so the dialog is shown again; the second
  // cancel is followed by Yes, which ends the picking. That gives two dialogs and two boxes.
  seam.cancel_file();
  seam.answer(MB::IdNo, WString("Confirmation"));
  seam.cancel_file();
  seam.answer(MB::IdYes, WString("Confirmation"));
  // Preset to 1 so that the final 0 shows the confirmed cancel cleared it.
  dialog_result = 1;
  run_picker<GetMapFileToLink>();

  EXPECT_EQ(seam.file_dialogs().size(), 2u);
  ASSERT_EQ(seam.boxes().size(), 2u);
  for (const BoxRecord& box : seam.boxes()) {
    // The text is compared exactly as the form shows it, spelling included.
    EXPECT_EQ(box.text, "Really want to cancel file converion?");
    EXPECT_EQ(box.buttons, MB::YesNo);
    EXPECT_EQ(box.icon, MB::Question);
  }
  EXPECT_EQ(dialog_result, 0);
  EXPECT_EQ(file_picked, 0);
  EXPECT_EQ(map_file_path.text(), "/maps/BOARD.MAP");
}

TEST_F(FilePickersTest, BoardLinkThatIsNotCancelledPicksFromTheDialogShownAgain) {
  seam.cancel_file();
  seam.answer(MB::IdNo, WString("Confirmation"));
  seam.answer_file("/games/war/FOUND.MAP");
  run_picker<GetMapFileToLink>();

  ASSERT_EQ(seam.file_dialogs().size(), 2u);
  // The dialog shown again after No proposes the same folder and name as the first one.
  EXPECT_EQ(seam.file_dialogs()[1].start_folder, "/games/war/");
  EXPECT_EQ(seam.file_dialogs()[1].file_name, "BOARD.MAP");
  EXPECT_EQ(map_file_path.text(), "/games/war/FOUND.MAP");
  EXPECT_EQ(dialog_result, 1);
}

TEST_F(FilePickersTest, OpenMembersRefuseAPathWithoutADriveButKeepIt) {
  for (const open_member& m : open_members()) {
    SCOPED_TRACE(m.name);
    reset_inputs();
    const std::size_t boxes = seam.boxes().size();
    const std::size_t dialogs = seam.file_dialogs().size();
    dialog_result = 1;
    file_picked = 1;
    // The answer has no leading folder root, so each open member refuses it with an error box
    // captioned for its kind of file.
    seam.answer_file("share/PICKED.DAT");
    seam.answer(MB::IdOK);
    m.run();

    // A refusal does not reopen the dialog: one dialog, one box, and both flags cleared.
    EXPECT_EQ(seam.file_dialogs().size(), dialogs + 1);
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    const BoxRecord& box = seam.boxes().back();
    EXPECT_EQ(box.caption, m.error_caption);
    EXPECT_EQ(box.text, "Error Code: File or Path does not exist.");
    EXPECT_EQ(box.icon, MB::Stop);
    EXPECT_EQ(dialog_result, 0);
    EXPECT_EQ(file_picked, 0);
    // The refused path is stored all the same; the opener puts the old one back.
    EXPECT_EQ(m.result->text(), "share/PICKED.DAT");
  }
}

TEST_F(FilePickersTest, SaveMembersAskAgainForAPathWithoutADrive) {
  struct row {
    const char* name;
    run_fn run;
    WFilePath* result;
    const char* error_caption;
    const char* proposed;
    const char* second;  // the second answer: a path, or null to cancel
    const char* stored;
    int outcome;
  };
  const row rows[] = {
      {"OpsSaveFileName", run_picker<OpsSaveFileName>, &game_file_path, "Game File Error", "/games/war/MYGAME.OPS",
       "/games/NEW.OPS", "/games/NEW.OPS", 1},
      {"MapSaveFileName", run_picker<MapSaveFileName>, &map_file_path, "Map File Error", "/maps/BOARD.MAP",
       "/maps/NEW.txt", "/maps/NEW.MAP", 1},
      // Cancelling after the refusal keeps the old name: the refused one was never stored.
      {"OpsSaveFileName", run_picker<OpsSaveFileName>, &game_file_path, "Game File Error", "/games/war/MYGAME.OPS",
       nullptr, "/games/war/MYGAME.OPS", 0},
      {"MapSaveFileName", run_picker<MapSaveFileName>, &map_file_path, "Map File Error", "/maps/BOARD.MAP", nullptr,
       "/maps/BOARD.MAP", 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + (r.second ? " then a good path" : " then cancel"));
    reset_inputs();
    const std::size_t dialogs = seam.file_dialogs().size();
    // "NEW.OPS" has no folder, so the save member refuses it, shows an error box and shows its
    // dialog again with the same proposed name.
    seam.answer_file("NEW.OPS");
    seam.answer(MB::IdOK);
    // A second answer goes through the normal extension rule, so "/maps/NEW.txt" is stored as
    // "/maps/NEW.MAP".
    if (r.second) seam.answer_file(r.second);
    else seam.cancel_file();
    r.run();

    ASSERT_EQ(seam.file_dialogs().size(), dialogs + 2);
    EXPECT_EQ(seam.file_dialogs()[dialogs].file_name, r.proposed);
    EXPECT_EQ(seam.file_dialogs()[dialogs + 1].file_name, r.proposed);
    const BoxRecord& box = seam.boxes().back();
    EXPECT_EQ(box.caption, r.error_caption);
    EXPECT_EQ(box.text, "Error Code: File or path can not be created.");
    EXPECT_EQ(r.result->text(), r.stored);
    EXPECT_EQ(dialog_result, r.outcome);
    EXPECT_EQ(file_picked, r.outcome);
  }
}

TEST_F(FilePickersTest, AFileInUseIsRefusedAndTheDialogStaysOpenForAnother) {
  for (const open_member& m : open_members()) {
    SCOPED_TRACE(m.name);
    const std::size_t boxes = seam.boxes().size();
    const std::size_t dialogs = seam.file_dialogs().size();
    // Queued order: the in-use file, the OK for its sharing box, then a free file picked in the
    // same dialog.
    seam.answer_file_in_use("/busy/IN_USE.DAT");
    seam.answer(MB::IdOK);
    seam.answer_file("/free/CHOSEN.DAT");
    m.run();

    // The dialog stays open after the refusal, so only one dialog is recorded, and its refused
    // list holds the busy path.
    ASSERT_EQ(seam.file_dialogs().size(), dialogs + 1);
    EXPECT_EQ(seam.file_dialogs().back().refused, std::vector<WString>{"/busy/IN_USE.DAT"});
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    const BoxRecord& box = seam.boxes().back();
    EXPECT_EQ(box.caption, "File Sharing Error!");
    EXPECT_EQ(box.text, "The selected file is already loaded into VXO");
    EXPECT_EQ(box.icon, MB::Stop);
    EXPECT_EQ(box.owner, "");
    EXPECT_EQ(m.result->text(), "/free/CHOSEN.DAT");
    EXPECT_EQ(dialog_result, 1);
    EXPECT_EQ(file_picked, 1);
  }
}

TEST_F(FilePickersTest, OnlyTheVersionOneMembersFailOnAFileInUse) {
  for (const open_member& m : open_members()) {
    SCOPED_TRACE(m.name);
    dialog_result = 1;
    seam.answer(MB::IdOK, WString("File Sharing Error!"));
    // Every open member reports the event as handled, but only the version-1 members also set
    // dialog_result to 0.
    EXPECT_TRUE(m.report_sharing());  // handled: the file is refused
    EXPECT_EQ(dialog_result, m.version_1 ? 0 : 1);
  }
  // Through the dialog the outcome is then the user's next choice.
  seam.answer_file_in_use("/busy/OLD.MAP");
  seam.answer(MB::IdOK);
  // After the version-1 refusal the user cancels, so the result is 0 and the map path keeps the
  // value reset_inputs gave it.
  seam.cancel_file();
  run_picker<OpenV1MapForm>();
  EXPECT_EQ(dialog_result, 0);
  EXPECT_EQ(map_file_path.text(), "/maps/BOARD.MAP");
}

TEST_F(FilePickersTest, SaveMembersLeaveAFileInUseToTheDialogItself) {
  // The save dialogs have no sharing handler, so the in-use file is refused without any box and
  // the next answer is taken.
  seam.answer_file_in_use("/games/BUSY.OPS");
  seam.answer_file("/games/FREE.OPS");
  run_picker<OpsSaveFileName>();
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(seam.file_dialogs().back().refused, std::vector<WString>{"/games/BUSY.OPS"});
  EXPECT_EQ(game_file_path.text(), "/games/FREE.OPS");
}

// A member with one more handler on its file dialog, run before the form's own: it
// notes where the invisible form stands while the dialog is open over it.
template <class F>
class placed : public F {
 public:
  WRect seen{};
  bool seen_visible = true;

  // Records the form's rect and visibility at the moment the in-use file is reported. It returns
  // false and changes nothing else, so the picking goes on as it would without it.
  bool look(WWindow&, WObject&, WEventData&) {
    seen = this->rect();
    seen_visible = this->visible();
    return false;
  }

 protected:
  // The base wiring comes first; the same connect flag also removes the extra handler when the
  // events are disconnected.
  void connect_control_events(bool connect) override {
    F::connect_control_events(connect);
    this->wire(connect, this->file_dialog(), ShareViolationEvent, &placed::look);
  }
};

// Builds the wrapped form and runs its picking, then returns the rect and visibility it recorded.
template <class F>
std::pair<WRect, bool> place_while_picking() {
  placed<F> form;
  form.create_form(nullptr);
  return {form.seen, form.seen_visible};
}

TEST_F(FilePickersTest, LinkAndConversionPickersStandWhereTheyAreTold) {
  struct row {
    const char* name;
    std::pair<WRect, bool> (*run)();
    int left, top;
    WRect expected;
  };
  // A dialog position of 0,0 leaves each form at its own place (100,100 for the board link,
  // 300,100 for the map conversion). Any other position is used as given, as with 40,60. The last
  // two rect values are the same in every row.
  const row rows[] = {
      {"GetMapFileToLink", place_while_picking<GetMapFileToLink>, 0, 0, {100, 100, 500, 300}},
      {"GetMapFileToLink", place_while_picking<GetMapFileToLink>, 40, 60, {40, 60, 500, 300}},
      {"OpenV1MapForm", place_while_picking<OpenV1MapForm>, 0, 0, {300, 100, 500, 300}},
      {"OpenV1SymForm", place_while_picking<OpenV1SymForm>, 100, 120, {100, 120, 500, 300}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(r.left) + "," + std::to_string(r.top));
    dialog_left = r.left;
    dialog_top = r.top;
    // The in-use answer is what raises the event that look records; its sharing box is then
    // answered OK, and the free file ends the picking.
    seam.answer_file_in_use("/busy/X.DAT");
    seam.answer(MB::IdOK, WString("File Sharing Error!"));
    seam.answer_file("/free/X.DAT");
    auto [rect, visible] = r.run();
    EXPECT_EQ(rect, r.expected);
    EXPECT_FALSE(visible);
  }
}

// Without a handler, a ShareAware dialog accepts a file in use and returns it as the path.
TEST_F(FilePickersTest, AShareAwareDialogWithoutHandlerTakesAFileInUse) {
  WFileDialog dialog(WFileDialog::Open);
  dialog.set_options(WFileDialog::ShareAware);
  seam.answer_file_in_use("/games/BUSY.OPS");
  ASSERT_TRUE(dialog.show(nullptr));
  EXPECT_EQ(dialog.path(), "/games/BUSY.OPS");

  // A handler sees the file in path() and refuses it; the dialog goes on to the next.
  WString seen;
  // The handler finds the refused file in path() and returns true. The dialog then moves on to the
  // next answer, a cancel, and path() goes back to the last accepted file.
  dialog.connect(ShareViolationEvent, WObject::Key{}, [&](WObject&, WEventData&) {
    seen = dialog.path();
    return true;
  });
  seam.answer_file_in_use("/games/LOCKED.OPS");
  seam.cancel_file();
  EXPECT_FALSE(dialog.show(nullptr));
  EXPECT_EQ(seen, "/games/LOCKED.OPS");
  EXPECT_EQ(dialog.path(), "/games/BUSY.OPS");
}

TEST_F(FilePickersTest, AFormOpenedAgainPicksAgainWithTheSameDialog) {
  // The same form object is created twice. Each creation shows one dialog and picks anew, and the
  // second dialog's filters equal the first's, so no filter pair is added twice.
  OpenSymForm form;
  seam.answer_file("/sets/ONE.SET");
  seam.answer_file("/sets/TWO.SET");
  form.create_form(nullptr);
  EXPECT_EQ(symbol_set_path.text(), "/sets/ONE.SET");
  form.create_form(nullptr);
  EXPECT_EQ(symbol_set_path.text(), "/sets/TWO.SET");
  ASSERT_EQ(seam.file_dialogs().size(), 2u);
  EXPECT_EQ(seam.file_dialogs()[1].filters, seam.file_dialogs()[0].filters);
}

}  // namespace
