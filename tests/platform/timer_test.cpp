// Timers and pauses on the test clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/wapp.h"
#include "platform/wcontrols.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;

// SetUp records the test-clock time in start, so logged ticks and now() read as ms since then;
// tests that restart their timing set start again.
class Timers : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    start = clock_ms();
  }
  // Logs "<name>@<ms since start>" at each tick of the timer; handlers connected later run first.
  void log_ticks(WTimer& timer, const std::string& name) {
    timer.connect(TimerEvent, {}, [this, name](WObject&, WEventData&) {
      log.push_back(name + "@" + now());
      return false;
    });
  }
  std::string now() const { return std::to_string(clock_ms() - start); }
  // Swaps the log out and leaves it empty, so each check sees only the ticks since the last take.
  Log take() {
    Log out;
    out.swap(log);
    return out;
  }

  Log log;
  std::int64_t start = 0;
};

TEST_F(Timers, TickOnlyWhenTheTestClockAdvancesAndInTimeOrder) {
  WTimer fast, slow;
  log_ticks(fast, "fast");
  log_ticks(slow, "slow");
  fast.start(30);
  slow.start(70);
  QCoreApplication::processEvents();  // time on the wall is no time on the test clock
  seam.advance_ms(29);
  EXPECT_EQ(take(), Log{});
  seam.advance_ms(46);
  // At 75 ms: fast at 30 and 60 and slow at 70, in order of due time.
  EXPECT_EQ(take(), (Log{"fast@30", "fast@60", "slow@70"}));
  seam.advance_ms(85);
  // At 160 ms: fast at 90, 120 and 150, and slow at 140, merged by time.
  EXPECT_EQ(take(), (Log{"fast@90", "fast@120", "slow@140", "fast@150"}));
  EXPECT_EQ(clock_ms() - start, 160);
  EXPECT_EQ(fast.ticks(), 5);
  EXPECT_TRUE(fast.running());
}

TEST_F(Timers, ATickLimitStopsTheTimerAfterThatManyTicks) {
  struct Case {
    int limit, advance, ticks;
    bool running;
  };
  // A limit of 0 means no limit, so 100 ms of 10 ms ticks gives 10 and the timer runs on; with a
  // limit of 3 and 25 ms, only 2 ticks fit, so the timer is still running.
  const Case cases[] = {{0, 100, 10, true}, {1, 100, 1, false}, {3, 100, 3, false}, {3, 25, 2, true}};
  for (const auto& c : cases) {
    WTimer timer;
    int ticks = 0;
    timer.connect(TimerEvent, {}, [&ticks](WObject&, WEventData&) { return ++ticks, true; });
    timer.start(10, c.limit);
    seam.advance_ms(c.advance);
    EXPECT_EQ(ticks, c.ticks) << "limit " << c.limit;
    EXPECT_EQ(timer.ticks(), c.ticks) << "limit " << c.limit;
    EXPECT_EQ(timer.running(), c.running) << "limit " << c.limit;
    if (!c.running) {
      // Once its limit has stopped it, a further second brings no tick.
      seam.advance_ms(1000);
      EXPECT_EQ(ticks, c.ticks) << "limit " << c.limit << ": ticked after it stopped";
    }
    timer.stop();
  }
}

TEST_F(Timers, AHandlerCanRestartItsOwnTimer) {
  // Re-armed once with another interval and limit.
  WTimer timer;
  log_ticks(timer, "t");
  // This is connected after the logger, so it runs first: on the first tick the log is still empty
  // and the timer restarts at 25 ms for 2 ticks, giving 10, then 35 and 60.
  timer.connect(TimerEvent, {}, [&](WObject&, WEventData&) {
    if (log.size() == 0) timer.start(25, 2);
    return false;
  });
  timer.start(10, 1);
  seam.advance_ms(200);
  EXPECT_EQ(take(), (Log{"t@10", "t@35", "t@60"}));
  EXPECT_FALSE(timer.running());

  // A one-shot timer re-armed from every tick keeps its pace.
  WTimer one_shot;
  int ticks = 0;
  one_shot.connect(TimerEvent, {}, [&](WObject&, WEventData&) {
    // Re-armed from each of the first three ticks; each restart counts 50 ms from the tick, so the
    // ticks land on exact multiples of 50.
    if (++ticks < 4) one_shot.start(50, 1);
    return true;
  });
  // Resetting start makes the one-shot's times read from 0.
  start = clock_ms();
  log_ticks(one_shot, "o");
  one_shot.start(50, 1);
  seam.advance_ms(500);
  EXPECT_EQ(take(), (Log{"o@50", "o@100", "o@150", "o@200"}));
}

