// Check boxes, option groups, group boxes, combo boxes, up-downs, picture buttons and the
// colour dialog: what code sets stays silent, what the user does raises its events.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wbitmap.h"
#include "platform/wbuttons.h"
#include "platform/wcolordialog.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;

// Three groups of six option buttons, each in its group box; a check box whose Group style
// ends the third group; the two kinds of combo box; two up-downs with their buddies; two
// picture buttons.
std::vector<wres::Control> probe_controls() {
  std::vector<wres::Control> controls;
  const char* captions[3] = {" Direction ", " Display ", " Size "};
  for (int g = 0; g < 3; ++g) {
    int x = 5 + 70 * g;
    controls.push_back({101 + g, wres::GroupBox, captions[g], x, 4, 64, 86, 0});
    for (int i = 0; i < 6; ++i) {
      static const char* names[6] = {"North", "East", "South", "West", "Up", "Down"};
      controls.push_back({110 + 10 * g + i, wres::OptionButton, names[i], x + 6, 14 + 12 * i, 52, 10,
                          wres::TabStop | (i == 0 ? wres::Group : 0u)});
    }
  }
  controls.push_back({140, wres::CheckBox, "No type required", 5, 94, 100, 10, wres::TabStop | wres::Group});
  controls.push_back({150, wres::ComboBox, "", 5, 108, 90, 60, wres::TabStop | wres::DropList | wres::Group});
  controls.push_back({151, wres::ComboBox, "None ", 100, 108, 90, 60, wres::TabStop});
  controls.push_back({152, wres::ComboBox, "", 195, 108, 20, 60, wres::TabStop | wres::DropList | wres::Sort});
  controls.push_back({160, wres::TextBox, "", 5, 126, 24, 12, wres::TabStop | wres::Border});
  controls.push_back({161, wres::UpDown, "", 29, 126, 10, 12, wres::Wrap});
  controls.push_back({162, wres::TextBox, "", 50, 126, 24, 12, wres::TabStop | wres::Border});
  controls.push_back({163, wres::UpDown, "", 74, 126, 10, 12, 0});
  controls.push_back({170, wres::PictureButton, "#164", 110, 124, 18, 16, 0, {}, "Move up"});
  controls.push_back({171, wres::PictureButton, "#163", 130, 124, 18, 16, 0, {}, "Move down"});
  controls.push_back({172, wres::Label, "Hold Buttons Down For Faster Scroll", 150, 126, 70, 16, 0});
  return controls;
}

const wres::Dialog ID_button_probe{"ID_button_probe", "Buttons", "8.MS Sans Serif", 0, 0, 222, 146,
                                   wres::Caption | wres::SysMenu, probe_controls()};

class button_probe : public WModelessDialog {
 public:
  button_probe() { connect_form_events(); }
  ~button_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_button_probe, owner); }

  WGroupBox* groups[3]{};
  WOptionButton* options[3][6]{};
  WCheckBox* no_type_box = nullptr;
  WComboBox* type_list = nullptr;
  WComboBox* class_box = nullptr;
  WComboBox* sorted_list = nullptr;
  WTextBox* size_text = nullptr;
  WUpDown* size_updown = nullptr;
  WTextBox* count_text = nullptr;
  WUpDown* count_updown = nullptr;
  WPictureButton* move_up_button = nullptr;
  WPictureButton* move_down_button = nullptr;

 protected:
  bool create_controls(WWindow&, WObject&, WEventData&) override {
    // The last group is made first: a button's group comes from the table, not the order made.
    for (int g = 2; g >= 0; --g)
      for (int i = 0; i < 6; ++i) {
        std::string name = std::string(1, static_cast<char>('a' + g)) + std::to_string(i + 1);
        options[g][i] = control<WOptionButton>(110 + 10 * g + i, name.c_str());
      }
    for (int g = 0; g < 3; ++g) groups[g] = control<WGroupBox>(101 + g, ("group_" + std::to_string(g + 1)).c_str());
    no_type_box = control<WCheckBox>(140, "no_type_box");
    type_list = control<WComboBox>(150, "type_list");
    class_box = control<WComboBox>(151, "class_box");
    sorted_list = control<WComboBox>(152, "sorted_list");
    size_text = control<WTextBox>(160, "size_text");
    size_updown = control<WUpDown>(161, "size_updown");
    count_text = control<WTextBox>(162, "count_text");
    count_updown = control<WUpDown>(163, "count_updown");
    move_up_button = control<WPictureButton>(170, "move_up_button");
    move_down_button = control<WPictureButton>(171, "move_down_button");
    control<WLabel>(172, "label_2");
    size_updown->set_buddy(size_text);
    size_updown->set_range(2, 6);
    count_updown->set_buddy(count_text);
    count_updown->set_range(0, 20);
    count_updown->set_step(5);
    set_name("button_probe");
    show();
    return false;
  }
};

