// List boxes that keep several rows selected: a click turns one row on or off and is a
// pick, what code selects raises nothing, and the selected rows read back in row order.
#include <gtest/gtest.h>

#include <QListWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wcontrols.h"
#include "platform/wkeys.h"
#include "tests/support/ui_test.h"

namespace {

const wres::Dialog ID_multi_list_probe{
    "ID_multi_list_probe", "Lists", "8.MS Sans Serif", 0, 0, 200, 110, wres::Caption | wres::SysMenu,
    {
        {101, wres::ListBox, "", 5, 5, 90, 100, wres::TabStop | wres::Border | wres::MultiSelect},
        {102, wres::ListBox, "", 100, 5, 90, 100, wres::TabStop | wres::Border},
    }};

class multi_list_probe : public WModelessDialog {
 public:
  multi_list_probe() {
    connect_form_events();
    bind_controls({{many, 101, "many"}, {one, 102, "one"}});
  }
  ~multi_list_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_multi_list_probe, owner); }

  WListBox* many = nullptr;
  WListBox* one = nullptr;
};

using Log = std::vector<std::string>;
using Rows = std::vector<int>;

class MultiSelectList : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.create_form(nullptr);
    deliver_window_events();
    for (WListBox* list : {form.many, form.one}) {
      for (const char* row : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}) list->add(row);
      for (WEventId id : {SelectEvent, DoubleClickEvent})
        list->connect(id, {}, [this, list](WObject&, WEventData& ev) {
          // What the handler reads at the event: the list's name, the event and the rows.
          std::string entry = list->name().to_utf8() + (ev.id == SelectEvent ? ":Select" : ":DoubleClick");
          for (int row : list->selected_rows()) entry += " " + std::to_string(row);
          log.push_back(entry);
          return false;
        });
    }
  }
  void TearDown() override {
    form.close_window();
    UiTest::TearDown();
  }
  Log take() {
    Log out;
    out.swap(log);
    return out;
  }

  multi_list_probe form;
  FormDriver f{form};
  Log log;
};

TEST_F(MultiSelectList, TheStyleOfTheResourceMakesTheListKeepSeveralRows) {
  EXPECT_TRUE(form.many->multi_select());
  EXPECT_FALSE(form.one->multi_select());
  auto* widget = qobject_cast<QListWidget*>(qt_widget(*form.many));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->selectionMode(), QAbstractItemView::MultiSelection);
}

// Each click of the user turns one row on or off, leaves the others as they were, and is
// a pick the handler sees with the rows already changed.
TEST_F(MultiSelectList, EachClickTurnsOneRowOnOrOffAndIsAPick) {
  struct Step {
    int clicked;
    Rows rows;
    int first;
  };
  const Step steps[] = {
      {1, {1}, 1},
      {3, {1, 3}, 1},
      {0, {0, 1, 3}, 0},
      {1, {0, 3}, 0},  // a second click takes the row off again
      {0, {3}, 3},
      {3, {}, -1},
  };
  for (const Step& step : steps) {
    f["many"].select_row(step.clicked);
    std::string expected = "many:Select";
    for (int row : step.rows) expected += " " + std::to_string(row);
    EXPECT_EQ(take(), Log{expected}) << "click on row " << step.clicked;
    EXPECT_EQ(form.many->selected_rows(), step.rows) << "click on row " << step.clicked;
    EXPECT_EQ(form.many->selected(), step.first) << "click on row " << step.clicked;
    for (int row = 0; row < form.many->count(); ++row)
      EXPECT_EQ(form.many->row_selected(row),
                std::find(step.rows.begin(), step.rows.end(), row) != step.rows.end())
          << "row " << row << " after the click on row " << step.clicked;
  }
  // The single-select list beside it still keeps one row: the next click replaces it.
  f["one"].select_row(1);
  f["one"].select_row(4);
  EXPECT_EQ(take(), (Log{"one:Select 1", "one:Select 4"}));
  EXPECT_EQ(form.one->selected_rows(), Rows{4});
}