TEST_F(Timers, StoppingInATickEndsTheTicksAtOnce) {
  WTimer first, second;
  log_ticks(first, "first");
  log_ticks(second, "second");
  // Both are due at the same times; the first stops the second before its turn, then itself.
  first.connect(TimerEvent, {}, [&](WObject&, WEventData&) {
    // Connected after first's logger, so this runs before it. At 20 it stops second, whose logger
    // would run after first's, and at 30 first still logs its own tick after stopping itself.
    if (first.ticks() == 2) second.stop();
    if (first.ticks() == 3) first.stop();
    return false;
  });
  first.start(10);
  second.start(10);
  seam.advance_ms(100);
  EXPECT_EQ(take(), (Log{"first@10", "second@10", "first@20", "first@30"}));
  EXPECT_FALSE(first.running());
  EXPECT_FALSE(second.running());
}

TEST_F(Timers, ADestroyedTimerNeverTicks) {
  auto dropped = std::make_unique<WTimer>();
  auto victim = std::make_unique<WTimer>();
  auto self_destroying = std::make_unique<WTimer>();
  WTimer killer;
  log_ticks(*dropped, "dropped");
  log_ticks(killer, "killer");
  log_ticks(*victim, "victim");
  // The killer is due at the victim's time and runs first.
  killer.connect(TimerEvent, {}, [&](WObject&, WEventData&) {
    // Connected after the killer's logger, so this runs first: the victim is destroyed before its
    // turn at 20, and killer@20 is still logged.
    victim.reset();
    killer.stop();
    return false;
  });
  self_destroying->connect(TimerEvent, {}, [&](WObject&, WEventData&) {
    log.push_back("self@" + now());
    // The timer is destroyed inside its own tick, so it logs once at 15 and never again.
    self_destroying.reset();
    return false;
  });
  dropped->start(10);
  killer.start(20);
  victim->start(20);
  self_destroying->start(15);
  // It is destroyed before any time passes, so its 10 ms ticks never come.
  dropped.reset();
  seam.advance_ms(200);
  EXPECT_EQ(take(), (Log{"self@15", "killer@20"}));
}

TEST_F(Timers, PauseIsRecordedAndMovesTheClockWithoutSleeping) {
  auto wall = std::chrono::steady_clock::now();
  pause_ms(200);
  pause_ms(500);
  pause_ms(600000);
  EXPECT_EQ(seam.pauses(), (std::vector<int>{200, 500, 600000}));
  // 200 + 500 + 600000 ms.
  EXPECT_EQ(clock_ms() - start, 600700);
  EXPECT_LT(std::chrono::steady_clock::now() - wall, std::chrono::seconds(30));
}

TEST_F(Timers, ATimerHeldUpByAPauseTicksOnceNotOncePerMissedInterval) {
  // A pause holds the user-interface thread: a timer that fell behind ticks once when
  // the thread is free again and keeps its interval from then on.
  WTimer timer;
  log_ticks(timer, "t");
  timer.start(100);
  pause_ms(1000);
  EXPECT_EQ(take(), Log{});
  // The tick overdue since 100 fires once, at 1000, when the clock is next advanced; 150 more ms
  // bring the next tick at 1100.
  seam.advance_ms(0);
  seam.advance_ms(150);
  EXPECT_EQ(take(), (Log{"t@1000", "t@1100"}));
  timer.stop();

  // The same when the pause is inside the timer's own tick.
  WTimer blinker;
  start = clock_ms();
  // Connected first, so the logger runs before it: b@100 is logged, then the 450 ms pause moves
  // the clock to 550, where the held-up tick fires once, followed by 650.
  blinker.connect(TimerEvent, {}, [&](WObject&, WEventData&) {
    if (blinker.ticks() == 1) pause_ms(450);
    return false;
  });
  log_ticks(blinker, "b");
  blinker.start(100);
  seam.advance_ms(700);
  EXPECT_EQ(take(), (Log{"b@100", "b@550", "b@650"}));
}

