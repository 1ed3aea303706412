// Scroll bars and split bars: what code sets raises nothing; each thing the user does
// with a bar raises its scroll code, and the program decides where the bar stands; split
// bars are dragged within their limits and report the distance, leaving their neighbours
// to the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wcontrols.h"
#include "platform/wkeys.h"
#include "platform/wscroll.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

// A map view with its two scroll bars, and below it two information boxes with a split bar
// between them and one above them, as the main window lays them out.
const wres::Dialog ID_bars_probe{
    "ID_bars_probe", "Bars", "8.MS Sans Serif", 0, 0, 220, 170, wres::Caption | wres::SysMenu | wres::SizingFrame,
    {
        {101, wres::Frame, "", 2, 2, 190, 110, wres::GreyRect},
        {102, wres::VScrollBar, "", 194, 2, 10, 110, wres::TabStop},
        {103, wres::HScrollBar, "", 2, 114, 190, 9, wres::TabStop},
        {104, wres::HSplitBar, "", 0, 126, 220, 4, 0},
        {105, wres::Frame, "", 2, 132, 120, 36, wres::GreyRect},
        {106, wres::VSplitBar, "", 123, 132, 4, 36, 0},
        {107, wres::Frame, "", 128, 132, 90, 36, wres::GreyRect},
    }};

// A form with a map view, its two scroll bars and two split bars, bound to the controls of
// ID_bars_probe by id and name; the tests use its fields only after SetUp has opened it with
// create_form.
class bars_probe : public WModelessDialog {
 public:
  bars_probe() {
    connect_form_events();
    bind_controls({{map_view, 101, "map_view"},
                   {vscroll, 102, "vscroll"},
                   {hscroll, 103, "hscroll"},
                   {hsplit, 104, "hsplit"},
                   {left_box, 105, "left_box"},
                   {vsplit, 106, "vsplit"},
                   {right_box, 107, "right_box"}});
  }
  ~bars_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_bars_probe, owner); }

  WFrame* map_view = nullptr;
  WVScrollBar* vscroll = nullptr;
  WHScrollBar* hscroll = nullptr;
  WHSplitBar* hsplit = nullptr;
  WFrame* left_box = nullptr;
  WVSplitBar* vsplit = nullptr;
  WFrame* right_box = nullptr;
};

// One ScrollEvent as the tests see it: the scroll code and the position the event carried. The
// defaulted == lets std::count and vector comparisons match events by both values.
struct Scroll {
  int code;
  int position;
  bool operator==(const Scroll&) const = default;
};

// Writes a log as "(code,position)" pairs, or "nothing" when it is empty, so that a failed
// EXPECT_EQ prints both sequences in full rather than only their sizes.
std::string describe(const std::vector<Scroll>& seen) {
  std::string out;
  for (const Scroll& s : seen) out += "(" + std::to_string(s.code) + "," + std::to_string(s.position) + ")";
  return out.empty() ? "nothing" : out;
}

// Opens the probe form before each test and logs every ScrollEvent of both scroll bars, each into
// its own vector; the tests clear those vectors themselves between cases.
class Bars : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.create_form(nullptr);
    // The casts put both bar types into one initializer_list, so one loop connects the same logger
    // to each.
    for (WScrollBar* bar : {static_cast<WScrollBar*>(form.vscroll), static_cast<WScrollBar*>(form.hscroll)})
      bar->connect(ScrollEvent, key_for(this), [this](WObject& source, WEventData& e) {
        (&source == form.vscroll ? vertical : horizontal).push_back({e.code, e.position});
        // Returning false takes nothing from the event; in TheBarShowsWhereTheHandlersPutIt a
        // second handler that returns true moves the bar.
        return false;
      });
  }
  void TearDown() override {
    form.close_window();
    UiTest::TearDown();
  }

  // The log that a given bar's events land in.
  std::vector<Scroll>& seen_by(const WScrollBar* bar) { return bar == form.vscroll ? vertical : horizontal; }
  // Where Qt shows the thumb: the bar's position, unless a drag holds it.
  static int shown(const WScrollBar& bar) { return static_cast<QScrollBar*>(qt_widget(bar))->sliderPosition(); }

  // The form must be declared before f, because members are built in declaration order and f is
  // built from form.
  bars_probe form;
  FormDriver f{form};
  std::vector<Scroll> vertical, horizontal;
};

