// The controls: sorted lists, prefix search, progress bars, text limits, raw texts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wcontrols.h"
#include "tests/support/ui_test.h"

namespace {

// Six controls with ids 101 to 106; only 101 carries Sort, so 101 becomes the sorted list and 102
// keeps rows in arrival order. The label's caption holds a "\n\r" pair, which the last test reads
// back.
const wres::Dialog ID_control_probe{
    "ID_control_probe", "Controls", "8.MS Sans Serif", 0, 0, 220, 140, wres::Caption | wres::SysMenu,
    {
        {101, wres::ListBox, "", 5, 5, 90, 60, wres::TabStop | wres::Border | wres::Sort},
        {102, wres::ListBox, "", 100, 5, 90, 60, wres::TabStop | wres::Border},
        {103, wres::TextBox, "", 5, 70, 90, 12, wres::TabStop | wres::Border},
        {104, wres::ProgressBar, "", 5, 86, 150, 10, 0},
        {105, wres::Label, "First line\n\rsecond line", 5, 100, 150, 20, 0},
        {106, wres::CommandButton, "Go", 160, 70, 50, 14, wres::TabStop},
    }};

// Modeless form built from ID_control_probe. The constructor binds each pointer member to a
// control id and to the name that FormDriver uses, as in f["textbox"]. Tests dereference these
// pointers only after create_form has run in SetUp.
class control_probe : public WModelessDialog {
 public:
  control_probe() {
    connect_form_events();
    bind_controls({{sorted_list, 101, "sorted_list"},
                   {plain_list, 102, "plain_list"},
                   {textbox, 103, "textbox"},
                   {bar, 104, "bar"},
                   {label, 105, "label"},
                   {go_button, 106, "go_button"}});
  }
  // TearDown has already closed the form, so here close_window runs on a form that is closed.
  ~control_probe() override { close_window(); }
  // Opens the form from the resource; SetUp ignores the returned result.
  bool create_form(WWindow* owner) { return open_from(ID_control_probe, owner); }

  WListBox* sorted_list = nullptr;
  WListBox* plain_list = nullptr;
  WTextBox* textbox = nullptr;
  WProgressBar* bar = nullptr;
  WLabel* label = nullptr;
  WCommandButton* go_button = nullptr;
};

// Reads rows 0 to count()-1 as UTF-8, so expectations can compare plain std::string vectors.
std::vector<std::string> rows_of(const WListBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.row_text(i).to_utf8());
  return out;
}

// Each test gets a fresh form, opened with no owner in SetUp. TearDown closes it before the base
// UiTest teardown runs.
class Controls : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.create_form(nullptr);
  }
  void TearDown() override {
    form.close_window();
    UiTest::TearDown();
  }
  control_probe form;
};

