#include "board/status_dots_form.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "board/board_render.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/status_dots.h"
#include "platform/qt/native.h"
#include "platform/qt/native_gui.h"
#include "platform/wcanvas.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"

namespace {

status_dot_struct rule(int type, int slot, std::int32_t threshold, int color, int position, int zoom1, int zoom2,
                       int zoom3) {
  return {static_cast<std::uint8_t>(type | (slot << 4)),
          threshold,
          static_cast<std::uint8_t>(color),
          static_cast<std::uint8_t>(position),
          {static_cast<std::uint8_t>(zoom1), static_cast<std::uint8_t>(zoom2), static_cast<std::uint8_t>(zoom3)}};
}

template <std::size_t N>
void set_names(char (&names)[8][15], const char* const (&texts)[N]) {
  std::memset(names, 0, sizeof names);
  for (std::size_t i = 0; i < N; ++i) std::strncpy(names[i], texts[i], 15);
}

// The rules as the form opens on them: one of each kind, and a damaged one (row 5).
const status_dot_struct start_rules[status_dot_count] = {
    rule(dot_moved, 0, 5, 12, 3, 3, 4, 5),
    rule(dot_class_value, 2, 7, 40, 5, 20, 30, 40),
    rule(dot_piece_value, 7, 40000, 100, 9, 0, 1, 2),
    rule(dot_not_used, 0, 0, 0, 0, 0, 0, 0),
    rule(9, 0, 3, 7, 12, 1, 1, 1),
    rule(dot_defended, 0, 0, 250, 1, 2, 2, 2),
};

class StatusDotsFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    set_standard_palette();
    const char* const class_names[] = {"Attack", "Defense", "Movement", "",
                                       "Range",  "Morale",  "Supply",   "Fifteen chars.."};
    const char* const piece_names[] = {"Strength", "Steps", "", "", "", "", "", ""};
    set_names(class_value_names, class_names);
    set_names(piece_value_names, piece_names);
    for (int k = 0; k < status_dot_count; ++k) status_dots[static_cast<std::size_t>(k)] = start_rules[k];
    game_changed = 0;
  }
  void TearDown() override {
    status_dots = {};
    std::memset(class_value_names, 0, sizeof class_value_names);
    std::memset(piece_value_names, 0, sizeof piece_value_names);
    UiTest::TearDown();
  }

  void run_form(std::function<void(FormDriver&)> script) {
    run_scripted<StatusDotsForm>("StatusDotsForm", std::move(script));
  }

  static WUpDown& updown(FormDriver& f, const std::string& name) { return *static_cast<WUpDown*>(f[name].control()); }
  static WColor swatch_color(FormDriver& f, int row) {
    WBitmap shown = surface_copy(*f["pictb_" + std::to_string(row + 1)].control());
    return pixel(shown, shown.width() / 2, shown.height() / 2);
  }
};

// The names of row k's controls.
std::string type_list(int k) { return "combo_" + std::to_string(3 * k + 1); }
std::string value_list(int k) { return "combo_" + std::to_string(3 * k + 2); }
std::string position_list(int k) { return "combo_" + std::to_string(3 * k + 3); }
std::string size_updown(int k, int zoom) { return "updown_" + std::to_string(3 * k + zoom + 1); }
std::string size_field(int k, int zoom) { return "textb_" + std::to_string(3 * k + zoom + 1); }
std::string threshold_updown(int k) { return "updown_" + std::to_string(19 + k); }
std::string threshold_field(int k) { return "textb_" + std::to_string(19 + k); }

