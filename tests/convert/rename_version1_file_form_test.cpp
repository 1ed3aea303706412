// The form that asks the name of a converted version-1 file.
#include "convert/rename_version1_file_form.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "files/file_pickers.h"
#include "platform/qt/native.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

// Each test queues a handler with seam.on_form; the handler inspects or edits the form's controls
// and then ends the form. create_form returns only after that has happened, so the checks that
// follow it see the form's outcome.
class RenameVersion1FileFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The proposed and entered names are reset before every test because the form reads the first
    // and writes the second. "Old War" has no character the form replaces, so it reaches the text
    // box as it stands.
    v1_proposed_name = "Old War";
    v1_entered_name = WString();
  }
};

}  // namespace

TEST_F(RenameVersion1FileFormTest, TheCaptionNamesTheKindOfFile) {
  // Kind 9 lies outside 0 to 3 and gets the same generic caption as kind 0.
  const struct { int kind; const char* caption; } cases[] = {
      {0, "Convert Version 1 File"}, {1, "Version 1 Game Conversion"}, {2, "Version 1 Map/Board Conversion"},
      {3, "Version 1 Symbol Conversion"}, {9, "Convert Version 1 File"}};
  for (const auto& c : cases) {
    WString caption;
    seam.on_form("RenameVersion1FileForm", [&](FormDriver& f) {
      caption = f.caption();
      f["ok_button"].click();
    });
    // dialog_result is set before the form is built because the caption checked below is read
    // inside the handler while the form is open.
    dialog_result = c.kind;
    RenameVersion1FileForm form;
    form.create_form(nullptr);
    EXPECT_EQ(caption, c.caption) << c.kind;
  }
}

TEST_F(RenameVersion1FileFormTest, ItShowsItsTextsAndTheProposedNameWithDashesForWhatNoFileNameHolds) {
  // The comma and the period become dashes and the space after the comma stays, so the box shows
  // "Old War- 1-5 (final)". Typing "X" appends to that text, and OK stores the result in
  // v1_entered_name.
  v1_proposed_name = "Old War, 1.5 (final)";
  dialog_result = 1;
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) {
    EXPECT_EQ(f["name_to_edit"].text(), "Old War- 1-5 (final)");
    EXPECT_EQ(f["label_1"].text(),
              "VXO version 1 files should be renamed from 'xx' to an appropriate game name for easy identification.");
    EXPECT_EQ(f["label_2"].text(),
              "The name can contain letters, numbers, dashes, brackets and underscores.  It can NOT include periods, "
              "commas, or other characters invalid in a standard DOS/Windows file name.");
    EXPECT_EQ(f["ok_button"].text(), "OK");
    save_form_picture(f.form(), "rename-version1-file-form");
    f["name_to_edit"].type("X");
    f["ok_button"].click();
  });
  RenameVersion1FileForm form;
  form.create_form(nullptr);
  EXPECT_TRUE(form.accepted());
  EXPECT_EQ(v1_entered_name, "Old War- 1-5 (final)X");
}

TEST_F(RenameVersion1FileFormTest, TheCloseBoxCancelsAndLeavesTheEarlierName) {
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) { f["ok_button"].click(); });
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) {
    f["name_to_edit"].type("Other");
    f.close_box();
  });
  {
    RenameVersion1FileForm first;
    first.create_form(nullptr);
  }
  RenameVersion1FileForm second;
  second.create_form(nullptr);
  EXPECT_FALSE(second.accepted());
  EXPECT_EQ(v1_entered_name, "Old War");
}

TEST_F(RenameVersion1FileFormTest, EnterIsOkAndTheTextBoxHoldsFortyCharacters) {
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) {
    // Fifty characters are typed but the box keeps forty, and Enter accepts just as OK does.
    f["name_to_edit"].type(std::string(50, 'n'));
    f.press_key(VK_RETURN);
  });
  RenameVersion1FileForm form;
  form.create_form(nullptr);
  EXPECT_TRUE(form.accepted());
  EXPECT_EQ(v1_entered_name.length(), 40u);
}

TEST_F(RenameVersion1FileFormTest, ItOpensWhereTheConversionPlacesItsForms) {
  dialog_left = 250;
  dialog_top = 100;
  int left = 0, top = 0;
  seam.on_form("RenameVersion1FileForm", [&](FormDriver& f) {
    left = f.form().left();
    top = f.form().top();
    f.close_box();
  });
  RenameVersion1FileForm form;
  form.create_form(nullptr);
  // The placement globals go back to 0 because SetUp does not reset them, and any later test would
  // otherwise open its form at 250, 100.
  dialog_left = dialog_top = 0;
  EXPECT_EQ(left, 250);
  EXPECT_EQ(top, 100);
}

// The program opened on a version-1 game from the command line, on a screen of 1280 by 720:
// the form is the run's first window, placed at the conversion's place before the window
// system has framed any window. The frame it then gets takes nothing from its client area,
// and the second text shows whole down to its last line ("...file name.").
TEST_F(RenameVersion1FileFormTest, AsTheRunsFirstWindowItShowsWholeInTheFrameItGets) {
  forget_seen_frames();
  seam.set_screen_size({1280, 720});
  // The frame's edges add 4 + 4 to the width and 24 + 4 to the height, which is where the + 8 and
  // + 28 in the expected rect come from.
  seam.set_window_frame({4, 24, 4, 4});
  dialog_left = 150;
  dialog_top = 125;
  dialog_result = 1;
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) {
    const WFormWindow& form = f.form();
    // The form's size of 230 by 92 dialog units is turned into pixels. The client area must match
    // it exactly, so the frame takes nothing from it.
    const WRect table = form.dialog_to_pixels(0, 0, 230, 92);
    EXPECT_EQ(form.client_size(), (WSize{table.width, table.height}));
    EXPECT_EQ(form.rect(), (WRect{150, 125, table.width + 8, table.height + 28}));
    const auto* label = qobject_cast<const QLabel*>(qt_widget(*f["label_2"].control()));
    ASSERT_NE(label, nullptr);
    // heightForWidth gives the height the wrapped text needs at the label's actual width. Its foot
    // must fall inside both the label and the client area.
    const int text_foot = label->y() + label->heightForWidth(label->width());
    EXPECT_LE(text_foot, label->y() + label->height()) << "the label holds its text";
    EXPECT_LE(text_foot, form.client_size().height) << "the last line shows";
    save_form_picture(f.form(), "rename-version1-file-form-first-window");
    f["ok_button"].click();
  });
  RenameVersion1FileForm form;
  form.create_form(nullptr);
  // Reset for the same reason as in the test above, so later tests do not inherit this placement.
  dialog_left = dialog_top = 0;
}
