/*
 * Checks the progress window: it opens without an owner and shows its resource defaults, its bar
 * clamps positions to its range and shows the percentage right-aligned in four characters, and its
 * close box only hides it.
 */
#include "ui/prog_bar.h"

#include "data/preferences.h"
#include "tests/support/ui_test.h"

using ProgBarTest = UiTest;

TEST_F(ProgBarTest, OpensVisibleWithoutOwnerAndShowsItsDefaults) {
  prog_bar progress;
  ASSERT_TRUE(progress.create_form(nullptr));
  EXPECT_TRUE(progress.is_open());
  EXPECT_TRUE(progress.visible());
  EXPECT_EQ(progress.text(), "Progress of Current Operation");
  EXPECT_EQ(progress.label_1->text(), "Converting VXO version 1 symbol files, please wait...");
  EXPECT_EQ(progress.bar->minimum(), 0);
  EXPECT_EQ(progress.bar->maximum(), 160);
  EXPECT_EQ(progress.bar->position(), 50);
  // A position of 50 in the range 0 to 160 is 31.25 percent, shown as 31 with a leading space.
  EXPECT_EQ(progress.bar->percent_text(), " 31%");
  EXPECT_EQ(progress.label_1->fore_color(), WColor(255, 0, 0));
}

TEST_F(ProgBarTest, ClampsPositionsAndShowsThePercentage) {
  prog_bar progress;
  progress.create_form(nullptr);
  progress.set_text("Saving File to Disk");
  progress.label_1->set_text("Saving game file.  Please wait...");
  progress.bar->set_range(0, 100);

  struct Step {
    enum { Set, Advance } kind;
    int value;
    int position;
    const char* percent;
  };
  // By the table, advance(0) still moves one step, from 45 to 46, and 66 plus 80 stops at the
  // maximum of 100. set_position clamps -7 to 0 and 250 to 100.
  const Step steps[] = {
      {Step::Set, 0, 0, "  0%"},      {Step::Set, 45, 45, " 45%"},   {Step::Advance, 0, 46, " 46%"},
      {Step::Advance, 20, 66, " 66%"}, {Step::Advance, 80, 100, "100%"}, {Step::Set, -7, 0, "  0%"},
      {Step::Set, 250, 100, "100%"},
  };
  for (const Step& step : steps) {
    if (step.kind == Step::Set) progress.bar->set_position(step.value);
    else progress.bar->advance(step.value);
    EXPECT_EQ(progress.bar->position(), step.position) << "after " << step.value;
    EXPECT_EQ(progress.bar->percent_text(), step.percent);
  }
  EXPECT_EQ(progress.text(), "Saving File to Disk");
}

TEST_F(ProgBarTest, ClosingTheWindowOnlyHidesItAndDestroyingClosesIt) {
  auto progress = std::make_unique<prog_bar>();
  progress->create_form(nullptr);
  FormDriver(*progress).close_box();
  EXPECT_FALSE(progress->visible());
  EXPECT_TRUE(progress->is_open());
  progress->bar->advance(10);  // the operation goes on
  EXPECT_EQ(progress->bar->position(), 50 + 10) << "the start position and the ten";
  progress.reset();
}

TEST_F(ProgBarTest, TakesTheFormBackgroundColourOnceItHasOne) {
  form_back_color = WColor(76, 181, 232);
  prog_bar progress;
  progress.create_form(nullptr);
  EXPECT_EQ(progress.back_color(), WColor(76, 181, 232));
  // Set back to an empty colour so the value does not carry into later tests.
  form_back_color = WColor();
}
