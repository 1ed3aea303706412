// The grid: cells, headers and widths as code sets them, rows selected by code only, and
// the user's clicks, double clicks and right clicks with the cell and the point they give.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

#include "platform/wgrid.h"
#include "tests/support/ui_test.h"

namespace {

const wres::Dialog ID_grid_probe{"ID_grid_probe", "Grid", "8.MS Sans Serif", 0, 0, 220, 120,
                                 wres::Caption | wres::SysMenu,
                                 {{101, wres::Grid, "", 5, 5, 210, 110, wres::TabStop}}};

struct grid_hit {
  WEventId id;
  int row, column;
  WPoint point;
};

class grid_probe : public WModelessDialog {
 public:
  grid_probe() {
    connect_form_events();
    bind_controls({{grid, 101, "grid"}});
  }
  ~grid_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_grid_probe, owner); }

  WGrid* grid = nullptr;
  std::vector<grid_hit> hits;

 protected:
  void connect_control_events(bool c) override {
    for (WEventId id : {ClickEvent, LeftButtonDoubleEvent, RightButtonDownEvent})
      if (c)
        grid->connect(id, WObject::key_of(this, id), [this, id](WObject&, WEventData& e) {
          hits.push_back({id, e.position, e.code, e.point});
          return true;
        });
  }
  void form_created() override {
    grid->set_columns(3);
    const char* headers[] = {"", "Name", "Value"};
    for (int c = 0; c < 3; ++c) {
      grid->set_header(c, headers[c]);
      grid->set_column_width(c, 40 + 20 * c);
    }
    grid->set_rows(4);
    for (int r = 0; r < 4; ++r) {
      grid->set_cell(r, 1, "piece " + std::to_string(r));
      grid->set_cell(r, 2, std::to_string(r * 10));
    }
  }
};

using GridTest = OpenFormTest<grid_probe>;

TEST_F(GridTest, HoldsCellsHeadersAndWidthsAsCodeSetsThem) {
  FormDriver f(form);
  GridDriver g = f.grid("grid");
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(g.columns(), 3);
  EXPECT_EQ(g.cell(2, 1), "piece 2");
  EXPECT_EQ(g.header(2), "Value");
  EXPECT_EQ(form.grid->column_width(1), 60);
  // Texts are bytes of the game files: "»" (187) comes back as the byte it was.
  form.grid->set_cell(0, 0, std::string(1, static_cast<char>(187)));
  EXPECT_EQ(g.cell(0, 0).str(), std::string(1, static_cast<char>(187)));
  // Cells beyond the grid are neither written nor read.
  form.grid->set_cell(9, 0, "x");
  EXPECT_EQ(g.cell(9, 0), "");
  form.grid->set_rows(2);
  EXPECT_EQ(g.rows(), 2);
  form.grid->clear();
  EXPECT_EQ(g.rows(), 0);
  EXPECT_TRUE(form.hits.empty()) << "code raised an event";
}

TEST_F(GridTest, RowsAreSelectedByCodeAndClicksLeaveTheSelectionAlone) {
  FormDriver f(form);
  GridDriver g = f.grid("grid");
  form.grid->select_row(1);
  form.grid->select_row(3);
  EXPECT_EQ(g.selected(), (std::vector<int>{1, 3}));
  g.click(2, 1);
  g.click(1, 2);
  EXPECT_EQ(g.selected(), (std::vector<int>{1, 3}));
  form.grid->select_row(1, false);
  EXPECT_EQ(g.selected(), (std::vector<int>{3}));
  form.grid->clear_selection();
  EXPECT_TRUE(g.selected().empty());
}

TEST_F(GridTest, ClicksGiveTheirCellAndTheHeaderRowIsMinusOne) {
  FormDriver f(form);
  GridDriver g = f.grid("grid");
  g.click(2, 1);
  g.click(0, 2);
  g.click(-1, 1);
  ASSERT_EQ(form.hits.size(), 3u);
  EXPECT_EQ(form.hits[0].id, ClickEvent);
  EXPECT_EQ(std::pair(form.hits[0].row, form.hits[0].column), std::pair(2, 1));
  EXPECT_EQ(std::pair(form.hits[1].row, form.hits[1].column), std::pair(0, 2));
  EXPECT_EQ(std::pair(form.hits[2].row, form.hits[2].column), std::pair(-1, 1));
}

TEST_F(GridTest, ADoubleClickIsOneClickThenTheDoubleClickAndNoSecondClick) {
  FormDriver f(form);
  f.grid("grid").double_click(3, 2);
  ASSERT_EQ(form.hits.size(), 2u);
  EXPECT_EQ(form.hits[0].id, ClickEvent);
  EXPECT_EQ(form.hits[1].id, LeftButtonDoubleEvent);
  EXPECT_EQ(std::pair(form.hits[1].row, form.hits[1].column), std::pair(3, 2));
}

// The form finds a right-clicked row from the point alone: the header height, the row
// height and the first row shown must agree with where the rows are drawn, also with the
// grid scrolled and below the last row, and with the header row hidden.
TEST_F(GridTest, TheRowOfARightClickFollowsFromItsPoint) {
  FormDriver f(form);
  GridDriver g = f.grid("grid");
  auto row_from_point = [&](const grid_hit& hit) {
    return (hit.point.y - form.grid->header_height()) / form.grid->row_height() + form.grid->first_visible_row();
  };
  for (bool header_row : {true, false}) {
    SCOPED_TRACE(header_row ? "header row shown" : "header row hidden");
    form.grid->show_header_row(header_row);
    form.grid->set_rows(4);
    form.hits.clear();
    ASSERT_GT(form.grid->row_height(), 0);
    if (header_row) ASSERT_GT(form.grid->header_height(), 0);
    else ASSERT_EQ(form.grid->header_height(), 0);
    g.right_click(2);
    g.right_click(5);  // below the four rows
    ASSERT_EQ(form.hits.size(), 2u);
    EXPECT_EQ(form.hits[0].id, RightButtonDownEvent);
    EXPECT_EQ(form.hits[0].row, 2);
    EXPECT_EQ(row_from_point(form.hits[0]), 2);
    EXPECT_EQ(form.hits[1].row, -1);
    EXPECT_EQ(row_from_point(form.hits[1]), 5);

    form.hits.clear();
    form.grid->set_rows(60);
    g.right_click(45);  // scrolled into view first
    ASSERT_EQ(form.hits.size(), 1u);
    EXPECT_GT(form.grid->first_visible_row(), 0);
    EXPECT_EQ(form.hits[0].row, 45);
    EXPECT_EQ(row_from_point(form.hits[0]), 45);
  }
}

TEST_F(GridTest, TheDriverRefusesCellsTheGridDoesNotHaveAndAHiddenGrid) {
  FormDriver f(form);
  GridDriver g = f.grid("grid");
  EXPECT_NONFATAL_FAILURE(g.click(4, 0), "has no cell 4, 0");
  EXPECT_NONFATAL_FAILURE(g.double_click(0, 3), "has no cell 0, 3");
  form.grid->hide();
  EXPECT_NONFATAL_FAILURE(g.click(0, 0), "hidden");
  EXPECT_TRUE(form.hits.empty());
}

}  // namespace