// ---- scroll bars ----------------------------------------------------------------------

TEST_F(Bars, CodeSetsRangePositionAndPageSilently) {
  // top is the highest position the thumb can take. With a page it is maximum - page + 1, and no
  // lower than the minimum: for 0..9 with a page of 3 that is 7, and with a page of 20 it stops at
  // 0.
  struct Case {
    const char* what;
    std::function<void(WScrollBar&)> act;
    int minimum, maximum, position, top;
  };
  const Case cases[] = {
      {"a range", [](WScrollBar& b) { b.set_range(0, 2); }, 0, 2, 0, 2},
      {"a position in the range", [](WScrollBar& b) { b.set_range(0, 9); b.set_position(4); }, 0, 9, 4, 9},
      {"a position past the end stops there",
       [](WScrollBar& b) { b.set_range(0, 9); b.set_position(12); }, 0, 9, 9, 9},
      {"a position before the start", [](WScrollBar& b) { b.set_range(3, 9); b.set_position(-1); }, 3, 9, 3, 9},
      {"a range that leaves the position out brings it in",
       [](WScrollBar& b) { b.set_range(0, 30); b.set_position(25); b.set_range(0, 11); }, 0, 11, 11, 11},
      {"a range upside down is empty", [](WScrollBar& b) { b.set_range(5, 2); }, 5, 5, 5, 5},
      // With a page, the last position shows the page's end at the range's end.
      {"a page lowers the top position",
       [](WScrollBar& b) { b.set_range(0, 9); b.set_position(9); b.set_page_size(3); }, 0, 9, 7, 7},
      {"a page larger than the range", [](WScrollBar& b) { b.set_range(0, 9); b.set_page_size(20); }, 0, 9, 0, 0},
      {"no page gives the whole range back",
       [](WScrollBar& b) { b.set_range(0, 9); b.set_page_size(3); b.set_page_size(0); b.set_position(9); }, 0, 9, 9, 9},
  };
  // Each case runs on both bars from the same start: no page, a range of 0..100 and position 0.
  for (WScrollBar* bar : {static_cast<WScrollBar*>(form.vscroll), static_cast<WScrollBar*>(form.hscroll)})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bar->vertical() ? "vertical: " : "horizontal: ") + c.what);
      // The page goes first, so that a page left by the previous case cannot lower the top of the
      // fresh range.
      bar->set_page_size(0);
      bar->set_range(0, 100);
      bar->set_position(0);
      c.act(*bar);
      EXPECT_EQ(bar->minimum(), c.minimum);
      EXPECT_EQ(bar->maximum(), c.maximum);
      EXPECT_EQ(bar->position(), c.position);
      EXPECT_EQ(bar->top_position(), c.top);
      auto* qt = static_cast<QScrollBar*>(qt_widget(*bar));
      // Qt's own scroll bar mirrors the wrapper: its value is the position and its maximum is the
      // top, not the range's maximum.
      EXPECT_EQ(qt->value(), c.position);
      EXPECT_EQ(qt->maximum(), c.top);
      EXPECT_EQ(shown(*bar), c.position);
    }
  // None of these calls raised a ScrollEvent on either bar.
  EXPECT_EQ(describe(vertical), "nothing");
  EXPECT_EQ(describe(horizontal), "nothing");
}