// Each case gives the strings added, the row each add must return, and the final order. Trace of
// the first case: "beta" lands at 0; "Alpha" sorts before it, ignoring case, so also 0; "alpha2"
// follows Alpha at 1; "Gamma" lands last at 3. Strings that are equal when case is ignored land
// after their equals, which gives 0, 1, 2. A second empty string lands at row 1, after the first.
TEST_F(Controls, ASortedListInsertsWithoutRegardToCaseAndReturnsTheLandingRow) {
  struct Case {
    std::vector<std::string> added;
    std::vector<int> rows;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{"beta", "Alpha", "alpha2", "Gamma"}, {0, 0, 1, 3}, {"Alpha", "alpha2", "beta", "Gamma"}},
      {{"abc", "a", "AB", "ab"}, {0, 0, 1, 2}, {"a", "AB", "ab", "abc"}},  // equals land after their equals
      {{"zeta", "Zeta", "ZETA"}, {0, 1, 2}, {"zeta", "Zeta", "ZETA"}},
      {{"b_", "B1", "b"}, {0, 0, 0}, {"b", "B1", "b_"}},
      {{"", "a", ""}, {0, 1, 1}, {"", "", "a"}},
  };
  for (const auto& c : cases) {
    // Clearing between cases makes each returned row an absolute index into a list that started
    // empty.
    form.sorted_list->clear();
    std::vector<int> rows;
    for (const auto& row : c.added) rows.push_back(form.sorted_list->add(WString::from_utf8(row)));
    // The first added string names the failing case in the message.
    EXPECT_EQ(rows, c.rows) << c.added.front();
    EXPECT_EQ(rows_of(*form.sorted_list), c.order) << c.added.front();
  }
  // What the list shows agrees with what it reports.
  auto* widget = qobject_cast<QListWidget*>(qt_widget(*form.sorted_list));
  // The last case left "", "", "a", so widget row 2 must show "a".
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->item(2)->text(), "a");

  // An unsorted list keeps the order of arrival; insert places rows where asked.
  WListBox& plain = *form.plain_list;
  EXPECT_EQ(plain.add("beta"), 0);
  EXPECT_EQ(plain.add("Alpha"), 1);
  EXPECT_EQ(plain.insert(0, "first"), 0);
  // An insert at -1 appends, giving row 3. An insert at 99, beyond the end, also appends, giving
  // row 4.
  EXPECT_EQ(plain.insert(-1, "last"), 3);
  EXPECT_EQ(plain.insert(99, "beyond"), 4);
  EXPECT_EQ(rows_of(plain), (std::vector<std::string>{"first", "beta", "Alpha", "last", "beyond"}));
  // With five rows, only 0 to 4 are valid, so 5 and -1 are refused. remove(1) drops "beta".
  EXPECT_FALSE(plain.remove(5));
  EXPECT_FALSE(plain.remove(-1));
  EXPECT_TRUE(plain.remove(1));
  // A row past the end reads as empty text.
  EXPECT_EQ(plain.row_text(7), "");
  EXPECT_EQ(plain.count(), 4);
}