const char* event_name(WEventId id) {
  switch (id) {
    case ClickEvent: return "Click";
    case SelectEvent: return "Select";
    case ChangeEvent: return "Change";
    case UpdateEvent: return "Update";
    case DropDownEvent: return "DropDown";
    case DeltaPositionEvent: return "Delta";
    case PositionChangedEvent: return "Moved";
    case LeftButtonDownEvent: return "LeftDown";
    case LeftButtonUpEvent: return "LeftUp";
    case LeftButtonDoubleEvent: return "LeftDouble";
    case RightButtonDownEvent: return "RightDown";
    default: return "?";
  }
}

// Logs every event of interest of every control as "name:Event", with the position and
// step of the up-down events.
void log_events(button_probe& form, Log& log) {
  for (WControl* c : form.controls())
    for (WEventId id : {ClickEvent, SelectEvent, ChangeEvent, UpdateEvent, DropDownEvent, DeltaPositionEvent,
                        PositionChangedEvent, LeftButtonDownEvent, LeftButtonUpEvent, LeftButtonDoubleEvent,
                        RightButtonDownEvent})
      c->connect(id, {}, [&log](WObject& source, WEventData& ev) {
        std::string entry = source.name().to_utf8() + ":" + event_name(ev.id);
        if (ev.id == DeltaPositionEvent) entry += "(" + std::to_string(ev.position) + "," + std::to_string(ev.delta) + ")";
        if (ev.id == PositionChangedEvent) entry += "(" + std::to_string(ev.position) + ")";
        log.push_back(entry);
        return false;
      });
}

class Controls2 : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.create_form(nullptr);
    log_events(form, log);
  }
  void TearDown() override {
    form.close_window();
    UiTest::TearDown();
  }
  bool on(int group, int index) const { return form.options[group][index]->checked(); }
  std::string group_state(int group) const {
    std::string s;
    for (int i = 0; i < 6; ++i) s += on(group, i) ? '1' : '0';
    return s;
  }

  button_probe form;
  FormDriver f{form};
  Log log;
};

// ---- the notification rule -------------------------------------------------------------------

TEST_F(Controls2, WhatCodeSetsRaisesNothingWhatTheUserDoesRaisesItsEvents) {
  for (const char* row : {"Dot", "Bar", "Ring"}) form.type_list->add(row);
  for (const char* row : {"Infantry", "Armour"}) form.class_box->add(row);
  struct Case {
    const char* what;
    std::function<void()> act;
    Log expected;
  };
  const Case cases[] = {
      // Code.
      {"tick by code", [&] { form.no_type_box->set_checked(true); }, {}},
      {"untick by code", [&] { form.no_type_box->set_checked(false); }, {}},
      {"option on by code", [&] { form.options[0][2]->set_checked(true); }, {}},
      {"option off by code", [&] { form.options[0][2]->set_checked(false); }, {}},
      {"select a list row by code", [&] { form.type_list->select(2); }, {}},
      {"select no row by code", [&] { form.type_list->select(-1); }, {}},
      {"fill a list by code", [&] { form.type_list->insert(0, "Star"); form.type_list->remove(0); }, {}},
      {"set a combo's text by code", [&] { form.class_box->set_text("Cavalry"); }, {}},
      {"select a combo row by code", [&] { form.class_box->select(1); }, {}},
      {"open and close a list by code", [&] { form.type_list->open_drop_down(); form.type_list->close_drop_down(); }, {}},
      {"set an up-down's range by code", [&] { form.size_updown->set_range(2, 6); }, {}},
      // The buddy hears its new text, as a text box does whenever code sets it.
      {"set an up-down's position by code", [&] { form.size_updown->set_position(4); }, {"size_text:Change"}},
      {"show a picture button pressed", [&] { form.move_up_button->set_pressed(true); form.move_up_button->set_pressed(false); }, {}},
      // The user.
      {"tick", [&] { f["no_type_box"].toggle(); }, {"no_type_box:Click"}},
      {"pick an option", [&] { f["a4"].pick(); }, {"a4:Click"}},
      {"pick the option that is on", [&] { f["a4"].pick(); }, {"a4:Click"}},
      {"pick a list row", [&] { f["type_list"].pick_item(1); }, {"type_list:DropDown", "type_list:Select"}},
      {"pick the row already selected", [&] { f["type_list"].pick_item(1); }, {"type_list:DropDown", "type_list:Select"}},
      {"type into a combo box", [&] { f["class_box"].type("Ar"); }, {"class_box:Change", "class_box:Change"}},
      {"step an up-down", [&] { f["size_updown"].step(1); },
       {"size_updown:Delta(4,1)", "size_text:Change", "size_updown:Moved(5)"}},
      {"step an up-down down", [&] { f["count_updown"].step(-1); }, {"count_updown:Delta(0,-5)"}},
      {"click a picture button", [&] { f["move_up_button"].click(); },
       {"move_up_button:LeftDown", "move_up_button:LeftUp", "move_up_button:Click"}},
      {"right press on a picture button", [&] { f["move_down_button"].press(ControlDriver::Right); f["move_down_button"].release(ControlDriver::Right); },
       {"move_down_button:RightDown"}},
  };
  for (const auto& c : cases) {
    c.act();
    EXPECT_EQ(take(log), c.expected) << c.what;
  }
  EXPECT_TRUE(form.no_type_box->checked());
  EXPECT_EQ(group_state(0), "000100");
  EXPECT_EQ(form.type_list->selected(), 1);
  EXPECT_EQ(form.class_box->text(), "ArmourAr");
  EXPECT_EQ(form.size_updown->position(), 5);
  EXPECT_EQ(form.size_text->text(), "5");
}

