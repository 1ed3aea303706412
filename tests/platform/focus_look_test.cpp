// The control that has the focus shows it: a mark that stands out from what the control
// shows without the focus, on every face a form may have (the preferences let the user
// pick any colour, from black to white), for every kind of control that takes the focus.
// The default button's mark stays apart from it: the focus leaves a button's border as it
// was, where the default button shows its own mark.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/wbitmap.h"
#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wgrid.h"
#include "platform/wkeys.h"
#include "platform/wlistview.h"
#include "platform/wrichtext.h"
#include "platform/wslider.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

// One control of each kind that takes the focus, each showing something of its own.
const wres::Dialog ID_focus_look_probe{
    "ID_focus_look_probe", "Focus", "8.MS Sans Serif", 0, 0, 260, 196, wres::Caption | wres::SysMenu,
    {
        {101, wres::CommandButton, "Delete", 5, 5, 50, 14, wres::TabStop},
        {102, wres::CommandButton, "OK", 60, 5, 50, 14, wres::TabStop | wres::Default},
        {103, wres::PictureButton, "#164", 115, 4, 18, 16, wres::TabStop},
        {104, wres::CheckBox, "Hidden", 5, 24, 60, 10, wres::TabStop},
        {105, wres::OptionButton, "Numeric", 70, 24, 60, 10, wres::TabStop | wres::Group},
        {106, wres::TextBox, "", 140, 22, 110, 13, wres::TabStop | wres::Border},
        {107, wres::ListBox, "", 5, 40, 90, 40, wres::TabStop | wres::Border},
        {108, wres::ComboBox, "", 100, 40, 90, 60, wres::TabStop | wres::DropList},
        {109, wres::ComboBox, "", 100, 60, 90, 60, wres::TabStop},
        {110, wres::Grid, "", 5, 84, 120, 44, wres::TabStop},
        {111, wres::ListView, "", 130, 84, 120, 44, wres::TabStop},
        {112, wres::Slider, "", 5, 132, 120, 20, wres::TabStop},
        {113, wres::TextBox, "", 130, 132, 120, 26, wres::TabStop | wres::Border | wres::MultiLine},
        {114, wres::RichTextBox, "", 5, 158, 120, 30, wres::TabStop | wres::Border},
    }};

const char* const focus_takers[] = {"delete_button", "ok_button", "picture_button", "check",     "option",
                                    "text",          "list",      "drop_list",      "edit_combo", "grid",
                                    "list_view",     "slider",    "lines",          "rich"};

class focus_look_probe : public WModelessDialog {
 public:
  focus_look_probe() { connect_form_events(); }
  ~focus_look_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_focus_look_probe, owner); }

 protected:
  bool create_controls(WWindow&, WObject&, WEventData&) override {
    control<WCommandButton>(101, "delete_button");
    control<WCommandButton>(102, "ok_button");
    control<WPictureButton>(103, "picture_button");
    control<WCheckBox>(104, "check");
    control<WOptionButton>(105, "option")->set_checked(true);
    // The text boxes are empty, as a new name's box is: the Tab key selects a box's text,
    // which shows where the keys go only while there is one.
    control<WTextBox>(106, "text");
    auto* list = control<WListBox>(107, "list");
    for (const char* row : {"Infantry", "Armor", "Artillery"}) list->add(row);
    auto* drop = control<WComboBox>(108, "drop_list");
    drop->add("All Players");
    drop->select(0);
    control<WComboBox>(109, "edit_combo")->add("All Players");
    auto* grid = control<WGrid>(110, "grid");
    grid->set_columns(2);
    grid->set_header(0, "Name");
    grid->set_header(1, "Value");
    grid->set_rows(2);
    grid->set_cell(0, 0, "Tank");
    grid->set_cell(0, 1, "4");
    auto* view = control<WListView>(111, "list_view");
    view->add_column("Value", 80);
    view->add_row("Attack (C)");
    control<WSlider>(112, "slider")->set_range(0, 10);
    control<WTextBox>(113, "lines")->set_text("Moved 3 hexes");
    control<WRichTextBox>(114, "rich")->set_text("Read me first");
    set_name("focus_look_probe");
    show();
    return false;
  }
};

// The faces a form may have: the program's own when the user chose none, the darkest and
// the lightest the colour picker gives, and the middle grey, on which a mark made by
// inverting what is under it would hardly show.
struct Face {
  const char* name;
  WColor colour;
};
const Face faces[] = {{"default", WColor(76, 181, 232)},
                      {"black", WColor(0, 0, 0)},
                      {"white", WColor(255, 255, 255)},
                      {"middle grey", WColor(128, 128, 128)}};

