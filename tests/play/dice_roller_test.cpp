// The dice roller on the test clock and the runtime's generator: the listing after what
// was typed, the roll record with each die's value, the reseeds, the comment Done writes,
// the display of a recorded roll, and the place the form is left at.
#include "play/dice_roller_form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wupdown.h"
#include "play/combat.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/ui_test.h"

namespace {

using namespace record_bytes;

// The text without the soft breaks the box wrapped it with.
std::string unwrapped(const WString& text) {
  // Each soft break is the three bytes CR CR LF; searching again from the start after every erase
  // removes them all, so "ab\r\r\ncd" becomes "abcd".
  std::string s = text.str();
  for (std::size_t at; (at = s.find("\r\r\n")) != std::string::npos;) s.erase(at, 3);
  return s;
}

// The dice a roll makes, worked out from the generator as the roller's rule says: seeded
// anew before the first die and every fourth after it, from four draws and the offset of
// the die's value in the history.
std::vector<int> expected_dice(unsigned start_seed, int count, int sides, int first_value_at, int ms) {
  // The generator is started from the seed the test set before the roll, so the draws made here
  // match the roller's own draws one for one.
  std::srand(start_seed);
  std::vector<int> dice;
  for (int j = 0; j < count; ++j) {
    // Reseeds happen at j = 0, 3, 7, 11 and so on, before the first, fourth and eighth of ten
    // dice, as the ten-dice test expects.
    if (j == 0 || j % 4 == 3) {
      const int a = std::rand() % 10, b = std::rand() % 50, c = std::rand() % 1000;
      // w is the history offset of die j's value, two bytes further on for each die, and it bounds
      // d to 0..w-1.
      const int w = first_value_at + 2 * j;
      const int d = std::rand() % w;
      // The product is formed in 64 bits and only its low 32 bits seed the generator; for example
      // a = 3, b = 9, c = 500 and ms = 437 give 500 / 10 + 437 % 5 = 52, and with d = 11 the seed
      // is 12 * 52 = 624.
      const unsigned long long seed =
          static_cast<unsigned long long>(d + 1) * static_cast<unsigned long long>(c / (b + 1) + ms % (a + 2));
      std::srand(static_cast<unsigned>(seed & 0xFFFFFFFFu));
    }
    // rand() % sides + 1 keeps each die in 1..sides.
    dice.push_back(std::rand() % sides + 1);
  }
  return dice;
}

class DiceRollerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    reset_player_data();
    reset_history_state();
    reset_dice_form_state();
    piece_array.clear();
    dice_sides = 6;
    dice_count = 1;
    current_player = visitor_logged_on;
    start_history();
    // Tests read the clock back as clock_ms() % 1000 and pass it to expected_dice as ms.
    seam.advance_ms(1437);  // the clock's millisecond part is now known
  }

  // Reaches the results box's concrete type through the driver so tests can read its text, caret,
  // focus and read-only state directly.
  static WTextBox& box(FormDriver& f) { return *static_cast<WTextBox*>(f["results_box"].control()); }

  // Runs the roller for a new roll with the script as the user.
  void run(std::function<void(FormDriver&)> script) {
    seam.on_form("RollDiceForm", std::move(script));
    open_dice_roller();
    // Fails the test if the roller never opened and ran the script.
    seam.check_all_used();
  }

  // The last record of the history.
  static history_record last_record() {
    // Walks every record so last ends as the final one; on an empty history it stays
    // default-constructed.
    history_walker walk(history_buffer);
    history_record r, last;
    while (walk.next(r)) last = r;
    return last;
  }
};

