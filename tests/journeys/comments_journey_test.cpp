// Journey: on the demo game a player writes a text comment through the toolbar's comment
// button and rolls a die with a remark, saves and leaves; the program is started again,
// and Replay > Show All shows the comment under its writer's name and the roll with its
// remark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "files/saved_game.h"
#include "history/replay.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/record_reading.h"

namespace {

struct comment_seen {
  int author, kind;
  std::string text;
  bool operator==(const comment_seen&) const = default;
};

class CommentsJourney : public DemoJourney {
 protected:
  // The codes of the saved game's history, and its comments.
  void read_history(std::vector<int>& codes, std::vector<comment_seen>& comments) {
    saved_game_contents game;
    ASSERT_NO_FATAL_FAILURE(decode_saved(demo, game));
    namespace text = records::comment;
    for (const record_reading::read_record& r : record_reading::read_records(game.history)) {
      codes.push_back(r.code);
      if (r.code == 7)
        comments.push_back({r.fields.get(text::author), r.fields.get(text::kind), record_reading::field_text(r.fields, text::text)});
    }
  }
};

TEST_F(CommentsJourney, ACommentAndARemarkedRollAreSavedAndShownByReplayAfterTheProgramStartsAgain) {
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    add_text_comment(form, "Hold the bridge at all costs");
    // The remark is typed before the roll; Done keeps the box, remark and results, as the
    // roll's comment.
    seam.on_form("RollDiceForm", [](FormDriver& f) {
      f["results_box"].type("Artillery");
      f["roll_now_button"].click();
      f["done_button"].click();
    });
    FormDriver(form)["roll_die_button"].click();
    save_and_exit(form);
  });

  std::vector<int> codes;
  std::vector<comment_seen> comments;
  read_history(codes, comments);
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(std::vector<int>(codes.end() - 4, codes.end()), (std::vector<int>{7, 6, 7, 22}));
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0], (comment_seen{0, 1, "Hold the bridge at all costs"})) << "Blue's, as text";
  EXPECT_TRUE(comments[1].text.starts_with("Artillery  Roll Results:  ")) << comments[1].text;
  const std::string remark = comments[1].text;

  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["no_delay_button"].pick();
      f["blink"].toggle();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
    std::vector<WString> rolls;
    auto roll = [&rolls](FormDriver& f) {
      rolls.push_back(f["results_box"].text());
      f["done_button"].click();
    };
    // The demo's combat shows its summary, then its roll.
    seam.on_form("combat_summary_form", [](FormDriver& f) { f["cb_1"].click(); });
    seam.on_form("RollDiceForm", roll);
    WString label, text;
    seam.on_form("comment_text_form", [&](FormDriver& f) {
      label = f["label"].text();
      text = f["rtb_2"].visible() ? f["rtb_2"].text() : f["rtb_1"].text();
      f["cb_1"].click();
    });
    seam.on_form("RollDiceForm", roll);
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(1028).click();
    EXPECT_EQ(label, "Comment from Blue player:");
    EXPECT_EQ(text, "Hold the bridge at all costs");
    ASSERT_EQ(rolls.size(), 2u);
    // The new roll as recorded, then the remark written with it.
    const std::string results = remark.substr(std::string("Artillery  Roll Results:  ").size());
    EXPECT_EQ(rolls[1], "[Original Roll:  " + results.substr(0, results.size() - 2) + "]  " + remark);
    exit_program(form);
  });
}

}  // namespace
