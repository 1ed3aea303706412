// The replay's settings form and pause form, driven as the user drives them.
#include <gtest/gtest.h>

#include <functional>

#include "data/game_data.h"
#include "history/history_services.h"
#include "history/replay_delay_forms.h"
#include "platform/wmessagebox.h"
#include "tests/support/record_bytes.h"
#include "tests/support/ui_test.h"

namespace {

using namespace record_bytes;

// Each test drives the two replay forms on their own, without the main window: game data and
// history state are reset and a history is begun, so every test counts only the records it writes
// itself.
class ReplayFormsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    reset_history_state();
    start_history();
  }
  // n comments; the mark of the first.
  std::size_t comments(int n, const std::string& text = "note") {
    // The mark is taken before any comment is written, so it is where the first of the n comments
    // will begin.
    const std::size_t first = history_mark();
    for (int i = 0; i < n; ++i) record_comment(1, text);
    return first;
  }
  // The settings form run with the script, from the start mark.
  void settings(std::size_t start, std::function<void(FormDriver&)> script) {
    // The start mark is set before the form is created, because the form counts its actions from
    // this mark as it opens; the script is registered first so that it runs once the form shows.
    replay_start_mark = static_cast<std::int32_t>(start);
    seam.on_form("set_replay_delay_form", std::move(script));
    set_replay_delay_form form;
    form.create_form(nullptr);
  }
  // The record marks from `from`, in order.
  static std::vector<std::size_t> marks_from(std::size_t from) {
    std::vector<std::size_t> marks;
    history_record r;
    history_fault fault;
    // Walks record by record, each from the end of the one before, until history_record_at returns
    // false; the result holds one mark per record, in order.
    for (std::size_t at = from; history_record_at(history_buffer, at, r, fault); at = r.end()) marks.push_back(at);
    return marks;
  }
};

// A stored delay of 20 opens with Stop chosen and the slider at 10. OK then leaves both the delay
// and the start mark as they were.
TEST_F(ReplayFormsTest, AStoredStopOpensWithStopChosenAndStartKeepsIt) {
  const std::size_t first = comments(2);
  replay_delay = 20;
  settings(first, [](FormDriver& f) {
    EXPECT_TRUE(f["stop_button"].checked());
    EXPECT_FALSE(f["set_button"].checked());
    EXPECT_EQ(f["slider"].position(), 10);
    f["ok_button"].click();
  });
  EXPECT_EQ(replay_delay, 20);
  EXPECT_EQ(replay_start_mark, static_cast<std::int32_t>(first));
}

// A stored delay of 0 opens with No Delay chosen. Moving the slider alone switches the choice to a
// set pause of the slider's value, and the blink toggle leaves replay_blink at 0.
TEST_F(ReplayFormsTest, MovingThePauseSliderChoosesASetPause) {
  const std::size_t first = comments(2);
  replay_delay = 0;
  settings(first, [](FormDriver& f) {
    EXPECT_TRUE(f["no_delay_button"].checked());
    f["slider"].move_to(13);
    EXPECT_TRUE(f["set_button"].checked());
    EXPECT_FALSE(f["no_delay_button"].checked());
    f["blink"].toggle();
    f["ok_button"].click();
  });
  EXPECT_EQ(replay_delay, 13);
  EXPECT_EQ(replay_blink, 0);
}

// The start is record k = p * records / 100 in integer arithmetic. For example, 7 records at 50%
// gives 350 / 100 = 3, so the fourth record; 3 at 10% gives 0; 10 at 99% gives 9; 4 at 100% gives
// 4, which is past the last record, so the end mark.
TEST_F(ReplayFormsTest, TheStartPointIsTheRecordAfterThePortionOfTheCount) {
  struct portion {
    int records, p, first_shown;  // first_shown: the record's index, or -1 for the end
  };
  const portion cases[] = {{7, 50, 3}, {3, 10, 0}, {4, 100, -1}, {4, 0, 0}, {10, 99, 9}};
  for (const portion& c : cases) {
    SCOPED_TRACE(std::to_string(c.records) + " records, " + std::to_string(c.p) + "%");
    // Each case begins a new history, so the count covers only that case's comments.
    start_history();
    const std::size_t first = comments(c.records);
    WString label;
    settings(first, [&](FormDriver& f) {
      // A portion of 0 leaves the slider where it opened; the label must still read Current
      // Start=0.
      if (c.p) f["portion_slide"].move_to(c.p);
      label = f["label_12"].text();
      f["ok_button"].click();
    });
    const std::vector<std::size_t> marks = marks_from(first);
    // The end mark is the buffer's last byte, so "the end" is size() - 1.
    const std::size_t expected = c.first_shown < 0 ? history_buffer.size() - 1 : marks[static_cast<std::size_t>(c.first_shown)];
    EXPECT_EQ(replay_start_mark, static_cast<std::int32_t>(expected));
    EXPECT_TRUE(label.str().ends_with("Current Start=" + std::to_string(c.p * c.records / 100) + "."));
  }
}

