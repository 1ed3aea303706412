// The headless seam itself: unscripted boxes, forms and message loops fail the test,
// scripted ones are answered and recorded; plain tests run on an unscripted seam too.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/wapp.h"
#include "platform/wcontrols.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;
namespace MB = WMessageBox;

// ---- forms to open -----------------------------------------------------------------------

const wres::Dialog ID_seam_probe{
    "ID_seam_probe", "Seam Probe", "8.MS Sans Serif", 0, 0, 100, 40, wres::Caption | wres::SysMenu,
    {{101, wres::CommandButton, "Done", 5, 5, 40, 14, wres::TabStop}}};

// A modal form that logs its close requests and its end, and may refuse its close box.
class seam_probe : public WDialog {
 public:
  // The close event goes to on_close; Done is wired apart through connect_control_events.
  seam_probe(Log& log, bool refuse_close) : log_(log), refuse_close_(refuse_close) {
    connect_form_events();
    bind_controls({{done_button, 101, "done_button"}});
    wire(true, *this, CloseEvent, &seam_probe::on_close);
  }
  ~seam_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(ID_seam_probe, owner); }
  // Bound to control 101 under the name "done_button", the name that scripts use in
  // f["done_button"].
  WCommandButton* done_button = nullptr;

  // Logs each close request and returns refuse_close_; the seam closes the form even when this
  // refuses.
  bool on_close(WWindow&, WObject&, WEventData&) {
    log_.push_back("close asked");
    return refuse_close_;
  }
  // Closes the form directly, with no close request, so only "destroyed" is logged.
  bool done_click(WWindow&, WObject&, WEventData&) {
    close_window();
    return true;
  }

 protected:
  void connect_control_events(bool connect) override {
    wire(connect, *done_button, ClickEvent, &seam_probe::done_click);
  }
  // Logs the form's end, then leaves the real tear-down to the base class.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override {
    log_.push_back("destroyed");
    return WDialog::destroy_controls(form, source, event);
  }

 private:
  Log& log_;
  bool refuse_close_;
};

const wres::Dialog ID_owner_form{"ID_owner_form", "Owner", "8.MS Sans Serif", 0, 0, 100, 40,
                                 wres::Caption | wres::SysMenu, {}};

class owner_form : public WModelessDialog {
 public:
  owner_form() { connect_form_events(); }
  ~owner_form() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_owner_form, owner); }
};

// ---- what the statements under EXPECT_NONFATAL_FAILURE reach --------------------------------

HeadlessDriver* the_seam = nullptr;
// Kept at file scope so that what the statements under EXPECT_NONFATAL_FAILURE return can be
// checked after the macro. Seam::SetUp resets these values for each test.
unsigned box_style = 0;
int box_result = 0;
bool form_open_after = true;
bool file_chosen = true;
Log form_log;

// The caption "Quit Game" and the text's first words are what the failure messages quote.
void show_quit_box() {
  box_result = MB::show(nullptr, "Save the game\n\rbefore quitting?", "Quit Game", box_style);
}

// run_from returns once the modal form has ended, so is_open() reads whether the seam left it
// open.
void open_probe_form(bool refuse_close) {
  seam_probe form(form_log, refuse_close);
  form.create_form(nullptr);
  form_open_after = form.is_open();
}

void show_open_game_dialog() {
  WFileDialog dialog(WFileDialog::Open);
  dialog.set_title("Open Game");
  file_chosen = dialog.show(nullptr);
}

// Reaches the fixture's seam through the_seam, which SetUp sets and TearDown clears.
void check_all_used() { the_seam->check_all_used(); }

WExeApplication* the_application = nullptr;
// Overwritten by each run, so a leftover -99 would show that the loop never returned.
int loop_result = -99;

void run_message_loop() { loop_result = the_application->message_loop(); }

class Seam : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Points the helpers at this test's seam before any of them runs.
    the_seam = &seam;
    form_log.clear();
    box_result = 0;
    form_open_after = true;
    file_chosen = true;
  }
  void TearDown() override {
    // Cleared so that no helper reaches a seam after its fixture is gone.
    the_seam = nullptr;
    UiTest::TearDown();
  }
};