// Each user action raises its own code and then SB_ENDSCROLL, but no handler here moves the bar.
// The thumb codes carry the dragged positions, while SB_ENDSCROLL carries 10, where the bar still
// stands.
TEST_F(Bars, EachUserActionRaisesItsCodeAndLeavesThePositionToTheProgram) {
  using P = ControlDriver::ScrollPart;
  struct Case {
    const char* what;
    std::function<void(ControlDriver)> act;
    std::vector<Scroll> expected;  // at position 10 of 0..20
  };
  const Case cases[] = {
      {"the down or right arrow", [](ControlDriver b) { b.scroll(P::LineDown); }, {{SB_LINEDOWN, 10}, {SB_ENDSCROLL, 10}}},
      {"the up or left arrow", [](ControlDriver b) { b.scroll(P::LineUp); }, {{SB_LINEUP, 10}, {SB_ENDSCROLL, 10}}},
      {"the track after the thumb", [](ControlDriver b) { b.scroll(P::PageDown); }, {{SB_PAGEDOWN, 10}, {SB_ENDSCROLL, 10}}},
      {"the track before the thumb", [](ControlDriver b) { b.scroll(P::PageUp); }, {{SB_PAGEUP, 10}, {SB_ENDSCROLL, 10}}},
      {"the thumb dragged",
       [](ControlDriver b) { b.drag_thumb({14, 17}); },
       {{SB_THUMBTRACK, 14}, {SB_THUMBTRACK, 17}, {SB_THUMBPOSITION, 17}, {SB_ENDSCROLL, 10}}},
      {"the thumb dragged back to the start",
       [](ControlDriver b) { b.drag_thumb({3, 0}); },
       {{SB_THUMBTRACK, 3}, {SB_THUMBTRACK, 0}, {SB_THUMBPOSITION, 0}, {SB_ENDSCROLL, 10}}},
      // Let go where it was taken: still a position, as the user let the thumb go.
      {"the thumb taken and let go", [](ControlDriver b) { b.drag_thumb({}); },
       {{SB_THUMBPOSITION, 10}, {SB_ENDSCROLL, 10}}},
      {"key down", [](ControlDriver b) { b.press_key(VK_DOWN); }, {{SB_LINEDOWN, 10}, {SB_ENDSCROLL, 10}}},
      {"key right", [](ControlDriver b) { b.press_key(VK_RIGHT); }, {{SB_LINEDOWN, 10}, {SB_ENDSCROLL, 10}}},
      {"key up", [](ControlDriver b) { b.press_key(VK_UP); }, {{SB_LINEUP, 10}, {SB_ENDSCROLL, 10}}},
      {"key left", [](ControlDriver b) { b.press_key(VK_LEFT); }, {{SB_LINEUP, 10}, {SB_ENDSCROLL, 10}}},
      {"page down", [](ControlDriver b) { b.press_key(VK_NEXT); }, {{SB_PAGEDOWN, 10}, {SB_ENDSCROLL, 10}}},
      {"page up", [](ControlDriver b) { b.press_key(VK_PRIOR); }, {{SB_PAGEUP, 10}, {SB_ENDSCROLL, 10}}},
      {"home", [](ControlDriver b) { b.press_key(VK_HOME); }, {{SB_TOP, 10}, {SB_ENDSCROLL, 10}}},
      {"end", [](ControlDriver b) { b.press_key(VK_END); }, {{SB_BOTTOM, 10}, {SB_ENDSCROLL, 10}}},
      {"a key a bar has no use for", [](ControlDriver b) { b.press_key('A'); }, {}},
      {"two notches of the wheel towards the user",
       [](ControlDriver b) {
         // A wheel turn sent straight to the bar's widget. Qt counts the angle delta in eighths of
         // a degree, usually 120 a notch, so -240 is two notches towards the user and gives two
         // SB_LINEDOWN and one SB_ENDSCROLL.
         QWidget* w = qt_widget(*b.control());
         QWheelEvent wheel(QPointF(4, 4), QPointF(w->mapToGlobal(QPoint(4, 4))), QPoint(), QPoint(0, -240),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(w, &wheel);
       },
       {{SB_LINEDOWN, 10}, {SB_LINEDOWN, 10}, {SB_ENDSCROLL, 10}}},
  };
  for (WScrollBar* bar : {static_cast<WScrollBar*>(form.vscroll), static_cast<WScrollBar*>(form.hscroll)})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bar->vertical() ? "vertical: " : "horizontal: ") + c.what);
      // Each case starts at 10 of 0..20, with both logs emptied, so the other bar's log has to
      // stay empty.
      bar->set_range(0, 20);
      bar->set_position(10);
      vertical.clear();
      horizontal.clear();
      // The control driver is found by the bar's name, "vscroll" or "hscroll".
      c.act(f[bar->name().to_utf8()]);
      EXPECT_EQ(describe(seen_by(bar)), describe(c.expected));
      // Nobody moved the bar: it stays, and the thumb shows it there again.
      EXPECT_EQ(bar->position(), 10);
      EXPECT_EQ(shown(*bar), 10);
      // The other bar heard nothing of this action.
      EXPECT_EQ(describe(seen_by(bar == form.vscroll ? form.hscroll : static_cast<WScrollBar*>(form.vscroll))),
                "nothing");
    }
}