TEST_F(MultiSelectList, TheSpaceBarTurnsTheFocusedRowOnOrOffAndArrowsMoveTheFocus) {
  f["many"].select_row(2);
  take();
  // Down moves the focus to row 3 without selecting it; the move counts as a pick, as it
  // does in a list of one row.
  f["many"].press_key(VK_DOWN);
  EXPECT_EQ(take(), Log{"many:Select 2"});
  f["many"].press_key(VK_SPACE);
  EXPECT_EQ(take(), Log{"many:Select 2 3"});
  f["many"].press_key(VK_SPACE);
  EXPECT_EQ(take(), Log{"many:Select 2"});
  EXPECT_EQ(form.many->selected_rows(), Rows{2});
}

// In a one-pick list the focus comes to rest on the first row unchosen as the list takes
// it; the space bar chooses the focused row, a pick as an arrow's move is.
TEST_F(MultiSelectList, TheSpaceBarChoosesTheFocusedRowOfAOnePickList) {
  take();
  f["one"].press_key(VK_SPACE);
  EXPECT_EQ(take(), Log{"one:Select 0"});
  EXPECT_EQ(form.one->selected(), 0);
  f["one"].press_key(VK_DOWN);
  EXPECT_EQ(take(), Log{"one:Select 1"});
  f["one"].press_key(VK_SPACE);
  EXPECT_EQ(take(), Log{"one:Select 1"}) << "the chosen row chosen again";
  EXPECT_EQ(form.one->selected_rows(), Rows{1});
}

// Code selects silently: one row turned on or off leaves the others; select() keeps only
// its row; -1 clears; rows added or taken away raise nothing either.
TEST_F(MultiSelectList, WhatCodeSelectsRaisesNothing) {
  struct Case {
    const char* what;
    std::function<void()> act;
    Rows rows;
  };
  const Case cases[] = {
      {"turn row 1 on", [&] { form.many->set_row_selected(1, true); }, {1}},
      {"turn row 4 on", [&] { form.many->set_row_selected(4, true); }, {1, 4}},
      {"turn row 0 on", [&] { form.many->set_row_selected(0, true); }, {0, 1, 4}},
      {"turn row 1 off", [&] { form.many->set_row_selected(1, false); }, {0, 4}},
      {"turn a row past the last on", [&] { form.many->set_row_selected(5, true); }, {0, 4}},
      {"insert a row at the top", [&] { form.many->insert(0, "Zulu"); }, {1, 5}},
      {"remove the top row again", [&] { form.many->remove(0); }, {0, 4}},
      {"remove a selected row", [&] { form.many->remove(0); }, {3}},
      {"select one row alone", [&] { form.many->select(2); }, {2}},
      {"select none", [&] { form.many->select(-1); }, {}},
      {"turn rows on, then clear the list", [&] {
         form.many->set_row_selected(0, true);
         form.many->set_row_selected(1, true);
         form.many->clear();
       }, {}},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(take(), Log{}) << c.what;
    EXPECT_EQ(form.many->selected_rows(), c.rows) << c.what;
  }
  // In a single-select list, turning a row on selects it alone and off clears it.
  form.one->set_row_selected(1, true);
  form.one->set_row_selected(3, true);
  EXPECT_EQ(form.one->selected_rows(), Rows{3});
  EXPECT_EQ(form.one->selected(), 3);
  form.one->set_row_selected(1, false);  // not selected: nothing changes
  EXPECT_EQ(form.one->selected(), 3);
  form.one->set_row_selected(3, false);
  EXPECT_EQ(form.one->selected(), -1);
  EXPECT_EQ(take(), Log{});
}

// After code selected rows, the user's click changes only the row clicked.
TEST_F(MultiSelectList, AClickAfterCodeSelectedRowsKeepsThem) {
  form.many->set_row_selected(0, true);
  form.many->set_row_selected(2, true);
  f["many"].select_row(4);
  EXPECT_EQ(take(), Log{"many:Select 0 2 4"});
  f["many"].select_row(0);
  EXPECT_EQ(take(), Log{"many:Select 2 4"});
  // And a double click is still one.
  f["many"].double_click_row(1);
  Log seen = take();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().substr(0, 16), "many:DoubleClick");
}

}  // namespace