// ---- message boxes ----------------------------------------------------------------------------

TEST_F(Seam, AnUnscriptedMessageBoxFailsTheTestAndTakesTheSafestButton) {
  struct Case {
    unsigned style;
    int answer;
  };
  // The safest button: OK alone gives OK; OK/Cancel gives Cancel; Yes/No gives No; and
  // Yes/No/Cancel gives Cancel, even though DefaultButton2 makes No the default.
  const Case cases[] = {{MB::OK, MB::IdOK},
                        {MB::OKCancel | MB::Exclamation, MB::IdCancel},
                        {MB::YesNo | MB::Question, MB::IdNo},
                        {MB::YesNoCancel | MB::Question | MB::DefaultButton2, MB::IdCancel}};
  for (const auto& c : cases) {
    box_style = c.style;
    EXPECT_NONFATAL_FAILURE(show_quit_box(), "message box \"Quit Game\" shown with no scripted answer");
    EXPECT_EQ(box_result, c.answer) << "style " << c.style;
  }
  // The failure quotes the text too.
  EXPECT_NONFATAL_FAILURE(show_quit_box(), "Save the game");
  // Four boxes from the loop and one more; box 2 is the Yes/No case, answered No.
  ASSERT_EQ(seam.boxes().size(), 5u);
  EXPECT_EQ(seam.boxes()[2].answer, MB::IdNo);
}

TEST_F(Seam, AScriptedAnswerIsReturnedAndTheBoxRecorded) {
  owner_form owner;
  owner.create_form(nullptr);
  // The answer for "Quit Game" serves the first box and the uncaptioned one serves the second, in
  // the order they were given.
  seam.answer(MB::IdNo, WString("Quit Game"));
  seam.answer(MB::IdOK);
  EXPECT_EQ(MB::show(&owner, "Save the game\n\rbefore quitting?", "Quit Game",
                     MB::YesNoCancel | MB::Question | MB::DefaultButton2),
            MB::IdNo);
  EXPECT_EQ(MB::show(nullptr, "Done.", "Note", MB::OK | MB::Information), MB::IdOK);

  ASSERT_EQ(seam.boxes().size(), 2u);
  const BoxRecord& first = seam.boxes()[0];
  EXPECT_EQ(first.caption, "Quit Game");
  EXPECT_EQ(first.text, "Save the game\n\rbefore quitting?");
  EXPECT_EQ(first.icon, MB::Question);
  EXPECT_EQ(first.buttons, MB::YesNoCancel);
  // The style is split into its icon, its buttons and whether the second button is the default.
  EXPECT_TRUE(first.second_default);
  // The owner is recorded by name, and as empty when there is none.
  EXPECT_EQ(first.owner, "owner_form");
  EXPECT_EQ(first.answer, MB::IdNo);
  const BoxRecord& second = seam.boxes()[1];
  EXPECT_EQ(second.caption, "Note");
  EXPECT_EQ(second.icon, MB::Information);
  EXPECT_EQ(second.buttons, MB::OK);
  EXPECT_FALSE(second.second_default);
  EXPECT_EQ(second.owner, "");
}

TEST_F(Seam, ABoxHasItsOwnerOnlyWhileTheOwnerIsVisibleAndEnabled) {
  enum State { Shown, Hidden, Disabled, Closed, None };
  struct Case {
    State state;
    const char* owner;
  };
  // Only a shown owner is recorded; a hidden, disabled or closed owner records as no owner at all.
  const Case cases[] = {{Shown, "owner_form"}, {Hidden, ""}, {Disabled, ""}, {Closed, ""}, {None, ""}};
  for (const auto& c : cases) {
    owner_form owner;
    owner.create_form(nullptr);
    if (c.state == Hidden) owner.hide();
    if (c.state == Disabled) owner.disable();
    if (c.state == Closed) owner.close_window();
    seam.answer(MB::IdOK);
    MB::show(c.state == None ? nullptr : &owner, "Text", "Caption", MB::OK);
    EXPECT_EQ(seam.boxes().back().owner, c.owner) << "state " << c.state;
  }
}