// A handler that moves the bar the way a program would. The steps check both the bar's position
// and where Qt draws the thumb after each one.
TEST_F(Bars, TheBarShowsWhereTheHandlersPutIt) {
  // As the map view does: lines move by 2, pages by 5, the thumb scrolls live, the ends go
  // to the ends.
  WVScrollBar& bar = *form.vscroll;
  bar.set_range(0, 40);
  bar.set_position(10);
  std::vector<int> shown_while_tracking;
  // Connected under &bar as its key, so that this handler alone can be disconnected later while
  // the fixture's logger stays. Returning true marks the event as handled.
  bar.connect(ScrollEvent, key_for(&bar), [&](WObject&, WEventData& e) {
    switch (e.code) {
      case SB_LINEUP: bar.set_position(bar.position() - 2); break;
      case SB_LINEDOWN: bar.set_position(bar.position() + 2); break;
      case SB_PAGEUP: bar.set_position(bar.position() - 5); break;
      case SB_PAGEDOWN: bar.set_position(bar.position() + 5); break;
      // The position is set at each track event and the thumb is read at once, so the thumb
      // follows a live drag: 20, then 30.
      case SB_THUMBTRACK:
        bar.set_position(e.position);
        shown_while_tracking.push_back(shown(bar));
        break;
      case SB_THUMBPOSITION: bar.set_position(e.position); break;
      case SB_TOP: bar.set_position(bar.minimum()); break;
      case SB_BOTTOM: bar.set_position(bar.maximum()); break;
      default: break;
    }
    return true;
  });
  using P = ControlDriver::ScrollPart;
  struct Step {
    const char* what;
    std::function<void()> act;
    int position;
  };
  // Traced from 10: +2 gives 12, +2 gives 14, -2 gives 12, +5 gives 17, -5 gives 12, the drag ends
  // at 30, End goes to 40, a line down at the end asks for 42 and set_position holds it at 40, and
  // Home gives 0.
  const Step steps[] = {
      {"down arrow", [&] { f["vscroll"].scroll(P::LineDown); }, 12},
      {"down arrow again", [&] { f["vscroll"].scroll(P::LineDown); }, 14},
      {"up arrow", [&] { f["vscroll"].scroll(P::LineUp); }, 12},
      {"track below the thumb", [&] { f["vscroll"].scroll(P::PageDown); }, 17},
      {"track above the thumb", [&] { f["vscroll"].scroll(P::PageUp); }, 12},
      {"thumb dragged", [&] { f["vscroll"].drag_thumb({20, 30}); }, 30},
      {"end", [&] { f["vscroll"].press_key(VK_END); }, 40},
      {"down arrow at the end", [&] { f["vscroll"].scroll(P::LineDown); }, 40},
      {"home", [&] { f["vscroll"].press_key(VK_HOME); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(bar.position(), s.position);
    EXPECT_EQ(shown(bar), s.position);
  }
  EXPECT_EQ(shown_while_tracking, (std::vector<int>{20, 30}));

  // A handler that lets a dragged thumb go without taking its position: the thumb goes back.
  bar.disconnect(ScrollEvent, key_for(&bar));
  // With only the logger left, nobody takes the dragged position of 5, so both the bar and the
  // thumb go back to 25.
  bar.set_position(25);
  f["vscroll"].drag_thumb({5});
  EXPECT_EQ(bar.position(), 25);
  EXPECT_EQ(shown(bar), 25);
}

// A held arrow gives one code at once, another after repeat_delay_ms, then one for each
// repeat_interval_ms. After the delay and three intervals that makes 5, and the release adds one
// SB_ENDSCROLL and stops the repeats.
TEST_F(Bars, AHeldArrowOrTrackRepeatsOnTheSeamsClockUntilLetGo) {
  WVScrollBar& bar = *form.vscroll;
  bar.set_range(0, 100);
  bar.set_position(50);
  using P = ControlDriver::ScrollPart;
  // Events are matched at position 50, since no handler here moves the bar.
  auto count = [&](int code) { return std::count(vertical.begin(), vertical.end(), Scroll{code, 50}); };

  f["vscroll"].press_part(P::LineDown);
  EXPECT_EQ(count(SB_LINEDOWN), 1);
  // One millisecond before the delay there is still no repeat; the next millisecond brings the
  // second event.
  seam.advance_ms(WScrollBar::repeat_delay_ms - 1);
  EXPECT_EQ(count(SB_LINEDOWN), 1);
  seam.advance_ms(1);
  EXPECT_EQ(count(SB_LINEDOWN), 2);
  // Three intervals add three events: 2 + 3 = 5.
  seam.advance_ms(WScrollBar::repeat_interval_ms * 3);
  EXPECT_EQ(count(SB_LINEDOWN), 5);
  f["vscroll"].release();
  EXPECT_EQ(describe({vertical.back()}), describe({{SB_ENDSCROLL, 50}}));
  // A second after the release nothing more has come: still 5 line events and one SB_ENDSCROLL.
  seam.advance_ms(1000);
  EXPECT_EQ(count(SB_LINEDOWN), 5);
  EXPECT_EQ(count(SB_ENDSCROLL), 1);

  // A bar disabled while held stops repeating: it hears no release.
  vertical.clear();
  // Disabling the bar while the arrow is held leaves only the first SB_LINEUP, with no repeats and
  // no SB_ENDSCROLL. The bar is then enabled and the press is let go, so the fixture ends with
  // nothing held.
  f["vscroll"].press_part(P::LineUp);
  bar.disable();
  seam.advance_ms(1000);
  EXPECT_EQ(describe(vertical), describe({{SB_LINEUP, 50}}));
  bar.enable();
  f["vscroll"].release();
}

// A handler moves the bar by 10 for each page down. The pointer is held in the track below the
// thumb, and the repeats must stop when the thumb arrives under it.
TEST_F(Bars, AHeldTrackStopsOnceTheThumbReachesThePointer) {
  WVScrollBar& bar = *form.vscroll;
  bar.set_range(0, 100);
  bar.set_position(0);
  int pages = 0;
  bar.connect(ScrollEvent, key_for(&bar), [&](WObject&, WEventData& e) {
    if (e.code == SB_PAGEDOWN) {
      ++pages;
      bar.set_position(bar.position() + 10);
    }
    return true;
  });
  // The track is pressed half way down.
  auto* qt = static_cast<QScrollBar*>(qt_widget(bar));
  // The style option is filled like the bar itself, so that subControlRect gives the same geometry
  // Qt draws. The track area below the thumb is measured with the thumb at 0.
  QStyleOptionSlider option;
  option.initFrom(qt);
  option.orientation = Qt::Vertical;
  option.minimum = qt->minimum();
  option.maximum = qt->maximum();
  option.sliderPosition = option.sliderValue = qt->value();
  QRect track = qt->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, qt);
  QPoint at = track.center();
  QTest::mousePress(qt, Qt::LeftButton, {}, at);
  // Far more time than the repeats need, so the stop has to come from the thumb meeting the
  // pointer rather than from time running out.
  seam.advance_ms(5000);
  QTest::mouseRelease(qt, Qt::LeftButton, {}, at);
  // It stepped at least once by itself, and stopped with the thumb under the pointer,
  // before the end of the range.
  EXPECT_GT(pages, 1);
  EXPECT_LT(bar.position(), 100);
  // The thumb is measured again at the final position; its top must be at or above the pointer.
  option.sliderPosition = option.sliderValue = qt->value();
  QRect thumb = qt->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, qt);
  EXPECT_LE(thumb.top(), at.y());
  // One page less and the thumb would still have been above the pointer.
  option.sliderPosition = option.sliderValue = qt->value() - 10;
  QRect before = qt->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, qt);
  EXPECT_LT(before.bottom(), at.y());
}