TEST_F(Controls2, APictureButtonsMouseEventsCarryThePointAndTheButtons) {
  std::vector<WEventData> seen;
  for (WEventId id : {LeftButtonDownEvent, LeftButtonUpEvent, LeftButtonDoubleEvent})
    form.move_up_button->connect(id, {}, [&seen](WObject&, WEventData& ev) { return seen.push_back(ev), false; });
  QWidget* w = qt_widget(*form.move_up_button);
  f["move_up_button"].press();
  f["move_up_button"].release();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].id, LeftButtonDownEvent);
  EXPECT_EQ(seen[0].point, (WPoint{w->rect().center().x(), w->rect().center().y()}));
  EXPECT_TRUE(seen[0].flags & LeftButtonFlag);
  EXPECT_EQ(seen[1].id, LeftButtonUpEvent);
  EXPECT_FALSE(seen[1].flags & LeftButtonFlag);
  EXPECT_EQ(take(log).back(), "move_up_button:Click");

  // A double click as a widget gets it: the second press comes as a double, and the button
  // clicks again as it comes up.
  QTest::mousePress(w, Qt::LeftButton);
  QTest::mouseRelease(w, Qt::LeftButton);
  QTest::mouseDClick(w, Qt::LeftButton);
  QTest::mouseRelease(w, Qt::LeftButton);
  EXPECT_EQ(take(log), (Log{"move_up_button:LeftDown", "move_up_button:LeftUp", "move_up_button:Click",
                            "move_up_button:LeftDouble", "move_up_button:LeftUp", "move_up_button:Click"}));
}

// ---- option groups ----------------------------------------------------------------------------

TEST_F(Controls2, ThreeGroupsOfSixKeepOneOptionEachAndCodeCanClearThemAll) {
  for (int g = 0; g < 3; ++g)
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form.options[g][i]->group(), 110 + 10 * g) << g << "," << i;

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* a;
    const char* b;
    const char* c;
  };
  const Step steps[] = {
      {"user picks in each group", [&] { f["a2"].pick(); f["b6"].pick(); f["c1"].pick(); }, "010000", "000001", "100000"},
      {"user picks again in the first group", [&] { f["a5"].pick(); }, "000010", "000001", "100000"},
      {"code turns one on in the second group", [&] { form.options[1][2]->set_checked(true); }, "000010", "001000", "100000"},
      {"code turns off the one that is on", [&] { form.options[1][2]->set_checked(false); }, "000010", "000000", "100000"},
      {"code turns off one that is already off", [&] { form.options[0][0]->set_checked(false); }, "000010", "000000", "100000"},
      {"code clears all of the three groups",
       [&] { for (auto& group : form.options) for (auto* b : group) b->set_checked(false); }, "000000", "000000", "000000"},
      // Exclusivity is back after the clearing.
      {"user picks after the clearing", [&] { f["b1"].pick(); f["b4"].pick(); f["a3"].pick(); }, "001000", "000100", "000000"},
      {"user cannot turn an option off by picking it", [&] { f["b4"].pick(); }, "001000", "000100", "000000"},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(group_state(0), s.a) << s.what;
    EXPECT_EQ(group_state(1), s.b) << s.what;
    EXPECT_EQ(group_state(2), s.c) << s.what;
  }
  // The check box after the third group, which starts a group of its own, is untouched.
  EXPECT_FALSE(form.no_type_box->checked());
}

TEST_F(Controls2, AGroupBoxLiesBeneathTheControlsItSurroundsAndShowsItsCaption) {
  QWidget* host = qt_widget(form);
  QWidget* box = qt_widget(*form.groups[0]);
  QWidget* option = qt_widget(*form.options[0][0]);
  // Made after its options, yet beneath them: the options take the clicks.
  EXPECT_LT(host->children().indexOf(box), host->children().indexOf(option));
  QPoint inside = option->geometry().center();
  EXPECT_EQ(host->childAt(inside), option);
  EXPECT_EQ(qobject_cast<QGroupBox*>(box)->title(), " Direction ");
  form.groups[0]->set_text(" Facing ");
  EXPECT_EQ(qobject_cast<QGroupBox*>(box)->title(), " Facing ");
  EXPECT_EQ(form.groups[0]->text(), " Facing ");
}

