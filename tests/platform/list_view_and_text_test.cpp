// The list view (columns with widths and alignments, rows of cells set by code) and the
// multi-line text box (wrapping, its text read with soft line breaks, Enter starting a line,
// its length limit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wlistview.h"
#include "tests/support/ui_test.h"

namespace {

const wres::Dialog ID_list_text_probe{
    "ID_list_text_probe", "Probe", "8.MS Sans Serif", 0, 0, 220, 200, wres::Caption | wres::SysMenu,
    {{101, wres::ListView, "", 5, 5, 210, 80, wres::TabStop},
     {102, wres::TextBox, "", 5, 90, 100, 80, wres::TabStop | wres::MultiLine | wres::SoftBreaks},
     {103, wres::TextBox, "", 110, 90, 100, 12, wres::TabStop},
     {104, wres::CommandButton, "OK", 110, 180, 50, 14, wres::TabStop | wres::Default}}};

class list_text_probe : public WModelessDialog {
 public:
  list_text_probe() {
    connect_form_events();
    bind_controls({{list, 101, "list"}, {box, 102, "box"}, {line, 103, "line"}, {ok, 104, "ok"}});
  }
  ~list_text_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_list_text_probe, owner); }

  WListView* list = nullptr;
  WTextBox* box = nullptr;
  WTextBox* line = nullptr;
  WCommandButton* ok = nullptr;
  int changes = 0, ok_clicks = 0;

 protected:
  void connect_control_events(bool c) override {
    if (!c) return;
    box->connect(ChangeEvent, WObject::key_of(this, ChangeEvent), [this](WObject&, WEventData&) {
      ++changes;
      return true;
    });
    ok->connect(ClickEvent, WObject::key_of(this, ClickEvent), [this](WObject&, WEventData&) {
      ++ok_clicks;
      return true;
    });
  }
};

using ListViewTest = OpenFormTest<list_text_probe>;

TEST_F(ListViewTest, HoldsColumnsAndRowsAsCodeSetsThem) {
  WListView& v = *form.list;
  EXPECT_EQ(v.add_column("Value", 132, WListView::Center), 0);
  EXPECT_EQ(v.add_column("Attacker", 70, WListView::Right), 1);
  EXPECT_EQ(v.add_column("Defender", 70), 2);
  EXPECT_EQ(v.columns(), 3);
  EXPECT_EQ(v.header(1), "Attacker");
  EXPECT_EQ(v.column_width(0), 132);
  EXPECT_EQ(v.column_align(0), WListView::Center);
  EXPECT_EQ(v.column_align(1), WListView::Right);
  EXPECT_EQ(v.column_align(2), WListView::Left);

  EXPECT_EQ(v.add_row("Attack (C)"), 0);
  v.set_cell(0, 1, "12");
  v.set_cell(0, 2, "-");
  EXPECT_EQ(v.add_row(std::string(1, static_cast<char>(187)) + " x"), 1);
  EXPECT_EQ(v.rows(), 2);
  EXPECT_EQ(v.cell(0, 0), "Attack (C)");
  EXPECT_EQ(v.cell(0, 1), "12");
  EXPECT_EQ(v.cell(1, 1), "") << "a new row's other cells are empty";
  // Texts are the game's bytes: "»" (187) comes back as the byte it was.
  EXPECT_EQ(v.cell(1, 0).str(), std::string(1, static_cast<char>(187)) + " x");
  // Cells past the rows or columns are neither set nor read.
  v.set_cell(5, 0, "x");
  v.set_cell(0, 3, "x");
  EXPECT_EQ(v.cell(5, 0), "");
  EXPECT_EQ(v.cell(0, 3), "");
  EXPECT_EQ(v.rows(), 2);
  v.clear();
  EXPECT_EQ(v.rows(), 0);
  EXPECT_EQ(v.columns(), 3) << "clearing keeps the columns";
}

// The soft breaks of a text read back: the lines the box wrapped into, joined as read.
std::vector<std::string> split_soft(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\r\n", from)) != std::string::npos; from = at + 3)
    lines.push_back(text.substr(from, at - from));
  lines.push_back(text.substr(from));
  return lines;
}

TEST_F(ListViewTest, AMultiLineBoxReadsWithSoftBreaksWhereItWraps) {
  WTextBox& b = *form.box;
  EXPECT_TRUE(b.multi_line());
  EXPECT_FALSE(form.line->multi_line());
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
  b.set_text(words);
  EXPECT_EQ(form.changes, 1) << "a text set by code raises ChangeEvent once";
  const std::string read = b.text().str();
  const std::vector<std::string> lines = split_soft(read);
  ASSERT_GT(lines.size(), 2u) << "a long text wraps in a narrow box";
  std::string joined;
  for (const std::string& l : lines) {
    joined += l;
    // Each wrapped line but the last ends at a word: the box wraps at word boundaries.
    if (&l != &lines.back()) {
      EXPECT_EQ(l.back(), ' ') << l;
    }
  }
  EXPECT_EQ(joined, words) << "the soft breaks add to the text and take nothing away";

  // A text read from the box shows again as it was: its soft breaks go and come back.
  b.set_text(read);
  EXPECT_EQ(b.text().str(), read);
  // Hard breaks read as "\r\n"; a lone "\n" set by code is one too.
  b.set_text("one\r\ntwo\nthree");
  EXPECT_EQ(b.text(), "one\r\ntwo\r\nthree");
  // A word longer than a line breaks anywhere.
  b.set_text(std::string(200, 'x'));
  const std::vector<std::string> long_word = split_soft(b.text().str());
  EXPECT_GT(long_word.size(), 1u);
}

TEST_F(ListViewTest, AMultiLineBoxTakesTypingAndEnterAndKeepsItsLimit) {
  FormDriver f(form);
  f["box"].type("ab");
  EXPECT_EQ(form.box->text(), "ab");
  EXPECT_EQ(form.changes, 2) << "each typed character raises ChangeEvent";
  f["box"].press_key(VK_RETURN);
  EXPECT_EQ(form.ok_clicks, 0) << "Enter in a multi-line box is no click of the default button";
  f["box"].type("c");
  EXPECT_EQ(form.box->text(), "ab\r\nc") << "Enter breaks the line";
  form.box->set_caret(-1);
  EXPECT_EQ(form.box->caret(), 5) << "the caret counts a line break as CR LF, two characters";
  f["line"].press_key(VK_RETURN);
  EXPECT_EQ(form.ok_clicks, 1) << "Enter in a one-line box clicks the default button";

  form.box->set_max_length(6);
  f["box"].type("defgh");
  EXPECT_EQ(form.box->text(), "ab\r\ncd") << "typing stops at the limit, line breaks counted as read";
  // Text set by code is not cut.
  form.box->set_text("0123456789");
  EXPECT_EQ(form.box->text(), "0123456789");
  form.box->set_caret(-1);
  f["box"].type("x");
  EXPECT_EQ(form.box->text(), "0123456789") << "a text over the limit takes no more typing";

  form.box->set_read_only(true);
  EXPECT_TRUE(form.box->read_only());
}

}  // namespace
