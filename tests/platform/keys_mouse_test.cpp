// Keys and the mouse as the main window meets them: a key goes to the window with the
// focus with its virtual key and flags, handlers may take it, dialog keys stay with the
// dialog; the map view's mouse events come in its own client coordinates; a cursor
// handler chooses the cursor; the wait cursor covers long work; the program puts the
// pointer on a point of a window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFrame>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wgraphics.h"
#include "platform/wkeys.h"
#include "platform/wscroll.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/ui_test.h"

namespace {

// The mouse-button flags keep the numbering key and mouse events have always had.
static_assert(LeftButtonFlag == 8 && MiddleButtonFlag == 16 && RightButtonFlag == 32);

using Log = std::vector<std::string>;

// A toolbar button, a text box, the map view, its scroll bar, OK and Cancel, and a frame
// that only decorates (it has a border, so its client area starts inside it).
const wres::Dialog ID_keys_probe{
    "ID_keys_probe", "Keys", "8.MS Sans Serif", 0, 0, 200, 140, wres::Caption | wres::SysMenu,
    {
        {101, wres::PictureButton, "#164", 3, 2, 18, 17, wres::TabStop, {}, "Load a saved game"},
        {102, wres::TextBox, "", 30, 4, 60, 12, wres::TabStop | wres::Border},
        {103, wres::Frame, "", 3, 24, 150, 80, wres::GreyRect},
        {104, wres::VScrollBar, "", 156, 24, 10, 80, wres::TabStop},
        {105, wres::CommandButton, "OK", 100, 110, 40, 14, wres::TabStop | wres::Default},
        {106, wres::CommandButton, "Cancel", 150, 110, 40, 14, wres::TabStop},
        {107, wres::Frame, "", 3, 108, 90, 28, wres::Etched},
    }};

template <class Base>
class keys_probe : public Base {
 public:
  keys_probe() {
    this->connect_form_events();
    this->bind_controls({{open_button, 101, "open_button"},
                         {textbox, 102, "textbox"},
                         {map_view, 103, "map_view"},
                         {vscroll, 104, "vscroll"},
                         {ok_button, 105, "ok_button"},
                         {cancel_button, 106, "cancel_button"},
                         {border_frame, 107, "border_frame"}});
  }
  ~keys_probe() override { this->close_window(); }
  bool create_form(WWindow* owner) { return this->open_from(ID_keys_probe, owner); }

  WPictureButton* open_button = nullptr;
  WTextBox* textbox = nullptr;
  WFrame* map_view = nullptr;
  WVScrollBar* vscroll = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;
  WFrame* border_frame = nullptr;