TEST_F(DiceRollerTest, OneDieAndNothingTypedListsTheValueAndRecordsSevenBytes) {
  // The mark lets history_since return only the bytes this roll added.
  const std::size_t mark = history_mark();
  const int ms = static_cast<int>(clock_ms() % 1000);
  // Seeding here fixes the draws the roller makes, so expected_dice can repeat them from 4242.
  std::srand(4242);
  WString shown;
  bool done_offered = false, rolling_offered = true;
  run([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Roll Dice");
    EXPECT_FALSE(f["done_button"].enabled()) << "Done waits for the roll";
    EXPECT_FALSE(f["gen_comment_button"].enabled());
    EXPECT_TRUE(f["done_button"].visible() && f["gen_comment_button"].visible()) << "greyed, not hidden";
    EXPECT_EQ(f["sides_per_die_text_box"].text(), "6");
    EXPECT_EQ(f["number_to_roll_text_box"].text(), "1");
    f["roll_now_button"].click();
    shown = box(f).text();
    done_offered = f["done_button"].enabled() && f["gen_comment_button"].enabled();
    rolling_offered = f["roll_now_button"].enabled() || f["cancel_button"].enabled();
    EXPECT_TRUE(f["roll_now_button"].visible() && f["cancel_button"].visible()) << "greyed, not hidden";
    EXPECT_TRUE(box(f).has_focus());
    EXPECT_EQ(box(f).caret(), static_cast<int>(shown.length())) << "the caret waits after the listing";
    save_form_picture(f.form(), "RollDiceForm");
    f.close_box();
  });
  const history_record roll = last_record();
  ASSERT_EQ(roll.code, 6);
  // The seven payload bytes are three two-byte numbers, the count, the sides and the one die,
  // followed by the comment flag.
  EXPECT_EQ(roll.length, 7u);
  // The first die's value sits 4 bytes into the payload, after count and sides, which is the
  // offset expected_dice needs to repeat the reseed.
  const int value = expected_dice(4242, 1, 6, static_cast<int>(roll.payload) + 4, ms)[0];
  EXPECT_EQ(shown, "Roll Results:  " + std::to_string(value) + "  ");
  EXPECT_EQ(history_since(mark), record(253, 6, num(1), num(6), num(value), 0)) << "the close box writes no comment";
  EXPECT_TRUE(done_offered);
  // After the roll both Roll Now and Cancel are disabled, so a second roll cannot be made in the
  // same opening.
  EXPECT_FALSE(rolling_offered) << "one roll per opening";
}

TEST_F(DiceRollerTest, WhatWasTypedLeadsTheListing) {
  struct typed_case {
    const char* typed;
    const char* lead;
  };
  // The cases show one typed character leading the listing directly, and two typed characters
  // followed by two spaces.
  for (const typed_case c : {typed_case{"x", "xRoll Results:  "}, typed_case{"ab", "ab  Roll Results:  "}}) {
    WString shown;
    run([&](FormDriver& f) {
      f["results_box"].type(c.typed);
      f["roll_now_button"].click();
      shown = box(f).text();
      f.close_box();
    });
    EXPECT_EQ(shown.str().rfind(c.lead, 0), 0u) << shown.str();
  }
}

TEST_F(DiceRollerTest, TenDiceAreReseededBeforeTheFirstFourthAndEighth) {
  const int ms = static_cast<int>(clock_ms() % 1000);
  std::srand(77);
  WString shown;
  run([&](FormDriver& f) {
    // Steps from 1 die and 6 sides by 9 and 14 give 10 dice of 20 sides, which the next checks
    // confirm.
    f["updown_number"].step(9);
    f["updown_sides"].step(14);
    f["roll_now_button"].click();
    shown = box(f).text();
    f.close_box();
  });
  EXPECT_EQ(dice_count, 10);
  EXPECT_EQ(dice_sides, 20);
  const history_record roll = last_record();
  ASSERT_EQ(roll.code, 6);
  const std::vector<int> dice = expected_dice(77, 10, 20, static_cast<int>(roll.payload) + 4, ms);
  std::string listing = "Roll Results:  ";
  // The expected payload is count and sides, then each die in order, then a 0 comment flag since
  // the close box writes no comment.
  bytes payload = record(num(10), num(20));
  for (std::size_t j = 0; j < dice.size(); ++j) {
    listing += (j ? ", " : "") + std::to_string(dice[j]);
    payload = record(payload, num(dice[j]));
  }
  payload.push_back(0);
  // Soft breaks are removed first in case the box wrapped the listing of ten values.
  EXPECT_EQ(unwrapped(shown), listing + "  ");
  EXPECT_EQ(bytes(history_buffer.begin() + static_cast<std::ptrdiff_t>(roll.payload),
                  history_buffer.begin() + static_cast<std::ptrdiff_t>(roll.end())),
            payload);
}

