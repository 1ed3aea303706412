// Forms: dialog units, fonts, default and cancel keys, closing, resize rules, modal runs,
// controls bound to the members of a generated base.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wfont.h"
#include "platform/wkeys.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;

// Formats a rectangle as "left,top widthxheight", so a failed comparison shows where the control
// actually landed.
std::string show_rect(const WRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// ---- dialog units ------------------------------------------------------------------------

// A form built from whatever table the test gives it, with one frame at id 101.
class table_form : public WModelessDialog {
 public:
  // Keeps a reference to the table, not a copy, so the table must outlive the form; in the
  // dialog-unit test both live in the same loop iteration.
  explicit table_form(const wres::Dialog& res) : res_(res) {
    connect_form_events();
    // Binds the frame member to id 101; after creation the member points at the made frame, which
    // is what form.frame->rect() reads.
    bind_controls({{frame, 101, "frame"}});
  }
  ~table_form() override { close_window(); }
  // create_form returns with the form open, which the dialog-unit test relies on when it measures
  // the frame and client area right after the call.
  bool create_form(WWindow* owner) { return open_from(res_, owner); }
  WFrame* frame = nullptr;

 private:
  const wres::Dialog& res_;
};

class Forms : public UiTest {};

// Builds the same table with two fonts and checks that every figure scales with the font's base
// units: the frame at (4, 8, 40, 16) lands at (bx, by, 10·bx, 2·by), and the 160 by 96 client
// becomes 40·bx by 12·by.
TEST_F(Forms, ControlsAndClientAreaAreMeasuredInDialogUnitsOfTheResourceFont) {
  WRect placed[2];
  const char* fonts[] = {"8.MS Sans Serif", "12.MS Sans Serif"};
  for (int i = 0; i < 2; ++i) {
    const wres::Dialog res{"ID_table_form", "Units", fonts[i], 0, 0, 160, 96, wres::Caption | wres::SysMenu,
                           {{101, wres::Frame, "", 4, 8, 40, 16, wres::Etched}}};
    // Base width and height in pixels for the same descriptor the table names, so the expected
    // rectangles follow whichever font is in use.
    WSize units = dialog_base_units(fonts[i]);
    table_form form(res);
    form.create_form(nullptr);
    // x·bx/4, y·by/8: 4 and 8 units are one base unit each.
    WRect expected{units.width, units.height, 10 * units.width, 2 * units.height};
    EXPECT_EQ(form.frame->rect(), expected) << fonts[i] << ": " << show_rect(form.frame->rect());
    // dialog_to_pixels must agree with where creation put the frame, so code that converts table
    // figures by hand lines up with the made controls.
    EXPECT_EQ(form.dialog_to_pixels(4, 8, 40, 16), expected) << fonts[i];
    // The client size is checked as well: 160 units across is 40 base widths and 96 down is 12
    // base heights, with no caption or border counted.
    EXPECT_EQ(form.client_size(), (WSize{40 * units.width, 12 * units.height})) << fonts[i];
    placed[i] = form.frame->rect();
  }
  // The larger font must move and grow every edge, which shows the units are not fixed pixels.
  EXPECT_GT(placed[1].left, placed[0].left);
  EXPECT_GT(placed[1].top, placed[0].top);
  EXPECT_GT(placed[1].width, placed[0].width);
  EXPECT_GT(placed[1].height, placed[0].height);
}

// Checks the parse of "points.face.styles" descriptors, including clamping, defaults and the
// mapping of faces to installed families, then checks that the resulting Qt font really resolves
// to that family, size and weight.
TEST(FontDescriptors, ReadSizeFaceAndStylesAndMapTheFace) {
  struct Case {
    const char* descriptor;
    int points;
    const char* face;
    const char* family;
    bool bold, semibold, italic, underline;
  };
  // Edge rows: an overflowing size clamps to 500 and 0 becomes 1; "System.Bold" with no number
  // gets 10 points; an empty descriptor gives 10-point MS Sans Serif; style words match in any
  // case; an unknown face such as "Some Face" maps to itself.
  const Case cases[] = {
      {"8.MS Sans Serif", 8, "MS Sans Serif", "Liberation Sans", false, false, false, false},
      {"10.MS Sans Serif.Bold", 10, "MS Sans Serif", "Liberation Sans", true, false, false, false},
      {"System.Bold", 10, "System", "Liberation Sans", true, false, false, false},
      {"12.Times New Roman.Bold", 12, "Times New Roman", "Liberation Serif", true, false, false, false},
      {"10.Courrier", 10, "Courrier", "Liberation Mono", false, false, false, false},
      {"8.Arial.Italic.Underline", 8, "Arial", "Liberation Sans", false, false, true, true},
      {"9.Courier New.SemiBold", 9, "Courier New", "Liberation Mono", false, true, false, false},
      {"8.ms sans serif.BOLD", 8, "ms sans serif", "Liberation Sans", true, false, false, false},
      {"14.Some Face", 14, "Some Face", "Some Face", false, false, false, false},
      {"99999999999999999999.Arial", 500, "Arial", "Liberation Sans", false, false, false, false},
      {"0.Arial", 1, "Arial", "Liberation Sans", false, false, false, false},
      {"", 10, "MS Sans Serif", "Liberation Sans", false, false, false, false},
  };
  for (const auto& c : cases) {
    WFontSpec spec = WFontSpec::parse(c.descriptor);
    SCOPED_TRACE(c.descriptor);
    EXPECT_EQ(spec.points, c.points);
    EXPECT_EQ(spec.face, c.face);
    // family() is the face actually drawn with, while face keeps the descriptor's own spelling, as
    // the lower-case row shows.
    EXPECT_EQ(spec.family(), c.family);
    EXPECT_EQ(spec.bold, c.bold);
    EXPECT_EQ(spec.semibold, c.semibold);
    EXPECT_EQ(spec.italic, c.italic);
    EXPECT_EQ(spec.underline, c.underline);
  }
  // The mapped faces are the ones drawn with, at the point size on a 96-dpi screen.
  for (const char* descriptor : {"8.MS Sans Serif", "12.Times New Roman.Bold", "10.Courrier"}) {
    QFontInfo info(qt_font(descriptor));
    WFontSpec spec = WFontSpec::parse(descriptor);
    EXPECT_EQ(from_qstring(info.family()), spec.family()) << descriptor;
    // Points become pixels at 96 dpi, rounded to nearest. For example, 8 pt gives (768 + 36) / 72
    // = 11, 12 pt gives 16, and 10 pt gives (960 + 36) / 72 = 13.
    EXPECT_EQ(info.pixelSize(), (spec.points * 96 + 36) / 72) << descriptor;
    EXPECT_EQ(info.bold(), spec.bold) << descriptor;
  }
}

// ---- keys and closing ---------------------------------------------------------------------

const wres::Dialog ID_key_probe{
    "ID_key_probe", "Keys", "8.MS Sans Serif", 0, 0, 160, 60, wres::Caption | wres::SysMenu,
    {
        {101, wres::TextBox, "", 5, 5, 80, 12, wres::TabStop | wres::Border},
        {102, wres::CommandButton, "OK", 100, 5, 50, 14, wres::TabStop | wres::Default},
        {103, wres::CommandButton, "Other", 100, 22, 50, 14, wres::TabStop},
        {104, wres::CommandButton, "Cancel", 100, 39, 50, 14, wres::TabStop},
    }};

// Logs its buttons' clicks and its CloseEvent; closes only when the test lets it.
template <class Base>
class key_probe : public Base {
 public:
  // The template lets one probe run on WModelessDialog and on WForm, so the same buttons show
  // which key handling each base gives; base members are reached through this-> because Base is a
  // template parameter.
  key_probe(Log& log, bool with_cancel) : log_(log), with_cancel_(with_cancel) {
    this->connect_form_events();
    this->bind_controls({{textbox, 101, "textbox"},
                         {ok_button, 102, "ok_button"},
                         {other_button, 103, "other_button"},
                         {cancel_button, 104, "cancel_button"}});
    // Connected after the generated handlers, so it runs before them.
    this->wire(true, *this, CloseEvent, &key_probe::on_close);
    // Logging the destroy lets the closing tests tell a refused close (only "close") from a
    // completed one ("close", "destroy").
    this->wire(true, *this, DestroyEvent, &key_probe::on_destroy);
  }
  ~key_probe() override { this->close_window(); }
  bool create_form(WWindow* owner) { return this->open_from(ID_key_probe, owner); }

  // When true, on_close returns true and the close box leaves the form open and visible with its
  // controls; the tests set it only after creation.
  bool refuse_close = false;
  WTextBox* textbox = nullptr;
  WCommandButton *ok_button = nullptr, *other_button = nullptr, *cancel_button = nullptr;

  // Logs the clicked button's name but never closes, so a cancel click raised by Escape leaves the
  // form open.
  bool on_click(WWindow&, WObject& source, WEventData&) {
    log_.push_back(source.name().to_utf8());
    return true;
  }
  bool on_close(WWindow&, WObject&, WEventData&) {
    log_.push_back("close");
    return refuse_close;
  }
  bool on_destroy(WWindow&, WObject&, WEventData&) {
    log_.push_back("destroy");
    return false;
  }

 protected:
  // Wires the three buttons when connect is true and unwires them with the same calls when it is
  // false; it dereferences the members, so it relies on them being bound whenever it runs.
  void connect_control_events(bool connect) override {
    for (WCommandButton* b : {ok_button, other_button, cancel_button})
      this->wire(connect, *b, ClickEvent, &key_probe::on_click);
  }
  // Chooses the cancel button only after creation, when the member points at a made button; with
  // with_cancel_ false there is none, and Escape then closes the form.
  void form_created() override {
    if (with_cancel_) this->set_cancel_button(cancel_button);
  }

 private:
  Log& log_;
  bool with_cancel_;
};

// Enter clicks the default button unless focus is on another button, which then takes Enter
// itself; a disabled default makes Enter do nothing, and with no cancel button Escape closes and
// destroys the form.
TEST_F(Forms, EnterClicksTheDefaultButtonAndEscapeTheCancelButtonOrCloses) {
  struct Case {
    const char* focus;
    int key;
    bool with_cancel;
    const char* set_default;  // a default button chosen at run time
    bool default_disabled;
    Log expected;
    bool open_after;
  };
  // The fifth row shows set_default_button overriding the table's Default flag at run time; the
  // sixth disables the default and expects an empty log.
  const Case cases[] = {
      {"textbox", VK_RETURN, true, nullptr, false, {"ok_button"}, true},
      {"ok_button", VK_RETURN, true, nullptr, false, {"ok_button"}, true},
      {"other_button", VK_RETURN, true, nullptr, false, {"other_button"}, true},
      {"cancel_button", VK_RETURN, true, nullptr, false, {"cancel_button"}, true},
      {"textbox", VK_RETURN, true, "other_button", false, {"other_button"}, true},
      {"textbox", VK_RETURN, true, nullptr, true, {}, true},
      {"textbox", VK_ESCAPE, true, nullptr, false, {"cancel_button"}, true},
      {"other_button", VK_ESCAPE, true, nullptr, false, {"cancel_button"}, true},
      {"textbox", VK_ESCAPE, false, nullptr, false, {"close", "destroy"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " key " + std::to_string(c.key) + (c.with_cancel ? " with cancel" : ""));
    Log log;
    key_probe<WModelessDialog> form(log, c.with_cancel);
    form.create_form(nullptr);
    FormDriver f(form);
    // find_control returns the general control type, so the cast is needed; the rows only ever
    // name a command button here.
    if (c.set_default) form.set_default_button(static_cast<WCommandButton*>(form.find_control(c.set_default)));
    if (c.default_disabled) form.ok_button->disable();
    form.find_control(c.focus)->set_focus();
    // Asserting focus first keeps a failure to focus from showing up as a wrong key result.
    ASSERT_TRUE(form.find_control(c.focus)->has_focus());
    f.press_key(c.key);
    EXPECT_EQ(log, c.expected);
    // Only the last row closes the form, since there no cancel button catches Escape.
    EXPECT_EQ(form.is_open(), c.open_after);
  }
}

// A dialog form that Escape does not close (a main window): Escape asks nothing of it,
// from the form or from a control, and still clicks a cancel button where there is one.
TEST_F(Forms, EscapeOnAFormItDoesNotCloseOnlyClicksTheCancelButton) {
  struct Case {
    const char* focus;
    bool with_cancel;
    Log expected;
  };
  const Case cases[] = {
      {"textbox", false, {}},
      {"other_button", false, {}},
      {"textbox", true, {"cancel_button"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + (c.with_cancel ? " with cancel" : ""));
    Log log;
    key_probe<WModelessDialog> form(log, c.with_cancel);
    // Set before creation; with no cancel button, Escape then logs nothing, not even a close
    // request.
    form.set_escape_closes(false);
    form.create_form(nullptr);
    form.find_control(c.focus)->set_focus();
    FormDriver(form).press_key(VK_ESCAPE);
    EXPECT_EQ(log, c.expected);
    EXPECT_TRUE(form.is_open());
    // Enter is still the dialog's.
    FormDriver(form).press_key(VK_RETURN);
    // With focus on Other, Enter clicks Other; otherwise it falls to the OK default button, so the
    // escape setting leaves Enter untouched.
    EXPECT_EQ(log.back(), c.focus == std::string("other_button") ? "other_button" : "ok_button");
  }
}

// WForm gives no dialog keys: even with a cancel button set and focus in the text box, neither
// Enter nor Escape clicks anything or closes the form.
TEST_F(Forms, APlainFormHasNoDefaultOrCancelKeys) {
  Log log;
  key_probe<WForm> form(log, true);
  form.create_form(nullptr);
  form.textbox->set_focus();
  FormDriver(form).press_key(VK_RETURN);
  FormDriver(form).press_key(VK_ESCAPE);
  EXPECT_EQ(log, Log{});
  EXPECT_TRUE(form.is_open());
}

// ---- Escape on a dropped-down list --------------------------------------------------------

const wres::Dialog ID_list_probe{
    "ID_list_probe", "Lists", "8.MS Sans Serif", 0, 0, 160, 80, wres::Caption | wres::SysMenu,
    {
        {101, wres::ComboBox, "", 5, 5, 80, 60, wres::TabStop | wres::DropList},
        {102, wres::ComboBox, "", 5, 25, 80, 60, wres::TabStop},
        {103, wres::CommandButton, "Cancel", 100, 5, 50, 14, wres::TabStop},
    }};

// A modal form with a drop list and an editable combo box; its list opens as it is made
// when asked to, and its Cancel button logs its clicks.
class list_probe : public WDialog {
 public:
  // open_at_start names the combo box to drop down in form_created, or is null; the pointer is
  // kept, so it must stay valid until then, as the test's string literals do.
  list_probe(Log& log, bool with_cancel, const char* open_at_start)
      : log_(log), with_cancel_(with_cancel), open_at_start_(open_at_start) {
    connect_form_events();
    bind_controls({{drop_list, 101, "drop_list"}, {combo, 102, "combo"}, {cancel_button, 103, "cancel_button"}});
    wire(true, *this, CloseEvent, &list_probe::on_close);
  }
  // run_from runs the form modally, so create_form returns only once the form has closed; the
  // test's script runs inside this call.
  bool create_form(WWindow* owner) { return run_from(ID_list_probe, owner); }
  WComboBox *drop_list = nullptr, *combo = nullptr;
  WCommandButton* cancel_button = nullptr;

  bool on_click(WWindow&, WObject& source, WEventData&) {
    log_.push_back(source.name().to_utf8());
    // Closing from the click handler is what lets the second Escape end the form through the
    // cancel button.
    close_window();
    return true;
  }
  bool on_close(WWindow&, WObject&, WEventData&) {
    log_.push_back("close");
    // Returning false lets the close go ahead, so without a cancel button the second Escape closes
    // the form and logs "close".
    return false;
  }

 protected:
  void connect_control_events(bool connect) override {
    wire(connect, *cancel_button, ClickEvent, &list_probe::on_click);
  }
  // Rows are added before any drop-down so an opened list has items; opening the list here makes
  // it already down when the form first appears.
  void form_created() override {
    for (WComboBox* box : {drop_list, combo})
      for (const char* row : {"Alpha", "Bravo", "Charlie"}) box->add(row);
    if (with_cancel_) set_cancel_button(cancel_button);
    if (open_at_start_) static_cast<WComboBox*>(find_control(open_at_start_))->open_drop_down();
  }

 private:
  Log& log_;
  bool with_cancel_;
  const char* open_at_start_;
};

// However a list was dropped (as made, by code or by a click), the first Escape only folds it up
// and the second reaches the form: the cancel button when there is one, otherwise a close.
TEST_F(Forms, EscapeOnADroppedDownListClosesTheListAndTheNextEscapeTheForm) {
  // Printed with std::to_string in the trace, these appear as 0, 1 and 2.
  enum opening { as_made, by_code, by_click };
  struct Case {
    const char* list;
    opening how;
    bool with_cancel;
    Log second_escape;
  };
  const Case cases[] = {
      {"drop_list", as_made, true, {"cancel_button"}}, {"drop_list", by_code, true, {"cancel_button"}},
      {"drop_list", by_click, true, {"cancel_button"}}, {"combo", by_code, true, {"cancel_button"}},
      {"drop_list", by_click, false, {"close"}},        {"combo", as_made, false, {"close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " opened " + std::to_string(c.how) + (c.with_cancel ? " with cancel" : ""));
    Log log, after_first;
    bool list_open = false, list_open_after = true, form_open_after = false;
    // The script runs while the modal form is up and records its findings into locals, because the
    // lists no longer exist once create_form has returned.
    seam.on_form("list_probe", [&](FormDriver& f) {
      auto* box = static_cast<WComboBox*>(f[c.list].control());
      if (c.how == by_code) box->open_drop_down();
      if (c.how == by_click) f[c.list].click();
      list_open = box->dropped_down();
      f.press_key(VK_ESCAPE);
      form_open_after = f.form().is_open();
      list_open_after = form_open_after && box->dropped_down();  // a closed form's lists are gone
      after_first = log;
      // Guarded so that a form already closed by the first Escape gets no second key; the
      // assertions then show which step went wrong.
      if (f.form().is_open()) f.press_key(VK_ESCAPE);
    });
    list_probe form(log, c.with_cancel, c.how == as_made ? c.list : nullptr);
    form.create_form(nullptr);
    EXPECT_TRUE(list_open) << "the list was dropped down";
    EXPECT_FALSE(list_open_after) << "the first Escape closed it";
    EXPECT_TRUE(form_open_after) << "and left the form open";
    // The first Escape must reach neither the cancel button nor the close handler.
    EXPECT_EQ(after_first, Log{});
    EXPECT_EQ(log, c.second_escape);
    EXPECT_FALSE(form.is_open());
  }
}

// The close box only raises CloseEvent, whose handler may refuse; close_window closes without
// asking.
TEST_F(Forms, TheCloseBoxOnlyAsksAndCloseWindowCloses) {
  for (bool refuse : {true, false}) {
    SCOPED_TRACE(refuse ? "refused" : "allowed");
    Log log;
    key_probe<WModelessDialog> form(log, true);
    form.create_form(nullptr);
    form.refuse_close = refuse;
    FormDriver(form).close_box();
    EXPECT_EQ(form.is_open(), refuse);
    EXPECT_EQ(form.visible(), refuse);
    EXPECT_EQ(log, refuse ? Log{"close"} : (Log{"close", "destroy"}));
    // After an allowed close the controls are gone, so find_control yields null; after a refusal
    // everything stays.
    EXPECT_EQ(form.find_control("ok_button") != nullptr, refuse);
  }
  // Hiding is not closing; closing twice destroys the controls once.
  Log log;
  key_probe<WModelessDialog> form(log, true);
  form.create_form(nullptr);
  // hide only makes the form invisible, and is_open stays true.
  form.hide();
  EXPECT_TRUE(form.is_open());
  // Called twice on purpose: the second call finds nothing to close, so "destroy" is logged once,
  // and no "close" appears because close_window does not raise CloseEvent.
  form.close_window();
  form.close_window();
  EXPECT_FALSE(form.is_open());
  EXPECT_FALSE(form.has_window());
  EXPECT_EQ(log, Log{"destroy"});
}

// ---- resize rules --------------------------------------------------------------------------

const wres::Dialog ID_resize_probe{
    "ID_resize_probe", "Resizable", "8.MS Sans Serif", 0, 0, 200, 120,
    wres::Caption | wres::SysMenu | wres::SizingFrame,
    {
        {101, wres::Frame, "", 4, 4, 40, 16, wres::Etched, {0, 0, 0, 0}},
        {102, wres::Frame, "", 48, 4, 100, 40, wres::Etched, {0, 0, 100, 100}},
        {103, wres::Frame, "", 152, 100, 40, 16, wres::Etched, {100, 100, 0, 0}},
        {104, wres::Frame, "", 4, 24, 40, 30, wres::Etched, {0, 0, 0, 50}},
        {105, wres::Frame, "", 4, 58, 40, 30, wres::Etched, {0, 50, 0, 50}},
        {106, wres::Frame, "", 48, 50, 100, 20, wres::Etched, {25, 0, 50, 0}},
    }};

// Names in table order, for ids 101 to 106. The last four numbers of each table row are the
// percentages of client growth that the control's left, top, width and height follow: "quarter"
// with {25, 0, 50, 0} moves right by a quarter of the added width and widens by half of it.
const char* const kResizeNames[] = {"fixed", "grow", "corner", "upper_half", "lower_half", "quarter"};

// Makes its frames itself in create_controls instead of through bindings, so its controls are
// reached by name.
class resize_probe : public WModelessDialog {
 public:
  resize_probe() { connect_form_events(); }
  ~resize_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_resize_probe, owner); }

  // Grows or places the window before it shows, as forms that remember their place do.
  WSize grow_before_show{};
  WRect place_before_show{};
  std::vector<std::pair<WRect, WRect>> resizes;  // old and new client rectangles

  // Records the client rectangle before and after each resize; the tests clear the list after
  // creation so only later resizes count.
  bool on_resize(WWindow&, WObject&, WEventData& event) {
    resizes.emplace_back(event.old_rect, event.new_rect);
    return false;
  }
  // Looks the frame up by name on each call, so it only works while the form's controls exist.
  WRect at(int i) const { return find_control(kResizeNames[i])->rect(); }

 protected:
  // Replaces the base's creation step: it makes the six frames, wires the resize log, names the
  // form, applies any stored size or place, then shows the form. Sizing before show() is what the
  // pre-show tests rely on.
  bool create_controls(WWindow&, WObject&, WEventData&) override {
    for (int i = 0; i < 6; ++i) control<WFrame>(101 + i, kResizeNames[i]);
    wire(true, *this, ResizeEvent, &resize_probe::on_resize);
    set_name("resize_probe");
    // Only a nonzero width triggers the resize, so a grow of {0, n} is ignored; the same holds for
    // place_before_show.
    if (grow_before_show.width) resize(width() + grow_before_show.width, height() + grow_before_show.height);
    if (place_before_show.width)
      move(place_before_show.left, place_before_show.top, place_before_show.width, place_before_show.height);
    show();
    return false;
  }
};

// Where each control should be after the client area grew by (dx, dy).
std::vector<WRect> expected_after(const std::vector<WRect>& before, int dx, int dy) {
  // Applies the percentages by hand with integer division. For example, growing by (40, 30) moves
  // "lower_half" down by 15 and stretches "upper_half" by 15, and moves "quarter" right by 10
  // while widening it by 20.
  auto r = before;
  r[1].width += dx, r[1].height += dy;
  r[2].left += dx, r[2].top += dy;
  r[3].height += dy / 2;
  r[4].top += dy / 2, r[4].height += dy / 2;
  r[5].left += dx / 4, r[5].width += dx / 2;
  return r;
}

class ResizeRules : public UiTest {
 protected:
  // Collects the six rectangles in kResizeNames order so that whole layouts compare in one
  // expectation.
  static std::vector<WRect> rects(const resize_probe& form) {
    std::vector<WRect> out;
    for (int i = 0; i < 6; ++i) out.push_back(form.at(i));
    return out;
  }
  // Changes the outer window size; the client area changes by the same amounts, as the first
  // resize test checks.
  static void grow(resize_probe& form, int dx, int dy) {
    form.resize(form.width() + dx, form.height() + dy);
  }
};

TEST_F(ResizeRules, ControlsFollowTheirPercentagesAndResizeEventCarriesBothSizes) {
  resize_probe form;
  form.create_form(nullptr);
  auto before = rects(form);
  WSize client = form.client_size();
  form.resizes.clear();

  grow(form, 40, 30);
  EXPECT_EQ(form.client_size(), (WSize{client.width + 40, client.height + 30}));
  auto after = rects(form);
  auto expected = expected_after(before, 40, 30);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], expected[i]) << kResizeNames[i] << ": " << show_rect(after[i]);
  // One resize call gives exactly one ResizeEvent, carrying origin-based client rectangles for the
  // old and the new size.
  ASSERT_EQ(form.resizes.size(), 1u);
  EXPECT_EQ(form.resizes[0].first, (WRect{0, 0, client.width, client.height}));
  EXPECT_EQ(form.resizes[0].second, (WRect{0, 0, client.width + 40, client.height + 30}));

  // Back to the first size: everything is where it started.
  grow(form, -40, -30);
  // Shrinking back must restore every rectangle exactly, which rules out rounding that builds up
  // across resizes.
  EXPECT_EQ(rects(form), before);
}

TEST_F(ResizeRules, ManySmallStepsLandWhereOneLargeStepDoes) {
  // A window dragged by its frame grows a pixel or two at a time.
  resize_probe form;
  form.create_form(nullptr);
  auto before = rects(form);
  // Twenty steps of (2, 1). If each step's share were rounded on its own, "quarter" would move 2 /
  // 4 = 0 every time and the half-height frames would gain 1 / 2 = 0. The expected totals of 10
  // require the shares to be figured from the whole growth of (40, 20).
  for (int i = 0; i < 20; ++i) grow(form, 2, 1);
  auto after = rects(form);
  auto expected = expected_after(before, 40, 20);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], expected[i]) << kResizeNames[i] << ": " << show_rect(after[i]);
  for (int i = 0; i < 20; ++i) grow(form, -2, -1);
  EXPECT_EQ(rects(form), before);
}