 protected:
  void form_created() override { this->set_cancel_button(cancel_button); }
};

std::string key_name(int key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  return std::to_string(key);
}

bool modifier_key(int vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

// Logs the key events of the form and its controls as "name:Down(key,flags)",
// "name:Up(key,flags)" and "name:Char(code)". The keys Shift, Ctrl and Alt themselves go to
// `modifiers` instead.
template <class Form>
void log_keys(Form& form, Log& log, Log* modifiers = nullptr) {
  std::vector<WWindow*> windows{&form};
  for (WControl* c : form.controls()) windows.push_back(c);
  for (WWindow* w : windows) {
    const std::string name = w == &form ? "form" : w->name().to_utf8();
    for (WEventId id : {KeyDownEvent, KeyUpEvent, CharacterPressEvent})
      w->connect(id, key_for(&log), [&log, modifiers, name](WObject&, WEventData& e) {
        std::string entry;
        if (e.id == CharacterPressEvent) entry = name + ":Char(" + std::to_string(e.key) + ")";
        else
          entry = name + (e.id == KeyDownEvent ? ":Down(" : ":Up(") + key_name(e.key) + "," + std::to_string(e.flags) + ")";
        (modifier_key(e.key) && e.id != CharacterPressEvent && modifiers ? *modifiers : log).push_back(entry);
        return false;
      });
  }
}

std::string space_joined(const Log& log) {
  std::string out;
  for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
  return out;
}

class KeysAndMouse : public OpenFormTest<keys_probe<WModelessDialog>> {
 protected:
  // No control has the focus: keys go to the form.
  void no_focus() {
    if (QWidget* w = qt_widget(form)->focusWidget()) w->clearFocus();
  }

  FormDriver f{form};
};

// ---- key delivery ----------------------------------------------------------------------

TEST_F(KeysAndMouse, TheWindowWithTheFocusGetsItsKeyWithTheVirtualKeyAndFlags) {
  Log log, modifiers;
  log_keys(form, log, &modifiers);
  struct Case {
    const char* window;  // "" for the form, nothing focused
    int key;
    unsigned flags;
    std::string expected;
  };
  const Case cases[] = {
      {"open_button", 'C', 0, "open_button:Down(C,0) open_button:Char(99) open_button:Up(C,0)"},
      {"open_button", 'C', ControlFlag, "open_button:Down(C,2) open_button:Char(99) open_button:Up(C,2)"},
      {"map_view", 'R', ShiftFlag, "map_view:Down(R,1) map_view:Char(114) map_view:Up(R,1)"},
      {"map_view", 'N', AltFlag, "map_view:Down(N,4) map_view:Char(110) map_view:Up(N,4)"},
      {"map_view", 'Y', ShiftFlag | ControlFlag, "map_view:Down(Y,3) map_view:Char(121) map_view:Up(Y,3)"},
      // The number pad's digits are keys of their own; the top row's are the digits.
      {"map_view", VK_NUMPAD6, 0, "map_view:Down(102,0) map_view:Char(54) map_view:Up(102,0)"},
      {"map_view", '6', 0, "map_view:Down(6,0) map_view:Char(54) map_view:Up(6,0)"},
      {"map_view", VK_NUMPAD8, ControlFlag, "map_view:Down(104,2) map_view:Char(56) map_view:Up(104,2)"},
      {"map_view", VK_RIGHT, 0, "map_view:Down(39,0) map_view:Up(39,0)"},
      {"vscroll", 'U', 0, "vscroll:Down(U,0) vscroll:Char(117) vscroll:Up(U,0)"},
      {"vscroll", VK_F4, AltFlag, "vscroll:Down(115,4) vscroll:Up(115,4)"},
      {"textbox", 'D', 0, "textbox:Down(D,0) textbox:Char(100) textbox:Up(D,0)"},
      // With nothing focused, the form hears the key.
      {"", 'O', 0, "form:Down(O,0) form:Char(111) form:Up(O,0)"},
      {"", VK_NUMPAD2, 0, "form:Down(98,0) form:Char(50) form:Up(98,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(*c.window ? c.window : "form") + " key " + std::to_string(c.key) + " flags " +
                 std::to_string(c.flags));
    if (*c.window) form.find_control(c.window)->set_focus();
    else no_focus();
    log.clear();
    form.textbox->set_text("");
    f.press_key(c.key, c.flags);
    // A control's key is the control's: the form's handlers never hear it.
    EXPECT_EQ(space_joined(log), c.expected);
  }
  // Shift, Ctrl and Alt are keys too: down before the key, up after it, each held while
  // it is down and no longer once it is up.
  modifiers.clear();
  form.map_view->set_focus();
  f.press_key('Z', ShiftFlag | ControlFlag);
  EXPECT_EQ(space_joined(modifiers), "map_view:Down(16,1) map_view:Down(17,3) map_view:Up(17,1) map_view:Up(16,0)");
}

TEST_F(KeysAndMouse, AKeyCarriesTheMouseButtonsHeld) {
  Log log, modifiers;
  log_keys(form, log, &modifiers);
  struct Case {
    ControlDriver::MouseButton button;
    unsigned flag;
  };
  for (const Case& c : {Case{ControlDriver::Left, LeftButtonFlag}, Case{ControlDriver::Right, RightButtonFlag},
                        Case{ControlDriver::Middle, MiddleButtonFlag}}) {
    SCOPED_TRACE(c.flag);
    f["map_view"].mouse_down({20, 20}, c.button);
    log.clear();
    f["map_view"].press_key('F', ShiftFlag);
    EXPECT_EQ(log.front(), "map_view:Down(F," + std::to_string(ShiftFlag | c.flag) + ")");
    f["map_view"].mouse_up({20, 20}, c.button);
    log.clear();
    f["map_view"].press_key('F');
    EXPECT_EQ(log.front(), "map_view:Down(F,0)");
  }
}

TEST_F(KeysAndMouse, AHandlerThatTakesTheKeyKeepsItFromTheWindow) {
  std::vector<std::string> effects;
  form.vscroll->set_range(0, 10);
  form.vscroll->connect(ScrollEvent, key_for(this), [&](WObject&, WEventData& e) {
    effects.push_back("scroll " + std::to_string(e.code));
    return true;
  });
  form.open_button->connect(ClickEvent, key_for(this), [&](WObject&, WEventData&) {
    effects.push_back("click");
    return true;
  });
  struct Case {
    const char* window;
    int key;
    WEventId taken_by;  // the event whose handler reports the key handled; 0: none
    std::string text;   // the text box's text afterwards
    std::vector<std::string> effects;
  };
  const Case cases[] = {
      {"textbox", 'X', WEventId(0), "x", {}},
      {"textbox", 'X', KeyDownEvent, "", {}},
      {"textbox", 'X', CharacterPressEvent, "", {}},
      {"textbox", VK_BACK, WEventId(0), "ab", {}},  // "abc" set first
      {"textbox", VK_BACK, KeyDownEvent, "abc", {}},
      {"vscroll", VK_DOWN, WEventId(0), "", {"scroll 1", "scroll 8"}},
      {"vscroll", VK_DOWN, KeyDownEvent, "", {}},
      {"vscroll", VK_DOWN, KeyUpEvent, "", {"scroll 1"}},  // the release that ends the scroll is taken
      {"open_button", VK_SPACE, WEventId(0), "", {"click"}},
      {"open_button", VK_SPACE, KeyDownEvent, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " key " + std::to_string(c.key) + " taken by " + std::to_string(c.taken_by));
    WControl* control = form.find_control(c.window);
    if (c.taken_by) control->connect(c.taken_by, key_for(&c), [](WObject&, WEventData&) { return true; });
    form.textbox->set_text(c.key == VK_BACK ? "abc" : "");
    form.textbox->set_caret(-1);
    effects.clear();
    control->set_focus();
    f[c.window].press_key(c.key);
    EXPECT_EQ(form.textbox->text(), c.text);
    EXPECT_EQ(effects, c.effects);
    if (c.taken_by) control->disconnect(c.taken_by, key_for(&c));
  }
}

TEST_F(KeysAndMouse, TabEnterAndEscapeStayWithADialogButReachAPlainFormsControls) {
  Log log, modifiers;
  log_keys(form, log, &modifiers);
  Log clicks;
  for (WCommandButton* b : {form.ok_button, form.cancel_button})
    b->connect(ClickEvent, key_for(&clicks), [&clicks](WObject& source, WEventData&) {
      clicks.push_back(source.name().to_utf8());
      return true;
    });
  struct Case {
    int key;
    unsigned flags;
    std::string keys;
    Log clicks;
  };
  const Case cases[] = {
      {VK_RETURN, 0, "", {"ok_button"}},
      {VK_ESCAPE, 0, "", {"cancel_button"}},
      {VK_TAB, 0, "", {}},
      {VK_TAB, ShiftFlag, "", {}},
      // With Ctrl they are the control's keys again.
      {VK_RETURN, ControlFlag, "textbox:Down(13,2) textbox:Char(13) textbox:Up(13,2)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key) + " flags " + std::to_string(c.flags));
    form.textbox->set_focus();
    log.clear();
    clicks.clear();
    f["textbox"].press_key(c.key, c.flags);
    EXPECT_EQ(space_joined(log), c.keys);
    EXPECT_EQ(clicks, c.clicks);
  }
  form.textbox->set_focus();
  f.press_key(VK_TAB);
  EXPECT_TRUE(form.map_view->has_focus() || form.vscroll->has_focus()) << "Tab moves the focus on";

  // A plain form has no dialog keys: its controls hear them.
  keys_probe<WForm> plain;
  plain.create_form(nullptr);
  Log plain_log;
  log_keys(plain, plain_log);
  plain.textbox->set_focus();
  FormDriver(plain)["textbox"].press_key(VK_RETURN);
  FormDriver(plain)["textbox"].press_key(VK_ESCAPE);
  EXPECT_EQ(space_joined(plain_log),
            "textbox:Down(13,0) textbox:Char(13) textbox:Up(13,0) textbox:Down(27,0) textbox:Char(27) textbox:Up(27,0)");
  EXPECT_TRUE(plain.is_open());
}

// Counts the key presses that reach a widget's own handling.
class PressCounter : public QObject {
 public:
  int presses = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) ++presses;
    return false;
  }
};

TEST_F(KeysAndMouse, AKeyHandlerThatDestroysItsFormEndsTheKeyThere) {
  auto* other = new keys_probe<WModelessDialog>;
  other->create_form(nullptr);
  QPointer<QWidget> box = qt_widget(*other->textbox);
  PressCounter reached;
  box->installEventFilter(&reached);
  FormDriver(*other)["textbox"].press_key('P');
  EXPECT_EQ(reached.presses, 1);
  other->textbox->connect(KeyDownEvent, key_for(this), [other](WObject&, WEventData&) {
    delete other;
    return false;
  });
  other->textbox->set_focus();
  FormDriver(*other)["textbox"].press_key('Q');
  // The key went no further than the handler: the text box it was typed into is gone.
  EXPECT_EQ(reached.presses, 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(box.isNull());
  EXPECT_TRUE(form.is_open());
}

// ---- the map view's mouse -------------------------------------------------------------

TEST_F(KeysAndMouse, MouseEventsComeInTheFramesClientCoordinatesWithTheFlags) {
  struct Seen {
    WEventId id;
    WPoint point;
    unsigned flags;
  };
  std::vector<Seen> seen;
  for (WFrame* frame : {form.map_view, form.border_frame})
    for (WEventId id : {LeftButtonDownEvent, LeftButtonUpEvent, LeftButtonDoubleEvent, RightButtonDownEvent,
                        MouseMoveEvent, GetCursorEvent})
      frame->connect(id, key_for(this), [&seen](WObject&, WEventData& e) {
        seen.push_back({e.id, e.point, e.flags});
        return false;
      });
  using B = ControlDriver;
  struct Case {
    const char* what;
    std::function<void(ControlDriver)> act;
    std::vector<Seen> expected;
  };
  const Case cases[] = {
      {"left press with Shift", [](ControlDriver c) { c.mouse_down({10, 12}, B::Left, ShiftFlag); },
       {{LeftButtonDownEvent, {10, 12}, ShiftFlag | LeftButtonFlag}}},
      {"a move with the left button held and Ctrl", [](ControlDriver c) { c.mouse_move({11, 13}, ControlFlag); },
       {{GetCursorEvent, {11, 13}, ControlFlag | LeftButtonFlag}, {MouseMoveEvent, {11, 13}, ControlFlag | LeftButtonFlag}}},
      {"the left button let go", [](ControlDriver c) { c.mouse_up({11, 13}); }, {{LeftButtonUpEvent, {11, 13}, 0}}},
      {"a move with Alt", [](ControlDriver c) { c.mouse_move({0, 0}, AltFlag); },
       {{GetCursorEvent, {0, 0}, AltFlag}, {MouseMoveEvent, {0, 0}, AltFlag}}},
      {"a right click", [](ControlDriver c) { c.click_at({5, 6}, B::Right); }, {{RightButtonDownEvent, {5, 6}, RightButtonFlag}}},
      {"a move with the middle button held",
       [](ControlDriver c) {
         c.mouse_down({2, 2}, B::Middle);
         c.mouse_move({3, 2});
         c.mouse_up({3, 2}, B::Middle);
       },
       {{GetCursorEvent, {3, 2}, MiddleButtonFlag}, {MouseMoveEvent, {3, 2}, MiddleButtonFlag}}},
      {"a double click",
       [](ControlDriver c) { c.double_click_at({7, 8}); },
       {{LeftButtonDownEvent, {7, 8}, LeftButtonFlag},
        {LeftButtonUpEvent, {7, 8}, 0},
        {LeftButtonDoubleEvent, {7, 8}, LeftButtonFlag},
        {LeftButtonUpEvent, {7, 8}, 0}}},
  };
  for (const char* frame : {"map_view", "border_frame"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(frame) + ": " + c.what);
      seen.clear();
      c.act(f[frame]);
      ASSERT_EQ(seen.size(), c.expected.size());
      for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, c.expected[i].id) << i;
        EXPECT_EQ(seen[i].point, c.expected[i].point) << i;
        EXPECT_EQ(seen[i].flags, c.expected[i].flags) << i;
      }
    }
  // The bordered frame's client area starts inside its border.
  QWidget* bordered = qt_widget(*form.border_frame);
  const QPoint inside = bordered->contentsRect().topLeft();
  ASSERT_GT(inside.x(), 0);
  seen.clear();
  QTest::mouseClick(bordered, Qt::RightButton, {}, inside + QPoint(3, 4));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].point, (WPoint{3, 4}));
}