TEST_F(ReplayFormsTest, TheCountIsOfRecordsWhateverBytesTheirTextsHold) {
  // Four comments, each text holding a 253 (a record's mark) and a 254 (the end mark): the
  // count says 4, and the start point is the record the portion of 4 gives.
  struct portion {
    int p;
    std::size_t first_shown;
  };
  // Worked starts for 4 records: 50% gives 2, 25% gives 1, and 75% gives 3.
  for (const portion c : {portion{50, 2}, portion{25, 1}, portion{75, 3}}) {
    SCOPED_TRACE(std::to_string(c.p) + "%");
    start_history();
    const std::size_t first = comments(4, std::string("a\xFD") + "b\xFE" + "c");
    WString label;
    settings(first, [&](FormDriver& f) {
      // The label is read before the slider moves, so the count checked is the one the form opened
      // with.
      label = f["label_12"].text();
      f["portion_slide"].move_to(c.p);
      f["ok_button"].click();
    });
    EXPECT_NE(label.str().find("\n\r4  Actions"), std::string::npos) << label.str();
    EXPECT_EQ(replay_start_mark, static_cast<std::int32_t>(marks_from(first)[c.first_shown]));
  }
}

// A start mark of 0 counts from the first record that read_history_layout finds. The slider at 34%
// of 3 gives 102 / 100 = 1, so the second record.
TEST_F(ReplayFormsTest, AStartAtTheStreamsBeginningCountsFromTheFirstRecord) {
  comments(3);
  WString label;
  settings(0, [&](FormDriver& f) {
    label = f["label_12"].text();
    f["portion_slide"].move_to(34);  // k = 1
    f["ok_button"].click();
  });
  EXPECT_NE(label.str().find("\n\r3  Actions"), std::string::npos) << label.str();
  const std::size_t first = read_history_layout(history_buffer).first;
  EXPECT_EQ(replay_start_mark, static_cast<std::int32_t>(marks_from(first)[1]));
}

// Cancel moves the start mark to the end mark, past every record.
TEST_F(ReplayFormsTest, CancelPutsTheStartAtTheEnd) {
  const std::size_t first = comments(3);
  settings(first, [](FormDriver& f) { f["cancel_button"].click(); });
  EXPECT_EQ(replay_start_mark, static_cast<std::int32_t>(history_buffer.size() - 1));
}

// With no record after the start mark, the form shows only the Replay Empty box, answered OK here,
// and the start mark is left at the end mark.
TEST_F(ReplayFormsTest, NoActionFromTheStartIsAnEmptyReplay) {
  replay_start_mark = static_cast<std::int32_t>(history_mark());
  seam.answer(WMessageBox::IdOK, "Replay Empty");
  set_replay_delay_form form;
  form.create_form(nullptr);
  EXPECT_EQ(seam.boxes().back().text, "There are no actions stored in the replay file.");
  EXPECT_EQ(replay_start_mark, static_cast<std::int32_t>(history_buffer.size() - 1));
}

// The pause form's right edge lands 10 short of edges[1] (890) and its bottom 2 short of edges[3]
// (698). cb_1 continues, cb_2 sets replay_stop_requested to 1, and the close box leaves it at 0.
TEST_F(ReplayFormsTest, ThePauseFormSitsInTheMainWindowsCornerAndQuitAsksToStop) {
  main_window_edges[1] = 900;
  main_window_edges[3] = 700;
  replay_shown_action = 12;
  for (bool quit : {false, true}) {
    // The flag is cleared before each run, so each answer is checked on its own.
    replay_stop_requested = 0;
    seam.on_form("replay_paused_form", [&](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Action: 12");
      const WRect r = f.form().rect();
      EXPECT_EQ(r.left + r.width, 890);
      EXPECT_EQ(r.top + r.height, 698);
      f[quit ? "cb_2" : "cb_1"].click();
    });
    replay_paused_form form;
    form.create_form(nullptr);
    EXPECT_EQ(replay_stop_requested, quit ? 1 : 0);
  }
  replay_stop_requested = 0;
  seam.on_form("replay_paused_form", [](FormDriver& f) { f.close_box(); });
  replay_paused_form form;
  form.create_form(nullptr);
  EXPECT_EQ(replay_stop_requested, 0) << "the close box continues as OK does";
}

}  // namespace
