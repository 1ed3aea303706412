// A key whose handler moves the focus is not handled a second time by the window that
// has the focus afterwards. A control greyed or hidden while it has the focus passes it
// to no button, so Enter and the space bar press only a button the user chose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wgrid.h"
#include "platform/wkeys.h"
#include "tests/support/ui_test.h"

namespace {

const wres::Dialog ID_focus_probe{"ID_focus_probe", "Keys", "8.MS Sans Serif", 0, 0, 120, 40,
                                  wres::Caption | wres::SysMenu,
                                  {{101, wres::CommandButton, "OK", 5, 5, 40, 14, wres::TabStop}}};

class focus_probe : public WForm {
 public:
  focus_probe() {
    connect_form_events();
    bind_controls({{ok_button, 101, "ok_button"}});
  }
  ~focus_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_focus_probe, owner); }
  WCommandButton* ok_button = nullptr;
  int form_keys = 0, button_keys = 0;

 protected:
  void connect_control_events(bool connect) override {
    if (!connect) return;
    // The button passes its keys to the form's own key handling, which takes the focus
    // back from the button, as the main window's commands do.
    ok_button->connect(KeyDownEvent, {}, [this](WObject&, WEventData&) {
      ++button_keys;
      set_focus();
      return false;
    });
    WObject::connect(KeyDownEvent, {}, [this](WObject&, WEventData&) {
      ++form_keys;
      return true;
    });
  }
};

class KeyFocus : public UiTest {};

TEST_F(KeyFocus, AKeyWhoseHandlerMovedTheFocusRunsOnce) {
  focus_probe probe;
  probe.create_form(nullptr);
  deliver_window_events();
  FormDriver f(probe);
  f["ok_button"].press_key('U');
  EXPECT_EQ(probe.button_keys, 1);
  EXPECT_EQ(probe.form_keys, 0) << "offered on to the form, the key would run a second command";
  f.press_key('U');  // the form has the focus now: its own key
  EXPECT_EQ(probe.form_keys, 1);
}

// ---- focus that falls from a greyed or hidden control ---------------------------------------

// In tab order: a list, a button that greys itself, a Delete button beside it, a check box,
// a text box and Close.
const wres::Dialog ID_fall_probe{"ID_fall_probe", "Pools", "8.MS Sans Serif", 0, 0, 200, 120,
                                 wres::Caption | wres::SysMenu,
                                 {{101, wres::ListBox, "", 5, 5, 90, 60, wres::TabStop | wres::Border},
                                  {102, wres::CommandButton, "Make", 100, 5, 40, 14, wres::TabStop},
                                  {103, wres::CommandButton, "Delete", 145, 5, 40, 14, wres::TabStop},
                                  {104, wres::CheckBox, "Keep", 100, 25, 60, 12, wres::TabStop},
                                  {105, wres::TextBox, "", 100, 45, 60, 12, wres::TabStop | wres::Border},
                                  {106, wres::CommandButton, "Close", 100, 65, 40, 14, wres::TabStop}}};

class fall_probe : public WModelessDialog {
 public:
  fall_probe() {
    connect_form_events();
    bind_controls({{list, 101, "list"},
                   {make_button, 102, "make_button"},
                   {delete_button, 103, "delete_button"},
                   {keep_box, 104, "keep_box"},
                   {name_box, 105, "name_box"},
                   {close_button, 106, "close_button"}});
  }
  ~fall_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_fall_probe, owner); }
  WListBox* list = nullptr;
  WCommandButton *make_button = nullptr, *delete_button = nullptr, *close_button = nullptr;
  WCheckBox* keep_box = nullptr;
  WTextBox* name_box = nullptr;
  std::vector<std::string> clicks;

 protected:
  void connect_control_events(bool connect) override {
    if (!connect) return;
    for (WCommandButton* b : {make_button, delete_button, close_button})
      b->connect(ClickEvent, {}, [this](WObject& source, WEventData&) {
        clicks.push_back(source.name().to_utf8());
        return true;
      });
  }
  void form_created() override { list->add("Alpha"); }
};