// The contrast of two colours as readers of screens measure it: the ratio of their relative
// luminances, each lightened by a little stray light, from 1 (the same) to 21 (black on white).
double luminance(WColor c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}
double contrast(WColor a, WColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A part of a screen that a user tells from what is around it: 3 to 1, as for the parts
// of a control.
constexpr double stands_out = 3.0;

// The pixels the focus changed so that the change stands out, and the box round them.
struct Change {
  int pixels = 0;
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int width() const { return pixels ? right - left + 1 : 0; }
  int height() const { return pixels ? bottom - top + 1 : 0; }
};

Change standing_out(const WBitmap& focused, const WBitmap& unfocused) {
  Change change;
  if (focused.width() != unfocused.width() || focused.height() != unfocused.height()) return change;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x)
      if (contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= stands_out) {
        ++change.pixels;
        change.left = std::min(change.left, x);
        change.right = std::max(change.right, x);
        change.top = std::min(change.top, y);
        change.bottom = std::max(change.bottom, y);
      }
  return change;
}

// With VEXILLO_SNAPSHOT_DIR set, the pictures are kept there to be looked at.
void keep(const WBitmap& picture, const std::string& name) {
  const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR");
  if (folder && *folder) save_png(picture, std::filesystem::path(folder) / (name + ".png"));
}

std::string file_name(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '-');
  return text;
}

class FocusLook : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A steady caret: a text box's picture does not depend on when its caret blinked.
    flash_time_ = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override {
    QApplication::setCursorFlashTime(flash_time_);
    UiTest::TearDown();
  }

  void open_on_face(focus_look_probe& form, WColor face) {
    EXPECT_TRUE(form.create_form(nullptr));
    form.set_back_color(face);
    deliver_window_events();
  }

  // Opens the probe form on each face in turn and hands it to `check`, traced by the face.
  void on_each_face(const std::function<void(const Face&, focus_look_probe&, FormDriver&)>& check) {
    for (const Face& face : faces) {
      SCOPED_TRACE(std::string("form face ") + face.name);
      focus_look_probe form;
      open_on_face(form, face.colour);
      FormDriver f(form);
      check(face, form, f);
    }
  }

  // The control as it shows without the focus (the form holds it), and with the focus,
  // reached with the Tab key as the user reaches it: the platform's style shows the focus
  // differently after a key moved it.
  std::pair<WBitmap, WBitmap> unfocused_and_focused(focus_look_probe& form, WControl& control) {
    FormDriver f(form);
    form.set_focus();
    EXPECT_EQ(f.focused_control(), "");
    const WBitmap unfocused = window_picture(control);
    for (int presses = 0; presses < 20 && !control.has_focus(); ++presses) f.press_key(VK_TAB);
    EXPECT_TRUE(control.has_focus()) << "Tab did not reach " << control.name().str();
    const WBitmap focused = window_picture(control);
    form.set_focus();
    EXPECT_TRUE(same_picture(window_picture(control), unfocused)) << "the focus left " << control.name().str();
    return {unfocused, focused};
  }

 private:
  int flash_time_ = 0;
};

TEST_F(FocusLook, EveryControlThatTakesTheFocusShowsAMarkThatStandsOutOnEveryFace) {
  on_each_face([&](const Face& face, focus_look_probe& form, FormDriver& f) {
    for (const char* name : focus_takers) {
      SCOPED_TRACE(name);
      WControl& control = *f[name].control();
      const auto [unfocused, focused] = unfocused_and_focused(form, control);
      keep(unfocused, file_name(face.name) + "-" + name + "-unfocused");
      keep(focused, file_name(face.name) + "-" + name + "-focused");
      // A caret, or a border a shade darker, is no mark: the mark goes round what the
      // control shows, as a frame (dotted, at least), whose pixels stand out from what
      // they cover.
      const Change change = standing_out(focused, unfocused);
      EXPECT_GE(change.width(), std::min(focused.width() / 2, 30)) << "width of the mark";
      EXPECT_GE(change.height(), std::min(focused.height() * 2 / 3, 12)) << "height of the mark";
      EXPECT_GE(change.pixels, 2 * (change.width() + change.height()) / 3) << "pixels that stand out";
      dump_on_failure(focused, file_name(face.name) + "-" + name + "-focused");
      dump_on_failure(unfocused, file_name(face.name) + "-" + name + "-unfocused");
    }
  });
}

