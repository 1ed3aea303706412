// Where a form's outer rectangle puts its client area, and back, for the frames window
// systems draw; and a form reopened where it was closed stays there however its frame is
// learnt.
#include "platform/wframe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string show(const WRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

constexpr WFrameMargins no_frame{};
constexpr WFrameMargins thin_border{2, 2, 2, 2};
constexpr WFrameMargins dialog_frame{1, 20, 1, 1};     // a caption bar 20 pixels high
constexpr WFrameMargins sizing_frame{1, 20, 1, 5};     // and a handle to size it by
constexpr WFrameMargins maximized_frame{0, 19, 0, 0};  // the caption bar alone

TEST(WindowFrame, OuterRectangleAndClientAreaForEachFrame) {
  struct Case {
    const char* frame_name;
    WFrameMargins frame;
    WRect outer, client;
  };
  const Case cases[] = {
      {"none", no_frame, {472, 442, 658, 332}, {472, 442, 658, 332}},
      {"thin border", thin_border, {472, 442, 658, 332}, {474, 444, 654, 328}},
      {"dialog", dialog_frame, {471, 422, 658, 332}, {472, 442, 656, 311}},
      {"sizing", sizing_frame, {0, 0, 620, 440}, {1, 20, 618, 415}},
      {"maximized", maximized_frame, {0, 0, 1280, 1024}, {0, 19, 1280, 1005}},
      // The frame above the screen's top: the client area just below it.
      {"dialog, off the top", dialog_frame, {10, -20, 100, 60}, {11, 0, 98, 39}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame_name);
    EXPECT_EQ(client_within(c.outer, c.frame), c.client) << show(client_within(c.outer, c.frame));
    EXPECT_EQ(outer_around(c.client, c.frame), c.outer) << show(outer_around(c.client, c.frame));
  }
  // An outer rectangle smaller than its frame leaves no client area, not a negative one.
  EXPECT_EQ(client_within({5, 5, 1, 10}, dialog_frame), (WRect{6, 25, 0, 0}));
}

TEST(WindowFrame, MarginsThatCannotBeAFrame) {
  EXPECT_TRUE(plausible_frame(no_frame));
  EXPECT_TRUE(plausible_frame(sizing_frame));
  EXPECT_TRUE(plausible_frame({0, 0, 2, 25}));  // lopsided, yet a frame's size
  EXPECT_FALSE(plausible_frame({1, 20, -750, -369})) << "read while the window grew";
  EXPECT_FALSE(plausible_frame({-1, 20, 1, 1}));
  EXPECT_FALSE(plausible_frame({1, 400, 1, 1})) << "no caption bar is that high";
}

TEST(WindowFrame, APlaceGivenBeforeTheFrameWasKnownIsSettledWithTheFrameItGot) {
  // Counted right: nothing to do.
  EXPECT_EQ(placement_settled({{471, 422, 658, 332}, dialog_frame}, dialog_frame), std::nullopt);
  // No frame counted (the first window of all): the client area moves in by the frame.
  EXPECT_EQ(placement_settled({{0, 0, 620, 440}, no_frame}, sizing_frame), (WRect{1, 20, 618, 415}));
  // Another form's frame counted (a handle this one lacks): its height comes right.
  EXPECT_EQ(placement_settled({{471, 422, 658, 332}, sizing_frame}, dialog_frame), (WRect{472, 442, 656, 311}));
  // A client area sized by the form keeps its size; the frame's corner stays where asked.
  EXPECT_EQ(placement_settled({{100, 50, 300, 200}, no_frame, true}, dialog_frame), (WRect{101, 70, 300, 200}));
  EXPECT_EQ(placement_settled({{100, 50, 302, 225}, sizing_frame, true}, dialog_frame), (WRect{101, 70, 300, 200}));
}

TEST(WindowFrame, ACaptionBarHoldsTheTextBesideTheIconAndButtons) {
  // " Replay Action: 5" in a bold caption font is about 110 pixels: 173 pixels of window do
  // not show it beside an icon and three buttons of a caption bar 20 pixels high.
  EXPECT_GT(caption_bar_width(110, dialog_frame), 173);
  EXPECT_LT(caption_bar_width(110, dialog_frame), 260) << "no more room than the bar needs";
  EXPECT_EQ(caption_bar_width(200, dialog_frame) - caption_bar_width(100, dialog_frame), 100);
  EXPECT_GT(caption_bar_width(110, {2, 30, 2, 2}), caption_bar_width(110, dialog_frame))
      << "a higher caption bar, wider buttons";
  EXPECT_GE(caption_bar_width(110, no_frame), caption_bar_width(110, {0, 20, 0, 0}))
      << "a frame not known yet counts as a high caption bar";
}

