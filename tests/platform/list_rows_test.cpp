// List boxes filled in one step: the rows, their bytes, their order and the selection
// come out as if each row had been added alone, and the form hears nothing of it.
#include <gtest/gtest.h>

#include <QListWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/qt/native_gui.h"
#include "platform/wcontrols.h"
#include "tests/platform/event_helpers.h"
#include "tests/support/ui_test.h"

namespace {

const wres::Dialog ID_list_rows_probe{
    "ID_list_rows_probe", "Lists", "8.MS Sans Serif", 0, 0, 300, 110, wres::Caption | wres::SysMenu,
    {
        {101, wres::ListBox, "", 5, 5, 70, 100, wres::TabStop | wres::Border},
        {102, wres::ListBox, "", 80, 5, 70, 100, wres::TabStop | wres::Border},
        {103, wres::ListBox, "", 155, 5, 70, 100, wres::TabStop | wres::Border | wres::MultiSelect},
        {104, wres::ListBox, "", 230, 5, 65, 100, wres::TabStop | wres::Border | wres::Sort},
    }};

class list_rows_probe : public WModelessDialog {
 public:
  list_rows_probe() {
    connect_form_events();
    bind_controls({{one_by_one, 101, "one_by_one"}, {batch, 102, "batch"}, {many, 103, "many"}, {sorted, 104, "sorted"}});
  }
  ~list_rows_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_list_rows_probe, owner); }

  WListBox* one_by_one = nullptr;
  WListBox* batch = nullptr;
  WListBox* many = nullptr;
  WListBox* sorted = nullptr;
};

using Log = std::vector<std::string>;

// What a list holds and shows: each row's bytes and the text on screen.
struct ListContent {
  std::vector<std::string> given;
  std::vector<QString> shown;
  bool operator==(const ListContent&) const = default;
};

ListContent content_of(const WListBox& list) {
  ListContent out;
  auto* widget = qobject_cast<QListWidget*>(qt_widget(list));
  for (int i = 0; i < list.count(); ++i) {
    out.given.push_back(list.row_text(i).to_utf8());
    out.shown.push_back(widget ? widget->item(i)->text() : QString());
  }
  return out;
}

class ListRows : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.create_form(nullptr);
    deliver_window_events();
    for (WControl* c : form.controls())
      for (auto [id, name] : {std::pair{SelectEvent, "Select"}, std::pair{DoubleClickEvent, "DoubleClick"},
                              std::pair{ChangeEvent, "Change"}})
        c->connect(id, {}, [this, name = std::string(name)](WObject& source, WEventData&) {
          log.push_back(source.name().to_utf8() + ":" + name);
          return false;
        });
  }
  void TearDown() override {
    form.close_window();
    UiTest::TearDown();
  }

  list_rows_probe form;
  FormDriver f{form};
  Log log;
};

// Rows in the code page's own letters, with a line break, empty, and equal but for case.
const WArray<WString> kRows = {"Infantry", WString(std::string("Gr\xfcne Garde")), "Two\r\nLines", "", "infantry",
                               "Zulu"};

// A row is shown as its bytes when they are all plain ASCII with no carriage return: every
// length around the eight bytes looked at together, with a high byte, a carriage return
// or the bytes next to them (0x0C, 0x0E, 0x7F) at every place.
TEST(ShownAsGiven, OnlyPlainAsciiWithoutACarriageReturnIsShownAsGiven) {
  const auto plainly = [](const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; });
  };
  for (std::size_t length = 0; length <= 19; ++length)
    for (const char odd : {'\r', '\x80', '\xE9', '\xFF', '\x0C', '\x0E', '\x7F', '\0'})
      for (std::size_t at = 0; at <= length; ++at) {
        std::string bytes(length, 'a');
        if (at < length) bytes[at] = odd;
        EXPECT_EQ(shown_as_given(WString(bytes)), plainly(bytes)) << "length " << length << ", byte " << int{static_cast<unsigned char>(odd)} << " at " << at;
      }
}