// A modal form whose OK button is armed by a timer, as forms that must be read first are.
const wres::Dialog ID_armed_form{
    "ID_armed_form", "Armed", "8.MS Sans Serif", 0, 0, 120, 40, wres::Caption | wres::SysMenu,
    {
        {101, wres::CommandButton, "OK", 5, 5, 40, 14, wres::TabStop | wres::Disabled},
        {102, wres::Label, "", 50, 5, 60, 10, 0},
    }};

// A modal form in which arming fires once at 500 ms to enable OK, and counter writes its tick
// count to the label every 100 ms and, with close_on_count set, closes the form on its third tick.
class armed_form : public WDialog {
 public:
  armed_form() {
    connect_form_events();
    bind_controls({{ok_button, 101, "ok_button"}, {ticks_label, 102, "ticks_label"}});
  }
  ~armed_form() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(ID_armed_form, owner); }

  WCommandButton* ok_button = nullptr;
  WLabel* ticks_label = nullptr;
  WTimer arming, counter;
  bool close_on_count = false;

  bool arm(WWindow&, WObject&, WEventData&) {
    ok_button->enable();
    return true;
  }
  bool count(WWindow&, WObject&, WEventData&) {
    ticks_label->set_text(WString::format("%d", counter.ticks()));
    if (close_on_count && counter.ticks() == 3) close_window();
    return true;
  }
  bool ok_click(WWindow&, WObject&, WEventData&) {
    close_window();
    return true;
  }

 protected:
  void connect_control_events(bool connect) override {
    wire(connect, arming, TimerEvent, &armed_form::arm);
    wire(connect, counter, TimerEvent, &armed_form::count);
    wire(connect, *ok_button, ClickEvent, &armed_form::ok_click);
  }
  void form_created() override {
    arming.start(500, 1);
    counter.start(100);
  }
  // Both timers stop before the base takes the form down; the tests check that the counter keeps
  // its count after closing.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override {
    arming.stop();
    counter.stop();
    return WDialog::destroy_controls(form, source, event);
  }
};

TEST_F(Timers, TimersTickWhileAModalFormsScriptRuns) {
  seam.on_form("armed_form", [this](FormDriver& f) {
    EXPECT_FALSE(f["ok_button"].enabled());
    seam.advance_ms(499);
    EXPECT_FALSE(f["ok_button"].enabled());
    // Only the ticks at 100 to 400 have come; the arming tick is due at 500.
    EXPECT_EQ(f["ticks_label"].text(), "4");
    seam.advance_ms(1);
    EXPECT_TRUE(f["ok_button"].enabled());
    // At 500 both timers tick: OK is enabled and the counter reaches 5.
    EXPECT_EQ(f["ticks_label"].text(), "5");
    f["ok_button"].click();
  });
  armed_form form;
  EXPECT_TRUE(form.create_form(nullptr));
  EXPECT_FALSE(form.is_open());
  EXPECT_FALSE(form.counter.running());
  seam.advance_ms(1000);  // stopped with the form
  EXPECT_EQ(form.counter.ticks(), 5);
}

TEST_F(Timers, ATickCanCloseTheModalFormItsScriptIsDriving) {
  bool open_after = true;
  seam.on_form("armed_form", [&](FormDriver& f) {
    seam.advance_ms(1000);
    open_after = f.form().is_open();
  });
  armed_form form;
  form.close_on_count = true;
  form.create_form(nullptr);
  EXPECT_FALSE(open_after);
  // The third tick, at 300, closed the form and its timers stopped, yet the script's advance still
  // ran its full 1000 ms.
  EXPECT_EQ(form.counter.ticks(), 3);
  EXPECT_EQ(clock_ms() - start, 1000);
}

}  // namespace