TEST_F(Seam, AWrongScriptedAnswerFailsTheTest) {
  // The answer expects a box captioned "Delete Piece", but "Quit Game" shows: the test fails
  // naming the expected caption, and IdYes is still returned.
  box_style = MB::YesNo;
  seam.answer(MB::IdYes, WString("Delete Piece"));
  EXPECT_NONFATAL_FAILURE(show_quit_box(), "Delete Piece");
  EXPECT_EQ(box_result, MB::IdYes);
  // OK is no button of a Yes/No box, so this answer fails the test too.
  seam.answer(MB::IdOK);
  EXPECT_NONFATAL_FAILURE(show_quit_box(), "is not a button of box \"Quit Game\"");
}

// ---- modal forms ----------------------------------------------------------------------------

TEST_F(Seam, AnUnscriptedModalFormFailsTheTestAndIsClosed) {
  // Closed through its close box, so on_close logs "close asked" before the form is destroyed.
  EXPECT_NONFATAL_FAILURE(open_probe_form(false), "modal form 'seam_probe' (caption \"Seam Probe\") opened with no script");
  EXPECT_FALSE(form_open_after);
  EXPECT_EQ(seam.forms_run(), std::vector<std::string>{"seam_probe"});
  // Closed as a user would, by its close box.
  EXPECT_EQ(form_log, (Log{"close asked", "destroyed"}));
}

TEST_F(Seam, AFormStillOpenAfterItsScriptFailsTheTestAndIsClosedEvenIfItRefuses) {
  // refuse_close is true and the script leaves the form open; the seam fails the test and closes
  // the form anyway, with one close request.
  seam.on_form("seam_probe", [](FormDriver& f) { EXPECT_TRUE(f.form().is_open()); });
  EXPECT_NONFATAL_FAILURE(open_probe_form(true), "still open after its script");
  EXPECT_FALSE(form_open_after);
  EXPECT_EQ(form_log, (Log{"close asked", "destroyed"}));
}

// The scripts for one form are used in the order given, one for each run. The first clicks Done
// and logs only "destroyed"; the second uses the close box and logs "close asked" and "destroyed".
TEST_F(Seam, ScriptsRunInOrderForTheirFormAndAScriptedFormPassesQuietly) {
  Log order;
  seam.on_form("seam_probe", [&](FormDriver& f) {
    order.push_back("first");
    f["done_button"].click();
  });
  seam.on_form("seam_probe", [&](FormDriver& f) {
    order.push_back("second");
    f.close_box();
  });
  open_probe_form(false);
  open_probe_form(false);
  EXPECT_EQ(order, (Log{"first", "second"}));
  EXPECT_FALSE(form_open_after);
  EXPECT_EQ(form_log, (Log{"destroyed", "close asked", "destroyed"}));
}

// ---- file dialogs ---------------------------------------------------------------------------