TEST_F(StatusDotsFormTest, OpensShowingEachRule) {
  run_form([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Edit Status Dots");
    EXPECT_EQ(f["label_1"].text(), "Dot #1:");
    EXPECT_EQ(f["label_6"].text(), "Dot #6:");
    EXPECT_EQ(f["label_8"].text(), "Class/Piece Value");
    EXPECT_EQ(f["cb_1"].control(), f.form().default_button());

    const char* types[] = {"Not Used",        "Moved",           "In Combat (Attack/Defend)",
                           "Attacked (only)", "Defended (only)", "Class Value",
                           "Piece Value"};
    const char* positions[] = {"Do Not Draw",     "Top - Left",      "Top - Center",   "Top - Right",
                               "Center - Left",   "Center - Center", "Center - Right", "Bottom - Left",
                               "Bottom - Center", "Bottom - Right"};
    for (int k = 0; k < status_dot_count; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      ASSERT_EQ(f[type_list(k)].rows(), 7);
      for (int i = 0; i < 7; ++i) EXPECT_EQ(f[type_list(k)].row(i), types[i]);
      ASSERT_EQ(f[position_list(k)].rows(), 10);
      for (int i = 0; i < 10; ++i) EXPECT_EQ(f[position_list(k)].row(i), positions[i]);
      EXPECT_EQ(swatch_color(f, k), palette_color(start_rules[k].color));
      const int limits[3] = {20, 30, 40};
      for (int zoom = 0; zoom < 3; ++zoom) {
        EXPECT_EQ(updown(f, size_updown(k, zoom)).maximum(), limits[zoom]);
        EXPECT_TRUE(updown(f, size_updown(k, zoom)).wrap());
      }
    }

    // "Moved" with a threshold of 5 is a Yes.
    EXPECT_EQ(f[type_list(0)].selected(), 1);
    EXPECT_EQ(f[value_list(0)].rows(), 1);
    EXPECT_EQ(f[value_list(0)].text(), "N/A");
    EXPECT_EQ(updown(f, threshold_updown(0)).maximum(), 1);
    EXPECT_EQ(f[threshold_field(0)].text(), "1");
    EXPECT_EQ(f[position_list(0)].text(), "Top - Right");
    EXPECT_EQ(f[size_field(0, 0)].text(), "3");
    EXPECT_EQ(f[size_field(0, 2)].text(), "5");

    // A class value: the class's value names, an empty one shown as unnamed.
    EXPECT_EQ(f[type_list(1)].text(), "Class Value");
    ASSERT_EQ(f[value_list(1)].rows(), 8);
    EXPECT_EQ(f[value_list(1)].row(0), "Attack");
    EXPECT_EQ(f[value_list(1)].row(3), "Value Not Named");
    EXPECT_EQ(f[value_list(1)].row(7), "Fifteen chars..");
    EXPECT_EQ(f[value_list(1)].selected(), 2);
    EXPECT_EQ(updown(f, threshold_updown(1)).maximum(), 32000);
    EXPECT_EQ(f[threshold_field(1)].text(), "7");
    EXPECT_EQ(f[size_field(1, 2)].text(), "40");

    // A piece value past the threshold's range shows its top.
    EXPECT_EQ(f[value_list(2)].row(0), "Strength");
    EXPECT_EQ(f[value_list(2)].text(), "Value Not Named");
    EXPECT_EQ(f[threshold_field(2)].text(), "32000");
    EXPECT_EQ(f[position_list(2)].text(), "Bottom - Right");

    EXPECT_EQ(f[type_list(3)].text(), "Not Used");
    EXPECT_EQ(f[position_list(3)].text(), "Do Not Draw");
    EXPECT_EQ(f[size_field(3, 1)].text(), "0");

    // A type and a position no list row stands for leave their lists unselected.
    EXPECT_EQ(f[type_list(4)].selected(), -1);
    EXPECT_EQ(f[value_list(4)].text(), "N/A");
    EXPECT_EQ(f[position_list(4)].selected(), -1);

    EXPECT_EQ(f[type_list(5)].text(), "Defended (only)");
    EXPECT_EQ(f[threshold_field(5)].text(), "0");

    // With VEXILLO_SNAPSHOT_DIR set, the form as loaded is saved there for a developer to look at.
    if (const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR"); folder && *folder) {
      WBitmap shot;
      qt_image(shot) = qt_widget(f.form())->grab().toImage().convertToFormat(QImage::Format_RGB32);
      save_png(shot, std::filesystem::path(folder) / "StatusDotsForm-loaded.png");
    }
    f["cb_1"].click();
  });
}

