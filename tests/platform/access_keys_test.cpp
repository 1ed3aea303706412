// Alt and a character in a form: the control whose caption marks the character with "&"
// is pressed (a button clicked, a check box turned over, an option chosen) or, for a label
// or a group box, hands the focus to the next control of the tab order; any other Alt and
// a character does nothing. None of them types into a text control, whichever kind has
// the focus, while AltGr (Ctrl with Alt) still types the characters it makes. In a window
// with a menu bar the menus keep their Alt keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wgrid.h"
#include "platform/wkeys.h"
#include "platform/wmenu.h"
#include "platform/wrichtext.h"
#include "platform/wupdown.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;

// Every kind of text control, and a control of each kind a caption can mark: a label
// before the name box (a label that takes no focus between them), a check box, a group
// box round two option buttons, buttons (two marking one letter, one greyed before another
// of its letter, one whose caption shows a doubled "&"), and a label the form fills with
// data that holds an "&".
const wres::Dialog ID_access_keys_probe{
    "ID_access_keys_probe", "Access Keys", "8.MS Sans Serif", 0, 0, 260, 196, wres::Caption | wres::SysMenu,
    {
        {101, wres::Label, "&Name:", 5, 6, 30, 10},
        {102, wres::TextBox, "", 40, 4, 100, 12, wres::TabStop | wres::Border},
        {103, wres::TextBox, "", 5, 20, 120, 26, wres::TabStop | wres::Border | wres::MultiLine},
        {104, wres::RichTextBox, "", 130, 20, 120, 26, wres::TabStop | wres::Border},
        {105, wres::ComboBox, "", 5, 50, 90, 60, wres::TabStop},
        {106, wres::TextBox, "", 100, 50, 30, 12, wres::TabStop | wres::Border},
        {107, wres::UpDown, "", 130, 50, 10, 12},
        {108, wres::Grid, "", 5, 66, 120, 60, wres::TabStop},
        {109, wres::CheckBox, "&Keep Facing", 130, 66, 80, 10, wres::TabStop},
        {110, wres::GroupBox, "&Side", 130, 80, 120, 30},
        {111, wres::OptionButton, "&Red", 135, 92, 40, 10, wres::TabStop | wres::Group},
        {112, wres::OptionButton, "&Blue", 180, 92, 40, 10},
        {113, wres::CommandButton, "&Apply", 5, 150, 50, 14, wres::TabStop},
        {114, wres::CommandButton, "&Add", 60, 150, 50, 14, wres::TabStop},
        {115, wres::CommandButton, "&Zap", 115, 150, 50, 14, wres::TabStop | wres::Disabled},
        {116, wres::CommandButton, "Fish && &Chips", 170, 150, 80, 14, wres::TabStop},
        {117, wres::Label, "", 5, 176, 60, 10},
        {118, wres::CommandButton, "Cancel", 170, 174, 50, 14, wres::TabStop},
        {119, wres::Label, "(any name)", 145, 6, 60, 10},
        {120, wres::CommandButton, "&Zoom", 115, 174, 50, 14, wres::TabStop},
    }};

class access_keys_probe : public WModelessDialog {
 public:
  access_keys_probe() {
    connect_form_events();
    bind_controls({{name_label, 101, "name_label"}, {hint, 119, "hint"}, {name, 102, "name"},        {lines, 103, "lines"},
                   {rich, 104, "rich"},             {combo, 105, "combo"},      {count, 106, "count"},
                   {counter, 107, "counter"},       {grid, 108, "grid"},        {keep, 109, "keep"},
                   {side, 110, "side"},             {red, 111, "red"},          {blue, 112, "blue"},
                   {apply, 113, "apply"},           {add, 114, "add"},          {zap, 115, "zap"},
                   {chips, 116, "chips"},           {data_label, 117, "data_label"}, {zoom, 120, "zoom"},
                   {cancel, 118, "cancel"}});
  }
  ~access_keys_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_access_keys_probe, owner); }

  WLabel* name_label = nullptr;
  WLabel* hint = nullptr;
  WTextBox* name = nullptr;
  WTextBox* lines = nullptr;
  WRichTextBox* rich = nullptr;
  WComboBox* combo = nullptr;
  WTextBox* count = nullptr;
  WUpDown* counter = nullptr;
  WGrid* grid = nullptr;
  WCheckBox* keep = nullptr;
  WGroupBox* side = nullptr;
  WOptionButton* red = nullptr;
  WOptionButton* blue = nullptr;
  WCommandButton* apply = nullptr;
  WCommandButton* add = nullptr;
  WCommandButton* zap = nullptr;
  WCommandButton* chips = nullptr;
  WLabel* data_label = nullptr;
  WCommandButton* zoom = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void form_created() override {
    set_cancel_button(cancel);
    combo->add("Blue Armour");
    counter->set_buddy(count);
    counter->set_range(0, 99);
    grid->set_columns(2);
    grid->set_rows(2);
    grid->set_editable(true);
    // What the program shows of its game: a class named with an "&" marks nothing.
    data_label->set_text("R&D");
  }
};