TEST_F(Seam, FileDialogsAreRecordedAndAnsweredFromTheScript) {
  owner_form owner;
  owner.create_form(nullptr);
  // File answers are used in order: the open dialog gets the path and the save dialog is
  // cancelled.
  seam.answer_file("/games/MYGAME.OPS");
  seam.cancel_file();

  WFileDialog open(WFileDialog::Open);
  open.set_title("Open Game");
  open.add_filter("VXO Saved Games (*.OPS)", "*.OPS");
  open.add_filter("All Files (*.*)", "*.*");
  open.set_start_folder("/games");
  open.set_file_name("LASTGAME.OPS");
  open.set_ok_text("Open");
  open.set_options(WFileDialog::FileMustExist | WFileDialog::HideReadOnly);
  EXPECT_TRUE(open.show(&owner));
  EXPECT_EQ(open.path(), "/games/MYGAME.OPS");

  WFileDialog save(WFileDialog::Save);
  save.set_title("Save Game As");
  save.add_filter("VXO Saved Games (*.OPS)", "*.OPS");
  save.set_file_name("MYGAME.OPS");
  // A cancelled dialog returns false and leaves its path empty.
  EXPECT_FALSE(save.show(nullptr));
  EXPECT_EQ(save.path(), "");

  ASSERT_EQ(seam.file_dialogs().size(), 2u);
  const FileDialogRecord& first = seam.file_dialogs()[0];
  EXPECT_EQ(first.mode, WFileDialog::Open);
  EXPECT_EQ(first.title, "Open Game");
  using Filters = std::vector<std::pair<WString, WString>>;
  EXPECT_EQ(first.filters, (Filters{{"VXO Saved Games (*.OPS)", "*.OPS"}, {"All Files (*.*)", "*.*"}}));
  EXPECT_EQ(first.start_folder, "/games");
  EXPECT_EQ(first.file_name, "LASTGAME.OPS");
  EXPECT_EQ(first.ok_text, "Open");
  EXPECT_EQ(first.options, unsigned{WFileDialog::FileMustExist | WFileDialog::HideReadOnly});
  EXPECT_EQ(first.owner, "owner_form");
  const FileDialogRecord& second = seam.file_dialogs()[1];
  EXPECT_EQ(second.mode, WFileDialog::Save);
  EXPECT_EQ(second.title, "Save Game As");
  EXPECT_EQ(second.file_name, "MYGAME.OPS");
  // A folder that was never set records as empty.
  EXPECT_EQ(second.start_folder, "");
  EXPECT_EQ(second.owner, "");
}

TEST_F(Seam, AnUnscriptedFileDialogFailsTheTestAndIsCancelled) {
  // An unscripted file dialog counts as cancelled.
  EXPECT_NONFATAL_FAILURE(show_open_game_dialog(), "file dialog \"Open Game\" shown with no scripted answer");
  EXPECT_FALSE(file_chosen);
  EXPECT_EQ(seam.file_dialogs().size(), 1u);
}

// ---- the message loop -------------------------------------------------------------------------

TEST_F(Seam, TheMessageLoopRunsItsScriptThenWhatWasPostedAndEndsWithTheQuitsCode) {
  WExeApplication application;
  Log log;
  // A posted event logs its code; a code above 1 quits with it.
  WObject target;
  // Returns true after logging the event's code; codes 2 and up also quit with that code.
  target.connect(UserEvent, {}, [&](WObject&, WEventData& event) {
    log.push_back("event " + std::to_string(event.code));
    if (event.code > 1) application.quit(event.code);
    return true;
  });

  // What was posted before the loop runs comes before the user's first action; a quit
  // ends the loop once the script is done.
  post_user_event(target, 1);
  seam.on_message_loop([&] {
    log.push_back("script");
    // The quit doesn't cut the script short; its next line still runs, and the loop then returns
    // 3.
    application.quit(3);
    log.push_back("after the quit");
  });
  EXPECT_EQ(application.message_loop(), 3);
  EXPECT_EQ(application.exit_code(), 3);
  EXPECT_EQ(log, (Log{"event 1", "script", "after the quit"}));

  // A quit posted by the script's actions is delivered before the loop ends.
  log.clear();
  seam.on_message_loop([&] {
    // The handler logs "event 7" and quits with 7 only after the script has ended.
    post_user_event(target, 7);
    log.push_back("posted");
  });
  EXPECT_EQ(application.message_loop(), 7);
  EXPECT_EQ(log, (Log{"posted", "event 7"}));
}

TEST_F(Seam, AMessageLoopWithNoScriptOrThatIsNotQuitFailsTheTestAndIsQuit) {
  WExeApplication application;
  the_application = &application;
  EXPECT_NONFATAL_FAILURE(run_message_loop(), "the application's message loop ran with no script");
  // A loop that fails this way returns 0.
  EXPECT_EQ(loop_result, 0);

  bool ran = false;
  seam.on_message_loop([&] { ran = true; });
  EXPECT_NONFATAL_FAILURE(run_message_loop(), "the application had not quit when the message loop's script ended");
  EXPECT_TRUE(ran);
  EXPECT_EQ(loop_result, 0);

  // A quit while no loop runs is lost, as on the platform: it does not end the next loop.
  application.quit(5);
  seam.on_message_loop([] {});
  // The quit(5) above was lost, so this empty script ends with the loop still running.
  EXPECT_NONFATAL_FAILURE(run_message_loop(), "had not quit");
  the_application = nullptr;
}