TEST_F(StatusDotsFormTest, DoneStoresSizesThresholdsAndPositionsAndTheCloseBoxDiscardsThem) {
  for (bool done : {true, false}) {
    SCOPED_TRACE(done ? "Done" : "close box");
    for (int k = 0; k < status_dot_count; ++k) status_dots[static_cast<std::size_t>(k)] = start_rules[k];
    run_form([&](FormDriver& f) {
      f[size_updown(1, 0)].step(1);      // 20 wraps round to 0
      f[size_updown(0, 1)].step(-2);     // 4 to 2
      f[threshold_updown(1)].step(3);    // 7 to 10
      f[threshold_updown(0)].step(1);    // Yes wraps round to No
      f[position_list(3)].pick_item(5);  // Center - Center
      f[position_list(4)].pick_item(2);
      // The type changes at once, Done or not.
      f[type_list(3)].pick_item(dot_attacked);
      EXPECT_EQ(dot_type(status_dots[3]), dot_attacked);
      // Until Done, the rules keep their sizes, thresholds and positions.
      EXPECT_EQ(status_dots[1].size_by_zoom[0], 20);
      EXPECT_EQ(status_dots[1].threshold, 7);
      EXPECT_EQ(status_dots[3].position, 0);
      if (done)
        f.press_key(VK_RETURN);
      else
        f.close_box();
    });
    status_dot_struct expected[status_dot_count];
    std::copy(std::begin(start_rules), std::end(start_rules), expected);
    expected[3].type = dot_attacked;
    if (done) {
      expected[1].size_by_zoom[0] = 0;
      expected[0].size_by_zoom[1] = 2;
      expected[1].threshold = 10;
      expected[0].threshold = 0;
      expected[3].position = 5;
      expected[4].position = 2;
      expected[2].threshold = 32000;  // what the threshold showed is what Done stores
    }
    for (int k = 0; k < status_dot_count; ++k) {
      SCOPED_TRACE("rule " + std::to_string(k));
      EXPECT_EQ(status_dots[static_cast<std::size_t>(k)], expected[k]);
    }
  }
}

