#pragma once
// The fixture of the replay tests: the main window with the fixture game, Replay > Show
// All run on the test clock with the settings a test chooses, every piece box the
// playback wrote, and what a replay must leave as it found it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "platform/wmessagebox.h"
#include "tests/support/game_fixture.h"
#include "tests/support/main_window_test.h"

inline constexpr int show_all = 1028;

inline WColor palette(int n) { return WColor(game_palette[n].red, game_palette[n].green, game_palette[n].blue); }

// Everything a replay must leave as it found it.
struct game_state {
  std::string records;
  std::vector<std::int32_t> counts;
  std::int32_t turn;
  std::vector<std::uint8_t> history;
  bool operator==(const game_state&) const = default;
};
inline game_state state_now() { return {game_record_dump(), hex_piece_counts, game_turn, history_buffer}; }

// Each part compared on its own, so that a failure says which.
#define EXPECT_SAME_GAME(after, before)                 \
  do {                                                  \
    const game_state& a_ = (after);                     \
    const game_state& b_ = (before);                    \
    EXPECT_EQ(a_.records, b_.records);                  \
    EXPECT_EQ(a_.counts, b_.counts);                    \
    EXPECT_EQ(a_.turn, b_.turn);                        \
    EXPECT_EQ(a_.history, b_.history);                  \
  } while (false)


// The game saved as a save writes it and read back as an open reads it.
inline void save_and_reopen() { ASSERT_TRUE(reopen_saved_game()); }

// What the playback window showed: its caption at each action and every piece box shown.
struct playback_seen {
  std::vector<WString> captions;
  std::vector<replay_box_text> boxes;
  bool window_visible = false;
  int ticks_to_end = 0;  // milliseconds from the window's opening to its closing
};

inline bool same_box(const replay_box_text& a, const replay_box_text& b) { return a.serial == b.serial; }

class ReplayTest : public MainWindowTest {
 protected:
  main_form& open_game() {
    main_form& form = open_with_game();
    current_player = visitor_logged_on;  // the visitor: Blue's hidden pieces are hidden from him
    start_history();      // a history of the moves each test makes
    // The menu bar's first opening brings the game's menu settings in line (the grid of a
    // set without a grid symbol): done here, it is no change of the replay's.
    FormDriver(form).open_menu(1);
    FormDriver(form).close_menus();
    return form;
  }

  // Replay > Show All with the settings the script chooses, the playback watched a
  // millisecond at a time, and no further actions afterwards.
  playback_seen run_show_all(main_form& form, std::function<void(FormDriver&)> settings) {
    playback_seen seen;
    seam.on_form("set_replay_delay_form", std::move(settings));
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      seen.window_visible = f.form().visible();
      replay_box_text last = last_replay_box();
      WString caption = f.caption();
      for (int ms = 1; ms <= 120000 && f.form().is_open(); ++ms) {
        seam.advance_ms(1);
        seen.ticks_to_end = ms;
        if (!same_box(last_replay_box(), last)) seen.boxes.push_back(last = last_replay_box());
        if (!f.form().is_open()) break;
        if (f.caption() != caption) seen.captions.push_back(caption = f.caption());
      }
    });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(show_all).click();
    return seen;
  }

  // Replay > Show All stopped after each action, without the blink: what `seen` reads at
  // each pause (given the pause's number from 0), in order.
  std::vector<std::string> seen_at_each_pause(main_form& form, std::function<std::string(std::size_t)> seen) {
    std::vector<std::string> paused;
    seam.on_every("replay_paused_form", [&](FormDriver& f) {
      paused.push_back(seen(paused.size()));
      f["cb_1"].click();
    });
    run_show_all(form, [](FormDriver& f) {
      f["stop_button"].pick();
      f["blink"].toggle();
      f["ok_button"].click();
    });
    return paused;
  }

  static void no_delay(FormDriver& f) {
    f["no_delay_button"].pick();
    f["blink"].toggle();
    f["ok_button"].click();
  }
};
