// The instruction pop-ups: the text of each mode, shown once in a run unless the user
// clears the box, and never again once switched off.
#include "play/additional_instruction_form.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

class InstructionFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_play_state();
  }
  // Opens the form for the mode as its openers do; whether it showed.
  bool open(int mode, std::function<void(FormDriver&)> script) {
    instruction_mode = mode;
    const std::size_t before = seam.forms_run().size();
    if (script) seam.on_form("additional_instruction_form", std::move(script));
    additional_instruction_form form;
    form.create_form(nullptr);
    return seam.forms_run().size() > before;
  }
};

TEST_F(InstructionFormTest, EachModeShowsItsTextOnceUnlessTheBoxIsCleared) {
  struct mode_case {
    int mode;
    std::uint8_t* flag;
    const char* starts;
  };
  const mode_case cases[] = {
      {1, &show_combat_instructions, "When finished selecting ALL of the pieces for this combat"},
      {2, &show_cycle_instructions, "Use the cycle buttons at the top of the map screen"},
      {3, &show_move_instructions, "To move the selected piece(s), either left click"},
  };
  for (const mode_case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(*c.flag, 1) << "every text shows in a new run";
    // The first time the user clears the box: the text shows again the next time.
    EXPECT_TRUE(open(c.mode, [&](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Additional Instructions");
      EXPECT_EQ(f["label"].text().str().rfind(c.starts, 0), 0u) << f["label"].text().str();
      EXPECT_EQ(f["checkbox_1"].text(), "Do not show this set of instructions again.");
      EXPECT_TRUE(f["checkbox_1"].checked());
      if (c.mode == 3) save_form_picture(f.form(), "additional_instruction_form-filled");
      f["checkbox_1"].toggle();
      f["cb_1"].click();
    }));
    EXPECT_EQ(*c.flag, 1);
    // Then closed with the box ticked, by the close box.
    EXPECT_TRUE(open(c.mode, [](FormDriver& f) { f.close_box(); }));
    EXPECT_EQ(*c.flag, 0);
    EXPECT_FALSE(open(c.mode, nullptr)) << "switched off: nothing shows";
  }
  EXPECT_EQ(instruction_text(2), "Use the cycle buttons at the top of the map screen to move forward (Next) or "
                                 "backwards (Last) in the piece list, or STOP to quit cycling.");
}

}  // namespace