// ---- combo boxes ------------------------------------------------------------------------------

TEST_F(Controls2, ComboBoxesSelectOnlyWhatCodeOrTheUserSelects) {
  WComboBox& list = *form.type_list;
  WComboBox& combo = *form.class_box;
  // Adding rows to an empty box selects none of them, and keeps what the field shows.
  EXPECT_EQ(combo.text(), "None ");
  EXPECT_EQ(combo.add("Infantry"), 0);
  EXPECT_EQ(combo.add("Armour"), 1);
  EXPECT_EQ(combo.selected(), -1);
  EXPECT_EQ(combo.text(), "None ");
  for (const char* row : {"Dot", "Bar", "Ring", "Cross"}) list.add(row);
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(list.text(), "");

  list.select(2);
  EXPECT_EQ(list.selected(), 2);
  EXPECT_EQ(list.text(), "Ring");
  // Removing a row above the selection moves it; removing the selected row leaves none.
  EXPECT_TRUE(list.remove(0));
  EXPECT_EQ(list.selected(), 1);
  EXPECT_TRUE(list.remove(1));
  EXPECT_EQ(list.selected(), -1);
  EXPECT_FALSE(list.remove(7));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.row_text(1), "Cross");
  // A drop-down list's text selects the row of that text.
  list.set_text("cross");
  EXPECT_EQ(list.selected(), 1);
  list.set_text("Nothing like it");
  EXPECT_EQ(list.selected(), 1);

  // The user's pick selects, and shows the row in the field.
  f["class_box"].pick_item(1);
  EXPECT_EQ(combo.selected(), 1);
  EXPECT_EQ(combo.text(), "Armour");
  EXPECT_FALSE(combo.dropped_down());
  // Typed text leaves no row selected, even when it spells a row and the field loses the focus.
  combo.select(-1);
  EXPECT_EQ(combo.text(), "");
  take(log);
  f["class_box"].type("Infantry");
  form.size_text->set_focus();
  EXPECT_EQ(combo.selected(), -1);
  EXPECT_EQ(combo.text(), "Infantry");
  EXPECT_EQ(take(log), Log(8, "class_box:Change")) << "typing raises Change only";
  // Text set by code also stands for no row.
  combo.select(0);
  combo.set_text("Cavalry");
  EXPECT_EQ(combo.selected(), -1);
  EXPECT_EQ(combo.text(), "Cavalry");
  // A sorted list places rows without regard to case.
  WComboBox& sorted = *form.sorted_list;
  for (const char* row : {"beta", "Alpha", "gamma", "alpha2"}) sorted.add(row);
  std::vector<std::string> rows;
  for (int i = 0; i < sorted.count(); ++i) rows.push_back(sorted.row_text(i).to_utf8());
  EXPECT_EQ(rows, (std::vector<std::string>{"Alpha", "alpha2", "beta", "gamma"}));
}