TEST_F(KeysAndMouse, AFrameThatHearsKeysTakesTheFocusWhenClicked) {
  Log log;
  log_keys(form, log);
  form.textbox->set_focus();
  // The other frame has no key handlers of its own (the log's are gone for it), only a
  // mouse handler: it takes the click and leaves the focus where it was.
  form.border_frame->disconnect_all();
  int pressed = 0;
  form.border_frame->connect(LeftButtonDownEvent, key_for(&pressed), [&](WObject&, WEventData&) { return ++pressed, true; });
  f["border_frame"].click_at({4, 4});
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(form.textbox->has_focus());
  f["map_view"].click_at({4, 4});
  EXPECT_TRUE(form.map_view->has_focus());
  log.clear();
  f.press_key('F');
  EXPECT_EQ(space_joined(log), "map_view:Down(F,0) map_view:Char(102) map_view:Up(F,0)");
}

// ---- cursors --------------------------------------------------------------------------

TEST_F(KeysAndMouse, ACursorHandlerChoosesTheCursorOverItsWindow) {
  WCursor hand, zoom;
  ASSERT_TRUE(hand.load(101));
  ASSERT_TRUE(zoom.load(100));
  for (WControl* window : {static_cast<WControl*>(form.map_view), static_cast<WControl*>(form.vscroll)}) {
    SCOPED_TRACE(window->name().to_utf8());
    QWidget* widget = qt_widget(*window);
    const int half = window->width() / 2;
    std::vector<WPoint> asked;
    // The map view's cursor: the hand over its left half, the zoom cursor over the right.
    window->connect(GetCursorEvent, key_for(this), [&, window](WObject&, WEventData& e) {
      asked.push_back(e.point);
      set_cursor(*window, e.point.x < half ? hand : zoom);
      return true;
    });
    f[window->name().to_utf8()].mouse_move({2, 3});
    EXPECT_EQ(cursor_of(*window), hand);
    EXPECT_EQ(widget->cursor().hotSpot(), QPoint(4, 0));
    f[window->name().to_utf8()].mouse_move({half + 2, 3});
    EXPECT_EQ(cursor_of(*window), zoom);
    // Coming over the window asks too.
    QEnterEvent enter(QPointF(1, 5), QPointF(1, 5), QPointF(widget->mapToGlobal(QPoint(1, 5))));
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(cursor_of(*window), hand);
    EXPECT_EQ(asked, (std::vector<WPoint>{{2, 3}, {half + 2, 3}, {1, 5}}));
    // Without a handler the window keeps the cursor it has.
    window->disconnect(GetCursorEvent, key_for(this));
    f[window->name().to_utf8()].mouse_move({half + 4, 3});
    EXPECT_EQ(cursor_of(*window), hand);
  }
}