// ---- split bars -----------------------------------------------------------------------

// Logs a split bar's drag events: "Drop 200", "Move 185->215", "End 30".
void log_drags(WSplitBar& bar, std::vector<std::string>& log) {
  // Read once and captured by value: Move logs the left edge of a vertical bar and the top edge of
  // a horizontal one, the edge that moves in a drag.
  const bool vertical = bar.vertical();
  bar.connect(DragDropEvent, key_for(&log), [&log](WObject&, WEventData& e) {
    log.push_back("Drop " + std::to_string(e.position));
    return false;
  });
  bar.connect(MoveEvent, key_for(&log), [&log, vertical](WObject&, WEventData& e) {
    log.push_back("Move " + std::to_string(vertical ? e.old_rect.left : e.old_rect.top) + "->" +
                  std::to_string(vertical ? e.new_rect.left : e.new_rect.top));
    return false;
  });
  bar.connect(DragEndEvent, key_for(&log), [&log](WObject&, WEventData& e) {
    log.push_back("End " + std::to_string(e.delta));
    return false;
  });
}

// Each drag must move the bar across by the distance dragged, clamped to its limits, and leave the
// other controls where they were.
TEST_F(Bars, ASplitBarMovesByTheDistanceDraggedWithinItsLimitsAndLeavesItsNeighbours) {
  std::vector<std::string> log;
  log_drags(*form.vsplit, log);
  log_drags(*form.hsplit, log);
  // The client size gives the far edge that the far limit counts from.
  const WSize client = form.client_size();
  struct Case {
    bool vertical;
    int near_limit, far_limit;
    int drag;
    int delta;  // the distance the bar goes; -1000 and 1000 stand for the near and far limit
  };
  // Each row holds the bar's direction, its near and far limits in pixels, the distance dragged,
  // and the distance the bar should go.
  const Case cases[] = {
      {true, 20, 20, 30, 30},     {true, 20, 20, -40, -40},  {true, 20, 20, 0, 0},
      {true, 20, 20, 1000, 1000}, {true, 20, 20, -1000, -1000}, {true, 0, 0, -1000, -1000},
      {true, 50, 90, 1000, 1000}, {false, 20, 20, 12, 12},   {false, 20, 20, -25, -25},
      {false, 20, 20, 1000, 1000}, {false, 20, 20, -1000, -1000}, {false, 0, 0, 1000, 1000},
  };
  for (const Case& c : cases) {
    // Vertical rows drag vsplit, and the rest drag hsplit.
    WSplitBar& bar = c.vertical ? static_cast<WSplitBar&>(*form.vsplit) : *form.hsplit;
    SCOPED_TRACE(std::string(c.vertical ? "vertical" : "horizontal") + " limits " + std::to_string(c.near_limit) +
                 "/" + std::to_string(c.far_limit) + " drag " + std::to_string(c.drag));
    // Each case starts from the table's layout.
    WRect home = form.dialog_to_pixels(c.vertical ? 123 : 0, c.vertical ? 132 : 126, c.vertical ? 4 : 220,
                                       c.vertical ? 36 : 4);
    // The bar goes back to its place in the dialog, converted to pixels, so no case depends on the
    // one before.
    bar.move(home.left, home.top, home.width, home.height);
    bar.set_drag_limits(c.near_limit, c.far_limit);
    const WRect before = bar.rect();
    const int from = c.vertical ? before.left : before.top;
    const int size = c.vertical ? before.width : before.height;
    const int extent = c.vertical ? client.width : client.height;
    int delta = c.delta;
    // Going as far as it can, the bar stops with its far edge far_limit from the client's far
    // edge. For example, with an extent of 300, a limit of 20 and a 6-pixel bar at 180, that is
    // 300 - 20 - 6 - 180 = 94.
    if (delta == 1000) delta = extent - c.far_limit - size - from;
    // Going as near as it can, the bar's near edge stops at near_limit, so the distance is
    // near_limit - from, which is zero or negative.
    if (delta == -1000) delta = c.near_limit - from;
    // The neighbours' rectangles before the drag; the program, not the bar, must be the one to
    // move them.
    std::vector<WRect> neighbours;
    for (WWindow* w : std::initializer_list<WWindow*>{form.map_view, form.vscroll, form.hscroll, form.left_box,
                                                      form.right_box, c.vertical ? static_cast<WWindow*>(form.hsplit)
                                                                                 : form.vsplit})
      neighbours.push_back(w->rect());
    log.clear();

    f[bar.name().to_utf8()].drag_split(c.drag);

    // Drop always comes with the bar's new position, Move only when the bar actually moves, and
    // End always comes with the distance, even when it is 0.
    std::vector<std::string> expected{"Drop " + std::to_string(from + delta)};
    if (delta != 0) expected.push_back("Move " + std::to_string(from) + "->" + std::to_string(from + delta));
    expected.push_back("End " + std::to_string(delta));
    EXPECT_EQ(log, expected);
    WRect after = bar.rect();
    // Only the coordinate across the bar changes; its other edge and its size stay.
    EXPECT_EQ(c.vertical ? after.left : after.top, from + delta);
    EXPECT_EQ(c.vertical ? after.top : after.left, c.vertical ? before.top : before.left);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    std::vector<WRect> now;
    for (WWindow* w : std::initializer_list<WWindow*>{form.map_view, form.vscroll, form.hscroll, form.left_box,
                                                      form.right_box, c.vertical ? static_cast<WWindow*>(form.hsplit)
                                                                                 : form.vsplit})
      now.push_back(w->rect());
    EXPECT_EQ(now, neighbours);
  }
  // Moving a bar by code is no drag.
  log.clear();
  // Moving the bar from code raises none of the three drag events.
  form.vsplit->move_to(150, form.vsplit->top());
  EXPECT_TRUE(log.empty());
}