TEST_F(ResizeRules, ASizeSetBeforeTheFormShowsIsFollowedToo) {
  resize_probe plain;
  plain.create_form(nullptr);
  auto before = rects(plain);

  resize_probe sized;
  // The size is applied inside create_controls, before show(), and the frames must follow it just
  // as they follow a later resize.
  sized.grow_before_show = WSize{60, 40};
  sized.create_form(nullptr);
  EXPECT_EQ(sized.client_size(), (WSize{plain.client_size().width + 60, plain.client_size().height + 40}));
  auto after = rects(sized);
  auto expected = expected_after(before, 60, 40);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], expected[i]) << kResizeNames[i] << ": " << show_rect(after[i]);
}

// rect() is the outer rectangle, frame included; handed to move() before the second form shows, it
// must come back unchanged and give the same client size and layout.
TEST_F(ResizeRules, AnOuterRectangleReadFromOneFormFitsTheNextOneBeforeItShows) {
  // The place a form had is kept and given to the next one in its creation, before the
  // window system has put a frame around it.
  resize_probe first;
  first.create_form(nullptr);
  first.move(100, 80, first.width() + 30, first.height() + 20);
  WRect remembered = first.rect();
  WSize client = first.client_size();
  auto layout = rects(first);
  // The first form is closed before the second opens, so only the remembered rectangle passes
  // between them.
  first.close_window();

  resize_probe second;
  second.place_before_show = remembered;
  second.create_form(nullptr);
  EXPECT_EQ(second.rect(), remembered) << show_rect(second.rect());
  EXPECT_EQ(second.client_size(), client);
  EXPECT_EQ(rects(second), layout);
}

