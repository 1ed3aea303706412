// A player reaching for a menu with Alt while a form is open: the keys change nothing the
// form shows, and the form goes on as if they had not been pressed.
#include <gtest/gtest.h>

#include <string>

#include "platform/wkeys.h"
#include "tests/journeys/demo_journey.h"

namespace {

using AccessKeysJourney = DemoJourney;

// Edit > Classes: the picker's name box holds the class it starts on. Alt+X, Alt+Q and
// Alt+E (the Edit menu's letter) leave it so, and Select opens that class in the class
// editor, with no question about a class not found (an unscripted box fails the test).
TEST_F(AccessKeysJourney, AltAndALetterInTheClassPickerLeaveTheNameAsItWas) {
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    std::string held, edited;
    seam.on_form("get_unit_class", [&](FormDriver& f) {
      held = f["textb_1"].text().to_utf8();
      ASSERT_EQ(f.focused_control(), "textb_1");
      f.press_key('X', AltFlag);
      f.press_key('Q', AltFlag);
      EXPECT_EQ(f["textb_1"].text().to_utf8(), held);
      f.press_key('E', AltFlag);
      EXPECT_EQ(f["textb_1"].text().to_utf8(), held);
      EXPECT_EQ(f.focused_control(), "textb_1");
      f["select_button"].click();
    });
    seam.on_form("new_class_form", [&](FormDriver& f) {
      edited = f["namebox"].text().to_utf8();
      f["cancel_button"].click();
    });
    FormDriver(form).menu_item(1017).click();
    EXPECT_EQ(held, "Blue Infantry");
    EXPECT_EQ(edited, held) << "the class the name box named is edited";
    seam.check_all_used();
    exit_program(form, /*expect_save_question=*/true);
  });
}

}  // namespace