// Rows after sorting are Alpha(0), alpha2(1), beta(2), Gamma(3). The search starts at after+1 and
// does not wrap. For example, "al" after 1 finds nothing, the empty prefix after 1 matches beta at
// 2, a start of -5 searches from the top, and a start of 10 finds nothing.
TEST_F(Controls, FindPrefixIgnoresCaseAndStartsAfterTheGivenRow) {
  for (const char* row : {"beta", "Alpha", "alpha2", "Gamma"}) form.sorted_list->add(row);
  struct Case {
    const char* prefix;
    int after, found;
  };
  const Case cases[] = {
      {"al", -1, 0}, {"AL", 0, 1}, {"al", 1, -1}, {"g", -1, 3}, {"GAMMA", 2, 3}, {"gamma", 3, -1},
      {"", 1, 2},    {"x", -1, -1}, {"alpha2x", -1, -1}, {"BETA", -5, 2}, {"a", 10, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(form.sorted_list->find_prefix(c.prefix, c.after), c.found) << "\"" << c.prefix << "\" after " << c.after;
}

// Each step applies one operation, then checks the position, the percent text (right-aligned in
// four characters), that the position stays within range, and that the widget shows the same text.
// Positions of 150 and -3 are clamped. advance(0) moves by the step, which is 10 until
// set_step(30); set_step itself leaves the position alone. A reversed range leaves the position at
// 20 and shows 0%. The range -5..70000 ends as 0..65535. Position 32768 of 65535 rounds down to
// 50%.
TEST_F(Controls, AProgressBarKeepsItsPositionInRangeAndShowsAPercentage) {
  WProgressBar& bar = *form.bar;
  bar.set_show_percent(true);
  enum Op { Range, Position, Advance, Step };
  struct Case {
    Op op;
    int a, b;
    int position;
    const char* text;
  };
  const Case steps[] = {
      {Range, 0, 100, 0, "  0%"},     {Position, 5, 0, 5, "  5%"},       {Position, 150, 0, 100, "100%"},
      {Position, -3, 0, 0, "  0%"},   {Advance, 0, 0, 10, " 10%"},       {Advance, 25, 0, 35, " 35%"},
      {Step, 30, 0, 35, " 35%"},      {Advance, 0, 0, 65, " 65%"},       {Advance, 0, 0, 95, " 95%"},
      {Advance, 0, 0, 100, "100%"},   {Advance, -200, 0, 0, "  0%"},     {Range, 10, 20, 10, "  0%"},
      {Position, 15, 0, 15, " 50%"},  {Range, 20, 10, 20, "  0%"},       {Range, -5, 70000, 20, "  0%"},
      {Position, 65535, 0, 65535, "100%"}, {Position, 32768, 0, 32768, " 50%"},
  };
  // The widget's own text must match percent_text after every step, not just the wrapper's value.
  auto* widget = qobject_cast<QProgressBar*>(qt_widget(bar));
  ASSERT_NE(widget, nullptr);
  int index = 0;
  for (const auto& s : steps) {
    switch (s.op) {
      case Range: bar.set_range(s.a, s.b); break;
      case Position: bar.set_position(s.a); break;
      case Advance: bar.advance(s.a); break;
      case Step: bar.set_step(s.a); break;
    }
    EXPECT_EQ(bar.position(), s.position) << "step " << index;
    EXPECT_EQ(bar.percent_text(), s.text) << "step " << index;
    EXPECT_GE(bar.position(), bar.minimum()) << "step " << index;
    EXPECT_LE(bar.position(), bar.maximum()) << "step " << index;
    EXPECT_EQ(from_qstring(widget->text()), s.text) << "step " << index;
    ++index;
  }
  // The -5..70000 step left these limits.
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 65535);
}

// While long work holds the message loop, only the repaint a new position makes at once
// shows the bar: it must show that position's percentage, not the one before.
TEST_F(Controls, AProgressBarRepaintedByAStepShowsThatStepsPercentage) {
  WProgressBar& bar = *form.bar;
  bar.set_show_percent(true);
  bar.set_range(0, 100);
  auto* widget = qobject_cast<QProgressBar*>(qt_widget(bar));
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isVisible());
  // Records the text the bar shows at each paint. It returns false so painting still happens.
  struct paint_watch : QObject {
    std::vector<QString> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted.push_back(static_cast<QProgressBar*>(watched)->text());
      return false;
    }
  } watch;
  widget->installEventFilter(&watch);
  // Steps large enough to move the bar visibly; each after the loop has run once.
  for (const int position : {10, 45, 100}) {
    // Flushes paints from earlier steps, so that painted holds only the paints set_position
    // causes.
    QCoreApplication::processEvents();
    watch.painted.clear();
    bar.set_position(position);  // no message loop runs meanwhile
    // At least one paint must happen inside set_position itself, without a message loop running.
    ASSERT_FALSE(watch.painted.empty()) << position;
    // The last paint must already show the new position's percentage.
    EXPECT_EQ(from_qstring(watch.painted.back()), bar.percent_text().str()) << position;
  }
  widget->removeEventFilter(&watch);
}