TEST_F(DiceRollerTest, DoneWritesTheCommentRightBehindTheRollAndFlagsIt) {
  current_player = visitor_logged_on;
  WString at_done;
  run([&](FormDriver& f) {
    f["results_box"].type("Assault on the bridge");
    f["roll_now_button"].click();
    f["results_box"].type(" hits!");
    at_done = box(f).text();
    f["done_button"].click();
  });
  // Done adds a comment record, code 7, right after the roll record, code 6.
  EXPECT_EQ(recorded_codes(), (std::vector<int>{6, 7}));
  history_walker walk(history_buffer);
  history_record roll, comment;
  ASSERT_TRUE(walk.next(roll));
  ASSERT_TRUE(walk.next(comment));
  // The roll's last byte is its comment flag, which becomes 1 once Done writes a comment.
  EXPECT_EQ(history_buffer[roll.end() - 1], 1) << "the roll's comment flag";
  EXPECT_EQ(comment.mark, roll.end()) << "the comment follows the roll at once";
  EXPECT_EQ(bytes(history_buffer.begin() + static_cast<std::ptrdiff_t>(comment.mark),
                  history_buffer.begin() + static_cast<std::ptrdiff_t>(comment.end())),
            record(253, 7, 250, 1, num(static_cast<int>(at_done.length())), at_done.str()));
  EXPECT_EQ(unwrapped(at_done).rfind("Assault on the bridge  Roll Results:  ", 0), 0u);
  // The listing ends in two spaces and the typed text adds one more, hence three spaces before
  // "hits!".
  EXPECT_EQ(unwrapped(at_done).substr(unwrapped(at_done).size() - 8), "   hits!");
}

TEST_F(DiceRollerTest, DoneAfterTheBoxWasEmptiedWritesNoComment) {
  run([&](FormDriver& f) {
    f["roll_now_button"].click();
    // Emptying the box after the roll leaves Done nothing to record.
    box(f).set_text("");
    f["done_button"].click();
  });
  EXPECT_EQ(recorded_codes(), std::vector<int>{6});
  // Only the roll is recorded and its flag byte stays 0.
  EXPECT_EQ(history_buffer[history_buffer.size() - 2], 0) << "the roll's comment flag stays 0";
}

TEST_F(DiceRollerTest, MoreCommentTypesRecordsTheTextAsDoneDoes) {
  run([&](FormDriver& f) {
    f["roll_now_button"].click();
    // This handler is registered inside the roller's script because the comment form opens from
    // gen_comment_button while the roller is still open.
    seam.on_form("add_comment_form", [](FormDriver& c) {
      // The roll and its comment are recorded before the comment form opens.
      EXPECT_EQ(recorded_codes(), (std::vector<int>{6, 7}));
      c["done_button"].click();
    });
    f["gen_comment_button"].click();
    // The roller has closed itself by the time the comment form is done.
    EXPECT_FALSE(f.form().is_open());
  });
  EXPECT_EQ(recorded_codes(), (std::vector<int>{6, 7}));
}

