// Colours the program gives forms and controls: they are the enabled look. A disabled
// control shows exactly what the same control shows disabled without them, and shows its
// colour again once it is enabled.
#include <gtest/gtest.h>

#include <string>

#include "platform/wbitmap.h"
#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wrichtext.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

// A form with one control of each kind whose colours the program sets, each showing text.
const wres::Dialog ID_colour_probe{
    "ID_colour_probe", "Colours", "8.MS Sans Serif", 0, 0, 200, 190, wres::Caption | wres::SysMenu,
    {
        {101, wres::CommandButton, "Delete", 5, 5, 50, 14, wres::TabStop},
        {102, wres::Label, "Step 1: Name", 60, 5, 80, 10, 0},
        {103, wres::CheckBox, "Hidden", 5, 24, 60, 10, wres::TabStop},
        {104, wres::OptionButton, "Numeric", 70, 24, 60, 10, wres::TabStop | wres::Group},
        {105, wres::GroupBox, " Values ", 5, 38, 90, 30, 0},
        {106, wres::TextBox, "Zeta", 100, 38, 90, 13, wres::TabStop | wres::Border},
        {107, wres::ListBox, "", 5, 72, 90, 40, wres::TabStop | wres::Border},
        {108, wres::ComboBox, "", 100, 56, 90, 60, wres::TabStop | wres::DropList},
        {109, wres::ComboBox, "", 100, 76, 90, 60, wres::TabStop},
        {110, wres::ProgressBar, "", 100, 96, 90, 10, 0},
        {111, wres::RichTextBox, "", 5, 116, 90, 40, wres::Border},
        {112, wres::TextBox, "", 100, 116, 90, 40, wres::Border | wres::MultiLine},
    }};

class colour_probe : public WModelessDialog {
 public:
  colour_probe() { connect_form_events(); }
  ~colour_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_colour_probe, owner); }

 protected:
  bool create_controls(WWindow&, WObject&, WEventData&) override {
    control<WCommandButton>(101, "button");
    control<WLabel>(102, "label");
    control<WCheckBox>(103, "check");
    control<WOptionButton>(104, "option")->set_checked(true);
    control<WGroupBox>(105, "group");
    control<WTextBox>(106, "text");
    auto* list = control<WListBox>(107, "list");
    for (const char* row : {"Infantry", "Armor"}) list->add(row);
    auto* drop = control<WComboBox>(108, "drop_list");
    auto* edit = control<WComboBox>(109, "edit_combo");
    for (WComboBox* box : {drop, edit}) {
      box->add("All Players");
      box->select(0);
    }
    auto* bar = control<WProgressBar>(110, "bar");
    bar->set_range(0, 10);
    bar->set_position(6);
    control<WRichTextBox>(111, "rich")->set_text("Read me first");
    control<WTextBox>(112, "lines")->set_text("Moved 3 hexes");
    // A face of its own, so a disabled control that lost the form's face would show.
    set_back_color(WColor(200, 210, 230));
    set_name("colour_probe");
    show();
    return false;
  }
};

enum class Part { Text, Back, Bar };

struct ColourCase {
  const char* coloured;  // the window the colour is given to: a control, or "form"
  const char* shown;     // the control looked at
  Part part;
  WColor colour;
};

