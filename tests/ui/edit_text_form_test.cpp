/*
 * Drives the one-line text entry through the test seam: each on_form handler runs while the modal
 * form is up, reads or types into its controls and closes it, and create_form returns only after
 * that. The fixture puts "Old" in dialog_text and sets a game file, so each form starts from a
 * known text and keeps its resource caption.
 */
#include "ui/edit_text_form.h"

#include "data/current_files.h"
#include "ui/dialog_values.h"
#include "tests/support/ui_test.h"

class EditTextFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game_file_path = WFilePath("/games/MYGAME.OPS");
    dialog_text = "Old";
  }
};

TEST_F(EditTextFormTest, TypingStopsAtTwentyFiveCharactersAndOkReturnsThem) {
  dialog_text = "";
  seam.on_form("edit_text_form", [](FormDriver& f) {
    f["textbox"].type("abcdefghijklmnopqrstuvwxyz");
    // The 26th letter is refused because the box's length limit is 25.
    EXPECT_EQ(f["textbox"].text(), "abcdefghijklmnopqrstuvwxy");
    f["ok_button"].click();
  });
  edit_text_form form;
  EXPECT_TRUE(form.create_form(nullptr));
  EXPECT_FALSE(form.is_open());
  EXPECT_EQ(dialog_text, "abcdefghijklmnopqrstuvwxy");
}

TEST_F(EditTextFormTest, StartsWithDialogTextAndCancelKeepsIt) {
  seam.on_form("edit_text_form", [](FormDriver& f) {
    EXPECT_EQ(f["textbox"].text(), "Old");
    EXPECT_TRUE(f["textbox"].control()->has_focus());
    // set_caret(-1) puts the caret at the end of the text, after the three letters of "Old".
    EXPECT_EQ(static_cast<WTextBox*>(f["textbox"].control())->caret(), 3);
    f["textbox"].type(" and new");
    f["cancel_button"].click();
  });
  edit_text_form form;
  form.create_form(nullptr);
  EXPECT_EQ(dialog_text, "Old");
}

TEST_F(EditTextFormTest, EnterPressesOkAndEscapeClosesWithoutChange) {
  seam.on_form("edit_text_form", [](FormDriver& f) {
    f["textbox"].type("X");
    f.press_key(VK_RETURN);
  });
  seam.on_form("edit_text_form", [](FormDriver& f) {
    f["textbox"].type("Y");
    f.press_key(VK_ESCAPE);
  });
  // The test relies on each form taking the next handler in the order they were registered, so the
  // first adds X and confirms, and the second discards Y.
  edit_text_form first;
  first.create_form(nullptr);
  EXPECT_EQ(dialog_text, "OldX");
  edit_text_form second;
  second.create_form(nullptr);
  EXPECT_EQ(dialog_text, "OldX");
}

TEST_F(EditTextFormTest, CaptionAsksForAGameNameOnlyWithoutAGameFile) {
  WString caption;
  seam.on_form("edit_text_form", [&](FormDriver& f) { caption = f.caption(); f["ok_button"].click(); });
  {
    edit_text_form form;
    form.create_form(nullptr);
  }
  EXPECT_EQ(caption, "Edit Name/Text");

  // An empty path has no file name, so form_created swaps in the new-game caption.
  game_file_path = WFilePath();
  seam.on_form("edit_text_form", [&](FormDriver& f) { caption = f.caption(); f["ok_button"].click(); });
  edit_text_form form;
  form.create_form(nullptr);
  EXPECT_EQ(caption, "Enter New Game Name");
}