TEST_F(Controls, ATextBoxLimitHoldsForTypingOnly) {
  FormDriver f(form);
  WTextBox& box = *form.textbox;
  int changes = 0;
  // The comma expression counts the change and reports it unhandled.
  box.connect(ChangeEvent, {}, [&changes](WObject&, WEventData&) { return ++changes, false; });
  box.set_max_length(5);
  // With a limit of 5, "fg" is refused, and refused keystrokes raise no Change, so there are 5
  // changes, not 7.
  f["textbox"].type("abcdefg");
  EXPECT_EQ(box.text(), "abcde");
  EXPECT_EQ(changes, 5);

  // Code may put a longer text in; typing cannot lengthen it, but can shorten it.
  box.set_text("0123456789");
  EXPECT_EQ(box.text(), "0123456789");
  changes = 0;
  f["textbox"].type("x");
  EXPECT_EQ(box.text(), "0123456789");
  EXPECT_EQ(changes, 0);
  // A backspace from 10 characters leaves 9, still over the limit, so the next "x" is still
  // refused.
  f["textbox"].press_key(VK_BACK);
  EXPECT_EQ(box.text(), "012345678");
  f["textbox"].type("x");
  EXPECT_EQ(box.text(), "012345678");
  // Five backspaces leave "0123", four characters; of "xyz" only "x" fits.
  for (int i = 0; i < 5; ++i) f["textbox"].press_key(VK_BACK);
  EXPECT_EQ(box.text(), "0123");
  f["textbox"].type("xyz");
  EXPECT_EQ(box.text(), "0123x");
  // Typing over the whole selection replaces five characters with one, which is within the limit.
  box.select_all();
  f["textbox"].type("q");
  EXPECT_EQ(box.text(), "q");

  // A text set before the limit counts the same.
  box.set_max_length(0);
  box.set_text("long enough text");
  box.set_max_length(4);
  // A caret of -1 puts typing at the end, where "!" is appended once the limit is lifted.
  box.set_caret(-1);
  f["textbox"].type("!");
  EXPECT_EQ(box.text(), "long enough text");
  box.set_max_length(0);
  f["textbox"].type("!");
  EXPECT_EQ(box.text(), "long enough text!");

  // A read-only box takes no typing at all.
  box.set_read_only(true);
  changes = 0;
  f["textbox"].type("zz");
  EXPECT_EQ(box.text(), "long enough text!");
  EXPECT_EQ(changes, 0);
}

// Clicks arrive with the point in the control's own coordinates. Read-only does not block the left
// button, and the right click raises no LeftButtonDownEvent, so two presses are logged.
TEST_F(Controls, ATextBoxHearsTheLeftButtonReadOnlyOrNotButNoOtherButton) {
  FormDriver f(form);
  std::vector<WPoint> presses;
  form.textbox->connect(LeftButtonDownEvent, {}, [&presses](WObject&, WEventData& e) {
    presses.push_back(e.point);
    return false;
  });
  f["textbox"].click_at({7, 4});
  form.textbox->set_read_only(true);
  f["textbox"].click_at({12, 5});
  f["textbox"].click_at({3, 3}, ControlDriver::Right);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].x, 7);
  EXPECT_EQ(presses[0].y, 4);
  EXPECT_EQ(presses[1].x, 12);
  EXPECT_EQ(presses[1].y, 5);
}

// The right click is not reported as a left-button press, so only one press is logged.
TEST_F(Controls, ALabelHearsTheLeftButtonButNoOtherButton) {
  FormDriver f(form);
  std::vector<WPoint> presses;
  form.label->connect(LeftButtonDownEvent, {}, [&presses](WObject&, WEventData& e) {
    presses.push_back(e.point);
    return false;
  });
  f["label"].click_at({6, 3});
  f["label"].click_at({2, 2}, ControlDriver::Right);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].x, 6);
  EXPECT_EQ(presses[0].y, 3);
}

// The label, the button and list rows all give back the "\n\r" pair as set, while the Qt widget
// displays a single "\n".
TEST_F(Controls, TextsKeepTheirLineBreakPairsAndShowPlainLineBreaks) {
  EXPECT_EQ(form.label->text(), "First line\n\rsecond line");
  EXPECT_EQ(qobject_cast<QLabel*>(qt_widget(*form.label))->text(), "First line\nsecond line");
  form.label->set_text("One\n\rTwo\n\rThree");
  EXPECT_EQ(form.label->text(), "One\n\rTwo\n\rThree");
  EXPECT_EQ(qobject_cast<QLabel*>(qt_widget(*form.label))->text(), "One\nTwo\nThree");
  form.go_button->set_text("Go\n\ron");
  EXPECT_EQ(form.go_button->text(), "Go\n\ron");
  EXPECT_EQ(qobject_cast<QPushButton*>(qt_widget(*form.go_button))->text(), "Go\non");
  form.plain_list->add("Row\n\rwrapped");
  EXPECT_EQ(form.plain_list->row_text(0), "Row\n\rwrapped");
  EXPECT_EQ(qobject_cast<QListWidget*>(qt_widget(*form.plain_list))->item(0)->text(), "Row\nwrapped");
}

}  // namespace
