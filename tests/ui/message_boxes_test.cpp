/*
 * Checks each message box helper through the seam, which records every box shown with its caption,
 * text, icon, buttons and owner name, and answers it with the reply queued before it. Error boxes
 * are shown with no owner. Information boxes are expected to be owned by the main window only
 * while it is visible and enabled. TearDown deletes any main window and clears the owner, so the
 * next test starts without one.
 */
#include "ui/message_boxes.h"

#include <functional>

#include "app/app_state.h"
#include "app/main_form.h"
#include "ui/main_window_owner.h"
#include "platform/wmessagebox.h"
#include "tests/support/ui_test.h"

namespace {

// One row of the table: the helper's name for the trace, a call that shows the box, and what the
// seam must record for it.
struct BoxCase {
  const char* operation;
  std::function<void()> show;
  const char* caption;
  const char* text;
  unsigned icon;
  bool owned_by_main_window;
};

std::vector<BoxCase> all_boxes() {
  return {
      {"show_error_box", [] { show_error_box("Some Caption", "Some text"); }, "Some Caption", "Some text",
       WMessageBox::Stop, false},
      {"report_unit_creation_error", [] { report_unit_creation_error("UNITS"); }, "Unit Creation Error",
       "Error Code: UNITS", WMessageBox::Stop, false},
      {"report_symbol_file_error", [] { report_symbol_file_error("MASKS"); }, "Symbol File Error",
       "Error Code: MASKS", WMessageBox::Stop, false},
      {"report_map_file_error", [] { report_map_file_error("HEXSIDES: Will try to correct the error..."); },
       "Map File Error", "Error Code: HEXSIDES: Will try to correct the error...", WMessageBox::Stop, false},
      {"report_game_file_error", [] { report_game_file_error("CLASSES"); }, "Game File Error",
       "Error Code: CLASSES", WMessageBox::Stop, false},
      {"report_memory_error", [] { report_memory_error("HEX ARRAY"); }, "Memory Allocation Error",
       "Error Code: HEX ARRAY", WMessageBox::Stop, false},
      {"show_message", [] { show_message("Game saved.\n\rThank you."); }, "Execution message:",
       "Game saved.\n\rThank you.", WMessageBox::Information, true},
      {"show_info_box", [] { show_info_box("Info", "Some info"); }, "Info", "Some info",
       WMessageBox::Information, true},
      {"show_info_box of a text past ASCII", [] { show_info_box("Name", WString("Caf\xE9")); }, "Name", "Caf\xE9",
       WMessageBox::Information, true},
      {"show_info_box_number", [] { show_info_box_number("Count", -5); }, "Count", "-5",
       WMessageBox::Information, true},
      {"show_conversion_message", [] { show_conversion_message("Converted."); }, "VXO Version 1 File Converion",
       "Converted.", WMessageBox::Information, true},
  };
}

class MessageBoxesTest : public UiTest {
 protected:
  void TearDown() override {
    delete main_window;
    main_window = nullptr;
    set_main_window_owner(nullptr);
    UiTest::TearDown();
  }
  void open_main_window() {
    auto* form = new main_form;
    // The test relies on creating the main form also making it the main window and the owner of
    // information boxes.
    ASSERT_TRUE(form->create_form(nullptr));
    ASSERT_EQ(main_window, form);
  }
};

}  // namespace

TEST_F(MessageBoxesTest, EachBoxShowsItsCaptionTextIconAndOwner) {
  open_main_window();
  auto boxes = all_boxes();
  for (const auto& box : boxes) {
    // One OK answer is queued for each box before it is shown.
    seam.answer(WMessageBox::IdOK);
    box.show();
  }
  ASSERT_EQ(seam.boxes().size(), boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // All boxes are shown before any is checked, so the trace names the helper whose box failed.
    SCOPED_TRACE(boxes[i].operation);
    const BoxRecord& shown = seam.boxes()[i];
    EXPECT_EQ(shown.caption, boxes[i].caption);
    EXPECT_EQ(shown.text, boxes[i].text);
    EXPECT_EQ(shown.icon, boxes[i].icon);
    EXPECT_EQ(shown.buttons, WMessageBox::OK);
    EXPECT_EQ(shown.owner, boxes[i].owned_by_main_window ? "main_form" : "");
  }
}

TEST_F(MessageBoxesTest, InformationBoxesHaveNoOwnerWithoutAVisibleEnabledMainWindow) {
  seam.answer(WMessageBox::IdOK);
  // Shown before any main window exists, so there is no owner.
  show_message("Before the main window");
  open_main_window();
  main_window->hide();
  seam.answer(WMessageBox::IdOK);
  show_message("Hidden main window");
  main_window->show();
  main_window->disable();
  seam.answer(WMessageBox::IdOK);
  show_message("Disabled main window");
  main_window->enable();
  seam.answer(WMessageBox::IdOK);
  show_message("Usable main window");

  ASSERT_EQ(seam.boxes().size(), 4u);
  EXPECT_EQ(seam.boxes()[0].owner, "");
  EXPECT_EQ(seam.boxes()[1].owner, "");
  EXPECT_EQ(seam.boxes()[2].owner, "");
  EXPECT_EQ(seam.boxes()[3].owner, "main_form");
}
