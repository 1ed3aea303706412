// The slider with its selection range, and a modal form that runs hidden with a timer
// while forms open over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wapp.h"
#include "platform/wcontrols.h"
#include "platform/wscroll.h"
#include "platform/wslider.h"
#include "tests/support/ui_test.h"

namespace {

using Log = std::vector<std::string>;

// Control ids 101 and 102 are the keys bind_controls in slider_probe uses to find the slider and
// the OK button, so the two lists must agree.
const wres::Dialog ID_slider_probe{"ID_slider_probe", "Sliders", "8.MS Sans Serif", 0, 0, 160, 60,
                                   wres::Caption | wres::SysMenu,
                                   {
                                       {101, wres::Slider, "", 5, 5, 150, 20, wres::TabStop},
                                       {102, wres::CommandButton, "OK", 5, 40, 40, 14, wres::TabStop},
                                   }};

// Opened modeless through open_from, so create_form returns with the form still open and the test
// drives it afterwards; each slider event it hears becomes one line of the log.
class slider_probe : public WModelessDialog {
 public:
  slider_probe() {
    connect_form_events();
    bind_controls({{slider, 101, "slider"}, {ok_button, 102, "ok_button"}});
  }
  ~slider_probe() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_slider_probe, owner); }

  WSlider* slider = nullptr;
  WCommandButton* ok_button = nullptr;
  Log log;

 protected:
  // Only connects; a disconnect does nothing. Each of the four events gets its own handler with
  // its id captured, so one body names them: scroll and change add the position, as "scroll 30",
  // and the focus events add just "got" or "lost".
  void connect_control_events(bool connect) override {
    if (!connect) return;
    for (WEventId id : {ScrollEvent, PositionChangedEvent, GotFocusEvent, LostFocusEvent})
      slider->connect(id, {}, [this, id](WObject&, WEventData& e) {
        const char* name = id == ScrollEvent ? "scroll" : id == PositionChangedEvent ? "changed"
                           : id == GotFocusEvent ? "got" : "lost";
        log.push_back(std::string(name) + (id == ScrollEvent || id == PositionChangedEvent
                                               ? " " + std::to_string(e.position) : std::string()));
        return false;
      });
  }
};

class Sliders : public UiTest {};

TEST_F(Sliders, CodeSetsSilentlyWithinTheRangeAndTheUserRaisesScrollAndChange) {
  slider_probe probe;
  probe.create_form(nullptr);
  deliver_window_events();
  WSlider& s = *probe.slider;
  probe.log.clear();  // the focus it took as the form showed
  s.set_range(0, 100);
  s.set_page_size(10);
  s.set_line_size(5);
  s.set_tick_frequency(10);
  // This is past the maximum of 100, so the position is held at 100.
  s.set_position(150);
  EXPECT_EQ(s.position(), 100);
  s.set_selection(70, 20);  // given the wrong way round
  EXPECT_EQ(s.selection_start(), 20);
  EXPECT_EQ(s.selection_end(), 70);
  // Both ends lie outside 0 to 100 and are clamped to them.
  s.set_selection(-5, 500);
  EXPECT_EQ(s.selection_start(), 0);
  EXPECT_EQ(s.selection_end(), 100);
  s.set_range(10, 60);  // the position and the selection follow the range
  // A position of 100 falls to the new maximum of 60, and the selection 0..100 is cut to 10..60.
  EXPECT_EQ(s.position(), 60);
  EXPECT_EQ(s.selection_start(), 10);
  EXPECT_EQ(s.selection_end(), 60);
  // None of the calls above reached the log, not even those that moved the position.
  EXPECT_TRUE(probe.log.empty());

  // From here the driver acts as the user: each move raises a scroll, and also a change when the
  // position differs.
  FormDriver f(probe);
  f["slider"].move_to(30);
  EXPECT_EQ(f["slider"].position(), 30);
  EXPECT_EQ(probe.log, (Log{"scroll 30", "changed 30"}));
  probe.log.clear();
  f["slider"].move_to(30);  // to where it stands: a scroll, no change
  EXPECT_EQ(probe.log, (Log{"scroll 30"}));
  probe.log.clear();
  // With a line size of 5, 30 becomes 35.
  f["slider"].press_key(VK_RIGHT);  // one line
  EXPECT_EQ(s.position(), 35);
  // A page is 10, so 35 becomes 45.
  f["slider"].press_key(VK_NEXT);  // one page towards the maximum
  EXPECT_EQ(s.position(), 45);
  f["slider"].press_key(VK_UP);  // one line towards the minimum
  EXPECT_EQ(s.position(), 40);
  EXPECT_EQ(probe.log, (Log{"scroll 35", "changed 35", "scroll 45", "changed 45", "scroll 40", "changed 40"}));
  probe.log.clear();
  // Focus leaves the slider for the button, so the log gets only its loss and no scroll or change.
  f["ok_button"].press_key(VK_SPACE);
  EXPECT_EQ(probe.log, (Log{"lost"}));
}