// One opening of a form at the place it remembers, as the layer places it: the client area
// for the frame it counts (the window system's, when it tells it before the window shows;
// else the one seen before), settled once the window is framed; and the place it
// remembers as it closes, read with the frame it has.
WRect reopen(WRect remembered, std::optional<WFrameMargins> told_before_showing, WFrameMargins seen_before,
             WFrameMargins frame) {
  const WFrameMargins counted = told_before_showing.value_or(seen_before);
  WRect client = client_within(remembered, counted);
  if (!told_before_showing)
    if (std::optional<WRect> settled = placement_settled({remembered, counted}, frame)) client = *settled;
  return outer_around(client, frame);
}

// A box over the window it covers: centred on it, and moved the least that keeps it whole
// on the screen; larger than the screen, its top left corner (the caption bar) shows.
TEST(WindowFrame, AWindowCentredOverAnotherStaysWholeOnTheScreen) {
  const WRect screen{0, 0, 1600, 1000};
  struct Case {
    const char* what;
    WSize size;
    WRect over;
    WRect expected;
  };
  const Case cases[] = {
      {"in the middle of the window", {200, 100}, {400, 300, 600, 400}, {600, 450, 200, 100}},
      {"over a window wider than itself, off centre", {780, 136}, {487, 273, 624, 432}, {409, 421, 780, 136}},
      {"near the right edge", {400, 100}, {1400, 100, 300, 200}, {1200, 150, 400, 100}},
      {"near the bottom edge", {200, 200}, {100, 900, 100, 100}, {50, 800, 200, 200}},
      {"over a window at the screen's corner, above it", {300, 120}, {-50, -40, 200, 100}, {0, 0, 300, 120}},
      {"over the whole screen", {300, 120}, screen, {650, 440, 300, 120}},
      {"larger than the screen: its corner shows", {1700, 1100}, {0, 0, 400, 300}, {0, 0, 1700, 1100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(show(centred_over(c.size, c.over, screen)), show(c.expected));
  }
  // A screen that does not start at the origin (a second screen, a panel above).
  EXPECT_EQ(show(centred_over({300, 120}, {1600, 0, 100, 100}, {1600, 30, 1280, 1024})), show({1600, 30, 300, 120}));
}

// A form in the screen's area (a panel above and one at the left): where it is, whole
// inside it; moved the least, when it reaches past an edge; larger than the area, of the
// area's size on that side, its caption bar and left edge in view.
TEST(WindowFrame, AWindowKeptWithinTheAreaIsMovedTheLeastAndCutOnlyToTheArea) {
  const WRect area{40, 30, 1240, 690};
  struct Case {
    const char* what;
    WRect outer, expected;
  };
  const Case cases[] = {
      {"inside", {100, 100, 400, 300}, {100, 100, 400, 300}},
      {"filling the area", area, area},
      {"past the bottom edge", {150, 600, 400, 200}, {150, 520, 400, 200}},
      {"past the right edge", {1100, 100, 400, 200}, {880, 100, 400, 200}},
      {"above the area, under the panel", {100, 0, 400, 200}, {100, 30, 400, 200}},
      {"left of the area", {-300, 100, 400, 200}, {40, 100, 400, 200}},
      {"higher than the area", {100, 200, 400, 900}, {100, 30, 400, 690}},
      {"wider than the area, off its right edge", {500, 100, 1500, 200}, {40, 100, 1240, 200}},
      {"larger than the area both ways", {-10, -10, 2000, 2000}, area},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(show(kept_within(c.outer, area)), show(c.expected));
  }
}

TEST(WindowFrame, AFormOpenedAndClosedSixTimesStaysWhereItWas) {
  struct Case {
    const char* window_system;
    std::optional<WFrameMargins> told_before_showing;
    WFrameMargins seen_before;
    WFrameMargins frame;
  };
  const Case cases[] = {
      {"no frame at all", no_frame, no_frame, no_frame},
      {"a frame known from the window's creation", thin_border, thin_border, thin_border},
      {"framed as it shows, the same frame seen before", std::nullopt, dialog_frame, dialog_frame},
      {"framed as it shows, a sizing frame seen before", std::nullopt, sizing_frame, dialog_frame},
      {"framed as it shows, no frame seen before", std::nullopt, no_frame, dialog_frame},
  };
  const WRect first{471, 422, 658, 332};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window_system);
    WRect place = first;
    for (int opening = 1; opening <= 6; ++opening) {
      place = reopen(place, c.told_before_showing, c.seen_before, c.frame);
      EXPECT_EQ(place, first) << "opening " << opening << ": " << show(place);
    }
  }
}

}  // namespace
