// A form's place under a window system that frames windows only as they show, as a
// desktop's window manager does: a form that keeps its place for the next opening reopens
// there, its client area inside the frame.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wbuttons.h"
#include "platform/wframe.h"
#include "tests/support/ui_test.h"

namespace {

std::string show(const WRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// The client area on the screen, as the window system places it.
WRect client_on_screen(const WWindow& window) {
  const QRect g = qt_widget(window)->geometry();
  return WRect{g.x(), g.y(), g.width(), g.height()};
}

const wres::Dialog ID_place_probe{
    "ID_place_probe", "Place Probe", "8.MS Sans Serif", 0, 0, 160, 80, wres::Caption | wres::SysMenu,
    {{101, wres::CommandButton, "OK", 5, 5, 40, 14, wres::TabStop}}};
const wres::Dialog ID_other_probe{
    "ID_other_probe", "Other Probe", "8.MS Sans Serif", 0, 0, 100, 50, wres::Caption | wres::SysMenu,
    {{101, wres::CommandButton, "OK", 5, 5, 40, 14, wres::TabStop}}};

// Keeps its place as the program's forms do: read as its DestroyEvent runs (the window
// already hidden), given back as it is created.
WRect kept_place{-1, -1, -1, -1};

class place_probe : public WDialog {
 public:
  explicit place_probe(const wres::Dialog& resource = ID_place_probe) : resource_(resource) {
    connect_form_events();
    bind_controls({{ok_button, 101, "ok_button"}});
  }
  bool create_form(WWindow* owner) { return run_from(resource_, owner); }
  WCommandButton* ok_button = nullptr;

 protected:
  void form_created() override {
    if (&resource_ == &ID_place_probe && kept_place.left != -1)
      move(kept_place.left, kept_place.top, kept_place.width, kept_place.height);
  }
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override {
    if (&resource_ == &ID_place_probe) kept_place = rect();
    return WDialog::destroy_controls(form, source, event);
  }

 private:
  const wres::Dialog& resource_;
};

class FormPlaces : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    kept_place = WRect{-1, -1, -1, -1};
  }
  // Opens the probe, runs the script on it, and closes it by its close box.
  void open(const std::function<void(FormDriver&)>& script, const wres::Dialog& resource = ID_place_probe) {
    seam.on_form(resource.name + 3, [&](FormDriver& f) {
      script(f);
      f.close_box();
    });
    place_probe probe(resource);
    probe.create_form(nullptr);
  }
};

TEST_F(FormPlaces, AFormOpenedAndClosedSixTimesStaysWhereItWasLeft) {
  // The probe keeps a place from before; the window system has framed another form since
  // (the frame the probe's first opening counts), then frames the probe as it shows.
  struct Case {
    const char* window_system;
    WFrameMargins other_forms, this_form;
  };
  const Case cases[] = {
      {"a caption bar round every form", {1, 20, 1, 1}, {1, 20, 1, 1}},
      {"a sizing handle round the other form, not round this one", {1, 20, 1, 5}, {1, 20, 1, 1}},
      {"no frame round the other form", {0, 0, 0, 0}, {1, 20, 1, 1}},
  };
  const WRect left_at{471, 422, 300, 160};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window_system);
    forget_seen_frames();  // each case a window system of its own
    seam.set_window_frame(c.other_forms);
    seam.set_window_frame("place_probe", c.this_form);
    open([](FormDriver&) {}, ID_other_probe);
    kept_place = left_at;
    for (int opening = 1; opening <= 6; ++opening) {
      open([&](FormDriver& f) {
        EXPECT_EQ(f.form().rect(), left_at) << "opening " << opening << ": " << show(f.form().rect());
        EXPECT_EQ(client_on_screen(f.form()), client_within(left_at, c.this_form))
            << "opening " << opening << ": " << show(client_on_screen(f.form()));
      });
      EXPECT_EQ(kept_place, left_at) << "opening " << opening << ": " << show(kept_place);
    }
  }
}

TEST_F(FormPlaces, AFormMovedByTheUserReopensThere) {
  seam.set_window_frame({1, 20, 1, 1});
  open([](FormDriver& f) { f.form().move_to(120, 90); });
  for (int opening = 1; opening <= 6; ++opening) {
    open([&](FormDriver& f) { EXPECT_EQ(client_on_screen(f.form()).top, 110) << "opening " << opening; });
    EXPECT_EQ(kept_place.left, 120);
    EXPECT_EQ(kept_place.top, 90);
  }
}

TEST_F(FormPlaces, AFormPlacedAtTheTopOfTheScreenHasItsCaptionBarOnTheScreen) {
  seam.set_window_frame({1, 20, 1, 5});
  open([&](FormDriver& f) {
    f.form().move(0, 0, 400, 200);
    EXPECT_EQ(f.form().rect(), (WRect{0, 0, 400, 200}));
    EXPECT_EQ(client_on_screen(f.form()), (WRect{1, 20, 398, 175}));
  });
}

TEST_F(FormPlaces, AHiddenFormKeepsThePlaceItHad) {
  seam.set_window_frame({1, 20, 1, 1});
  open([&](FormDriver& f) {
    f.form().move(200, 100, 300, 160);
    // The window system takes the frame away and puts the window at the screen's corner.
    f.form().hide();
    qt_widget(f.form())->setGeometry(0, 0, 298, 139);
    EXPECT_EQ(f.form().rect(), (WRect{200, 100, 300, 160})) << show(f.form().rect());
    f.form().show();
    EXPECT_EQ(client_on_screen(f.form()), (WRect{201, 120, 298, 139})) << "shown again where it was";
  });
}

// The window system takes the frame away as it hides a window, and tells of none until it
// frames the window again: a place given meanwhile, and the place kept, count the frame the
// window had on the screen.
TEST_F(FormPlaces, AFormPlacedWhileHiddenStandsThereInTheFrameItHadOnTheScreen) {
  const WFrameMargins frame{1, 20, 1, 5};
  seam.set_window_frame(frame);
  struct Case {
    const char* name;
    std::function<void(WWindow&)> while_hidden;
    WRect expected;
  };
  const Case cases[] = {
      {"left as it was", [](WWindow&) {}, {200, 100, 300, 160}},
      {"moved", [](WWindow& w) { w.move(88, 88, 300, 160); }, {88, 88, 300, 160}},
      {"moved and sized", [](WWindow& w) { w.move(60, 70, 320, 200); }, {60, 70, 320, 200}},
      {"moved to a corner", [](WWindow& w) { w.move_to(0, 0); }, {0, 0, 300, 160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open([&](FormDriver& f) {
      WWindow& form = f.form();
      form.move(200, 100, 300, 160);
      form.hide();
      c.while_hidden(form);
      EXPECT_EQ(form.rect(), c.expected) << "hidden: " << show(form.rect());
      form.show();
      EXPECT_EQ(form.rect(), c.expected) << "shown again: " << show(form.rect());
      EXPECT_EQ(client_on_screen(form), client_within(c.expected, frame))
          << "shown again: " << show(client_on_screen(form));
      // Hidden and shown once more, as a window the user closes and opens again.
      form.hide();
      form.show();
      EXPECT_EQ(client_on_screen(form), client_within(c.expected, frame))
          << "shown a second time: " << show(client_on_screen(form));
    });
  }
}

}  // namespace
