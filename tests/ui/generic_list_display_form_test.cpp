/*
 * Runs the information list through the seam. The heading and rows come from list_display_heading
 * and list_display_items, and the form closes either by its OK button, cb_1, or by the window's
 * close box. Either way, create_form has returned and the form is no longer open.
 */
#include "ui/generic_list_display_form.h"

#include "ui/dialog_values.h"
#include "tests/support/ui_test.h"

using GenericListDisplayFormTest = UiTest;

TEST_F(GenericListDisplayFormTest, ShowsHeadingAndRowsInTheirOrder) {
  list_display_heading = "3 piece links were reset:";
  list_display_items = {"Panzer IV", "No Piece ID/Name", "Abrams"};
  seam.on_form("generic_list_display_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Information Item List");
    EXPECT_EQ(f["label_1"].text(), "3 piece links were reset:");
    ASSERT_EQ(f["lb_1"].rows(), 3);
    EXPECT_EQ(f["lb_1"].row(0), "Panzer IV");
    EXPECT_EQ(f["lb_1"].row(1), "No Piece ID/Name");
    EXPECT_EQ(f["lb_1"].row(2), "Abrams");
    f["cb_1"].click();
  });
  generic_list_display_form form;
  EXPECT_TRUE(form.create_form(nullptr));
  EXPECT_FALSE(form.is_open());
}

TEST_F(GenericListDisplayFormTest, EmptyListShowsHeadingOverNoRowsAndClosesByItsCloseBox) {
  list_display_heading = "Nothing to repair";
  seam.on_form("generic_list_display_form", [](FormDriver& f) {
    EXPECT_EQ(f["label_1"].text(), "Nothing to repair");
    // An empty item list adds no rows.
    EXPECT_EQ(f["lb_1"].rows(), 0);
    f.close_box();
  });
  generic_list_display_form form;
  form.create_form(nullptr);
  EXPECT_FALSE(form.is_open());
}