// Logs "name:Click" of every control that can be clicked.
void log_clicks(access_keys_probe& form, Log& log) {
  for (WControl* c : form.controls()) {
    const std::string name = c->name().to_utf8();
    c->connect(ClickEvent, key_for(&log), [&log, name](WObject&, WEventData&) {
      log.push_back(name + ":Click");
      return false;
    });
  }
}

class AccessKeys : public OpenFormTest<access_keys_probe> {
 protected:
  FormDriver f{form};

  // A key with the text it types and the modifiers held, as a keyboard layout makes it
  // (AltGr gives Ctrl and Alt on some), to the control with the focus.
  void press_with_text(Qt::Key key, const QString& text, Qt::KeyboardModifiers held) {
    QWidget* host = qt_widget(form);
    QTest::sendKeyEvent(QTest::Click, host->focusWidget() ? host->focusWidget() : host, key, text, held);
  }
};

// Alt and letters, a capital and a digit that no caption marks, and AltGr's "@" and
// "\u20AC" (Windows-1252 0x80) on keys that captions do mark, then a plain 7, into each
// kind of text control. The text ends up as it was with only "@\x80" "7" put in where the
// caret stood, and nothing was pressed.
TEST_F(AccessKeys, AltAndACharacterTypeNothingIntoAnyTextControlWhileAltGrStillTypes) {
  Log clicks;
  log_clicks(form, clicks);
  struct Case {
    const char* control;
    std::function<WString()> start;  // puts the text and the focus there; the text
    std::function<WString()> read;   // the text the control holds at the end
  };
  const Case cases[] = {
      {"a text box",
       [&] {
         form.name->set_text("Blue Infantry");
         form.name->set_focus();
         return form.name->text();
       },
       [&] { return form.name->text(); }},
      {"a multi-line text box",
       [&] {
         form.lines->set_text("Moved 3 hexes\r\nthen stopped");
         form.lines->set_focus();
         return form.lines->text();
       },
       [&] { return form.lines->text(); }},
      {"a rich text box",
       [&] {
         form.rich->set_text("Read me first");
         form.rich->set_focus();
         return form.rich->text();
       },
       [&] { return form.rich->text(); }},
      {"a combo box's edit field",
       [&] {
         form.combo->set_text("Blue Armour");
         form.combo->set_focus();
         return form.combo->text();
       },
       [&] { return form.combo->text(); }},
      {"an up-down's text box",
       [&] {
         form.counter->set_position(12);
         form.count->set_focus();
         return form.count->text();
       },
       [&] { return form.count->text(); }},
      {"a grid's cell editor",
       [&] {
         form.grid->set_cell(1, 1, "Tank");
         f.grid("grid").click(1, 1);  // the click opens the cell's editor
         f.press_key(VK_END);
         return WString("Tank");
       },
       [&] {
         f.press_key(VK_RETURN);  // the edit is stored, once the grid has heard of it
         deliver_window_events();
         return form.grid->cell(1, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const WString before = c.start();
    const std::string focus = f.focused_control();
    clicks.clear();
    for (int key : {'X', 'Q', '5'}) f.press_key(key, AltFlag);
    f.press_key('E', AltFlag | ShiftFlag);
    EXPECT_EQ(f.focused_control(), focus) << "the keys move no focus";
    press_with_text(Qt::Key_K, "@", Qt::ControlModifier | Qt::AltModifier);
    press_with_text(Qt::Key_A, QString(QChar(0x20AC)), Qt::ControlModifier | Qt::AltModifier);
    f.press_key('7');
    EXPECT_TRUE(clicks.empty());
    const std::string after = c.read().str();
    const std::size_t put = after.find("@\x80" "7");
    ASSERT_NE(put, std::string::npos) << after << ": AltGr and the plain key type";
    EXPECT_EQ(std::string(after).erase(put, 3), before.str());
  }
  EXPECT_FALSE(form.keep->checked());
}

// Each access key from the multi-line text box, whose text stays as it was; the form is
// put back as it started before each.
TEST_F(AccessKeys, AnAccessKeyPressesTheMarkedControlOrHandsTheFocusOnAndOtherwiseDoesNothing) {
  Log clicks;
  log_clicks(form, clicks);
  struct Case {
    const char* what;
    int key;
    unsigned flags;
    Log clicked;
    const char* focus_after;
    bool keep, red, blue;  // the check box and the option buttons afterwards
  };
  const Case cases[] = {
      {"a button is pressed and takes the focus", 'A', AltFlag, {"apply:Click"}, "apply", false, true, false},
      {"the letter in either case", 'A', AltFlag | ShiftFlag, {"apply:Click"}, "apply", false, true, false},
      {"a check box turns over", 'K', AltFlag, {"keep:Click"}, "keep", true, true, false},
      {"an option button is chosen", 'B', AltFlag, {"blue:Click"}, "blue", false, false, true},
      {"the option already chosen is chosen again", 'R', AltFlag, {"red:Click"}, "red", false, true, false},
      {"a label hands the focus to the next control that takes it", 'N', AltFlag, {}, "name", false, true, false},
      {"a group box hands it to its first control", 'S', AltFlag, {}, "red", false, true, false},
      {"the letter after a doubled &", 'C', AltFlag, {"chips:Click"}, "chips", false, true, false},
      {"a greyed button is passed by for the next of its letter", 'Z', AltFlag, {"zoom:Click"}, "zoom", false, true, false},
      {"a label's data marks nothing", 'D', AltFlag, {}, "lines", false, true, false},
      {"no caption marks the letter", 'F', AltFlag, {}, "lines", false, true, false},
      {"a letter without Alt is typed", 'A', 0, {}, "lines", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.keep->set_checked(false);
    form.blue->set_checked(false);
    form.red->set_checked(true);
    form.name->set_text("Blue Infantry");
    form.lines->set_text("Moved");
    form.lines->set_focus();
    clicks.clear();
    f.press_key(c.key, c.flags);
    EXPECT_EQ(clicks, c.clicked);
    EXPECT_EQ(f.focused_control(), c.focus_after);
    EXPECT_EQ(form.keep->checked(), c.keep);
    EXPECT_EQ(form.red->checked(), c.red);
    EXPECT_EQ(form.blue->checked(), c.blue);
    EXPECT_EQ(form.name->text(), "Blue Infantry");
    EXPECT_EQ(form.lines->text(), c.flags == 0 ? "aMoved" : "Moved");
  }
}

TEST_F(AccessKeys, TwoControlsMarkingOneLetterArePressedInTurnAndKeyHandlersComeFirst) {
  Log clicks;
  log_clicks(form, clicks);
  form.lines->set_focus();
  for (int i = 0; i < 3; ++i) f.press_key('A', AltFlag);
  EXPECT_EQ(clicks, (Log{"apply:Click", "add:Click", "apply:Click"}));

  // A control's key handler hears Alt and the letter first; taking it, it keeps it from
  // the access key.
  clicks.clear();
  form.lines->set_focus();
  form.lines->connect(KeyDownEvent, key_for(&clicks), [&clicks](WObject&, WEventData& e) {
    if (e.key == VK_MENU) return false;  // Alt itself
    clicks.push_back("lines:Down(" + std::to_string(e.key) + "," + std::to_string(e.flags) + ")");
    return e.key == 'K';
  });
  f.press_key('K', AltFlag);
  f.press_key('C', AltFlag);
  EXPECT_EQ(clicks, (Log{"lines:Down(75,4)", "lines:Down(67,4)", "chips:Click"}));
  EXPECT_FALSE(form.keep->checked());
}

// Alt pressed and let go alone in a form without a menu bar: the keys that follow still
// go to the text box.
TEST_F(AccessKeys, AltAloneLeavesTheKeysWhereTheyWere) {
  form.name->set_text("Blue Infantry");
  form.name->set_focus();
  f.press_key(VK_MENU);
  f.press_key('S');
  EXPECT_EQ(f.focused_control(), "name");
  EXPECT_EQ(form.name->text(), "Blue Infantrys");
}

TEST_F(AccessKeys, AButtonWhoseClickClosesTheFormEndsTheKeyThere) {
  // A button whose click closes the form: the key ends there, typing nothing anywhere.
  form.apply->connect(ClickEvent, key_for(this), [this](WObject&, WEventData&) {
    form.close_window();
    return true;
  });
  form.name->set_focus();
  f.press_key('A', AltFlag);
  EXPECT_FALSE(form.is_open());
}

// A window with a menu bar, as the program's main window: its menus and its accelerators
// keep their Alt keys; a letter they leave presses a control marked with it; the rest
// types nothing. Alt alone leaves the keys to the text box.
const wres::Menu ID_access_menu{"ID_access_menu", {
    {"&File", {{2001, "&Open..."}}},
    {"&Edit", {{2002, "&Classes"}}},
}};
const wres::Accelerators ID_ACCESS_MENU{"ID_ACCESS_MENU", {{'R', AltFlag, 2001}}};

const wres::Dialog ID_menu_access_probe{
    "ID_menu_access_probe", "Main", "8.MS Sans Serif", 0, 0, 200, 80, wres::Caption | wres::SysMenu,
    {
        {101, wres::TextBox, "", 5, 5, 120, 12, wres::TabStop | wres::Border},
        {102, wres::CheckBox, "&Keep", 5, 25, 60, 10, wres::TabStop},
        {103, wres::CommandButton, "&Edit Here", 5, 40, 60, 14, wres::TabStop},
    }};

class menu_access_probe : public WModelessDialog {
 public:
  menu_access_probe() {
    connect_form_events();
    bind_controls({{text, 101, "text"}, {keep, 102, "keep"}, {edit_here, 103, "edit_here"}});
  }
  ~menu_access_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_menu_access_probe, owner); }

  WTextBox* text = nullptr;
  WCheckBox* keep = nullptr;
  WCommandButton* edit_here = nullptr;
  std::unique_ptr<WMenu> menu;

 protected:
  void form_created() override {
    menu = std::make_unique<WMenu>();
    menu->load(ID_access_menu);
    menu->load_accelerators(ID_ACCESS_MENU);
    menu->attach(*this);
  }
};

class MenuAccessKeys : public OpenFormTest<menu_access_probe> {
 protected:
  FormDriver f{form};
};

TEST_F(MenuAccessKeys, MenusAndAcceleratorsKeepTheirAltKeysAndTheRestTypesNothing) {
  Log log;
  for (int id : {2001, 2002})
    form.menu->item(id)->connect(ClickEvent, key_for(&log), [&log, id](WObject&, WEventData&) {
      log.push_back(std::to_string(id) + ":Click");
      return false;
    });
  for (WControl* c : form.controls())
    c->connect(ClickEvent, key_for(&log), [&log, c](WObject&, WEventData&) {
      log.push_back(c->name().to_utf8() + ":Click");
      return false;
    });
  struct Case {
    const char* what;
    int key;
    const char* menu_opened;  // the first item of the menu that drops down, or ""
    Log clicked;
    bool keep;
  };
  const Case cases[] = {
      {"a menu's letter opens it", 'F', "&Open...", {}, false},
      {"a menu's letter opens it, though a button marks it too", 'E', "&Classes", {}, false},
      {"an accelerator with Alt runs its item", 'R', "", {"2001:Click"}, false},
      {"a letter no menu has presses the control", 'K', "", {"keep:Click"}, true},
      {"a letter nothing has does nothing", 'X', "", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.keep->set_checked(false);
    form.text->set_text("Blue Infantry");
    form.text->set_focus();
    log.clear();
    f.press_key(c.key, AltFlag);
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (*c.menu_opened) {
      ASSERT_NE(open, nullptr);
      ASSERT_FALSE(open->actions().isEmpty());
      EXPECT_EQ(open->actions().first()->text().section('\t', 0, 0).toStdString(), c.menu_opened);
      f.close_menus();
    } else {
      EXPECT_EQ(open, nullptr);
    }
    EXPECT_EQ(log, c.clicked);
    EXPECT_EQ(form.keep->checked(), c.keep);
    EXPECT_EQ(form.text->text(), "Blue Infantry");
  }

  // Alt pressed and let go alone leads to the menu bar, as on the desktop: a menu's letter
  // opens it; once it is closed, Alt again gives the keys back to the text box.
  form.text->set_focus();
  f.press_key(VK_MENU);
  f.press_key('F');
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  f.close_menus();
  f.press_key(VK_MENU);
  f.press_key('S');
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(f.focused_control(), "text");
  EXPECT_EQ(form.text->text(), "Blue Infantrys");
}

}  // namespace