// A form that runs hidden: its timer opens a nested form at each tick, and it closes
// itself at the third.
const wres::Dialog ID_hidden_runner{"ID_hidden_runner", "Hidden", "8.MS Sans Serif", 0, 0, 80, 30,
                                    wres::Caption | wres::SysMenu,
                                    {{101, wres::Label, "Working", 5, 5, 60, 10, 0}}};
const wres::Dialog ID_nested_note{"ID_nested_note", "Note", "8.MS Sans Serif", 0, 0, 80, 30,
                                  wres::Caption | wres::SysMenu,
                                  {{101, wres::CommandButton, "OK", 5, 5, 40, 14, wres::TabStop}}};

// Run modally through run_from; a click on its OK button is what the code here uses to close it.
class nested_note : public WDialog {
 public:
  nested_note() {
    connect_form_events();
    bind_controls({{ok_button, 101, "ok_button"}});
  }
  ~nested_note() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(ID_nested_note, owner); }
  WCommandButton* ok_button = nullptr;

 protected:
  void connect_control_events(bool connect) override {
    if (connect) ok_button->connect(ClickEvent, {}, [this](WObject&, WEventData&) {
      close_window();
      return true;
    });
  }
};

// set_hidden_run(true) keeps the form hidden through its modal run, as the visibility checks in
// the test show; its timer does all the work.
class hidden_runner : public WDialog {
 public:
  hidden_runner() {
    connect_form_events();
    bind_controls({{label, 101, "label"}});
    set_hidden_run(true);
  }
  ~hidden_runner() override { close_window(); }
  bool create_form(WWindow* owner) { return run_from(ID_hidden_runner, owner); }
  WLabel* label = nullptr;
  WTimer timer;
  std::vector<bool> seen_visible;
  int ticks = 0;

 protected:
  void connect_control_events(bool connect) override {
    // A disconnect stops the timer, so no tick fires into a form that is being taken down.
    if (!connect) {
      timer.stop();
      return;
    }
    // Each tick stops the timer, records visibility and then runs a nested modal note. Only after
    // the note returns is the timer re-armed for 100 ms, or the form closed on the third tick, so
    // a tick never overlaps a running note.
    timer.connect(TimerEvent, {}, [this](WObject&, WEventData&) {
      timer.stop();
      seen_visible.push_back(visible());
      nested_note note;
      note.create_form(nullptr);
      if (++ticks >= 3) close_window();
      else timer.start(100);
      return true;
    });
  }
  void form_created() override { timer.start(100); }
};

TEST_F(Sliders, AModalFormRunsHiddenWhileItsTimerOpensFormsOverIt) {
  int notes = 0;
  // There is one script per expected note, and each clicks OK so that the nested run returns to
  // the tick.
  for (int i = 0; i < 3; ++i)
    seam.on_form("nested_note", [&](FormDriver& f) {
      ++notes;
      f["ok_button"].click();
    });
  bool visible_in_run = true;
  seam.on_form("hidden_runner", [&](FormDriver& f) {
    visible_in_run = f.form().visible();
    // Inside the runner's own script, 1000 ms of test clock fires the three ticks, each 100 ms
    // after the previous note returned; the third tick closes the runner.
    seam.advance_ms(1000);
  });
  hidden_runner runner;
  runner.create_form(nullptr);
  EXPECT_FALSE(visible_in_run);
  EXPECT_EQ(notes, 3);
  EXPECT_EQ(runner.seen_visible, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(runner.is_open());
}

}  // namespace