// ---- modal runs ----------------------------------------------------------------------------

const wres::Dialog ID_modal_probe{
    "ID_modal_probe", "Modal Probe", "8.MS Sans Serif", 0, 0, 100, 40, wres::Caption | wres::SysMenu,
    {{101, wres::CommandButton, "Done", 5, 5, 40, 14, wres::TabStop}}};

// A one-button modal form whose hooks log creation and destruction under a tag, so nested runs
// show their order.
class modal_probe : public WDialog {
 public:
  modal_probe(Log& log, std::string tag) : log_(log), tag_(std::move(tag)) {
    connect_form_events();
    bind_controls({{done_button, 101, "done_button"}});
  }
  ~modal_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(ID_modal_probe, owner); }
  WCommandButton* done_button = nullptr;
  // When set, form_created closes the form at once, before it shows or any script runs.
  bool close_while_creating = false;

  bool done_click(WWindow&, WObject&, WEventData&) {
    close_window();
    return true;
  }

 protected:
  void connect_control_events(bool connect) override {
    wire(connect, *done_button, ClickEvent, &modal_probe::done_click);
  }
  void form_created() override {
    log_.push_back(tag_ + " created");
    if (close_while_creating) close_window();
  }
  // Logs first, then leaves the actual teardown to the base.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override {
    log_.push_back(tag_ + " destroyed");
    return WDialog::destroy_controls(form, source, event);
  }

 private:
  Log& log_;
  std::string tag_;
};

