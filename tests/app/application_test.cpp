#include "app/application.h"

#include "app/app_state.h"
#include "app/main_form.h"
#include "platform/wmessagebox.h"
#include "tests/support/ui_test.h"

class ApplicationTest : public UiTest {
 protected:
  // The user closes the main window by its close box and confirms the exit question.
  void close_and_confirm() {
    seam.answer(WMessageBox::IdOK, "Confirmation");
    FormDriver(*app_main_form).close_box();
  }
};

TEST_F(ApplicationTest, RunsUntilTheMainWindowIsClosedThenDeletesIt) {
  ApplicationClass application;
  WString caption;
  bool was_visible = false;
  // Once the message loop runs, the user closes the main window by its close box.
  seam.on_message_loop([&] {
    ASSERT_NE(app_main_form, nullptr);
    caption = app_main_form->text();
    was_visible = app_main_form->visible();
    close_and_confirm();
  });
  char name[] = "vexillo";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(application.run(1, argv), 0);
  EXPECT_EQ(caption, "Vexillo");
  EXPECT_TRUE(was_visible);
  EXPECT_EQ(app_main_form, nullptr);
  EXPECT_EQ(main_window, nullptr);
}

TEST_F(ApplicationTest, FailedStartSkipsTheLoopAndEndsWithMinusOne) {
  ApplicationClass application;
  bool ran = false, ended = false;
  // A handler connected later runs first: it stands for a main window that cannot be made.
  application.connect(StartEvent, {}, [&](WObject&, WEventData&) {
    application.fail_start(-1);
    return true;
  });
  application.connect(RunEvent, {}, [&](WObject&, WEventData&) { return ran = true; });
  application.connect(EndEvent, {}, [&](WObject&, WEventData&) {
    ended = true;
    return false;  // the application's own end handler still runs
  });
  char name[] = "vexillo";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(application.run(1, argv), -1);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(ended);
}

TEST_F(ApplicationTest, CommandLineIsTheTextAfterTheProgramName) {
  ApplicationClass application;
  seam.on_message_loop([&] { close_and_confirm(); });
  char name[] = "vexillo", first[] = "3", second[] = "extra";
  char* argv[] = {name, first, second, nullptr};
  application.run(3, argv);
  EXPECT_EQ(application.command_line(), "3 extra");
}

TEST_F(ApplicationTest, StartUpPlacesTheWindowByThePreferencesAndExitKeepsItsNewPlace) {
  ApplicationClass application;
  WRect placed;
  seam.on_message_loop([&] {
    placed = app_main_form->rect();
    app_main_form->move(100, 50, 700, 500);  // the user moves and sizes the window
    close_and_confirm();
  });
  char name[] = "vexillo";
  char* argv[] = {name, nullptr};
  application.run(1, argv);
  // Without a preferences file: 620 by 440, centred on the 1024 by 768 screen.
  EXPECT_EQ(placed, (WRect{202, 164, 620, 440}));

  // The next start finds the rectangle the window had when it closed.
  seam.on_message_loop([&] {
    placed = app_main_form->rect();
    close_and_confirm();
  });
  application.run(1, argv);
  EXPECT_EQ(placed, (WRect{100, 50, 700, 500}));
  EXPECT_EQ(std::filesystem::file_size(home / "VXO_DFLT.LST"), 33u);
}