TEST_F(KeyFocus, AControlGreyedOrHiddenWithTheFocusPassesItToTheNextControlThatIsNoButton) {
  struct Case {
    const char* what;
    std::vector<const char*> greyed_first;  // greyed before the focus falls
    bool hide;                              // hidden rather than greyed
    bool with_default;                      // Close is the form's default button
    const char* lands_on;                   // "" for the form itself
    std::vector<std::string> enter_clicks;
  };
  const Case cases[] = {
      {"greyed: past Delete and the check box to the text box", {}, false, false, "name_box", {}},
      {"hidden: the same", {}, true, false, "name_box", {}},
      {"the text box greyed: round to the list", {"name_box"}, false, false, "list", {}},
      {"Enter there presses the default button", {}, false, true, "name_box", {"close_button"}},
      {"no control but buttons left: the form", {"name_box", "list"}, false, true, "", {"close_button"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fall_probe probe;
    probe.create_form(nullptr);
    deliver_window_events();
    FormDriver f(probe);
    if (c.with_default) probe.set_default_button(probe.close_button);
    for (const char* name : c.greyed_first) probe.find_control(name)->disable();
    probe.make_button->set_focus();
    ASSERT_EQ(f.focused_control(), "make_button");
    if (c.hide) probe.make_button->hide();
    else probe.make_button->disable();
    EXPECT_EQ(f.focused_control(), c.lands_on);
    f.press_key(VK_RETURN);
    f.press_key(VK_SPACE);
    EXPECT_EQ(probe.clicks, c.enter_clicks) << "no button pressed that the user did not choose";
  }
}

TEST_F(KeyFocus, AButtonChosenByTabOrAClickTakesEnterAndTheSpaceBar) {
  fall_probe probe;
  probe.create_form(nullptr);
  deliver_window_events();
  FormDriver f(probe);
  probe.list->set_focus();
  f.press_key(VK_TAB);
  f.press_key(VK_TAB);
  ASSERT_EQ(f.focused_control(), "delete_button");
  f.press_key(VK_RETURN);
  f.press_key(VK_SPACE);
  EXPECT_EQ(probe.clicks, (std::vector<std::string>{"delete_button", "delete_button"}));
  // A control greyed without the focus moves nothing.
  probe.make_button->disable();
  EXPECT_EQ(f.focused_control(), "delete_button");
  // Clicked, a button keeps the focus it took; greyed, it gives it up to the text box.
  probe.make_button->enable();
  f["make_button"].click();
  ASSERT_EQ(f.focused_control(), "make_button");
  f.press_key(VK_RETURN);
  EXPECT_EQ(probe.clicks.back(), "make_button");
  probe.make_button->disable();
  EXPECT_EQ(f.focused_control(), "name_box");
}

// ---- Enter and Tab ---------------------------------------------------------------------------

// A grid, a text box, a picture button and a command button; the table makes one of the two
// buttons the default.
std::vector<wres::Control> default_key_controls(unsigned picture_style, unsigned command_style) {
  return {{101, wres::Grid, "", 5, 5, 120, 60, wres::TabStop},
          {102, wres::TextBox, "", 5, 70, 60, 12, wres::TabStop | wres::Border},
          {103, wres::PictureButton, "#134", 130, 5, 40, 30, wres::TabStop | picture_style},
          {104, wres::CommandButton, "Close", 130, 40, 40, 14, wres::TabStop | command_style}};
}
const wres::Dialog ID_picture_default{"ID_key_probe", "Keys", "8.MS Sans Serif", 0, 0, 180, 90,
                                      wres::Caption | wres::SysMenu, default_key_controls(wres::Default, 0)};
const wres::Dialog ID_command_default{"ID_key_probe", "Keys", "8.MS Sans Serif", 0, 0, 180, 90,
                                      wres::Caption | wres::SysMenu, default_key_controls(0, wres::Default)};

class default_key_form : public WModelessDialog {
 public:
  explicit default_key_form(const wres::Dialog& table) : table_(table) {
    connect_form_events();
    bind_controls({{grid, 101, "grid"}, {box, 102, "box"}, {picture, 103, "picture"}, {close, 104, "close"}});
  }
  ~default_key_form() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(table_, owner); }
  WGrid* grid = nullptr;
  WTextBox* box = nullptr;
  WPictureButton* picture = nullptr;
  WCommandButton* close = nullptr;
  std::vector<std::string> clicks;

 protected:
  void connect_control_events(bool connect) override {
    if (!connect) return;
    for (WControl* b : std::initializer_list<WControl*>{picture, close})
      b->connect(ClickEvent, {}, [this](WObject& source, WEventData&) {
        clicks.push_back(source.name().to_utf8());
        return true;
      });
  }
  void form_created() override {
    grid->set_columns(3);
    grid->set_rows(3);
  }

 private:
  const wres::Dialog& table_;
};

TEST_F(KeyFocus, EnterPressesTheDefaultButtonOfAnyKind) {
  const struct {
    const char* what;
    const wres::Dialog* table;
    const char* from;  // "" the form itself
    std::vector<std::string> pressed;
  } cases[] = {
      {"a picture button, from the grid", &ID_picture_default, "grid", {"picture"}},
      {"a picture button, from the text box", &ID_picture_default, "box", {"picture"}},
      {"a picture button, from the form", &ID_picture_default, "", {"picture"}},
      {"a command button, from the grid", &ID_command_default, "grid", {"close"}},
      {"a focused picture button takes Enter itself", &ID_command_default, "picture", {"picture"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    default_key_form probe(*c.table);
    probe.create_form(nullptr);
    deliver_window_events();
    FormDriver f(probe);
    if (*c.from) probe.find_control(c.from)->set_focus();
    else probe.set_focus();
    ASSERT_EQ(f.focused_control(), c.from);
    f.press_key(VK_RETURN);
    EXPECT_EQ(probe.clicks, c.pressed);
  }
}

TEST_F(KeyFocus, TabLeavesAGridWhoseCellsTheArrowsMoveBetween) {
  default_key_form probe(ID_command_default);
  probe.create_form(nullptr);
  deliver_window_events();
  FormDriver f(probe);
  probe.grid->set_focus();
  f.press_key(VK_TAB);
  EXPECT_EQ(f.focused_control(), "box");
  probe.grid->set_focus();
  f.press_key(VK_TAB, ShiftFlag);
  EXPECT_EQ(f.focused_control(), "close") << "backwards, round to the last control";
  probe.grid->set_focus();
  for (int vk : {VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT}) {
    f.press_key(vk);
    EXPECT_EQ(f.focused_control(), "grid") << "an arrow stays in the grid";
  }
  EXPECT_TRUE(probe.clicks.empty());
}

}  // namespace