// Whether the pictures agree on a ring `thickness` pixels wide along their edges.
bool same_border(const WBitmap& a, const WBitmap& b, int thickness) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const bool in_ring = x < thickness || y < thickness || x >= a.width() - thickness || y >= a.height() - thickness;
      if (in_ring && a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  return true;
}

TEST_F(FocusLook, TheDefaultButtonsMarkIsNotTheFocus) {
  on_each_face([&](const Face& face, focus_look_probe& form, FormDriver& f) {
    WControl& plain = *f["delete_button"].control();
    WControl& default_button = *f["ok_button"].control();
    ASSERT_EQ(form.default_button(), &default_button);
    const auto [plain_unfocused, plain_focused] = unfocused_and_focused(form, plain);
    const auto [default_unfocused, default_focused] = unfocused_and_focused(form, default_button);

    // The default button is marked along its border, the focus is not: a focused button
    // looks no more like the default than it did.
    EXPECT_FALSE(same_border(default_unfocused, plain_unfocused, 2)) << "the default button shows no mark";
    EXPECT_TRUE(same_border(plain_focused, plain_unfocused, 2)) << "the focus changed the button's border";
    // The focus shows on the default button as on any other, beside the default's mark.
    const Change on_default = standing_out(default_focused, default_unfocused);
    EXPECT_GE(on_default.pixels, 40);
    EXPECT_TRUE(same_border(default_focused, default_unfocused, 2)) << "the focus changed the default's mark";
    dump_on_failure(default_focused, file_name(face.name) + "-default-focused");
    dump_on_failure(plain_focused, file_name(face.name) + "-plain-focused");
  });
}

TEST_F(FocusLook, TheMarkFollowsAControlSizedWhileItHasTheFocus) {
  // A form's resize rules size its controls as the user sizes the form; the focus stays.
  for (const char* name : {"list", "delete_button", "text", "slider"}) {
    SCOPED_TRACE(name);
    focus_look_probe form;
    open_on_face(form, faces[0].colour);
    WControl& control = *FormDriver(form)[name].control();
    const int width = control.width(), height = control.height();
    control.resize(width + 120, height + 16);
    form.set_focus();
    const WBitmap unfocused = window_picture(control);
    control.resize(width, height);
    unfocused_and_focused(form, control);  // marked once at the old size
    control.set_focus();
    control.resize(width + 120, height + 16);
    const WBitmap focused = window_picture(control);
    const Change change = standing_out(focused, unfocused);
    EXPECT_GE(change.width(), width + 120 - 12) << "the mark kept its old width";
    EXPECT_GE(change.height(), height + 16 - 12) << "the mark kept its old height";
    dump_on_failure(focused, std::string(name) + "-grown");
  }
}

TEST_F(FocusLook, TheMarkFollowsACaptionOrFontChangedWhileItHasTheFocus) {
  // A check box's or an option button's mark goes round its text: a form that renames
  // one ("Hidden" becomes the name of what is hidden) or gives it another font while the
  // user is on it shows the mark where it would show had the user come to it only now.
  struct Edit {
    const char* name;
    std::function<void(WControl&)> make;
  };
  const Edit edits[] = {
      {"a longer caption", [](WControl& c) { c.set_text("Hidden from every player"); }},
      {"a shorter caption", [](WControl& c) { c.set_text("Hid"); }},
      {"a larger font", [](WControl& c) { c.set_font("14.MS Sans Serif.Bold"); }},
  };
  for (const char* name : {"check", "option"})
    for (const Edit& edit : edits) {
      SCOPED_TRACE(std::string(name) + ", " + edit.name);
      focus_look_probe form;
      open_on_face(form, faces[0].colour);
      WControl& control = *FormDriver(form)[name].control();
      control.resize(control.width() + 160, control.height() + 14);  // room for the longer text
      const WBitmap before = unfocused_and_focused(form, control).second;
      control.set_focus();
      edit.make(control);
      deliver_window_events();
      const WBitmap changed = window_picture(control);
      const WBitmap come_to_now = unfocused_and_focused(form, control).second;
      keep(changed, std::string(name) + "-" + file_name(edit.name) + "-changed-focused");
      EXPECT_FALSE(same_picture(before, come_to_now)) << "the change moves no mark: it shows nothing";
      EXPECT_TRUE(same_picture(changed, come_to_now)) << "the mark kept the place of the old caption";
      dump_on_failure(changed, std::string(name) + "-" + file_name(edit.name) + "-changed");
      dump_on_failure(come_to_now, std::string(name) + "-" + file_name(edit.name) + "-come-to-now");
    }
}

}  // namespace