// With the bar at 5, inside a near limit of 20, a drag of -3 leaves it at 5 with no Move, while a
// drag of +4 is allowed to 9. After that, +30 reaches 39, and -30 would give 9 but stops at 20, a
// distance of -19.
TEST_F(Bars, ASplitBarBeyondALimitMayStayThereButNotGoFurther) {
  std::vector<std::string> log;
  log_drags(*form.vsplit, log);
  WVSplitBar& bar = *form.vsplit;
  bar.set_drag_limits(20, 20);
  bar.move_to(5, bar.top());
  f["vsplit"].drag_split(-3);
  EXPECT_EQ(log, (std::vector<std::string>{"Drop 5", "End 0"}));
  log.clear();
  f["vsplit"].drag_split(4);
  EXPECT_EQ(log, (std::vector<std::string>{"Drop 9", "Move 5->9", "End 4"}));
  // Once inside the limits, it keeps them again.
  log.clear();
  f["vsplit"].drag_split(30);
  f["vsplit"].drag_split(-30);
  EXPECT_EQ(log, (std::vector<std::string>{"Drop 39", "Move 9->39", "End 30", "Drop 20", "Move 39->20", "End -19"}));
}

TEST_F(Bars, ALineShowsWhereTheDraggedBarWouldGo) {
  WVSplitBar& bar = *form.vsplit;
  bar.set_drag_limits(20, 20);
  QWidget* host = qt_widget(form);
  QWidget* widget = qt_widget(bar);
  // Pending paint events are run first, so the grabbed picture is the settled form without any
  // line.
  QApplication::processEvents();
  const QImage quiet = host->grab().toImage();
  const WRect before = bar.rect();
  ControlDriver drag = f["vsplit"];
  const WPoint middle{before.width / 2, before.height / 2};

  // A press in the middle of the bar starts the drag.
  drag.mouse_down(middle);
  EXPECT_TRUE(bar.dragging());
  drag.mouse_move({middle.x + 40, middle.y + 7});  // only the distance across the bar counts
  auto* line = widget->parentWidget()->findChild<QRubberBand*>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  // The line stands 40 pixels across from the bar, with the bar's own top and size.
  EXPECT_EQ(line->geometry(), QRect(before.left + 40, before.top, before.width, before.height));
  EXPECT_EQ(bar.rect(), before);  // the bar itself waits for the release
  // The line is drawn over whatever lies there.
  const QImage dragging = host->grab().toImage();
  bool drawn = false;
  // The column down the line's middle is searched for a pixel that differs from the picture taken
  // before the drag.
  for (int y = before.top; y < before.bottom() && !drawn; ++y)
    drawn = dragging.pixel(before.left + 40 + before.width / 2, y) != quiet.pixel(before.left + 40 + before.width / 2, y);
  EXPECT_TRUE(drawn);
  // Saved for a developer to look at; nothing is checked against the file.
  dragging.save(QString::fromStdString((test_output_folder() / "split-bar-dragging.png").string()));

  // Past the far limit, the line stops there.
  const int far_left = form.client_size().width - 20 - before.width;
  // A drag of 1000 pixels to the right stops the line at the far limit, 20 pixels plus the bar's
  // width from the client's right edge.
  drag.mouse_move({middle.x + 1000, middle.y});
  EXPECT_EQ(line->geometry().left(), far_left);
  // On release the bar moves to where the line stood, and the line is hidden.
  drag.mouse_up({middle.x + 1000, middle.y});
  EXPECT_FALSE(bar.dragging());
  EXPECT_FALSE(line->isVisible());
  EXPECT_EQ(bar.left(), far_left);
}