// Each check finds exactly one kind of script unused, and the step after it uses that script up,
// so the next check names only the next kind.
TEST_F(Seam, ScriptsLeftUnusedFailTheTest) {
  seam.answer(MB::IdOK);
  EXPECT_NONFATAL_FAILURE(check_all_used(), "1 message-box answer(s) never used");
  MB::show(nullptr, "Text", "Caption", MB::OK);
  seam.answer_file("/x");
  EXPECT_NONFATAL_FAILURE(check_all_used(), "1 file-dialog answer(s) never used");
  WFileDialog dialog;
  // This dialog uses the "/x" answer, whatever its title.
  dialog.show(nullptr);
  seam.on_form("seam_probe", [](FormDriver& f) { f["done_button"].click(); });
  EXPECT_NONFATAL_FAILURE(check_all_used(), "1 script(s) for form 'seam_probe' never used");
  open_probe_form(false);
  WExeApplication application;
  seam.on_message_loop([&] { application.quit(); });
  EXPECT_NONFATAL_FAILURE(check_all_used(), "1 message-loop script(s) never used");
  application.message_loop();
  check_all_used();  // all used now: no failure
}

// ---- plain tests ------------------------------------------------------------------------------

// A test with no fixture runs on an unscripted seam of its own: whatever would wait for
// the user fails it at once, naming what was shown, and returns.
TEST(UnscriptedSeam, AnythingThatWouldWaitForTheUserFailsAPlainTestAtOnce) {
  // No fixture runs here, so the globals are reset by hand below and the_seam stays null.
  WExeApplication application;
  the_application = &application;
  struct Case {
    const char* what;
    void (*show)();
    std::string failure;
  };
  const Case cases[] = {
      {"message box", show_quit_box,
       "message box \"Quit Game\" shown with no scripted answer: \"Save the game"},
      {"modal form", [] { open_probe_form(false); },
       "modal form 'seam_probe' (caption \"Seam Probe\") opened with no script"},
      {"file dialog", show_open_game_dialog, "file dialog \"Open Game\" shown with no scripted answer"},
      {"message loop", run_message_loop, "the application's message loop ran with no script"},
  };
  box_style = MB::YesNo | MB::Question;
  box_result = 0;
  form_open_after = true;
  file_chosen = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(c.show(), c.failure);
    // A guard against waiting, not a measure of speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  }
  // The Yes/No box took No, the form was closed, and the file dialog was cancelled.
  EXPECT_EQ(box_result, MB::IdNo);
  EXPECT_FALSE(form_open_after);
  EXPECT_FALSE(file_chosen);
  the_application = nullptr;
}

// A fixture that scripts the seam exposes its set-up and tear-down here, to be run by hand.
class ScriptedFixture : public UiTest {
 public:
  // TestBody is pure virtual in testing::Test, so this empty one lets the fixture be built
  // directly.
  void TestBody() override {}
  using UiTest::SetUp;
  using UiTest::TearDown;
  HeadlessDriver& scripted() { return seam; }
};

TEST(UnscriptedSeam, AScriptingFixturePutsTheUnscriptedSeamBack) {
  // The driver in use outside any fixture, kept to compare against after tear-down.
  UiDriver* unscripted = &ui_driver();
  {
    ScriptedFixture fixture;
    fixture.SetUp();
    // SetUp makes the fixture's scripted seam the driver in use.
    EXPECT_EQ(&ui_driver(), &fixture.scripted());
    fixture.scripted().answer(MB::IdOK);
    EXPECT_EQ(MB::show(nullptr, "Text", "Caption", MB::OK), MB::IdOK);
    fixture.TearDown();
  }
  // Tear-down puts the unscripted driver back, so an unscripted box fails again.
  EXPECT_EQ(&ui_driver(), unscripted);
  box_style = MB::OK;
  EXPECT_NONFATAL_FAILURE(show_quit_box(), "message box \"Quit Game\" shown with no scripted answer");
}

}  // namespace