// The two scripts are taken in registration order: the first drives the outer form, the second the
// inner one opened from inside it. The log shows that each create_form returns only after its own
// form is destroyed, and that the outer click destroys the outer form before the script's next
// line runs.
TEST_F(Forms, AModalCreateFormReturnsOnlyAfterTheFormClosed) {
  Log log;
  seam.on_form("modal_probe", [&](FormDriver& f) {
    log.push_back(std::string("outer script, open ") + (f.form().is_open() ? "yes" : "no"));
    modal_probe inner(log, "inner");
    // Blocks here until the inner script clicks Done and the inner form is destroyed.
    inner.create_form(&f.form());
    log.push_back("inner returned");
    f["done_button"].click();
    log.push_back("outer clicked");
  });
  seam.on_form("modal_probe", [&](FormDriver& f) {
    log.push_back("inner script");
    f["done_button"].click();
  });
  modal_probe outer(log, "outer");
  EXPECT_TRUE(outer.create_form(nullptr));
  log.push_back("outer returned");
  EXPECT_FALSE(outer.is_open());
  EXPECT_EQ(log, (Log{"outer created", "outer script, open yes", "inner created", "inner script", "inner destroyed",
                      "inner returned", "outer destroyed", "outer clicked", "outer returned"}));
}

// A modal form blocks the windows behind it as soon as it shows, which it does at the end
// of its own creation: a click on the form behind reaches nothing.
TEST_F(Forms, AModalFormBlocksTheFormBehindItFromTheMomentItShows) {
  Log log;
  // Declared before the scripts are registered so that the inner script can reach the outer form
  // directly.
  modal_probe outer(log, "outer");
  seam.on_form("modal_probe", [&](FormDriver& f) {
    modal_probe inner(log, "inner");
    inner.create_form(&f.form());
    log.push_back(std::string("inner returned, outer open ") + (outer.is_open() ? "yes" : "no"));
    f["done_button"].click();
  });
  seam.on_form("modal_probe", [&](FormDriver& f) {
    // The inner script's driver only knows the inner form, so the outer one is reached through the
    // captured object; the click must not close it.
    FormDriver(outer)["done_button"].click();  // behind the inner form
    log.push_back(std::string("clicked behind, outer open ") + (outer.is_open() ? "yes" : "no"));
    f["done_button"].click();
  });
  outer.create_form(nullptr);
  EXPECT_EQ(log, (Log{"outer created", "inner created", "clicked behind, outer open yes", "inner destroyed",
                      "inner returned, outer open yes", "outer destroyed"}));
}