TEST_F(DiceRollerTest, TheCommentKeepsToItsLimitAndTheListingStays) {
  WString at_done;
  run([&](FormDriver& f) {
    // 33000 characters exceed comment_text_limit, so the text has to be cut while the listing
    // after it stays.
    box(f).set_text(std::string(33000, 'x'));
    f["roll_now_button"].click();
    at_done = box(f).text();
    f["done_button"].click();
  });
  EXPECT_LE(at_done.length(), static_cast<std::size_t>(comment_text_limit));
  const std::string plain = unwrapped(at_done);
  // The listing survives right after the kept x's; on failure the message shows the last 60
  // characters.
  EXPECT_NE(plain.find("xx  Roll Results:  "), std::string::npos) << plain.substr(plain.size() - std::min<std::size_t>(plain.size(), 60));
  const history_record comment = last_record();
  ASSERT_EQ(comment.code, 7);
  // The comment payload is two single bytes and a two-byte length before the text, hence 4 plus
  // the text length, and the length stored at payload + 2 stays within the limit.
  EXPECT_EQ(comment.length, 4 + at_done.length());
  EXPECT_LE(history_number(history_buffer, comment.payload + 2), comment_text_limit);
}

TEST_F(DiceRollerTest, ARecordedRollIsShownAndNothingRecorded) {
  // Setting comment_in_view makes the form open in display mode for a recorded roll.
  comment_in_view = "Roll Results:  4, 2  ";
  dice_sides = 8;
  dice_count = 2;
  // A copy of the history lets the test show display mode writes nothing.
  const std::vector<std::uint8_t> before = history_buffer;
  seam.on_form("RollDiceForm", [&](FormDriver& f) {
    auto& form = static_cast<RollDiceForm&>(f.form());
    EXPECT_TRUE(form.display_mode());
    for (const char* button : {"roll_now_button", "cancel_button", "gen_comment_button"}) {
      EXPECT_FALSE(f[button].enabled()) << button;
      EXPECT_TRUE(f[button].visible()) << button << " is greyed, not hidden";
    }
    EXPECT_TRUE(f["done_button"].enabled());
    EXPECT_EQ(box(f).text(), "Roll Results:  4, 2  ");
    EXPECT_TRUE(box(f).read_only());
    // The arrows are stepped yet the boxes keep 8 and 2 and dice_sides stays 8, so display mode
    // ignores them.
    f["updown_sides"].step(3);
    f["updown_number"].step(-1);
    EXPECT_EQ(f["sides_per_die_text_box"].text(), "8");
    EXPECT_EQ(f["number_to_roll_text_box"].text(), "2");
    f["done_button"].click();
  });
  RollDiceForm roller;
  roller.create_form(nullptr);
  seam.check_all_used();
  EXPECT_EQ(history_buffer, before);
  EXPECT_EQ(dice_sides, 8);
}

// What the boxes show is what is rolled and recorded: a number typed past 1 to 100
// becomes the nearer end, anything else the number before it; as the box is left, and at
// the latest when the dice are rolled.
TEST_F(DiceRollerTest, TheBoxesShowWhatIsRolledAndRecorded) {
  struct typed_case {
    const char* sides;
    const char* count;
    int rolled_sides, rolled_count;
  };
  // Traced per case: "150" sides give 100, "0" gives 1, "-4" gives 1, "abc" falls back to the 6
  // before it, a count of "250" or "101" gives 100, and an empty count falls back to the 1 before
  // it.
  const typed_case cases[] = {{"150", "3", 100, 3}, {"0", "250", 1, 100}, {"abc", "", 6, 1},
                              {"-4", "7", 1, 7},    {"12", "101", 12, 100}, {"100", "1", 100, 1}};
  for (const typed_case& c : cases) {
    SCOPED_TRACE(std::string(c.sides) + " sides, " + c.count + " dice");
    dice_sides = 6;
    dice_count = 1;
    WString sides_left, sides_rolled, count_rolled;
    run([&](FormDriver& f) {
      auto& sides = *static_cast<WTextBox*>(f["sides_per_die_text_box"].control());
      auto& count = *static_cast<WTextBox*>(f["number_to_roll_text_box"].control());
      sides.set_focus();
      sides.select_all();
      f["sides_per_die_text_box"].type(c.sides);
      // Moving the focus away from the sides box is what applies the range rule to it.
      count.set_focus();  // the sides box is left
      sides_left = sides.text();
      count.select_all();
      if (*c.count) f["number_to_roll_text_box"].type(c.count);
      else f["number_to_roll_text_box"].press_key(VK_DELETE);
      f["roll_now_button"].click();  // straight from the box, as the Enter key does
      sides_rolled = sides.text();
      count_rolled = count.text();
      f["done_button"].click();
    });
    EXPECT_EQ(sides_left, WString::format("%d", c.rolled_sides)) << "kept in range as the box is left";
    EXPECT_EQ(sides_rolled, WString::format("%d", c.rolled_sides));
    EXPECT_EQ(count_rolled, WString::format("%d", c.rolled_count));
    EXPECT_EQ(dice_sides, c.rolled_sides);
    EXPECT_EQ(dice_count, c.rolled_count);
    history_walker walk(history_buffer);
    history_record r, roll;
    while (walk.next(r))
      if (r.code == 6) roll = r;
    ASSERT_EQ(roll.code, 6);
    // The payload starts with the count and then the sides, two bytes each, and die n sits at 4 +
    // 2n; every value must lie in 1..sides.
    EXPECT_EQ(history_number(history_buffer, roll.payload), c.rolled_count);
    EXPECT_EQ(history_number(history_buffer, roll.payload + 2), c.rolled_sides);
    for (int die = 0; die < c.rolled_count; ++die) {
      const int value = history_number(history_buffer, roll.payload + 4 + 2 * static_cast<std::size_t>(die));
      EXPECT_GE(value, 1);
      EXPECT_LE(value, c.rolled_sides);
    }
  }
}