TEST_F(ListRows, RowsAddedInOneStepAreAsIfAddedOneByOne) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // rows already there
    int selected;                     // the row selected before, -1 none
  };
  const Case cases[] = {
      {"into an empty list", {}, -1},
      {"after rows, none selected", {"First", "Second"}, -1},
      {"after rows, one selected", {"First", "Second"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (WListBox* list : {form.one_by_one, form.batch}) {
      list->clear();
      for (const std::string& row : c.before) list->add(WString::from_utf8(row));
      list->select(c.selected);
    }
    for (const WString& row : kRows) form.one_by_one->insert(-1, row);
    form.batch->add_rows(kRows);
    EXPECT_EQ(take(log), Log{});
    EXPECT_EQ(content_of(*form.batch), content_of(*form.one_by_one));
    EXPECT_EQ(form.batch->count(), static_cast<int>(c.before.size() + kRows.size()));
    EXPECT_EQ(form.batch->selected(), c.selected);
    EXPECT_EQ(form.batch->current_row(), form.one_by_one->current_row());
    EXPECT_EQ(form.batch->top_row(), form.one_by_one->top_row());
  }
  // The bytes come back as given and the screen shows their letters.
  const int first = form.batch->count() - static_cast<int>(kRows.size());
  EXPECT_EQ(form.batch->row_text(first + 1), kRows[1]);
  EXPECT_EQ(content_of(*form.batch).shown[static_cast<std::size_t>(first + 1)], QString::fromUtf8("Gr\u00fcne Garde"));
  EXPECT_EQ(content_of(*form.batch).shown[static_cast<std::size_t>(first + 2)], "Two\nLines");
  // Nothing to add changes nothing.
  form.batch->add_rows({});
  EXPECT_EQ(content_of(*form.batch), content_of(*form.one_by_one));
}

TEST_F(ListRows, RowsAddedInOneStepAreFoundPickedAndRemovedAsAnyOthers) {
  form.batch->add_rows(kRows);
  EXPECT_EQ(form.batch->find_prefix("TWO"), 2);
  EXPECT_EQ(form.batch->find_prefix("inf", 0), 4);
  f["batch"].select_row(5);
  EXPECT_EQ(take(log), Log{"batch:Select"});
  EXPECT_EQ(form.batch->selected(), 5);
  EXPECT_EQ(f["batch"].row(5), "Zulu");
  f["batch"].double_click_row(1);
  EXPECT_EQ(take(log), (Log{"batch:Select", "batch:DoubleClick"}));
  EXPECT_EQ(form.batch->selected(), 1);
  EXPECT_TRUE(form.batch->remove(0));
  EXPECT_EQ(form.batch->row_text(0), kRows[1]);
  EXPECT_EQ(form.batch->count(), static_cast<int>(kRows.size()) - 1);
}

TEST_F(ListRows, AMultiSelectListKeepsItsRowsOnAndASortedListPlacesEachRow) {
  for (const char* row : {"Alpha", "Bravo", "Charlie"}) form.many->add(row);
  form.many->set_row_selected(0, true);
  form.many->set_row_selected(2, true);
  form.many->add_rows(kRows);
  EXPECT_EQ(take(log), Log{});
  EXPECT_EQ(form.many->selected_rows(), (std::vector<int>{0, 2}));
  EXPECT_EQ(form.many->count(), 3 + static_cast<int>(kRows.size()));
  EXPECT_EQ(form.many->row_text(3), kRows[0]);

  form.sorted->add("beta");
  form.sorted->add_rows({"gamma", "Alpha", "Beta", "alpha"});
  std::vector<std::string> order;
  for (int i = 0; i < form.sorted->count(); ++i) order.push_back(form.sorted->row_text(i).to_utf8());
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta", "gamma"}));
}

}  // namespace