TEST_F(Forms, AFormThatClosesWhileBeingCreatedNeverReachesItsScript) {
  Log log;
  modal_probe form(log, "form");
  form.close_while_creating = true;
  // create_form still reports true although the form closed during its own creation.
  EXPECT_TRUE(form.create_form(nullptr));
  EXPECT_FALSE(form.is_open());
  // No script was handed a form, since the form never showed.
  EXPECT_TRUE(seam.forms_run().empty());
  EXPECT_EQ(log, (Log{"form created", "form destroyed"}));
}

// ---- generated bases: controls bound to members -------------------------------------------

const wres::Dialog ID_bind_probe{
    "ID_bind_probe", "Bindings", "8.MS Sans Serif", 0, 0, 200, 100, wres::Caption | wres::SysMenu,
    {
        {101, wres::CommandButton, "Go", 140, 5, 50, 14, wres::TabStop},
        {102, wres::TextBox, "", 5, 5, 120, 12, wres::TabStop | wres::Border},
        {103, wres::ListBox, "", 5, 22, 120, 50, wres::TabStop | wres::Border},
        {104, wres::CommandButton, "OK", 140, 22, 50, 14, wres::TabStop | wres::Default},
        {105, wres::Label, "Label", 5, 80, 120, 10, 0},
    }};

