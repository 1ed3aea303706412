/*
 * Tests pick_order, which builds a new order of entries. Each pick takes the entry at a row of
 * what is left of the old order and puts it in a place of the new order. finished() gives the new
 * order with its open places filled, in turn, from what is left. Each case traces the calls step
 * by step and checks all three lists at the end.
 */
#include "ui/pick_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The value new_order gives for a place not yet filled.
constexpr int o = pick_order::open;

TEST(PickOrder, PicksFillTheFirstOpenPlaceAndPutBacksGoToTheBottom) {
  struct Step {
    bool pick;   // else a put-back
    int row;
    int result;  // the place picked into (-1 none), or 1/0 for a put-back done or not
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> old_order, new_order, finished;
  };
  // Each case starts from 10, 20, 30. For example, putting back place 1 after picking all three
  // takes 20 out, moves 30 up to place 1, and adds 20 to the bottom of the old order. Rows of -1
  // or past the end pick nothing and return -1.
  const Case cases[] = {
      {"nothing picked: the old order stands", {}, {10, 20, 30}, {o, o, o}, {10, 20, 30}},
      {"a pick from the middle", {{true, 1, 0}}, {10, 30}, {20, o, o}, {20, 10, 30}},
      {"picks fill the places in turn", {{true, 2, 0}, {true, 0, 1}}, {20}, {30, 10, o}, {30, 10, 20}},
      {"a put-back goes to the bottom, the later places move up",
       {{true, 0, 0}, {true, 0, 1}, {true, 0, 2}, {false, 1, 1}},
       {20},
       {10, 30, o},
       {10, 30, 20}},
      {"an open place is not put back", {{true, 0, 0}, {false, 1, 0}}, {20, 30}, {10, o, o}, {10, 20, 30}},
      {"rows that are none change nothing",
       {{true, -1, -1}, {true, 3, -1}, {false, -1, 0}, {false, 3, 0}},
       {10, 20, 30},
       {o, o, o},
       {10, 20, 30}},
      {"a picked entry comes back last, not to its old row",
       {{true, 0, 0}, {false, 0, 1}},
       {20, 30, 10},
       {o, o, o},
       {20, 30, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pick_order order;
    order.start({10, 20, 30});
    for (const Step& s : c.steps) {
      if (s.pick)
        EXPECT_EQ(order.pick(s.row), s.result) << "pick " << s.row;
      else
        EXPECT_EQ(order.put_back(s.row), s.result != 0) << "put back " << s.row;
    }
    EXPECT_EQ(order.old_order(), c.old_order);
    EXPECT_EQ(order.new_order(), c.new_order);
    EXPECT_EQ(order.finished(), c.finished);
  }
}

// A deck's order is stacked from both ends: each card put on top goes above those put there
// before, each put at the bottom below them; the open places stay in the middle.
TEST(PickOrder, PicksOntoTheTopOrTheBottomStackFromTheEnds) {
  enum how { top, bottom, first_open };
  struct Step {
    how where;
    int row;
    int result;  // the place picked into; -1 none
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> old_order, new_order, finished;
  };
  // Each case starts from 10, 20, 30, 40. On top, two picks of row 0 take 10 and then 20, and each
  // goes to place 0, so 20 ends above 10. At the bottom, the later pick takes place 3 and the
  // earlier one moves up to place 2.
  const Case cases[] = {
      {"on top, each above the last", {{top, 0, 0}, {top, 0, 0}}, {30, 40}, {20, 10, o, o}, {20, 10, 30, 40}},
      {"at the bottom, each below the last",
       {{bottom, 1, 3}, {bottom, 0, 3}},
       {30, 40},
       {o, o, 20, 10},
       {30, 40, 20, 10}},
      {"both ends, the middle left open",
       {{top, 0, 0}, {bottom, 0, 3}, {top, 1, 0}},
       {30},
       {40, 10, o, 20},
       {40, 10, 30, 20}},
      {"the last card fills the last open place",
       {{top, 0, 0}, {bottom, 0, 3}, {top, 0, 0}, {bottom, 0, 3}, {top, 0, -1}},
       {},
       {30, 10, 20, 40},
       {30, 10, 20, 40}},
      {"a pick into the first open place, then one on top of it",
       {{first_open, 0, 0}, {top, 0, 0}},
       {30, 40},
       {20, 10, o, o},
       {20, 10, 30, 40}},
      {"rows that are none change nothing",
       {{top, -1, -1}, {bottom, -1, -1}, {top, 4, -1}, {bottom, 4, -1}},
       {10, 20, 30, 40},
       {o, o, o, o},
       {10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pick_order order;
    order.start({10, 20, 30, 40});
    for (const Step& s : c.steps) {
      const int place = s.where == top      ? order.pick_to_top(s.row)
                        : s.where == bottom ? order.pick_to_bottom(s.row)
                                            : order.pick(s.row);
      EXPECT_EQ(place, s.result) << "row " << s.row;
    }
    EXPECT_EQ(order.old_order(), c.old_order);
    EXPECT_EQ(order.new_order(), c.new_order);
    EXPECT_EQ(order.finished(), c.finished);
  }
}

}  // namespace