// The rules are saved with the game: a rule the form changed, by Done or at once, marks the
// game changed, so that the exit asks to save it; a form closed with no rule changed marks
// nothing, nor does one whose rules were changed and changed back. A game changed before
// the form opened stays changed.
TEST_F(StatusDotsFormTest, ARuleChangedMarksTheGameChangedAndNothingElseDoes) {
  // Rules the form shows as they are: Done stores them unchanged.
  status_dot_struct shown_as_they_are[status_dot_count];
  std::copy(std::begin(start_rules), std::end(start_rules), shown_as_they_are);
  shown_as_they_are[0].threshold = 1;  // Yes
  shown_as_they_are[2].threshold = 32000;
  const struct {
    const char* what;
    std::function<void(FormDriver&)> edit;
    bool done;
    bool changed;
    bool changed_before = false;
  } cases[] = {
      {"nothing, Done", [](FormDriver&) {}, true, false},
      {"a size, Done", [](FormDriver& f) { f[size_updown(0, 2)].step(1); }, true, true},
      {"a threshold, Done", [](FormDriver& f) { f[threshold_updown(1)].step(1); }, true, true},
      {"a position, Done", [](FormDriver& f) { f[position_list(0)].pick_item(7); }, true, true},
      {"a size, close box", [](FormDriver& f) { f[size_updown(0, 2)].step(1); }, false, false},
      {"a type, close box", [](FormDriver& f) { f[type_list(3)].pick_item(dot_moved); }, false, true},
      {"a value slot, close box", [](FormDriver& f) { f[value_list(1)].pick_item(5); }, false, true},
      {"a colour, close box",
       [this](FormDriver& f) {
         seam.answer_color(palette_color(200));
         f["pictb_1"].mouse_down({2, 2});
         f["pictb_1"].mouse_up({2, 2});
       },
       false, true},
      {"a type and back, Done",
       [](FormDriver& f) {
         f[type_list(3)].pick_item(dot_moved);
         f[type_list(3)].pick_item(dot_not_used);
       },
       true, false},
      {"a type and back, close box",
       [](FormDriver& f) {
         f[type_list(3)].pick_item(dot_moved);
         f[type_list(3)].pick_item(dot_not_used);
       },
       false, false},
      {"a value slot and back, close box",
       [](FormDriver& f) {
         f[value_list(1)].pick_item(5);
         f[value_list(1)].pick_item(2);
       },
       false, false},
      {"a size and back, Done",
       [](FormDriver& f) {
         f[size_updown(0, 2)].step(1);
         f[size_updown(0, 2)].step(-1);
       },
       true, false},
      {"a type and back, then a size, Done",
       [](FormDriver& f) {
         f[type_list(3)].pick_item(dot_moved);
         f[type_list(3)].pick_item(dot_not_used);
         f[size_updown(0, 2)].step(1);
       },
       true, true},
      {"a type and back in a game changed before", [](FormDriver& f) {
         f[type_list(3)].pick_item(dot_moved);
         f[type_list(3)].pick_item(dot_not_used);
       },
       true, true, true},
      {"nothing in a game changed before, close box", [](FormDriver&) {}, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int k = 0; k < status_dot_count; ++k) status_dots[static_cast<std::size_t>(k)] = shown_as_they_are[k];
    game_changed = c.changed_before ? 1 : 0;
    run_form([&](FormDriver& f) {
      c.edit(f);
      if (c.done)
        f["cb_1"].click();
      else
        f.close_box();
    });
    EXPECT_EQ(game_changed, c.changed ? 1 : 0);
  }

  // A threshold beyond what the form shows is stored as shown by Done: a change too.
  for (int k = 0; k < status_dot_count; ++k) status_dots[static_cast<std::size_t>(k)] = start_rules[k];
  game_changed = 0;
  run_form([](FormDriver& f) { f["cb_1"].click(); });
  EXPECT_EQ(status_dots[2].threshold, 32000);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(StatusDotsFormTest, ATypeChangeRestartsTheValueSlotAndTheThresholdRange) {
  run_form([&](FormDriver& f) {
    // The type it already has: nothing changes.
    f[type_list(1)].pick_item(dot_class_value);
    EXPECT_EQ(status_dots[1].type, dot_class_value | (2 << 4));
    EXPECT_EQ(f[value_list(1)].selected(), 2);

    f[type_list(1)].pick_item(dot_piece_value);
    EXPECT_EQ(status_dots[1].type, dot_piece_value);
    EXPECT_EQ(f[value_list(1)].row(1), "Steps");
    EXPECT_EQ(f[value_list(1)].selected(), 0);
    EXPECT_EQ(f[threshold_field(1)].text(), "7");

    // A yes/no type takes the stored threshold as Yes or No.
    f[threshold_updown(1)].step(5);
    f[type_list(1)].pick_item(dot_in_combat);
    EXPECT_EQ(updown(f, threshold_updown(1)).maximum(), 1);
    EXPECT_EQ(f[threshold_field(1)].text(), "1");
    ASSERT_EQ(f[value_list(1)].rows(), 1);
    EXPECT_EQ(f[value_list(1)].row(0), "N/A");

    // A value slot chosen: the type stays, the threshold is shown again from the rule.
    f[type_list(2)].pick_item(dot_class_value);
    f[threshold_updown(2)].step(-1);
    f[value_list(2)].pick_item(4);
    EXPECT_EQ(status_dots[2].type, dot_class_value | (4 << 4));
    EXPECT_EQ(f[threshold_field(2)].text(), "32000");

    // The damaged type is replaced by a type chosen.
    f[type_list(4)].pick_item(dot_moved);
    EXPECT_EQ(status_dots[4].type, dot_moved);
    f.close_box();
  });
  EXPECT_EQ(status_dots[1].threshold, 7);
}

TEST_F(StatusDotsFormTest, APressOnTheSwatchPicksThePaletteColourNearestTheChosenOne) {
  const WColor chosen_in_palette = palette_color(77);
  seam.answer_color(chosen_in_palette);
  seam.cancel_color();
  seam.answer_color(WColor(1, 2, 3));  // no entry has it: a near one is used
  run_form([&](FormDriver& f) {
    f["pictb_2"].mouse_down({4, 4});
    f["pictb_2"].mouse_up({4, 4});
    EXPECT_EQ(status_dots[1].color, nearest_palette_index(chosen_in_palette));
    EXPECT_EQ(swatch_color(f, 1), palette_color(status_dots[1].color));
    f["pictb_2"].mouse_down({4, 4});  // cancelled: the colour stays
    f["pictb_2"].mouse_up({4, 4});
    EXPECT_EQ(status_dots[1].color, nearest_palette_index(chosen_in_palette));
    f["pictb_6"].mouse_down({2, 2});
    f["pictb_6"].mouse_up({2, 2});
    EXPECT_EQ(swatch_color(f, 5), palette_color(status_dots[5].color));
    f.close_box();  // the colours are kept without Done
  });
  ASSERT_EQ(seam.color_dialogs().size(), 3u);
  const ColorDialogRecord& asked = seam.color_dialogs()[0];
  EXPECT_EQ(asked.title, "Pick Dot Color (Approximate)");
  EXPECT_EQ(asked.start, palette_color(40));  // the rule's colour
  EXPECT_TRUE(asked.full_open);
  EXPECT_TRUE(asked.solid_only);
  EXPECT_EQ(asked.owner, "StatusDotsForm");
  EXPECT_EQ(seam.color_dialogs()[2].start, palette_color(250));
  EXPECT_EQ(status_dots[1].color, nearest_palette_index(chosen_in_palette));
  EXPECT_EQ(status_dots[5].color, nearest_palette_index(WColor(1, 2, 3)));
}

TEST(NearestPaletteIndex, TakesTheFirstEntryOfTheClosestToleranceThatHasOne) {
  // A palette of magenta with a few entries to find.
  for (palette_entry& e : game_palette) e = {255, 0, 255};
  game_palette[10] = {100, 100, 100};
  game_palette[20] = {103, 100, 100};
  game_palette[30] = {101, 101, 99};
  game_palette[40] = {0, 0, 200};
  game_palette[41] = {0, 0, 202};
  struct Case {
    WColor color;
    int expected;
  } cases[] = {
      {{100, 100, 100}, 10},                         // exact, though others lie within 1
      {{101, 101, 99}, 30},  {{102, 100, 100}, 20},  // within 1: entries 20 and 30, the first wins
      {{100, 100, 97}, 10},                          // none within 1, the lowest index within 3
      {{0, 0, 201}, 40},     {{0, 0, 206}, 41},      // within 5: only 41
      {{0, 0, 210}, 40},                             // within 10: both, the first wins
      {{60, 60, 60}, 10},                            // within 50
      {{0, 255, 0}, 0},                              // nothing within 50
      {{255, 0, 255}, 0},                            // exact: the first magenta
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.color));
    EXPECT_EQ(nearest_palette_index(c.color), c.expected);
  }
  set_standard_palette();
  // Every entry of the standard palette finds itself or an equal earlier one.
  for (int i = 0; i < 256; ++i) {
    const int found = nearest_palette_index(palette_color(i));
    EXPECT_LE(found, i);
    EXPECT_EQ(game_palette[found], game_palette[i]);
  }
}

}  // namespace