// A generated base and its form in one: the bindings in another order than the table's,
// and every hook logging what it finds.
class bind_probe : public WModelessDialog {
 public:
  // The bindings list the controls in another order than the table's ids, which later decides the
  // tab order.
  explicit bind_probe(Log& log) : log_(log) {
    connect_form_events();
    bind_controls({{textbox, 102, "textbox"}, {list, 103, "list"}, {go_button, 101, "go_button"},
                   {ok_button, 104, "ok_button"}, {label, 105, "label"}});
  }
  ~bind_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_bind_probe, owner); }

  WTextBox* textbox = nullptr;
  WListBox* list = nullptr;
  WCommandButton* go_button = nullptr;
  WCommandButton* ok_button = nullptr;
  WLabel* label = nullptr;

  // Which members hold a control: "all", "none" or "some".
  std::string members() const {
    const WControl* held[] = {textbox, list, go_button, ok_button, label};
    int count = 0;
    for (const WControl* c : held) count += c != nullptr;
    return count == 5 ? "all" : count == 0 ? "none" : "some";
  }
  bool go_click(WWindow&, WObject&, WEventData&) {
    log_.push_back("go");
    return true;
  }

 protected:
  // Runs first, with every member already bound, so it can use textbox; the max length it sets is
  // checked after creation.
  void set_properties() override {
    log_.push_back("properties, members " + members() + ", named " + name().to_utf8());
    textbox->set_max_length(5);
  }
  // Logs whether the members are bound; on close it runs before the members are nulled, so
  // unwiring can still dereference go_button.
  void connect_control_events(bool connect) override {
    log_.push_back(std::string(connect ? "connect" : "disconnect") + ", members " + members());
    wire(connect, *go_button, ClickEvent, &bind_probe::go_click);
  }
  // Runs before the form shows; the test then expects it visible once create_form has returned.
  void form_created() override {
    log_.push_back(std::string("created, ") + (visible() ? "shown" : "not shown yet"));
  }

 private:
  Log& log_;
};

class Bindings : public UiTest {};