TEST_F(Controls2, RowsAddedInOneStepAreAsIfAddedOneByOne) {
  WComboBox& combo = *form.class_box;
  WComboBox& list = *form.type_list;
  WComboBox& sorted = *form.sorted_list;
  // A row in the code page's own letters and one with a line break keep their bytes.
  const WArray<WString> rows = {"Infantry", WString(std::string("Gr\xfcne Garde")), "Two\r\nLines", ""};
  combo.add("First");
  combo.add_rows(rows);
  ASSERT_EQ(combo.count(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(combo.row_text(i + 1), rows[static_cast<std::size_t>(i)]) << i;
  auto* native = qobject_cast<QComboBox*>(qt_widget(combo));
  EXPECT_EQ(native->itemText(2), QString::fromUtf8("Gr\u00fcne Garde"));
  EXPECT_EQ(native->itemText(3), "Two\nLines");
  // Nothing is selected and the field keeps its text, in an edit box and a drop-down list.
  EXPECT_EQ(combo.selected(), -1);
  EXPECT_EQ(combo.text(), "None ");
  list.add_rows({"Dot", "Bar"});
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(list.text(), "");
  list.add_rows({});
  EXPECT_EQ(list.count(), 2);
  // Rows picked, found and removed as any others.
  f["type_list"].pick_item(1);
  EXPECT_EQ(list.text(), "Bar");
  list.set_text("dot");
  EXPECT_EQ(list.selected(), 0);
  EXPECT_TRUE(combo.remove(2));
  EXPECT_EQ(combo.row_text(2), "Two\r\nLines");
  combo.clear();
  EXPECT_EQ(combo.count(), 0);
  // A sorted list still places each row.
  sorted.add("beta");
  sorted.add_rows({"gamma", "Alpha"});
  std::vector<std::string> order;
  for (int i = 0; i < sorted.count(); ++i) order.push_back(sorted.row_text(i).to_utf8());
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
}

TEST_F(Controls2, AComboBoxLimitHoldsForTypingOnly) {
  WComboBox& combo = *form.class_box;
  combo.add("A row longer than the limit");
  combo.set_text("");
  combo.set_text_limit(5);
  f["class_box"].type("abcdefg");
  EXPECT_EQ(combo.text(), "abcde");
  // A picked row and text set by code are not cut; typing cannot lengthen them.
  f["class_box"].pick_item(0);
  EXPECT_EQ(combo.text(), "A row longer than the limit");
  f["class_box"].type("x");
  EXPECT_EQ(combo.text(), "A row longer than the limit");
  combo.set_text("0123456789");
  EXPECT_EQ(combo.text(), "0123456789");
  f["class_box"].type("x");
  EXPECT_EQ(combo.text(), "0123456789");
  // Shortened below the limit, it takes typing up to the limit again.
  combo.set_text("012");
  qobject_cast<QComboBox*>(qt_widget(combo))->lineEdit()->setCursorPosition(3);
  f["class_box"].type("xyz");
  EXPECT_EQ(combo.text(), "012xy");
  EXPECT_EQ(combo.text_limit(), 5);
}

TEST_F(Controls2, TheDropDownEventRunsBeforeTheListShows) {
  WComboBox& list = *form.type_list;
  list.add("Dot");
  int rows_when_shown = -1;
  // The handler fills the list late; the list that drops down already holds the new row.
  list.connect(DropDownEvent, {}, [&](WObject&, WEventData&) {
    EXPECT_FALSE(list.dropped_down());
    list.add("Bar");
    return false;
  });
  f["type_list"].pick_item(0);
  EXPECT_EQ(list.count(), 2);
  // Code that opens the list raises nothing.
  take(log);
  list.open_drop_down();
  EXPECT_TRUE(list.dropped_down());
  rows_when_shown = qobject_cast<QComboBox*>(qt_widget(list))->view()->model()->rowCount();
  EXPECT_EQ(rows_when_shown, 2);
  list.close_drop_down();
  EXPECT_FALSE(list.dropped_down());
  EXPECT_EQ(take(log), Log{});
}

// ---- up-downs ---------------------------------------------------------------------------------

FormDriver* the_driver = nullptr;
void step_count_down() { (*the_driver)["count_updown"].step(-1); }

TEST_F(Controls2, AnUpDownStepsWithinItsRangeAndWrapsOnlyWhenAsked) {
  WUpDown probe_model;  // the stepping rule alone, without a window
  struct Case {
    int minimum, maximum, step;
    bool wrap;
    int from, direction, to;
  };
  const Case cases[] = {
      {2, 6, 1, true, 6, +1, 2},     {2, 6, 1, true, 2, -1, 6},     {2, 6, 1, true, 4, +1, 5},
      {2, 6, 1, false, 6, +1, 6},    {2, 6, 1, false, 2, -1, 2},    {0, 20, 5, false, 18, +1, 20},
      {0, 20, 5, false, 3, -1, 0},   {0, 20, 5, true, 18, +1, 0},   {0, 20, 5, true, 3, -1, 20},
      {0, 1, 1, true, 1, +1, 0},     {5, 5, 1, true, 5, +1, 5},     {10, 0, 1, false, 5, +1, 4},   // up goes towards the maximum
      {10, 0, 1, true, 0, +1, 10},   {-5, 5, 3, false, -4, -1, -5}, {0, 2147483647, 1, false, 2147483647, +1, 2147483647},
  };
  for (const auto& c : cases) {
    probe_model.set_range(c.minimum, c.maximum);
    probe_model.set_step(c.step);
    probe_model.set_wrap(c.wrap);
    EXPECT_EQ(probe_model.stepped(c.from, c.direction), c.to)
        << c.minimum << ".." << c.maximum << " step " << c.step << (c.wrap ? " wrap" : "") << " from " << c.from;
  }
}

TEST_F(Controls2, AnUpDownShowsItsNumberInTheBuddyAndReadsTypedNumbersBack) {
  WUpDown& updown = *form.size_updown;  // 2 to 6, wrapping
  updown.set_position(6);
  EXPECT_EQ(form.size_text->text(), "6");
  take(log);
  // The arrows, both ends round.
  f["size_updown"].step(1);
  EXPECT_EQ(updown.position(), 2);
  EXPECT_EQ(form.size_text->text(), "2");
  f["size_updown"].step(-1);
  EXPECT_EQ(updown.position(), 6);
  EXPECT_EQ(form.size_text->text(), "6");
  EXPECT_EQ(take(log), (Log{"size_updown:Delta(6,1)", "size_text:Change", "size_updown:Moved(2)",
                            "size_updown:Delta(2,-1)", "size_text:Change", "size_updown:Moved(6)"}));

  // What the user types counts once it is a whole number in the range.
  struct Case {
    const char* typed;
    int position;
  };
  const Case cases[] = {{"4", 4}, {"9", 4}, {"x", 4}, {"", 4}, {"3", 3}, {" 5", 5}, {"5 ", 5},
                        {"-2", 5}, {"+2", 2}, {"99999999999999999999", 2}, {"6", 6}, {"1", 6}};
  for (const auto& c : cases) {
    form.size_text->select_all();
    if (*c.typed) f["size_text"].type(c.typed);
    else f["size_text"].press_key(VK_DELETE);
    EXPECT_EQ(form.size_text->text(), c.typed);
    EXPECT_EQ(updown.position(), c.position) << "\"" << c.typed << "\"";
  }
  // A step goes from the typed number; the Up and Down keys in the buddy step too.
  form.size_text->select_all();
  f["size_text"].type("3");
  take(log);
  f["size_updown"].step(1);
  f["size_text"].press_key(VK_UP);
  f["size_text"].press_key(VK_DOWN);
  EXPECT_EQ(take(log), (Log{"size_updown:Delta(3,1)", "size_text:Change", "size_updown:Moved(4)",
                            "size_updown:Delta(4,1)", "size_text:Change", "size_updown:Moved(5)",
                            "size_updown:Delta(5,-1)", "size_text:Change", "size_updown:Moved(4)"}));

  // Settled, the buddy shows the number the up-down holds: a typed number past an end
  // becomes that end, anything else the last position.
  const struct {
    const char* typed;
    int settled;
  } settled_cases[] = {{"9", 6}, {"0", 2}, {"-7", 2}, {"99999999999999999999", 6}, {" 3", 3}, {"x", 3}, {"", 3}};
  for (const auto& c : settled_cases) {
    form.size_text->select_all();
    if (*c.typed) f["size_text"].type(c.typed);
    else f["size_text"].press_key(VK_DELETE);
    take(log);
    updown.settle();
    EXPECT_EQ(updown.position(), c.settled) << "\"" << c.typed << "\"";
    EXPECT_EQ(form.size_text->text(), WString::format("%d", c.settled)) << "\"" << c.typed << "\"";
    EXPECT_EQ(take(log), (Log{"size_text:Change"})) << "no event of the up-down's own";
  }

  // Code's positions are brought into the range.
  updown.set_position(99);
  EXPECT_EQ(updown.position(), 6);
  EXPECT_EQ(form.size_text->text(), "6");
  updown.set_range(10, 20);
  EXPECT_EQ(updown.position(), 10);
}

// An arrow pressed before the typed number was settled (the focus still in the buddy)
// settles it first and steps from there: a number past an end steps from that end,
// anything that is no number from the last position.
TEST_F(Controls2, AnArrowSettlesTheTypedNumberBeforeItSteps) {
  WUpDown& updown = *form.count_updown;  // 0 to 20, step 5
  struct Case {
    const char* typed;
    int direction;
    int position;
    Log events;
  };
  const Case cases[] = {
      {"150", -1, 15, {"count_text:Change", "count_updown:Delta(20,-5)", "count_text:Change", "count_updown:Moved(15)"}},
      {"-7", +1, 5, {"count_text:Change", "count_updown:Delta(0,5)", "count_text:Change", "count_updown:Moved(5)"}},
      {"x", +1, 15, {"count_text:Change", "count_updown:Delta(10,5)", "count_text:Change", "count_updown:Moved(15)"}},
      {"12", -1, 7, {"count_updown:Delta(12,-5)", "count_text:Change", "count_updown:Moved(7)"}},
      {"150", +1, 20, {"count_text:Change", "count_updown:Delta(20,5)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.direction > 0 ? " up" : " down"));
    updown.set_position(10);
    form.count_text->set_focus();
    form.count_text->select_all();
    f["count_text"].type(c.typed);
    take(log);
    f["count_updown"].step(c.direction);
    EXPECT_EQ(updown.position(), c.position);
    EXPECT_EQ(form.count_text->text(), WString::format("%d", c.position));
    EXPECT_EQ(take(log), c.events);
  }
}

TEST_F(Controls2, AnUpDownWithoutWrapStopsAtItsEndsAndStepsByItsStep) {
  WUpDown& updown = *form.count_updown;  // 0 to 20, step 5
  updown.set_position(12);
  take(log);
  f["count_updown"].step(1);
  f["count_updown"].step(1);
  f["count_updown"].step(1);
  EXPECT_EQ(updown.position(), 20);
  EXPECT_EQ(form.count_text->text(), "20");
  // At the end the step is still told, but nothing moves.
  EXPECT_EQ(take(log), (Log{"count_updown:Delta(12,5)", "count_text:Change", "count_updown:Moved(17)",
                            "count_updown:Delta(17,5)", "count_text:Change", "count_updown:Moved(20)",
                            "count_updown:Delta(20,5)"}));
  // A disabled up-down takes no clicks.
  updown.disable();
  the_driver = &f;
  EXPECT_NONFATAL_FAILURE(step_count_down(), "cannot step 'count_updown': it is disabled");
  EXPECT_EQ(updown.position(), 20);
}

// ---- picture buttons --------------------------------------------------------------------------

TEST_F(Controls2, AHeldPictureButtonRepeatsOnTheClockUntilLetGo) {
  WPictureButton& button = *form.move_down_button;
  int clicks = 0;
  button.connect(ClickEvent, {}, [&clicks](WObject&, WEventData&) { return ++clicks, false; });

  // Without auto-repeat, holding does nothing more; the click comes as the button comes up.
  f["move_down_button"].press();
  seam.advance_ms(1000);
  EXPECT_EQ(clicks, 0);
  f["move_down_button"].release();
  EXPECT_EQ(clicks, 1);

  // With it, a step at the press, one 200 ms later, then one every 100 ms.
  button.set_auto_repeat(true);
  clicks = 0;
  f["move_down_button"].press();
  struct Tick {
    int advance, clicks;
  };
  const Tick ticks[] = {{0, 1}, {199, 1}, {1, 2}, {99, 2}, {1, 3}, {100, 4}, {250, 6}};
  for (const auto& t : ticks) {
    seam.advance_ms(t.advance);
    EXPECT_EQ(clicks, t.clicks) << "after " << t.advance << " ms more";
  }
  f["move_down_button"].release();
  EXPECT_EQ(clicks, 6);  // letting go adds no click
  seam.advance_ms(1000);
  EXPECT_EQ(clicks, 6);

  // A press and a quick release is one step.
  f["move_down_button"].press();
  f["move_down_button"].release();
  EXPECT_EQ(clicks, 7);
}

TEST_F(Controls2, AHeldPictureButtonStopsWhenAStepDisablesOrHidesIt) {
  WPictureButton& button = *form.move_up_button;
  button.set_auto_repeat(true);
  int row = 3;  // moving up from row 3: the button is disabled on reaching row 0
  button.connect(ClickEvent, {}, [&](WObject&, WEventData&) {
    --row;
    if (row == 0) button.disable();
    return false;
  });
  f["move_up_button"].press();
  seam.advance_ms(2000);
  EXPECT_EQ(row, 0);
  button.enable();
  seam.advance_ms(2000);
  EXPECT_EQ(row, 0);

  // Hidden while held (its form hides it), it stops at once.
  row = 10;
  f["move_up_button"].release();
  f["move_up_button"].press();
  seam.advance_ms(300);
  EXPECT_EQ(row, 7);
  button.hide();
  seam.advance_ms(1000);
  EXPECT_EQ(row, 7);
}

TEST_F(Controls2, APictureButtonDrawsItsBitmapAndShowsItPressedOrNot) {
  QWidget* w = qt_widget(*form.move_up_button);
  auto navy_pixels = [&] {
    QImage shot = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, y) == QColor(0, 0, 128)) ++n;
    return n;
  };
  EXPECT_EQ(form.move_up_button->bitmap_id(), 164);
  EXPECT_GT(navy_pixels(), 20);
  QImage up = w->grab().toImage();
  form.move_up_button->set_pressed(true);
  EXPECT_TRUE(form.move_up_button->pressed());
  EXPECT_NE(w->grab().toImage(), up);
  form.move_up_button->set_pressed(false);
  EXPECT_EQ(w->grab().toImage(), up);
  EXPECT_EQ(form.move_up_button->tool_tip(), "Move up");

  EXPECT_FALSE(form.move_up_button->set_bitmap(99999));
  EXPECT_EQ(form.move_up_button->bitmap_id(), 164);
  WBitmap flat;
  ASSERT_TRUE(flat.create(8, 8));
  flat.fill(WColor(0, 0, 128));
  form.move_up_button->set_bitmap(flat);
  EXPECT_EQ(form.move_up_button->bitmap_id(), 0);
  EXPECT_EQ(navy_pixels(), 64);
}

// ---- the colour dialog ------------------------------------------------------------------------

WColorDialog* unscripted_dialog = nullptr;
bool unscripted_result = true;
void show_unscripted() { unscripted_result = unscripted_dialog->show(nullptr); }

TEST_F(Controls2, TheColourDialogIsAnsweredFromTheScriptAndRecorded) {
  WColorDialog dialog;
  dialog.set_title("Pick Dot Color (Approximate)");
  dialog.set_full_open(true);
  dialog.set_solid_only(true);
  EXPECT_EQ(dialog.color(), WColor(0, 0, 0));  // black before a colour is given
  dialog.set_color(WColor(255, 0, 0));

  seam.answer_color(WColor(12, 34, 56));
  EXPECT_TRUE(dialog.show(&form));
  EXPECT_EQ(dialog.color(), WColor(12, 34, 56));
  seam.cancel_color();
  EXPECT_FALSE(dialog.show(nullptr));
  EXPECT_EQ(dialog.color(), WColor(12, 34, 56));  // a cancel keeps the colour

  ASSERT_EQ(seam.color_dialogs().size(), 2u);
  const ColorDialogRecord& first = seam.color_dialogs()[0];
  EXPECT_EQ(first.title, "Pick Dot Color (Approximate)");
  EXPECT_EQ(first.start, WColor(255, 0, 0));
  EXPECT_TRUE(first.solid_only);
  EXPECT_TRUE(first.full_open);
  EXPECT_EQ(first.owner, "button_probe");
  EXPECT_EQ(first.answer, WColor(12, 34, 56));
  EXPECT_EQ(seam.color_dialogs()[1].start, WColor(12, 34, 56));
  EXPECT_EQ(seam.color_dialogs()[1].answer, std::nullopt);

  // Unscripted, it fails the test and is cancelled.
  unscripted_dialog = &dialog;
  EXPECT_NONFATAL_FAILURE(show_unscripted(), "colour dialog \"Pick Dot Color (Approximate)\" shown with no scripted answer");
  EXPECT_FALSE(unscripted_result);
}

TEST_F(Controls2, ThePlatformsColourDialogStartsAtTheColourAndReturnsTheChoice) {
  WColorDialog dialog;
  dialog.set_title("Select Color For LOS Display");
  dialog.set_color(WColor(0, 128, 0));
  QString title;
  QColor start;
  bool alpha = true;
  // Inside the dialog's own loop, as a user would: read it, choose a colour, press OK.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    start = box->currentColor();
    alpha = box->testOption(QColorDialog::ShowAlphaChannel);
    box->setCurrentColor(QColor(200, 100, 50));
    box->accept();
  });
  UiDriver& driver = seam;
  std::optional<WColor> chosen = driver.UiDriver::color_dialog(dialog, nullptr);
  EXPECT_EQ(title, "Select Color For LOS Display");
  EXPECT_EQ(start, QColor(0, 128, 0));
  EXPECT_FALSE(alpha);
  EXPECT_EQ(chosen, WColor(200, 100, 50));
}

