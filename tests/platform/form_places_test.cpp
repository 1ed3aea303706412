// A form's place under a window system that frames windows only as they show, as a
// desktop's window manager does: a form that keeps its place for the next opening reopens
// there, its client area inside the frame.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/native.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wkeys.h"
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

// ---- whole in the screen's area ----
//
// A screen of 640 by 480 with a panel along its top: forms show whole below it, in the
// frame the window system gives them (told only as each shows, none seen before).

const WRect small_area{0, 30, 640, 450};
const WFrameMargins small_frame{4, 24, 4, 4};

const wres::Dialog ID_small_probe{
    "ID_small_probe", "Small Probe", "8.MS Sans Serif", 0, 0, 160, 80, wres::Caption | wres::SysMenu | wres::ModalFrame,
    {{101, wres::TextBox, "", 5, 5, 100, 13, wres::TabStop | wres::Border},
     {102, wres::CommandButton, "OK", 110, 60, 40, 14, wres::TabStop}}};
const wres::Dialog ID_tall_probe{
    "ID_tall_probe", "Tall Probe", "8.MS Sans Serif", 0, 0, 200, 400, wres::Caption | wres::SysMenu | wres::ModalFrame,
    {{101, wres::TextBox, "", 5, 5, 100, 13, wres::TabStop | wres::Border},
     {102, wres::CommandButton, "OK", 150, 380, 40, 14, wres::TabStop}}};
const wres::Dialog ID_sizable_probe{
    "ID_sizable_probe", "Sizable Probe", "8.MS Sans Serif", 0, 0, 200, 400,
    wres::Caption | wres::SysMenu | wres::SizingFrame,
    {{101, wres::ListBox, "", 5, 5, 190, 360, wres::TabStop | wres::Border, {0, 0, 100, 100}},
     {102, wres::CommandButton, "OK", 150, 380, 40, 14, wres::TabStop, {0, 100, 0, 0}}}};

// A probe form: its first control of the kind given, an OK button, and what the form does
// to itself as it is created (before it shows).
template <class First>
class area_probe : public WDialog {
 public:
  area_probe(const wres::Dialog& resource, std::function<void(WWindow&)> on_created)
      : resource_(resource), on_created_(std::move(on_created)) {
    connect_form_events();
    bind_controls({{first, 101, "first"}, {ok_button, 102, "ok_button"}});
  }
  bool create_form(WWindow* owner) { return run_from(resource_, owner); }
  First* first = nullptr;
  WCommandButton* ok_button = nullptr;

 protected:
  void form_created() override {
    if (on_created_) on_created_(*this);
  }

 private:
  const wres::Dialog& resource_;
  std::function<void(WWindow&)> on_created_;
};

class FormsOnASmallScreen : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    forget_seen_frames();
    seam.set_screen_size({640, 480});
    seam.set_work_area(small_area);
    seam.set_window_frame(small_frame);
  }
  template <class First>
  void open(const wres::Dialog& resource, std::function<void(WWindow&)> on_created,
            const std::function<void(FormDriver&)>& script) {
    seam.on_form(resource.name + 3, [&](FormDriver& f) {
      script(f);
      f.close_box();
    });
    area_probe<First> probe(resource, std::move(on_created));
    probe.create_form(nullptr);
  }
  static bool within(const WRect& r, const WRect& area) {
    return r.left >= area.left && r.top >= area.top && r.left + r.width <= area.left + area.width &&
           r.top + r.height <= area.top + area.height;
  }
};