// An arrow pressed while the focus is still in the box steps from the number typed
// there, kept within 1 to 100, and what it shows is rolled.
TEST_F(DiceRollerTest, AnArrowStepsFromTheNumberTypedIntoItsBox) {
  struct typed_case {
    const char* box;
    const char* updown;
    const char* typed;
    int direction;
    int shown;
  };
  // Traced per case: "150" is held to 100 and stepped down to 99, "0" to 1 and up to 2, "abc"
  // falls back to 6 and down to 5, a count of "250" is held to 100 and down to 99.
  const typed_case cases[] = {
      {"sides_per_die_text_box", "updown_sides", "150", -1, 99},
      {"sides_per_die_text_box", "updown_sides", "40", +1, 41},
      {"sides_per_die_text_box", "updown_sides", "0", +1, 2},
      {"sides_per_die_text_box", "updown_sides", "abc", -1, 5},  // the 6 before it
      {"number_to_roll_text_box", "updown_number", "250", -1, 99},
      {"number_to_roll_text_box", "updown_number", "20", -1, 19},
  };
  for (const typed_case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + c.box + (c.direction > 0 ? ", up" : ", down"));
    dice_sides = 6;
    dice_count = 1;
    WString shown;
    run([&](FormDriver& f) {
      auto& box = *static_cast<WTextBox*>(f[c.box].control());
      box.set_focus();
      box.select_all();
      f[c.box].type(c.typed);
      f[c.updown].step(c.direction);
      shown = box.text();
      f["roll_now_button"].click();
      f["done_button"].click();
    });
    EXPECT_EQ(shown, WString::format("%d", c.shown));
    // The stepped value in the box is the one the roll uses.
    EXPECT_EQ(std::string(c.box) == "sides_per_die_text_box" ? dice_sides : dice_count, c.shown) << "rolled";
  }
}

TEST_F(DiceRollerTest, TheFormReopensWhereItWasLeft) {
  run([](FormDriver& f) {
    // The position is kept in the form state, which SetUp resets only between tests, so it
    // survives to the second opening.
    f.form().move_to(130, 90);
    f["cancel_button"].click();
  });
  // Cancel closes the form without recording anything.
  EXPECT_TRUE(recorded_codes().empty()) << "Cancel records nothing";
  WRect reopened;
  run([&](FormDriver& f) {
    reopened = f.form().rect();
    f["cancel_button"].click();
  });
  EXPECT_EQ(reopened.left, 130);
  EXPECT_EQ(reopened.top, 90);
}

}  // namespace