TEST_F(Bindings, TheLayerMakesNamesAndHoldsEveryBoundControlAndRunsTheHooksInOrder) {
  Log log;
  bind_probe form(log);
  ASSERT_TRUE(form.create_form(nullptr));
  EXPECT_EQ(log, (Log{"properties, members all, named bind_probe", "connect, members all",
                      "created, not shown yet"}));
  EXPECT_TRUE(form.visible());
  EXPECT_EQ(form.name(), "bind_probe");

  struct Held {
    WControl* member;
    const char* name;
    int id;
    bool right_class;
  };
  // right_class comes from dynamic_cast on the found control, so it checks that each control has
  // its member's class.
  const Held held[] = {
      {form.textbox, "textbox", 102, dynamic_cast<WTextBox*>(form.find_control("textbox")) != nullptr},
      {form.list, "list", 103, dynamic_cast<WListBox*>(form.find_control("list")) != nullptr},
      {form.go_button, "go_button", 101, dynamic_cast<WCommandButton*>(form.find_control("go_button")) != nullptr},
      {form.ok_button, "ok_button", 104, dynamic_cast<WCommandButton*>(form.find_control("ok_button")) != nullptr},
      {form.label, "label", 105, dynamic_cast<WLabel*>(form.find_control("label")) != nullptr},
  };
  ASSERT_EQ(form.controls().size(), 5u);
  for (const Held& h : held) {
    SCOPED_TRACE(h.name);
    ASSERT_NE(h.member, nullptr);
    EXPECT_EQ(form.find_control(h.name), h.member);
    EXPECT_EQ(h.member->id(), h.id);
    EXPECT_TRUE(h.right_class);
    const wres::Control& entry = *ID_bind_probe.control(h.id);
    // Each control sits where the table's dialog units put it, whatever the binding order.
    EXPECT_EQ(h.member->rect(), form.dialog_to_pixels(entry.x, entry.y, entry.width, entry.height));
  }
  EXPECT_EQ(form.label->text(), "Label");
  // What the table says holds; what the base set holds.
  EXPECT_EQ(form.default_button(), form.ok_button);
  EXPECT_EQ(form.textbox->max_length(), 5);

  // The form's handlers are connected.
  FormDriver f(form);
  f["go_button"].click();
  EXPECT_EQ(log.back(), "go");

  // Closing disconnects while the controls are still there, then nulls every member.
  log.clear();
  // Closing logs a single disconnect, made while every member was still set.
  form.close_window();
  EXPECT_EQ(log, Log{"disconnect, members all"});
  // After close every member is null and the form no longer has a default button.
  EXPECT_EQ(form.members(), "none");
  EXPECT_TRUE(form.controls().empty());
  EXPECT_EQ(form.default_button(), nullptr);
}

// Reopening the same object rebinds the members and runs the hooks again from the start.
TEST_F(Bindings, AFormOpenedAgainMakesItsControlsAgain) {
  Log log;
  bind_probe form(log);
  form.create_form(nullptr);
  form.close_window();
  log.clear();
  ASSERT_TRUE(form.create_form(nullptr));
  EXPECT_EQ(form.members(), "all");
  EXPECT_EQ(form.controls().size(), 5u);
  EXPECT_EQ(log.front(), "properties, members all, named bind_probe");
}

TEST_F(Bindings, TheTabOrderFollowsTheBindings) {
  Log log;
  bind_probe form(log);
  form.create_form(nullptr);
  // The table has the Go button first; the bindings put the text box and the list first.
  // The label takes no focus, so Tab goes round to the text box after the OK button.
  form.textbox->set_focus();
  Log visited;
  for (int i = 0; i < 4; ++i) {
    // Keys go to Qt's real focus widget, so the order comes from the widget chain, not from the
    // probe.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Scanning the controls for focus turns the focused widget back into a member name.
    for (WControl* c : form.controls())
      if (c->has_focus()) visited.push_back(c->name().to_utf8());
  }
  EXPECT_EQ(visited, (Log{"list", "go_button", "ok_button", "textbox"}));
}

const wres::Dialog ID_layer_probe{
    "ID_layer_probe", "Layers", "8.MS Sans Serif", 0, 0, 120, 50, wres::Caption | wres::SysMenu,
    {
        {101, wres::Frame, "", 5, 5, 100, 30, wres::GreyRect},
        {102, wres::Label, "Lines over the frame", 10, 10, 90, 20, 0},
    }};

class layer_probe : public WModelessDialog {
 public:
  // The argument only reorders the bindings; the table stays the same.
  explicit layer_probe(bool frame_first) {
    connect_form_events();
    if (frame_first) bind_controls({{frame, 101, "frame"}, {label, 102, "label"}});
    else bind_controls({{label, 102, "label"}, {frame, 101, "frame"}});
  }
  ~layer_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_layer_probe, owner); }
  WFrame* frame = nullptr;
  WLabel* label = nullptr;
};

// Binding order decides stacking, with later controls above. With the frame bound first the label
// lies above it and its text differs from grey; with the label first the frame covers it, and the
// label's rectangle is all grey.
TEST_F(Bindings, AControlBoundEarlierLiesBeneathOneBoundLater) {
  // The grey frame hides the label's text when it lies above it.
  const WColor grey(128, 128, 128);
  for (bool frame_first : {true, false}) {
    SCOPED_TRACE(frame_first ? "frame bound first" : "label bound first");
    layer_probe form(frame_first);
    ASSERT_TRUE(form.create_form(nullptr));
    const WBitmap shot = window_picture(form);
    const WRect frame = form.frame->rect(), label = form.label->rect();
    // A small patch inside the frame must be pure grey in both orders, which shows the frame draws
    // its fill.
    ASSERT_TRUE(region_equals(shot, {frame.left + 2, frame.top + 2, 3, 3}, grey));
    EXPECT_EQ(differs_from(shot, label, grey), frame_first);
    dump_on_failure(shot, frame_first ? "frame-first" : "label-first");
  }
}

// A check box, a text box and a button, then the etched frame around them and a group box
// round a list: the frame, made last, lies above the controls it surrounds.
const wres::Dialog ID_cover_probe{
    "ID_cover_probe", "Covers", "8.MS Sans Serif", 0, 0, 160, 90, wres::Caption | wres::SysMenu,
    {
        {101, wres::CheckBox, "Clear the replay", 10, 10, 60, 10, wres::TabStop},
        {102, wres::TextBox, "", 10, 24, 60, 12, wres::TabStop | wres::Border},
        {103, wres::CommandButton, "Go", 10, 40, 40, 14, wres::TabStop},
        {104, wres::ListBox, "", 84, 14, 60, 40, wres::TabStop | wres::Border},
        {105, wres::Frame, "", 4, 4, 72, 56, wres::Etched},
        {106, wres::GroupBox, "Rows", 80, 4, 70, 56, 0},
    }};

class cover_probe : public WModelessDialog {
 public:
  cover_probe() {
    connect_form_events();
    // Bound in table order, so the etched frame and the group box come last and lie above the
    // controls they surround.
    bind_controls({{check, 101, "check"},
                   {text, 102, "text"},
                   {go, 103, "go"},
                   {list, 104, "list"},
                   {frame, 105, "frame"},
                   {group, 106, "group"}});
  }
  ~cover_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_cover_probe, owner); }
  WCheckBox* check = nullptr;
  WTextBox* text = nullptr;
  WCommandButton* go = nullptr;
  WListBox* list = nullptr;
  WFrame* frame = nullptr;
  WGroupBox* group = nullptr;
};