// What the program colours: texts of buttons, labels, captions, boxes and lists (the
// save flash colours the form and its buttons), backgrounds of boxes and lists, the bar.
const ColourCase colour_cases[] = {
    {"button", "button", Part::Text, WColor(255, 0, 0)},
    {"form", "button", Part::Text, WColor(255, 0, 0)},
    {"label", "label", Part::Text, WColor(0, 0, 255)},
    {"form", "label", Part::Text, WColor(255, 0, 0)},
    {"check", "check", Part::Text, WColor(0, 0, 255)},
    {"option", "option", Part::Text, WColor(0, 128, 0)},
    {"group", "group", Part::Text, WColor(255, 0, 0)},
    {"group", "group", Part::Back, WColor(128, 128, 128)},
    {"text", "text", Part::Text, WColor(255, 0, 0)},
    {"text", "text", Part::Back, WColor(255, 255, 225)},
    {"list", "list", Part::Text, WColor(128, 0, 0)},
    {"list", "list", Part::Back, WColor(255, 255, 225)},
    {"drop_list", "drop_list", Part::Text, WColor(0, 0, 128)},
    {"drop_list", "drop_list", Part::Back, WColor(255, 255, 225)},
    {"edit_combo", "edit_combo", Part::Text, WColor(0, 0, 128)},
    {"edit_combo", "edit_combo", Part::Back, WColor(255, 255, 225)},
    {"bar", "bar", Part::Bar, WColor(0, 0, 128)},
    {"rich", "rich", Part::Back, WColor(255, 255, 225)},
    {"lines", "lines", Part::Text, WColor(0, 0, 128)},
    {"lines", "lines", Part::Back, WColor(255, 255, 225)},
};

std::string describe(const ColourCase& c) {
  static const char* parts[] = {"text", "background", "bar"};
  return std::string(c.coloured) + "'s " + parts[static_cast<int>(c.part)] + " " + describe(c.colour) + ", " +
         c.shown + " shown";
}

void give_colour(WWindow& window, Part part, WColor colour) {
  switch (part) {
    case Part::Text: window.set_fore_color(colour); break;
    case Part::Back: window.set_back_color(colour); break;
    case Part::Bar: static_cast<WProgressBar&>(window).set_bar_color(colour); break;
  }
}

// How many more pixels show the colour when a control has it than when it has not.
constexpr int shows_at_least = 10;

// The pixels that show the case's colour. Smoothed text and the bar's shading come near
// it; a background only a little shaded, as the light ones are near the platform's white.
int showing(const WBitmap& picture, const ColourCase& c) {
  return count_near(picture, c.colour, c.part == Part::Back ? 12 : 40);
}

class ColourLooks : public UiTest {};

TEST_F(ColourLooks, ADisabledControlLooksAsWithoutItsColourAndShowsTheColourWhenEnabled) {
  for (const ColourCase& c : colour_cases) {
    SCOPED_TRACE(describe(c));
    colour_probe form;
    ASSERT_TRUE(form.create_form(nullptr));
    FormDriver f{form};
    WWindow& coloured = std::string(c.coloured) == "form" ? static_cast<WWindow&>(form) : *f[c.coloured].control();
    WControl& shown = *f[c.shown].control();

    // How much of the colour the control shows on its own: its text is smoothed, so
    // pixels near the colour count.
    const int own = showing(window_picture(shown), c);
    shown.disable();
    const WBitmap untouched = window_picture(shown);

    give_colour(coloured, c.part, c.colour);
    EXPECT_TRUE(same_picture(window_picture(shown), untouched)) << "coloured while disabled";
    dump_on_failure(window_picture(shown), std::string(c.shown) + "-disabled");

    shown.enable();
    const WBitmap enabled = window_picture(shown);
    EXPECT_GE(showing(enabled, c), own + shows_at_least) << "enabled again, " << own << " on its own";
    dump_on_failure(enabled, std::string(c.shown) + "-enabled");

    shown.disable();
    EXPECT_TRUE(same_picture(window_picture(shown), untouched)) << "disabled after showing its colour";
  }
}

TEST_F(ColourLooks, ADisabledFormKeepsItsFaceAndItsControlsStandOnIt) {
  colour_probe form;
  ASSERT_TRUE(form.create_form(nullptr));
  FormDriver f{form};
  const WColor face(200, 210, 230);
  form.disable();
  const WBitmap picture = window_picture(form);
  EXPECT_TRUE(region_equals(picture, {1, 1, 4, 4}, face));
  // A disabled label without a background of its own stands on the form's face.
  const WBitmap label = window_picture(*f["label"].control());
  EXPECT_GT(count(label, face), label.width() * label.height() / 2);
  form.enable();
}

}  // namespace