TEST_F(FormsOnASmallScreen, AFormPlacedPastTheAreasEdgeMovesTheLeastToStandWholeInIt) {
  struct Case {
    const char* where;
    WPoint placed, shown;  // where the form is put, and where it shows; -1: at the area's far edge
  };
  const Case cases[] = {
      {"inside", {100, 100}, {100, 100}},
      {"past the bottom right corner", {600, 400}, {-1, -1}},
      {"over the panel", {50, 0}, {50, 30}},
      {"off the left edge", {-100, 200}, {0, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    open<WTextBox>(ID_small_probe, [&](WWindow& form) { form.move_to(c.placed.x, c.placed.y); }, [&](FormDriver& f) {
      const WRect table = f.form().dialog_to_pixels(0, 0, 160, 80);
      const WSize outer{table.width + 8, table.height + 28};
      const WPoint shown{c.shown.x < 0 ? 640 - outer.width : c.shown.x, c.shown.y < 0 ? 480 - outer.height : c.shown.y};
      EXPECT_EQ(f.form().rect(), (WRect{shown.x, shown.y, outer.width, outer.height})) << show(f.form().rect());
      EXPECT_EQ(f.form().client_size(), (WSize{table.width, table.height}));
    });
  }
}

// Its client area keeps the form's size and scrolls in a window as high as the area; Tab
// brings the button at its foot into view. Made smaller while it shows, it fits again and
// scrolls no more.
TEST_F(FormsOnASmallScreen, AFixedFormTallerThanTheAreaScrollsInsideAWindowOfTheAreasHeight) {
  open<WTextBox>(ID_tall_probe, nullptr, [&](FormDriver& f) {
    WFormWindow& form = f.form();
    const WRect table = form.dialog_to_pixels(0, 0, 200, 400);
    ASSERT_GT(table.height + 28, small_area.height);
    EXPECT_TRUE(within(form.rect(), small_area)) << show(form.rect());
    EXPECT_EQ(form.rect().height, small_area.height);
    EXPECT_EQ(form.client_size(), (WSize{table.width, table.height})) << "the client area keeps the form's size";
    auto* scroll = qt_widget(form)->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* ok = qt_widget(*f["ok_button"].control());
    const auto in_view = [&] {
      const QRect seen(ok->mapTo(scroll->viewport(), QPoint(0, 0)), ok->size());
      return scroll->viewport()->rect().contains(seen);
    };
    EXPECT_FALSE(in_view()) << "the foot lies below the window at first";
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << "the window is wide enough for the scroll bar";
    qt_widget(*f["first"].control())->setFocus();
    f.press_key(VK_TAB);
    ASSERT_EQ(f.focused_control(), "ok_button");
    EXPECT_TRUE(in_view()) << "Tab scrolls the button into view";

    form.resize_client(table.width, 300);
    EXPECT_EQ(qt_widget(form)->findChild<QScrollArea*>(), nullptr) << "no scrolling once it fits";
    EXPECT_EQ(form.client_size(), (WSize{table.width, 300}));
    EXPECT_TRUE(within(form.rect(), small_area)) << show(form.rect());
    EXPECT_EQ(form.rect().height, 328);
    EXPECT_EQ(ok->parentWidget()->size(), QSize(table.width, 300)) << "the controls lie in the window's client area";
  });
}

// A form the user may size takes the area's height, and lays its controls out for it as
// when the user sizes it: the list shorter, the button at its new foot; its width stays.
TEST_F(FormsOnASmallScreen, ASizableFormLargerThanTheAreaTakesItsSizeAndLaysItsControlsOut) {
  open<WListBox>(ID_sizable_probe, nullptr, [&](FormDriver& f) {
    WFormWindow& form = f.form();
    const WRect table = form.dialog_to_pixels(0, 0, 200, 400);
    const WRect button = form.dialog_to_pixels(150, 380, 40, 14);
    EXPECT_TRUE(within(form.rect(), small_area)) << show(form.rect());
    EXPECT_EQ(form.client_size(), (WSize{table.width, small_area.height - 28}));
    EXPECT_EQ(qt_widget(form)->findChild<QScrollArea*>(), nullptr);
    const WControl& list = *f["first"].control();
    const WControl& ok = *f["ok_button"].control();
    EXPECT_EQ(form.client_size().height - (ok.top() + ok.height()), table.height - (button.top + button.height))
        << "the button keeps its distance from the foot";
    EXPECT_LT(list.top() + list.height(), ok.top());
  });
}

}  // namespace