// A press and release of the left button as the window system delivers them: at a point of
// the control's window, to whatever lies there.
void click_on_screen(const WWindow& control, QPoint at) {
  // The click goes to the top-level window at the mapped point, so Qt's hit test, not the target
  // widget, decides who receives it.
  QWidget* w = qt_widget(control);
  QWidget* window = w->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, at));
}

// The centre is in the control's own widget coordinates, which is what click_on_screen expects.
QPoint centre(const WWindow& control) { return qt_widget(control)->rect().center(); }

TEST_F(Bindings, FramesThatOnlyDecorateLetClicksThroughToTheControlsTheySurround) {
  cover_probe form;
  ASSERT_TRUE(form.create_form(nullptr));
  form.list->add("first");
  form.list->add("second");
  int clicks = 0;
  form.go->connect(ClickEvent, key_for(&clicks), [&](WObject&, WEventData&) { return ++clicks, true; });

  // An x of 6 stays near the check box's left edge, a point the etched frame also covers.
  click_on_screen(*form.check, QPoint(6, centre(*form.check).y()));
  EXPECT_TRUE(form.check->checked());
  click_on_screen(*form.text, centre(*form.text));
  EXPECT_TRUE(form.text->has_focus());
  click_on_screen(*form.go, centre(*form.go));
  EXPECT_EQ(clicks, 1);
  auto* rows = qobject_cast<QListWidget*>(qt_widget(*form.list));
  ASSERT_TRUE(rows);
  // The second row's centre is found in the viewport's coordinates and mapped to the list
  // widget's, since click_on_screen takes a point in the control's own widget.
  const QPoint second = rows->viewport()->mapTo(rows, rows->visualItemRect(rows->item(1)).center());
  click_on_screen(*form.list, second);
  EXPECT_EQ(form.list->selected(), 1);

  // A frame with a mouse handler is a click surface: it takes the clicks where it lies over
  // the check box, and lets them through again once nothing listens.
  std::vector<WPoint> pressed;
  // Connecting a handler makes the frame a click target; the key &pressed is what later removes
  // it.
  form.frame->connect(LeftButtonDownEvent, key_for(&pressed), [&](WObject&, WEventData& e) {
    pressed.push_back(e.point);
    return true;
  });
  click_on_screen(*form.check, QPoint(6, centre(*form.check).y()));
  EXPECT_EQ(pressed.size(), 1u);
  // The box staying checked shows that the click went to the frame and not to the check box.
  EXPECT_TRUE(form.check->checked());
  form.frame->disconnect(LeftButtonDownEvent, key_for(&pressed));
  click_on_screen(*form.check, QPoint(6, centre(*form.check).y()));
  // Once the handler is disconnected, the click toggles the box off again, so clicks pass through
  // the frame once more.
  EXPECT_FALSE(form.check->checked());
  EXPECT_EQ(pressed.size(), 1u);
}

// Bindings that do not fit the table: each is a programming error that stops the program.
const wres::Dialog ID_misbound_probe{
    "ID_misbound_probe", "Misbound", "8.MS Sans Serif", 0, 0, 120, 50, wres::Caption | wres::SysMenu,
    {
        {101, wres::CommandButton, "OK", 5, 5, 40, 14, wres::TabStop},
        {102, wres::TextBox, "", 5, 22, 80, 12, wres::TabStop | wres::Border},
    }};

// OneByOneWrongKind binds nothing in the constructor and instead makes the control by id in
// create_controls.
enum class Misbinding { MissingId, WrongKind, SameIdTwice, OneByOneWrongKind };

class misbound_probe : public WModelessDialog {
 public:
  explicit misbound_probe(Misbinding how) : how_(how) {
    connect_form_events();
    switch (how) {
      case Misbinding::MissingId:
        // Id 199 is not in the table.
        bind_controls({{ok_button, 101, "ok_button"}, {cancel_button, 199, "cancel_button"}});
        break;
      case Misbinding::WrongKind:
        bind_controls({{ok_button, 101, "ok_button"}, {label, 102, "label"}});
        break;
      case Misbinding::SameIdTwice:
        bind_controls({{textbox, 102, "textbox"}, {other_textbox, 102, "other_textbox"}});
        break;
      case Misbinding::OneByOneWrongKind:
        break;
    }
  }
  ~misbound_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_misbound_probe, owner); }

  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;
  WLabel* label = nullptr;
  WTextBox* textbox = nullptr;
  WTextBox* other_textbox = nullptr;

 protected:
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override {
    // Made before the base creation runs, as a lone control of the wrong class at id 101.
    if (how_ == Misbinding::OneByOneWrongKind) label = control<WLabel>(101, "label");
    return WModelessDialog::create_controls(form, source, event);
  }

 private:
  Misbinding how_;
};

TEST_F(Bindings, ABindingThatDoesNotFitTheTableStopsTheProgramNamingFormIdAndMember) {
  // The threadsafe style re-executes the test binary for each death statement, which suits a
  // process that has already started Qt.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    Misbinding how;
    const char* message;
  };
  const Case cases[] = {
      {Misbinding::MissingId, "Form ID_misbound_probe: member \"cancel_button\" is bound to id 199, which the form's "
                              "table lacks"},
      {Misbinding::WrongKind, "Form ID_misbound_probe: member \"label\" is bound to id 102, a TextBox in the form's "
                              "table, but the member is a WLabel"},
      {Misbinding::SameIdTwice, "Form ID_misbound_probe: member \"other_textbox\" is bound to id 102, which another "
                                "control of the form has already"},
      {Misbinding::OneByOneWrongKind, "Form ID_misbound_probe: member \"label\" is bound to id 101, a CommandButton "
                                      "in the form's table, but the member is a WLabel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each message is matched against the dying program's error output and names the form, the
    // member and the id.
    EXPECT_DEATH(
        {
          misbound_probe form(c.how);
          form.create_form(nullptr);
        },
        c.message);
  }
}

}  // namespace