// Drawn for a developer to look at: the bars as the main window lays them out, with the
// map view scrolled part way and a split bar being dragged.
TEST_F(Bars, AFormWithBothBarsDraws) {
  // With a page of 10, the top of the horizontal bar is 50 - 10 + 1 = 41, so 40 shows the thumb
  // near the end without being moved.
  form.vscroll->set_range(0, 30);
  form.vscroll->set_position(12);
  form.hscroll->set_range(0, 50);
  form.hscroll->set_position(40);
  form.hscroll->set_page_size(10);
  QWidget* host = qt_widget(form);
  QApplication::processEvents();
  QImage picture = host->grab().toImage();
  const std::filesystem::path file = test_output_folder() / "bars-probe.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
  // Each bar shows something over the form's ground: its arrows and thumb, its edges.
  const QRgb ground = picture.pixel(host->width() - 5, 50);
  for (const WWindow* w : std::initializer_list<const WWindow*>{form.vscroll, form.hscroll, form.hsplit, form.vsplit}) {
    WRect r = w->rect();
    // Each bar must differ from the ground in at least one pixel of its own rectangle.
    int differing = 0;
    for (int y = r.top; y < r.bottom(); ++y)
      for (int x = r.left; x < r.right(); ++x) differing += picture.pixel(x, y) != ground;
    EXPECT_GT(differing, 0) << w->name().to_utf8();
  }
}

}  // namespace