// ---- the form as it shows -----------------------------------------------------------------------

TEST_F(Controls2, TheControlsShowAtTheirSizes) {
  for (const char* row : {"Dot", "Bar", "Ring"}) form.type_list->add(row);
  form.type_list->select(1);
  // Dark red on the tool-tip background, as the lists of definitions show.
  form.type_list->set_fore_color(WColor(128, 0, 0));
  form.type_list->set_back_color(WColor(255, 255, 225));
  form.class_box->add("Infantry");
  form.class_box->set_fore_color(WColor(0, 0, 128));
  form.no_type_box->set_checked(true);
  form.no_type_box->set_fore_color(WColor(0, 0, 255));
  for (auto* box : form.groups) {
    box->set_fore_color(WColor(255, 0, 0));
    box->set_back_color(WColor(255, 255, 225));
  }
  form.options[0][1]->set_checked(true);
  form.options[1][4]->set_checked(true);
  form.size_updown->set_position(3);
  form.count_updown->set_position(15);
  form.move_down_button->set_pressed(true);

  // A combo box is as high as its field: the table's height is that of the dropped list.
  QWidget* combo = qt_widget(*form.type_list);
  WRect dropped = form.dialog_to_pixels(0, 0, 90, 60);
  EXPECT_LT(combo->height(), dropped.height / 2);
  EXPECT_GE(combo->height(), qobject_cast<QComboBox*>(combo)->sizeHint().height());
  EXPECT_GE(qobject_cast<QComboBox*>(combo)->maxVisibleItems(), 3);
  // A list given a background colour shows it on its face.
  QColor face = combo->grab().toImage().pixelColor(combo->width() * 3 / 5, combo->height() / 2);
  EXPECT_LT(face.blue() + 8, face.red()) << face.name().toStdString();
  // The up-down's arrows share its height.
  QWidget* updown = qt_widget(*form.size_updown);
  auto* up = updown->findChild<QWidget*>("up");
  auto* down = updown->findChild<QWidget*>("down");
  ASSERT_TRUE(up && down);
  EXPECT_EQ(up->height() + down->height(), updown->height());
  EXPECT_EQ(down->y(), up->height());

  if (const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR"); folder && *folder)
    qt_widget(form)->grab().save(QString::fromUtf8(folder) + "/button_probe.png");
}

}  // namespace