TEST_F(KeysAndMouse, TheWaitCursorCoversEveryWindowWhileTheWorkLasts) {
  WCursor hand;
  ASSERT_TRUE(hand.load(101));
  set_cursor(*form.map_view, hand);
  EXPECT_FALSE(WWaitCursor::shown());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    WWaitCursor outer;
    EXPECT_TRUE(WWaitCursor::shown());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
      WWaitCursor inner;
      EXPECT_TRUE(WWaitCursor::shown());
    }
    EXPECT_TRUE(WWaitCursor::shown()) << "the outer work still runs";
  }
  EXPECT_FALSE(WWaitCursor::shown());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The window's own cursor was never touched.
  EXPECT_EQ(cursor_of(*form.map_view), hand);
}

// ---- the pointer and the screen -------------------------------------------------------

TEST_F(KeysAndMouse, TheScreenIsTheOneTheSeamSets) {
  EXPECT_EQ(screen_size(), (WSize{1024, 768}));
  seam.set_screen_size({1280, 1024});
  EXPECT_EQ(screen_size(), (WSize{1280, 1024}));
}

TEST_F(KeysAndMouse, TheProgramPutsThePointerOnAPointOfAWindow) {
  form.move_to(140, 90);
  QApplication::processEvents();
  const WPoint cell_centre{37, 21};
  for (int i = 0; i < 3; ++i) set_pointer_pos(*form.map_view, cell_centre);
  // On the screen: the form's client area, the frame in it, the point in the frame.
  const QPoint client = qt_widget(form)->mapToGlobal(QPoint(0, 0));
  const WPoint expected{client.x() + form.map_view->left() + cell_centre.x,
                        client.y() + form.map_view->top() + cell_centre.y};
  EXPECT_EQ(seam.pointer_moves(), (std::vector<WPoint>{expected, expected, expected}));
  EXPECT_EQ(pointer_pos(), expected);

  // In a bordered frame the point counts from inside the border, as its mouse events do:
  // a click where the pointer went comes back as the same point.
  set_pointer_pos(*form.border_frame, {6, 9});
  WPoint on_screen = seam.pointer_moves().back();
  QWidget* bordered = qt_widget(*form.border_frame);
  WPoint clicked{-1, -1};
  form.border_frame->connect(LeftButtonDownEvent, key_for(this), [&](WObject&, WEventData& e) {
    clicked = e.point;
    return true;
  });
  QTest::mouseClick(bordered, Qt::LeftButton, {}, bordered->mapFromGlobal(QPoint(on_screen.x, on_screen.y)));
  EXPECT_EQ(clicked, (WPoint{6, 9}));

  // The user's clicks put the pointer where they are, without counting as the program's
  // (on the map view, which takes the mouse as it listens to it).
  form.map_view->connect(LeftButtonDownEvent, key_for(this), [](WObject&, WEventData&) { return true; });
  f["map_view"].click_at({3, 4});
  EXPECT_EQ(pointer_pos(), (WPoint{client.x() + form.map_view->left() + 3, client.y() + form.map_view->top() + 4}));
  EXPECT_EQ(seam.pointer_moves().size(), 4u);
}

}  // namespace
