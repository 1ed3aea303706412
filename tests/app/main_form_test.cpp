// The main window as a player meets it: its no-game state, its start-up timer, the exit
// question, the layout on resize, the split bars, the keys, the toolbar by interaction
// state and the status-line prompt.
#include "app/main_form.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/application.h"
#include "app/interaction.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "extras/extras_services.h"
#include "files/board_file.h"
#include "history/history_services.h"
#include "platform/qt/native.h"
#include "platform/wcanvas.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "players/players_services.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"
#include "ui/prog_bar.h"

namespace {

// Fixture for the main window's tests on top of MainWindowTest. It adds two helpers: one opens
// card and info-page windows over the main window, the other reads the toolbar's buttons as name,
// shown and lit. Each test opens the window itself with open() or open_with_game(). Tests that
// close the window and open it again call destroy_main_form() in between.
class MainFormTest : public MainWindowTest {
 public:
  // The state of one toolbar button. The defaulted == compares name, visible and enabled, so a
  // mismatch in any of the three fails the comparison. For a hidden button, its enabled flag is
  // compared too.
  struct button_state {
    std::string name;
    bool visible, enabled;
    friend bool operator==(const button_state&, const button_state&) = default;
  };


 protected:
  // An info page, a deck and a hand window open over the main window, in those slots; the
  // hand window.
  static prog_bar* open_card_and_info_windows(main_form& form, int info_slot, int deck_slot, int hand_slot) {
    // Any form class can fill these slots. A prog_bar is used so that the exit paths have real
    // open windows to close; the tests then check that each slot went back to nullptr.
    auto* info = new prog_bar;
    auto* deck = new prog_bar;
    auto* hand = new prog_bar;
    // Each window is created with the main form as its parent before it is put in a slot, so it is
    // open when the close box is clicked.
    for (prog_bar* window : {info, deck, hand}) window->create_form(&form);
    // The slot numbers come from the caller. Each test picks different ones (0, 2, 1 and 3, 1, 2),
    // so closing is not tied to the first slot of each array.
    info_page_windows[static_cast<std::size_t>(info_slot)] = info;
    deck_windows[static_cast<std::size_t>(deck_slot)] = deck;
    hand_windows[static_cast<std::size_t>(hand_slot)] = hand;
    // Only the hand window is returned. The cancel test needs it to check that that window alone
    // stays open.
    return hand;
  }

  // The sixteen names are read in this fixed order. The expected vectors compare element by
  // element, so they must list the buttons in this same order.
  static std::vector<button_state> toolbar(main_form& form) {
    std::vector<button_state> states;
    for (const char* name : {"open_button", "save_button", "zoom_in_button", "zoom_out_button", "redraw_button",
                             "roll_die_button", "comment_button", "cycle_button", "new_button", "goto_button",
                             "ScreenShot", "gen_1", "gen_2", "gen_3", "undo_button", "ok_button"}) {
      // A fresh FormDriver looks up each button by name. An unknown name here would fail in the
      // driver, not in this function.
      ControlDriver button = FormDriver(form)[name];
      states.push_back({name, button.visible(), button.enabled()});
    }
    return states;
  }
};

// gtest finds this overload through the element type's namespace. A failing toolbar comparison
// then prints each button as "name shown/hidden enabled/disabled;" rather than raw bytes.
void PrintTo(const std::vector<MainFormTest::button_state>& states, std::ostream* out) {
  for (const auto& s : states) *out << s.name << (s.visible ? " shown" : " hidden") << (s.enabled ? " enabled; " : " disabled; ");
}

}  // namespace

// With no game loaded, the window shows only the file-level commands. The map area holds the start
// picture, and the prompt asks the player to open a game.
TEST_F(MainFormTest, StartsWithoutAGameAsAPlayerMeetsIt) {
  main_form& form = open();
  EXPECT_EQ(form.text(), "Vexillo");
  // The default size is centred on the screen: (1024 - 620) / 2 = 202 across and (768 - 440) / 2 =
  // 164 down.
  EXPECT_EQ(form.rect(), (WRect{202, 164, 620, 440})) << "no preferences file, 1024 by 768 screen";
  EXPECT_EQ(form.current_prompt_code, prompt_no_game);
  ASSERT_EQ(form.status_bar->part_count(), 1);
  EXPECT_EQ(form.status_bar->text(0), "No game loaded.  Click on the folder button or 'File' from the main menu.");

  // Open is the only shown button that is lit. The hidden buttons keep their own enabled flags,
  // and the equality compares those flags too.
  const std::vector<button_state> expected = {
      {"open_button", true, true},      {"save_button", true, false},     {"zoom_in_button", true, false},
      {"zoom_out_button", true, false}, {"redraw_button", true, false},   {"roll_die_button", false, true},
      {"comment_button", false, true},  {"cycle_button", false, true},    {"new_button", false, true},
      {"goto_button", false, true},     {"ScreenShot", false, true},      {"gen_1", false, false},
      {"gen_2", false, false},          {"gen_3", false, false},          {"undo_button", true, false},
      {"ok_button", true, false},
  };
  EXPECT_EQ(toolbar(form), expected);

  FormDriver f(form);
  EXPECT_EQ(f.menu_titles(), (std::vector<WString>{"&File", "&Preferences", "&Help"})) << "the game menus are off the bar";
  EXPECT_FALSE(f.menu_item(1005).enabled());
  EXPECT_FALSE(f.menu_item(1006).enabled());
  EXPECT_TRUE(f.menu_item(1003).enabled());
  EXPECT_TRUE(f["splash_screen"].visible());
  // The map's pointer starts as the hand cursor. The resource ids only check that each cursor was
  // loaded from its own resource.
  EXPECT_EQ(map_cursor, hand_cursor);
  EXPECT_EQ(hand_cursor.resource_id(), 101);
  EXPECT_EQ(zoom_cursor.resource_id(), 100);
  EXPECT_EQ(auto_close_state, 1);
}

TEST_F(MainFormTest, TheStartPictureFillsTheMapAreaScaledByOneFactor) {
  // A plain red 64 by 40 picture is written as mainscrn.BMP into the home folder before the window
  // opens, so the window shows it at start.
  WBitmap picture;
  ASSERT_TRUE(picture.create(64, 40));
  picture.fill(WColor(200, 20, 20));
  ASSERT_TRUE(picture.save(WFilePath::from_native((home / "mainscrn.BMP").string()), 24));
  main_form& form = open();
  const WBitmap shown = surface_copy(*form.splash_screen);
  ASSERT_FALSE(shown.empty());
  const WRect splash = form.splash_screen->rect();
  const WRect map = form.mapscreen_frame->rect();
  // The start picture's box is placed around the map frame: 4 pixels to its left, 5 above, and 24
  // wider.
  EXPECT_EQ(splash.left, map.left - 4);
  EXPECT_EQ(splash.top, map.top - 5);
  EXPECT_EQ(splash.width, map.width + 24);
  // The picture, scaled by the smaller factor, fills the box's width or height.
  const int red = count(shown, {0, 0, shown.width(), shown.height()}, WColor(200, 20, 20));
  // The smaller of the two ratios keeps the picture's shape. For example, a box of 644 by 400
  // gives min(10.06, 10) = 10, so the picture is drawn 640 by 400.
  const double factor = std::min(static_cast<double>(splash.width) / 64, static_cast<double>(splash.height) / 40);
  // Each side is cut to a whole number before multiplying, as a picture drawn at whole-pixel width
  // and height would be. With the factor 10 above that is 640 x 400 = 256000 red pixels.
  EXPECT_EQ(red, static_cast<int>(64 * factor) * static_cast<int>(40 * factor));
}

TEST_F(MainFormTest, TheStartUpTimerStartsOnceOnTheFirstPaint) {
  main_form& form = open();
  EXPECT_FALSE(form.startup_timer->running());
  // The first paint is what starts the timer; opening the window alone does not.
  form.repaint_window();
  EXPECT_TRUE(form.startup_timer->running());
  EXPECT_EQ(form.startup_timer->interval(), 2000);
  // Moving the clock forward by one interval gives the timer its first tick. That tick stops the
  // timer.
  seam.advance_ms(2000);
  EXPECT_FALSE(form.startup_timer->running()) << "its first tick stops it";
  form.repaint_window();
  form.repaint_window();
  EXPECT_FALSE(form.startup_timer->running()) << "later paints do not start it again";
}

TEST_F(MainFormTest, ExitQuestionOkClosesAndKeepsThePlaceForTheNextStart) {
  main_form& form = open();
  // The window is moved and resized before closing, so the reopened window can only match this
  // rect if the place was stored on exit.
  form.move(100, 50, 700, 500);
  // The answer is queued for the box titled "Confirmation" before the close box is clicked. The
  // box then returns OK without waiting.
  seam.answer(WMessageBox::IdOK, "Confirmation");
  FormDriver(form).close_box();
  EXPECT_FALSE(form.is_open());
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Really want to exit?");
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::OKCancel);
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Question);
  // An empty owner shows that the question is asked without a parent window.
  EXPECT_EQ(seam.boxes()[0].owner, "");
  // Destroying the form and opening it again makes the new window read the stored place at start.
  destroy_main_form();

  main_form& again = open();
  EXPECT_EQ(again.rect(), (WRect{100, 50, 700, 500}));
}

TEST_F(MainFormTest, AWindowLeftAtTheTopOfTheScreenReopensWithItsCaptionBarOnTheScreen) {
  // A window manager frames the window only as it shows: a caption bar 20 pixels high.
  seam.set_window_frame({1, 20, 1, 5});
  main_form& form = open();
  // The rect is the outer frame, placed at the screen's top-left corner.
  form.move(0, 0, 1024, 738);  // as a maximized window's frame, above the task bar
  seam.answer(WMessageBox::IdOK, "Confirmation");
  FormDriver(form).close_box();
  destroy_main_form();

  main_form& again = open();
  // The stored outer rect comes back unchanged. The client area is then pushed down by the
  // 20-pixel caption bar rather than off the top of the screen.
  EXPECT_EQ(again.rect(), (WRect{0, 0, 1024, 738}));
  const QRect client = qt_widget(again)->geometry();
  EXPECT_EQ(client.top(), 20) << "the caption bar lies above the client area, on the screen";
  EXPECT_EQ(client.left(), 1);
  EXPECT_EQ(client.height(), 738 - 25);
}

// After OK, every card and info-page window is closed and its slot emptied before the game data
// goes away.
TEST_F(MainFormTest, ExitQuestionOkClosesTheCardAndInfoPageWindowsBeforeTheGameGoes) {
  main_form& form = open();
  open_card_and_info_windows(form, 0, 2, 1);
  seam.answer(WMessageBox::IdOK, "Confirmation");
  FormDriver(form).close_box();
  EXPECT_FALSE(form.is_open());
  EXPECT_EQ(info_page_windows[0], nullptr);
  EXPECT_EQ(deck_windows[2], nullptr);
  EXPECT_EQ(hand_windows[1], nullptr) << "a hand window would show freed pieces";
}

// After Cancel, the main window stays open. Info pages and decks are still closed, but hand
// windows are left as they were.
TEST_F(MainFormTest, ExitQuestionCancelKeepsTheWindowAndClosesInfoPagesAndDecksButNotHands) {
  main_form& form = open();
  prog_bar* hand = open_card_and_info_windows(form, 3, 1, 2);
  seam.answer(WMessageBox::IdCancel, "Confirmation");
  FormDriver(form).close_box();
  EXPECT_TRUE(form.is_open());
  EXPECT_EQ(info_page_windows[3], nullptr);
  EXPECT_EQ(deck_windows[1], nullptr);
  EXPECT_EQ(hand_windows[2], hand) << "hand windows stay open";
  EXPECT_TRUE(hand->is_open());
}

// With unsaved changes, the not-saved warning comes first. Cancelling it ends the exit without
// asking the exit question.
TEST_F(MainFormTest, ExitWithUnsavedChangesCancelledAsksNoMore) {
  main_form& form = open();
  game_changed = 1;
  seam.answer(WMessageBox::IdCancel, "Current Game Not Saved!");
  FormDriver(form).close_box();
  EXPECT_TRUE(form.is_open());
  ASSERT_EQ(seam.boxes().size(), 1u) << "the exit question is not asked";
}

// The main window is no dialog: Escape, wherever the focus is, starts no exit.
TEST_F(MainFormTest, EscapeDoesNotStartTheExit) {
  main_form& form = open_with_game();
  game_changed = 1;
  FormDriver f(form);
  // The empty name leaves the focus where the window put it. The other three names move the focus
  // to the map, a button and a scroll bar in turn.
  for (const char* focus : {"", "mapscreen_frame", "zoom_in_button", "vscroll_map"}) {
    SCOPED_TRACE(*focus ? focus : "the window");
    if (*focus) form.find_control(focus)->set_focus();
    f.press_key(VK_ESCAPE);
    EXPECT_TRUE(form.is_open());
    // No answer is queued. A box appearing here would have nothing to answer it, and the list of
    // boxes would no longer be empty.
    EXPECT_TRUE(seam.boxes().empty()) << "neither \"Current Game Not Saved!\" nor the exit question";
  }
  // The close box still asks.
  seam.answer(WMessageBox::IdCancel, "Current Game Not Saved!");
  f.close_box();
  // Exactly one box is shown: the not-saved warning that the close box raises. This proves the
  // close box still asks while Escape did not.
  EXPECT_EQ(seam.boxes().size(), 1u);
}

TEST_F(MainFormTest, ResizeLaysThePanesOut) {
  main_form& form = open();
  struct Case {
    int width, height;
  };
  // The 400 by 350 case is narrower than the window allows. The width check below expects it to be
  // held at 560 or more.
  for (const Case& c : {Case{620, 440}, Case{900, 700}, Case{700, 400}, Case{400, 350}}) {
    SCOPED_TRACE(c.width);
    form.resize(c.width, c.height);
    const WRect map = form.mapscreen_frame->rect(), border = form.map_border_frame->rect();
    const WRect unit = form.unit_info_box->rect(), hex = form.hex_info_box->rect();
    EXPECT_GE(form.width(), 560) << "never narrower than 560";
    // The border frame reaches 2 pixels past the map on every side.
    EXPECT_EQ(border, (WRect{map.left - 2, map.top - 2, map.width + 4, map.height + 4}));
    EXPECT_EQ(unit.right() + 9, hex.left) << "the piece box ends 9 pixels before the hex box";
    // The hex box is kept 10 pixels from the window's right edge, whatever the width.
    EXPECT_EQ(hex.left, form.width() - 10 - hex.width);
    EXPECT_EQ(unit.height, hex.height);
    // info_box_sizes holds the hex box's height in [0] and its width in [1]. The layout keeps both
    // in step with the box.
    EXPECT_EQ(info_box_sizes[0], hex.height);
    EXPECT_EQ(info_box_sizes[1], hex.width);
    // The split bar is 6 pixels wide and starts 7 pixels left of the hex box, leaving a 1-pixel
    // gap: hex.left - 7 + 6 = hex.left - 1.
    EXPECT_EQ(form.vsplit_1->rect(), (WRect{hex.left - 7, hex.top, 6, hex.height}));
    EXPECT_EQ(form.vscroll_map->rect().top, map.top);
    EXPECT_EQ(form.vscroll_map->rect().height, map.height);
    EXPECT_EQ(form.hscroll_map->rect().width, map.width);
    // The view size used for drawing follows the map frame after every resize.
    EXPECT_EQ(view_width, map.width);
    EXPECT_EQ(view_height, map.height);
  }
}

TEST_F(MainFormTest, ABoxHeightThatNoLongerFitsFollowsAShareOfTheChange) {
  main_form& form = open();
  form.resize(620, 300);
  info_box_sizes[0] = 100;
  form.unit_info_box->resize(form.unit_info_box->width(), 100);
  form.resize(620, 160);  // 100 is not less than 160 - 77: the boxes follow the change
  // The height changes by 160 - 300 = -140. Two tenths of that is -28, and 100 - 28 = 72. Both the
  // box and the stored size take 72.
  EXPECT_EQ(form.unit_info_box->height(), 72) << "100 + (-140 x 2 / 10)";
  EXPECT_EQ(info_box_sizes[0], 72);
  info_box_sizes[0] = 0;
  // The change of 900 - 160 = 740 gives a share of 740 x 2 / 10 = 148. The layout holds it at 120.
  form.resize(620, 900);  // a share of 148, held at 120
  EXPECT_EQ(form.unit_info_box->height(), 120);
}

TEST_F(MainFormTest, DraggingTheSplitBarsSharesTheSpace) {
  main_form& form = open();
  const WRect unit = form.unit_info_box->rect(), hex = form.hex_info_box->rect();
  // Dragging the vertical bar 30 pixels left moves that width from the piece box to the hex box.
  // Their total and the 9-pixel gap stay the same.
  FormDriver(form)["vsplit_1"].drag_split(-30);
  EXPECT_EQ(form.unit_info_box->width(), unit.width - 30);
  EXPECT_EQ(form.hex_info_box->width(), hex.width + 30);
  EXPECT_EQ(form.unit_info_box->width() + form.hex_info_box->width(), unit.width + hex.width);
  EXPECT_EQ(form.hex_info_box->left(), form.unit_info_box->rect().right() + 9);

  const WRect map = form.mapscreen_frame->rect();
  const int box_height = form.unit_info_box->height();
  // Dragging the horizontal bar 20 pixels up makes both boxes 20 taller. It takes the space from
  // the map, and the drawing height follows.
  FormDriver(form)["hsplit_1"].drag_split(-20);
  EXPECT_EQ(form.unit_info_box->height(), box_height + 20);
  EXPECT_EQ(form.hex_info_box->height(), box_height + 20);
  EXPECT_LT(form.mapscreen_frame->height(), map.height);
  EXPECT_EQ(view_height, form.mapscreen_frame->height());
}

TEST_F(MainFormTest, WithoutABoardNoKeyIsTaken) {
  main_form& form = open();
  // 'C' would open the comment form, 'R' redraw: without a board nothing happens.
  FormDriver(form).press_key('C');
  FormDriver(form).press_key('R');
  // With a game loaded, C marks the game changed (see LettersActAsTheirCommandsWithOrWithoutCtrl).
  // A game_changed of 0 therefore shows the key did nothing.
  EXPECT_EQ(game_changed, 0);
}

TEST_F(MainFormTest, TheNumberPadScrollsByTwoCellsOrWithCtrlByTheJump) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  view_origin_hex = 0;
  FormDriver f(form);
  // Number pad 6 moves the view's origin two cells right, from 0 to 2. Number pad 4 brings it
  // back.
  f["mapscreen_frame"].press_key(VK_NUMPAD6);
  EXPECT_EQ(view_origin_hex, 2);
  f["mapscreen_frame"].press_key(VK_NUMPAD4);
  EXPECT_EQ(view_origin_hex, 0);
  // Number pad 2 moves the origin two rows down, which is two whole rows of map_columns cells.
  f["mapscreen_frame"].press_key(VK_NUMPAD2);
  EXPECT_EQ(view_origin_hex, 2 * map_columns);
  f["mapscreen_frame"].press_key(VK_NUMPAD8);
  EXPECT_EQ(view_origin_hex, 0);
  // With Ctrl held, the number pad moves by the current zoom level's jump, set here to 4.
  scroll_jump_by_zoom[zoom_level] = 4;
  f["mapscreen_frame"].press_key(VK_NUMPAD6, ControlFlag);
  EXPECT_EQ(view_origin_hex, 4);
  // Neither the arrow key nor the top-row digit moves the view; the origin stays at 4.
  f["mapscreen_frame"].press_key(VK_RIGHT);
  f["mapscreen_frame"].press_key('6');
  EXPECT_EQ(view_origin_hex, 4) << "the arrows and the top row's digits do nothing";
}

// Whatever moved the view, the thumbs show where it stands: the number pad's scrolls and
// a window made larger (the view then shows more cells, so its middle moves).
TEST_F(MainFormTest, TheScrollBarThumbsFollowTheNumberPadAndAWindowResize) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  view_origin_hex = 0;
  show_game_view(form);
  FormDriver f(form);
  // The thumb positions are checked after each key press, including the moves back towards the
  // origin, not just after the last one.
  for (int key : {VK_NUMPAD6, VK_NUMPAD6, VK_NUMPAD2, VK_NUMPAD4, VK_NUMPAD8}) {
    SCOPED_TRACE(key);
    f["mapscreen_frame"].press_key(key);
    EXPECT_EQ(form.hscroll_map->position(), scroll_x);
    EXPECT_EQ(form.vscroll_map->position(), scroll_y);
  }
  // The view is first moved off the origin. A larger window can then move its middle without being
  // held at the board's corner.
  f["mapscreen_frame"].press_key(VK_NUMPAD6);
  f["mapscreen_frame"].press_key(VK_NUMPAD2);
  const int x_before = scroll_x, y_before = scroll_y;
  form.resize(900, 700);
  // The resize is delivered and the map repainted, so that the view's new middle is worked out
  // before the thumbs are read.
  deliver_window_events();
  form.mapscreen_frame->repaint_window();
  EXPECT_NE(std::make_pair(scroll_x, scroll_y), std::make_pair(x_before, y_before)) << "the view's middle moved";
  EXPECT_EQ(form.hscroll_map->position(), scroll_x);
  EXPECT_EQ(form.vscroll_map->position(), scroll_y);
}

TEST_F(MainFormTest, LettersActAsTheirCommandsWithOrWithoutCtrl) {
  main_form& form = open_with_game();
  game_changed = 0;
  // The queued script closes the comment form with Done without adding anything.
  seam.on_form("add_comment_form", [](FormDriver& f) { f["done_button"].click(); });
  FormDriver(form).press_key('C', ControlFlag);  // the comment form, left with nothing added
  EXPECT_EQ(game_changed, 1) << "C marks the game changed whatever the comment form did";
  game_changed = 0;
  seam.on_form("RollDiceForm", [](FormDriver& f) { f["cancel_button"].click(); });
  FormDriver(form).press_key('D');  // the dice roller
  // check_all_used confirms that D opened the dice roller, whose queued script clicked Cancel.
  seam.check_all_used();
  EXPECT_EQ(game_changed, 1);
  game_changed = 0;
  FormDriver(form).press_key('S');
  EXPECT_EQ(game_changed, 0) << "plain S does nothing";
  seam.dismiss();
  // N shows a popup menu rather than a form. seam.menus() records the one menu that was shown, by
  // its name.
  FormDriver(form).press_key('N');
  ASSERT_EQ(seam.menus().size(), 1u);
  EXPECT_EQ(seam.menus()[0].name, "ID_main_form_hammer_menu");
}

TEST_F(MainFormTest, TheToolbarFollowsTheInteractionState) {
  main_form& form = open_with_game();
  zoom_level = 1;
  start_history();  // a history of its header alone: nothing to undo
  struct Case {
    interaction_state_code state;
    int prompt;
    std::vector<std::string> disabled, hidden;
  };
  // Each case lists the buttons greyed and hidden in that state. Every other toolbar button must
  // be shown and lit. pool_placing is the only case that leaves gen_3 shown.
  const Case cases[] = {
      {normal, prompt_normal, {"ok_button", "undo_button"}, {"gen_1", "gen_2", "gen_3"}},
      {zoom_in, prompt_zoom_in, {"ok_button"}, {"gen_1", "gen_2", "gen_3"}},
      {moving, prompt_moving, {"undo_button"}, {"gen_1", "gen_2", "gen_3"}},
      {combat_pick, prompt_combat, {"undo_button"}, {"gen_1", "gen_2", "gen_3"}},
      {pool_placing, prompt_pool_placing, {"cycle_button", "new_button", "ok_button", "undo_button"}, {"gen_1", "gen_2"}},
      {deck_card_placing, prompt_deck_card, {"undo_button", "ok_button", "zoom_in_button", "cycle_button", "new_button"},
       {"gen_1", "gen_2", "gen_3"}},
      {hand_card_placing, prompt_hand_card, {"undo_button", "ok_button", "zoom_in_button", "cycle_button", "new_button"},
       {"gen_1", "gen_2", "gen_3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // show_game_view returns the window to the normal state (see the next test). Each case
    // therefore starts from the normal toolbar, not from the one the case before it left.
    show_game_view(form);
    interaction_state = c.state;
    update_toolbar_for_state(form);
    EXPECT_EQ(form.current_prompt_code, c.prompt);
    for (const button_state& b : toolbar(form)) {
      const bool disabled = std::find(c.disabled.begin(), c.disabled.end(), b.name) != c.disabled.end();
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), b.name) != c.hidden.end();
      EXPECT_EQ(b.visible, !hidden) << b.name;
      // A hidden button's enabled flag is not checked, since nothing reaches a hidden button.
      if (!hidden) {
        EXPECT_EQ(b.enabled, !disabled) << b.name;
      }
    }
  }
  // One record is appended to the history, so there is now something to undo.
  append_history_record(0, 7);  // with a record in the history, Undo is offered
  interaction_state = normal;
  update_toolbar_for_state(form);
  EXPECT_TRUE(form.undo_button->enabled());
}

// A game shown anew (opened, or made) is in the normal state: the toolbar is that state's,
// whatever a placing under way had greyed, with Undo lit when the history holds a record.
TEST_F(MainFormTest, AGameShownAnewHasTheToolbarOfTheNormalStateAndItsHistory) {
  main_form& form = open_with_game();
  zoom_level = 1;
  for (const bool recorded : {false, true}) {
    start_history();
    if (recorded) append_history_record(0, 7);
    for (const interaction_state_code state : {normal, pool_placing, deck_card_placing, hand_card_placing}) {
      SCOPED_TRACE(testing::Message() << "state " << state << (recorded ? ", a record" : ", no record"));
      show_game_view(form);
      interaction_state = state;
      update_toolbar_for_state(form);
      // Undo is set the opposite way from what a fresh showing should give. If show_game_view did
      // not set Undo, the check below would fail.
      form.undo_button->enable(!recorded);  // the other way round, as a game before left it
      // This second call is the one being checked; the first call only gave each placing state the
      // same starting point.
      show_game_view(form);
      EXPECT_EQ(interaction_state, normal);
      EXPECT_EQ(form.current_prompt_code, prompt_normal);
      for (const button_state& b : toolbar(form)) {
        const bool hidden = b.name == "gen_1" || b.name == "gen_2" || b.name == "gen_3";
        EXPECT_EQ(b.visible, !hidden) << b.name;
        if (hidden) continue;
        // In the normal state, Undo is lit only when the history holds a record, and OK is never
        // lit. Every other shown button is lit.
        const bool enabled = b.name == "undo_button" ? recorded : b.name != "ok_button";
        EXPECT_EQ(b.enabled, enabled) << b.name;
      }
    }
  }
}

TEST_F(MainFormTest, TheZoomButtonsStopAtTheZoomLevelsEnds) {
  main_form& form = open_with_game();
  // Zoom levels run from 0 to 2. Zoom Out is greyed only at 0, and Zoom In only at 2.
  for (int zoom : {0, 1, 2}) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    update_zoom_buttons(form);
    EXPECT_EQ(form.zoom_out_button->enabled(), zoom != 0) << zoom;
    EXPECT_EQ(form.zoom_in_button->enabled(), zoom != 2) << zoom;
  }
}

// The keyboard user's way round the main window: Tab goes from the map along the buttons
// of the toolbar that can be used now, in their row's order, to the two scroll bars and
// back to the map; Shift+Tab the other way. The space bar presses the button Tab came
// to, after which the keys rest on the map again.
TEST_F(MainFormTest, TabGoesRoundTheToolbarTheScrollBarsAndTheMap) {
  main_form& form = open_with_game();
  zoom_level = 1;   // both zoom buttons lit
  start_history();  // nothing to undo: Undo grey, and OK grey in the normal state
  update_toolbar_for_state(form);
  // park_focus puts the keyboard focus on the map, which the assertion confirms before the Tab
  // presses.
  park_focus(form);
  FormDriver f(form);
  ASSERT_EQ(f.focused_control(), "mapscreen_frame");
  // There are fourteen stops. Undo, OK and the three gen buttons are left out because they are
  // greyed or hidden now.
  const std::vector<std::string> round = {
      "open_button", "save_button", "zoom_in_button", "zoom_out_button", "redraw_button",
      "roll_die_button", "comment_button", "cycle_button", "new_button", "goto_button",
      "ScreenShot", "vscroll_map", "hscroll_map", "mapscreen_frame"};
  std::vector<std::string> forwards, backwards;
  // One Tab per stop, so the last press lands back on the map.
  for (std::size_t i = 0; i < round.size(); ++i) {
    f.press_key(VK_TAB);
    forwards.push_back(f.focused_control());
  }
  EXPECT_EQ(forwards, round);
  for (std::size_t i = 0; i < round.size(); ++i) {
    f.press_key(VK_TAB, ShiftFlag);
    backwards.push_back(f.focused_control());
  }
  // Shift+Tab from the map visits the stops in reverse, starting at hscroll_map, and after
  // open_button it returns to the map.
  std::vector<std::string> reversed(round.rbegin() + 1, round.rend());
  reversed.push_back("mapscreen_frame");
  EXPECT_EQ(backwards, reversed);

  // Three Tabs from the map reach open, save and then zoom_in_button.
  for (int presses = 0; presses < 3; ++presses) f.press_key(VK_TAB);
  ASSERT_EQ(f.focused_control(), "zoom_in_button");
  f.press_key(VK_SPACE);
  EXPECT_EQ(interaction_state, zoom_in) << "the space bar pressed Zoom In";
  // After the button has been pressed, the focus is back on the map.
  EXPECT_EQ(f.focused_control(), "mapscreen_frame");
}

// The toolbar's buttons hand the keys back to the map: a click on one leaves them on the
// map (the dice roller comes and goes, the focus stays), and OK pressed from the keyboard
// greys itself and passes them to the map, not to the scroll bar after it.
TEST_F(MainFormTest, ThePressedToolbarButtonsLeaveTheKeysOnTheMap) {
  main_form& form = open_with_game();
  park_focus(form);
  FormDriver f(form);
  ASSERT_EQ(f.focused_control(), "mapscreen_frame");
  seam.on_form("RollDiceForm", [](FormDriver& dice) { dice["cancel_button"].click(); });
  // The dice roller opens and its queued script clicks Cancel. The focus should survive the form
  // coming and going.
  f["roll_die_button"].click();
  seam.check_all_used();
  EXPECT_EQ(f.focused_control(), "mapscreen_frame") << "the click took the keys to the dice button";

  interaction_state = los_spotter;  // OK lit: it ends the line-of-sight checks
  update_toolbar_for_state(form);
  // Shift+Tab from the map goes to hscroll_map, then vscroll_map, then OK. OK is now lit, so it
  // sits just before the scroll bars.
  for (int presses = 0; presses < 3; ++presses) f.press_key(VK_TAB, ShiftFlag);  // the bars, then OK
  ASSERT_EQ(f.focused_control(), "ok_button");
  f.press_key(VK_SPACE);
  EXPECT_EQ(interaction_state, normal);
  EXPECT_FALSE(form.ok_button->enabled());
  // OK greyed itself. The focus then went to the map rather than to the next stop in Tab order.
  EXPECT_EQ(f.focused_control(), "mapscreen_frame") << "the greyed OK let the keys fall elsewhere";
}

TEST_F(MainFormTest, TheStatusBarShowsThePromptInOneOrThreeParts) {
  main_form& form = open_with_game();
  game_file_path = WFilePath("/games/ARDENNES.OPS");
  current_player = visitor_logged_on;
  // The zoom prompt fills the bar as a single part.
  show_prompt(form, prompt_zoom_in);
  ASSERT_EQ(form.status_bar->part_count(), 1);
  EXPECT_EQ(form.status_bar->text(0), "Zoom IN: Click on map location to center new view.");
  show_prompt(form, prompt_normal);
  ASSERT_EQ(form.status_bar->part_count(), 3);
  // The normal prompt splits the bar at 175 and 450 pixels, and the last part's edge is given as
  // -1.
  EXPECT_EQ(form.status_bar->part_edges(), (std::vector<int>{175, 450, -1}));
  EXPECT_EQ(form.status_bar->text(0), "Normal Mode  (Visitor/No Player)");
  // The game's name comes from the file path without its folder and extension:
  // "/games/ARDENNES.OPS" shows as "ARDENNES".
  EXPECT_EQ(form.status_bar->text(1), "Game:  ARDENNES");
}

TEST_F(MainFormTest, TheGameMenusComeBackOnceAGameIsShown) {
  main_form& form = open_with_game();
  EXPECT_EQ(FormDriver(form).menu_titles(),
            (std::vector<WString>{"&File", "&Edit", "&New", "F&acing", "&Replay", "&Game", "&Info-Pages",
                                  "Prin&touts", "Ad&vanced", "&Cards", "&Preferences", "&Help"}));
  EXPECT_TRUE(FormDriver(form).menu_item(1005).enabled());
  // Turning the game menus off leaves only the three titles that the no-game window has.
  disable_game_menus(form);
  EXPECT_EQ(FormDriver(form).menu_titles().size(), 3u);
}

TEST(CommandLine, OnlyADigitNamingAnExistingRecentGameOpensIt) {
  // The folder name includes the process id, so runs at the same time do not share a recent-games
  // list.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vexillo-cmd-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // VEXILLO_HOME points the program's home at this folder, so LASTGAME.LST is read from there.
  setenv("VEXILLO_HOME", folder.c_str(), 1);
  std::string list;
  // Each game file is written to disk, and its path is added to the list ending in a NUL. Entry 0
  // is D.OPS and entry 3 is A.OPS.
  for (const char* name : {"D.OPS", "C.OPS", "B.OPS", "A.OPS"}) {  // the newest first
    const std::filesystem::path game = folder / name;
    std::ofstream(game) << "game";
    list += game.string() + '\0';
  }
  std::ofstream(folder / "LASTGAME.LST", std::ios::binary) << list;
  struct Case {
    const char* line;
    int entry;
  };
  // The cases show that only the first character decides. "3" picks entry 3, while "03" and "0"
  // both pick entry 0. "4" and "5" are past the four entries, and a letter, a leading space or an
  // empty line picks none.
  for (const Case& c : {Case{"3", 3}, Case{"03", 0}, Case{"0", 0}, Case{"4", -1}, Case{"5", -1}, Case{"x", -1},
                        Case{" 3", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(recent_game_from_command_line(c.line), c.entry);
  }
  // The variable and the folder are removed so later tests use their own home folder.
  unsetenv("VEXILLO_HOME");
  std::filesystem::remove_all(folder);
}

TEST_F(MainFormTest, TheInformationBoxesKeepTheirSizesFromOneStartToTheNext) {
  main_form& form = open();
  // The preferences written at once for a missing file hold the box as it stands, not the
  // unset -1 (which the file's number encoding would bring back as 255).
  std::ifstream first(home / "VXO_DFLT.LST", std::ios::binary);
  // The whole preferences file is read. The checks rely on its length of 33 bytes and on byte 29
  // holding the box height, as the comment above says.
  const std::string bytes{std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 33u);
  EXPECT_NE(static_cast<unsigned char>(bytes[29]), 255) << "the height is not the unset -1";

  // The hex box is widened by the drag, and the window is then closed with OK so its sizes are
  // stored.
  FormDriver(form)["vsplit_1"].drag_split(-30);
  const WRect hex = form.hex_info_box->rect();
  seam.answer(WMessageBox::IdOK, "Confirmation");
  FormDriver(form).close_box();
  destroy_main_form();

  main_form& again = open();
  EXPECT_EQ(again.hex_info_box->width(), hex.width) << "the dragged width comes back";
  EXPECT_EQ(again.hex_info_box->height(), hex.height);
}

TEST_F(MainFormTest, TheScrollBarsMoveTheViewByTheirCodes) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  zoom_level = 0;
  view_origin_hex = 0;
  // At zoom level 0, a click on the scroll bar's track moves the view by 6.
  scroll_jump_by_zoom[0] = 6;
  FormDriver f(form);
  // An arrow of the horizontal bar moves the view two cells across, the same step as the number
  // pad.
  f["hscroll_map"].scroll(ControlDriver::LineDown);
  EXPECT_EQ(view_origin_hex, 2) << "an arrow: 2 cells";
  f["hscroll_map"].scroll(ControlDriver::LineUp);
  EXPECT_EQ(view_origin_hex, 0);
  f["vscroll_map"].scroll(ControlDriver::PageDown);
  EXPECT_EQ(view_origin_hex, 6 * map_columns) << "the track: the zoom level's jump";
  EXPECT_EQ(form.vscroll_map->position(), scroll_y) << "the bar shows the view's centre row";
  // With drawing switched off, the scroll bar's code is ignored and the origin stays where
  // PageDown left it.
  map_drawing_enabled = 0;
  f["vscroll_map"].scroll(ControlDriver::PageUp);
  EXPECT_EQ(view_origin_hex, 6 * map_columns) << "nothing while the view may not draw";
}

TEST_F(MainFormTest, TheScreenshotIsSavedAsA16BitBitmap) {
  main_form& form = open_with_game();
  const std::filesystem::path shot = home / "shot";
  // The answered path has no extension. The file is then found as shot.BMP, so the program adds
  // ".BMP" to the name it is given.
  seam.answer_file(WString::from_utf8(shot.string()));
  seam.answer(WMessageBox::IdOK, "Execution message:");
  FormDriver(form)["ScreenShot"].click();
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Save Current Screen As");
  EXPECT_EQ(seam.file_dialogs()[0].file_name, "Screenshot.BMP");
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Picture file saved OK.");
  std::ifstream file(home / "shot.BMP", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 30u);
  // "BM" is the bitmap file's signature. Byte 28 is the info header's bits-per-pixel field in the
  // standard BMP layout.
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 16) << "bits per pixel";
}

TEST_F(MainFormTest, TheMenuRefreshShowsTheSettings) {
  main_form& form = open_with_game();
  map_drawing_enabled = 1;
  auto_load_last_game = 0;
  ask_place_from_pools = 1;
  roll_dice_automatically = 2;
  symbols_per_hex[0] = 1;
  symbols_per_hex[1] = 104;
  symbols_per_hex[2] = 200;
  right_button_mode = 6;
  show_pieces_markers = 3;
  sounds_on = 0;
  use_elevations = 0;
  reveal_when_moving_los = 1;
  info_page_array[2].name = "Orders";
  FormDriver f(form);
  // Opening and closing the first menu runs the refresh that sets each item's check, text and
  // enabled state from the settings above.
  f.open_menu(0);
  f.close_menus();

  struct Check {
    int id;
    bool checked;
  };
  // Each menu id is paired with the check it must show for the settings set above. A failure names
  // the id.
  for (const Check& c : {Check{1138, false}, Check{1140, true}, Check{1147, true}, Check{1038, true},
                         Check{1042, false}, Check{1046, true}, Check{1048, true}, Check{1051, true},
                         Check{1087, true}, Check{1084, false}, Check{1060, true}, Check{1061, false},
                         Check{1070, true}, Check{1069, false}, Check{1105, true}})
    EXPECT_EQ(f.menu_item(c.id).checked(), c.checked) << c.id;
  EXPECT_EQ(form.symbols_per_hex_menu->text(), "Symbols per Hex: 1/4/1C");
  EXPECT_EQ(form.right_button_options_menu->text(), "Right Mouse Button: (Place Pieces)");
  EXPECT_EQ(f.menu_item(1097).text(), "2: Orders");
  // A page with no name shows "(Empty)" after its number.
  EXPECT_EQ(f.menu_item(1095).text(), "0:  (Empty)");
  EXPECT_FALSE(f.menu_item(1129).enabled()) << "line of sight needs the elevations";
  EXPECT_FALSE(f.menu_item(1122).enabled());
  EXPECT_FALSE(f.menu_item(1159).enabled()) << "no help document beside the program";

  // The refresh runs again after two settings change. The right-button text changes, and a zero
  // first count leaves the first field of "/4/1C" empty.
  right_button_mode = 7;
  symbols_per_hex[0] = 0;
  f.open_menu(0);
  f.close_menus();
  EXPECT_EQ(form.right_button_options_menu->text(), "Right Mouse Button (Normal)");
  EXPECT_TRUE(f.menu_item(1084).checked());
  EXPECT_EQ(form.symbols_per_hex_menu->text(), "Symbols per Hex: /4/1C");
}

TEST_F(MainFormTest, TheFileMenuListsTheRecentGamesThatStillExist) {
  main_form& form = open();
  std::string list;
  // Three paths are listed, each ending in a NUL, but only NEW.OPS and OLD.OPS are written to
  // disk.
  for (const char* name : {"NEW.OPS", "GONE.OPS", "OLD.OPS"}) list += (home / name).string() + '\0';
  std::ofstream(home / "NEW.OPS") << "game";
  std::ofstream(home / "OLD.OPS") << "game";
  std::ofstream(home / "LASTGAME.LST", std::ios::binary) << list;
  FormDriver f(form);
  f.open_menu(0);
  f.close_menus();
  // The items are filled in list order with GONE.OPS skipped. The two files that exist take 1010
  // and 1011, and the two items after them stay hidden.
  EXPECT_TRUE(f.menu_item(1010).shown());
  EXPECT_EQ(f.menu_item(1010).text(), WString::from_utf8((home / "NEW.OPS").string()));
  EXPECT_EQ(f.menu_item(1011).text(), WString::from_utf8((home / "OLD.OPS").string()));
  EXPECT_FALSE(f.menu_item(1012).shown());
  EXPECT_FALSE(f.menu_item(1013).shown());
}

// A recent game's item: the path whole up to its bound; a longer one keeps its start (to
// the end of a folder's name) and its file name, shortened between them; a file name too
// long to leave room for a start keeps half the bound; an "&" is no mnemonic.
TEST(RecentGameItemText, ShortensALongPathInItsMiddle) {
  // The deep path passes the bound. It keeps its start up to the end of "/home/player/" and its
  // file name, with "..." between them.
  const std::string deep = "/home/player/" + std::string(60, 'd') + "/campaigns/" + std::string(30, 'c') + "/BATTLE.OPS";
  // More than 4170 letters, made of 200-letter folders. The start kept still ends at a folder's
  // end, "/tmp/long/".
  std::string longest = "/tmp/long/";
  while (longest.size() < 4170) longest += std::string(200, 'e') + "/";
  longest += "LONG.OPS";
  const std::string long_name = "/games/" + std::string(100, 'n') + ".OPS";
  // "/" + bound + ".OPS" comes to 1 + (recent_item_letters - 5) + 4 letters, which is exactly the
  // bound, so it shows whole.
  const std::string bound(recent_item_letters - 5, 'a');
  struct Case {
    std::string path, shown;
  };
  const Case cases[] = {
      {"/games/DEMO.OPS", "/games/DEMO.OPS"},
      {"/" + bound + ".OPS" /* the bound itself */, "/" + bound + ".OPS"},
      {deep, "/home/player/.../BATTLE.OPS"},
      {longest, "/tmp/long/.../LONG.OPS"},
      {long_name, "/games/" + std::string(30, 'n') + "..." + std::string(36, 'n') + ".OPS"},
      {"/games/Tom & Jerry/GAME.OPS", "/games/Tom && Jerry/GAME.OPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 40));
    const WString text = recent_game_item_text(WString(c.path));
    EXPECT_EQ(text, WString(c.shown));
    // An "&" is doubled so it is not read as a mnemonic. The doubled pair shows as one letter,
    // which allows one more than the bound.
    EXPECT_LE(text.length(), recent_item_letters + 1);  // the doubled "&" counts one letter
  }
}

// The status line while the pointer is on a recent game's item, in a window as narrow as
// the program allows and in a wide one: a path wider than the line shows shortened in its
// middle, whole on the line (as the label shows it, in its font) and ending with the file
// name; a short one shows whole.
TEST_F(MainFormTest, TheStatusLineShowsARecentGamesPathWholeOrShortenedToItsWidth) {
  main_form& form = open();
  std::filesystem::path deep = home;
  // Short folders, so that a start ending after a folder's name can end near any width.
  while (deep.string().size() < 300) deep /= "Op 44";
  deep /= "campaigns";
  std::filesystem::create_directories(deep);
  const std::filesystem::path long_game = deep / "BATTLE.OPS", short_game = home / "SHORT.OPS";
  for (const auto& game : {long_game, short_game}) std::ofstream(game) << "game";
  // The status bar's text is read from its QLabel child named "hint". This lets the width be
  // measured in the label's own font.
  QLabel* label = qt_widget(*form.status_bar)->findChild<QLabel*>("hint");
  ASSERT_NE(label, nullptr);
  struct Case {
    const char* name;
    int window_width;
    std::filesystem::path game;
    bool whole;
  };
  // The cases' order matters. The narrow long case records its length before the wide case
  // compares against it.
  const Case cases[] = {
      {"a long path, a narrow window", 560, long_game, false},
      {"a long path, a wide window", 1598, long_game, false},
      {"a short path, a narrow window", 560, short_game, true},
  };
  std::size_t narrow_letters = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.resize(c.window_width, form.rect().height);
    // Each case rewrites the list with its own game alone, so item 1010 is always that game.
    std::ofstream(home / "LASTGAME.LST", std::ios::binary) << c.game.string() + '\0';
    const WString whole = WString::from_utf8(c.game.string());
    FormDriver f(form);
    f.menu_item(1010).hover();
    ASSERT_TRUE(form.status_bar->showing_hint());
    const std::string shown = label->text().toStdString();
    EXPECT_EQ(WString(shown), form.status_bar->hint());
    // The text's width in the label's font is compared with the room inside the label's margins.
    const int width = label->fontMetrics().horizontalAdvance(label->text()), room = label->contentsRect().width();
    EXPECT_LE(width, room) << shown;
    if (c.whole) {
      EXPECT_EQ(form.status_bar->hint(), whole);
    } else {
      EXPECT_NE(shown.find("..."), std::string::npos) << shown;
      EXPECT_TRUE(shown.ends_with("/BATTLE.OPS")) << shown;
      EXPECT_TRUE(shown.starts_with(home.string())) << shown;
      // The shortened text may fall short of the room by no more than 60 pixels, since cutting at
      // a folder's end can leave some space unused.
      EXPECT_GE(width, room - 60) << shown << ": as much of the path as the line holds, but for a folder's name";
      if (c.window_width == 560) narrow_letters = shown.size();
      else EXPECT_GT(shown.size(), narrow_letters + 100) << "the wide line shows more of the path";
    }
    f.close_menus();
  }
}

TEST_F(MainFormTest, AConfirmedExitStartsTheCompanionProgramOnlyWhenItIsThere) {
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present);
    const std::filesystem::path program = home / "VXO2.EXE";
    if (present) {
      // A file with the owner-exec bit set stands for the companion program in the home folder.
      std::ofstream(program) << "#!/bin/sh\n";
      std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    }
    main_form& form = open();
    seam.answer(WMessageBox::IdOK, "Confirmation");
    FormDriver(form).close_box();
    destroy_main_form();
    if (present) {
      ASSERT_EQ(seam.started_programs().size(), 1u);
      EXPECT_EQ(seam.started_programs()[0].first.file_name(), "VXO2.EXE");
    } else {
      // Without the file, nothing is started, not even by searching for the name.
      EXPECT_TRUE(seam.started_programs().empty()) << "nothing is started by a name alone";
    }
  }
}

TEST_F(MainFormTest, PostedCommandFiveClosesEveryDeckAndHandWindow) {
  main_form& form = open();
  auto* deck = new prog_bar;
  auto* hand = new prog_bar;
  deck->create_form(&form);
  hand->create_form(&form);
  deck_windows[4] = deck;
  hand_windows[0] = hand;
  // A posted code 2 leaves the deck window in its slot.
  post_user_event(form, 2);  // does nothing
  deliver_posted_events();
  EXPECT_EQ(deck_windows[4], deck);
  // Code 5 closes both the deck and the hand window and empties their slots once the posted events
  // are delivered.
  post_user_event(form, 5);
  deliver_posted_events();
  EXPECT_EQ(deck_windows[4], nullptr);
  EXPECT_EQ(hand_windows[0], nullptr);
}

TEST_F(MainFormTest, AFoundCellBlinksThreeTimesAndTakesThePointer) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  zoom_level = 0;
  view_origin_hex = 0;
  // draw_board_view fills saved_view_bitmap. The copy taken here is what the blinking must
  // restore.
  draw_board_view();
  const WBitmap before = saved_view_bitmap;
  show_found_location(form, map_columns + 1);  // the second cell of the second row
  // Three blinks make six pauses of 200 ms, one for each inversion and one for each inversion
  // back.
  EXPECT_EQ(seam.pauses(), (std::vector<int>(6, 200)));
  ASSERT_EQ(seam.pointer_moves().size(), 3u) << "the pointer is set three times";
  // The pointer is set three times, and the first and third moves go to the same place.
  EXPECT_EQ(seam.pointer_moves()[0], seam.pointer_moves()[2]);
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, view_width, view_height}, before, {0, 0})) << "inverted back";

  // A cell out of the view is brought into it first, and then blinks.
  view_origin_hex = 4;
  show_found_location(form, 0);
  EXPECT_EQ(view_origin_hex, 0);
  // seam records pauses and pointer moves across calls, so the totals double: 12 pauses and 6
  // moves.
  EXPECT_EQ(seam.pauses(), (std::vector<int>(12, 200)));
  EXPECT_EQ(seam.pointer_moves().size(), 6u);
}

TEST_F(MainFormTest, CyclingShowsTheListedPiecesInTurnAndSkipsThoseOffTheBoard) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  std::vector<int> on_board, pooled;
  // The pieces are sorted into pooled ones and ones on the board. The list below mixes the two so
  // the skipping can be checked.
  for (int p = 0; p < piece_count; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (piece.flags & flag_in_pool) pooled.push_back(p);
    else if (piece.location >= 0 && piece.location < hex_count) on_board.push_back(p);
  }
  ASSERT_GE(on_board.size(), 2u);
  ASSERT_GE(pooled.size(), 1u);
  // -1 marks an empty slot of the list. Only the first three slots hold pieces.
  cycle_list.fill(-1);
  cycle_list[0] = on_board[0];
  cycle_list[1] = pooled[0];
  cycle_list[2] = on_board[1];
  // The three cycling buttons are shown and lit, as they are while cycling runs.
  for (WPictureButton* b : {form.gen_1, form.gen_2, form.gen_3}) {
    b->show();
    b->enable();
  }
  // Each piece shown is brought into the view first; the test view starts at its cell.
  auto look_at = [](int piece) { view_origin_hex = piece_array[static_cast<std::size_t>(piece)].location; };

  cycle_position = 0;
  look_at(on_board[0]);
  cycle_to_unit(form, 0);
  EXPECT_EQ(cycle_position, 0);
  EXPECT_EQ(seam.pauses(), (std::vector<int>{200, 200, 200, 200, 500})) << "three blinks";

  look_at(on_board[1]);
  cycle_to_unit(form, +1);
  // Forward from slot 0 passes the pooled piece in slot 1 and stops at slot 2.
  EXPECT_EQ(cycle_position, 2) << "the pooled piece is skipped";
  cycle_to_unit(form, +1);
  // Slot 3 is empty, so forward from slot 2 wraps around to slot 0.
  EXPECT_EQ(cycle_position, 0) << "forward from the last wraps to the first";
  cycle_to_unit(form, -1);
  EXPECT_EQ(cycle_position, 2) << "back from the first goes to the last listed";

  // Listed pieces that have only gone into a pool or off the board: a whole lap finds
  // nothing to show, the step ends without a notice and cycling goes on.
  piece_array[static_cast<std::size_t>(on_board[1])].location = location_free;
  cycle_list.fill(-1);
  cycle_list[0] = pooled[0];
  cycle_list[1] = on_board[1];
  const std::size_t boxes = seam.boxes().size();
  // Each direction in turn. None of them brings up a notice, and the cycling buttons stay shown.
  for (int direction : {0, +1, -1}) {
    cycle_position = 0;
    cycle_to_unit(form, direction);
    EXPECT_EQ(seam.boxes().size(), boxes) << "no notice, direction " << direction;
    EXPECT_GE(cycle_position, 0) << "cycling goes on, direction " << direction;
    EXPECT_TRUE(form.gen_1->visible());
  }

  // A piece the player may no longer see at all, with or without pooled pieces beside
  // it: the notice, and cycling stops.
  const int unseen = on_board[0];
  const std::size_t unseen_class = static_cast<std::size_t>(piece_array[static_cast<std::size_t>(unseen)].class_index);
  // Two players are set up. Blue owns the piece's class and hides the piece fully, Red is not
  // allied with Blue, and Red is logged on. The assertion confirms Red cannot see the piece at
  // all.
  player_array.assign(2, player_struct{});
  std::strcpy(player_array[0].name, "Blue");
  std::strcpy(player_array[1].name, "Red");
  player_array[0].flags = player_uses_hidden;
  player_array[0].default_stack_symbol = class_free;
  class_array[unseen_class].owner = 0;
  class_array[unseen_class].hidden_symbol = no_hidden_symbol;
  piece_array[static_cast<std::size_t>(unseen)].hidden = fully_hidden;
  set_alliance(0, 1, false);
  current_player = 1;
  ASSERT_EQ(piece_visibility(unseen), 0);
  // The piece alone, and then the piece behind a pooled piece. Both lists must lead to the notice.
  for (const std::vector<int>& listed : {std::vector<int>{unseen}, std::vector<int>{pooled[0], unseen}}) {
    cycle_list.fill(-1);
    std::copy(listed.begin(), listed.end(), cycle_list.begin());
    for (WPictureButton* b : {form.gen_1, form.gen_2, form.gen_3}) {
      b->show();
      b->enable();
    }
    cycle_position = 0;
    seam.answer(WMessageBox::IdOK, "No Units Found");
    cycle_to_unit(form, 0);
    seam.check_all_used();
    EXPECT_EQ(seam.boxes().back().text,
              "There were no known units found meeting the specificiations. \n\rClick Ok to Cancel the cycle "
              "operation.");
    // A position of -1 means cycling has stopped. gen_1 is hidden and gen_3 is greyed.
    EXPECT_EQ(cycle_position, -1);
    EXPECT_FALSE(form.gen_1->visible());
    EXPECT_FALSE(form.gen_3->enabled());
  }
}

// Stop ends the cycling banner: the piece box shows again the cell under the pointer,
// without the pointer leaving the cell and coming back.
TEST_F(MainFormTest, StopPutsThePieceBoxBackOverTheCyclingBanner) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  const int piece = 0;  // "1st Infantry", on the board
  const std::int32_t cell = piece_array[piece].location;
  ASSERT_LT(cell, hex_count);
  view_origin_hex = cell;
  draw_board_view();
  const WPoint at = point_in_cell(cell);
  FormDriver f(form);
  // Moving the pointer onto the cell lists its pieces in the piece box. That picture is what Stop
  // must bring back.
  f["mapscreen_frame"].mouse_move(at);
  const WRect whole{0, 0, form.unit_info_box->width(), form.unit_info_box->height()};
  const WBitmap listing = surface_copy(*form.unit_info_box);

  cycle_list.fill(-1);
  cycle_list[0] = piece;
  cycle_position = 0;
  for (WPictureButton* b : {form.gen_1, form.gen_2, form.gen_3}) {
    b->show();
    b->enable();
  }
  // The banner replaces the listing in the piece box, which the assertion confirms.
  cycle_to_unit(form, 0);
  ASSERT_FALSE(region_equals(surface_copy(*form.unit_info_box), whole, listing, {0, 0})) << "the banner";
  // gen_3 ends the cycling, as the position of -1 after the click shows.
  f["gen_3"].click();
  EXPECT_EQ(cycle_position, -1);
  EXPECT_TRUE(region_equals(surface_copy(*form.unit_info_box), whole, listing, {0, 0}));
}

// The cycling banner names the piece and its class: a piece of the list that the player
// logged on now does not know fully (the list was made for another, or the piece was
// hidden since) is passed over.
TEST_F(MainFormTest, CyclingPassesOverAPieceTheLoggedOnPlayerDoesNotKnowFully) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  const int infantry = 0, guns = 4;  // Blue's "1st Infantry"; "Heavy Guns" of all players
  ASSERT_EQ(piece_array[infantry].flags & flag_in_pool, 0);
  ASSERT_EQ(piece_array[guns].flags & flag_in_pool, 0);
  cycle_list.fill(-1);
  cycle_list[0] = infantry;
  cycle_list[1] = guns;
  for (WPictureButton* b : {form.gen_1, form.gen_2, form.gen_3}) {
    b->show();
    b->enable();
  }
  current_player = visitor_logged_on;
  view_origin_hex = piece_array[guns].location;
  // With hidden set to 1 or 2, the visitor sees the infantry only in part. The assertions hold its
  // visibility between 1 and 2.
  for (const std::uint8_t hidden : {1, 2}) {  // its class shown only, or its hidden symbol
    SCOPED_TRACE("hidden state " + std::to_string(hidden));
    piece_array[infantry].hidden = hidden;
    ASSERT_LT(piece_visibility(infantry), 3);
    ASSERT_GT(piece_visibility(infantry), 0);
    cycle_position = 0;
    cycle_to_unit(form, 0);
    // Position 1 is the guns. The infantry in slot 0 was passed over.
    EXPECT_EQ(cycle_position, 1) << "the infantry is passed over";
  }
}

TEST_F(MainFormTest, SaveWritesTheGameAndNotesItInTheHistory) {
  main_form& form = open_with_game();
  game_file_path = WFilePath::from_native((home / "SAVED.OPS").string());
  player_array.assign(2, player_struct{});
  std::strcpy(player_array[0].name, "Blue");
  current_player = 0;
  // The view's origin, 64, is what the saved game keeps as the current player's view.
  view_origin_hex = 64;
  game_changed = 1;
  const std::size_t history_before = history_buffer.size();
  FormDriver(form)["save_button"].click();
  EXPECT_TRUE(std::filesystem::exists(home / "SAVED.OPS"));
  EXPECT_EQ(game_changed, 0);
  // The history grows by two bytes, and the first of them is the code 22.
  EXPECT_EQ(history_buffer.size(), history_before + 2) << "a record of code 22, no payload";
  EXPECT_EQ(history_buffer[history_before], 22);
  EXPECT_EQ(player_array[0].last_view_hex, 64) << "the player's view is kept";
  std::ifstream recent(home / "LASTGAME.LST", std::ios::binary);
  const std::string list{std::istreambuf_iterator<char>(recent), std::istreambuf_iterator<char>()};
  // The recent-games list now holds only the saved game's path, ending in a NUL.
  EXPECT_EQ(list, (home / "SAVED.OPS").string() + '\0');

  can_save = 0;
  std::filesystem::remove(home / "SAVED.OPS");
  // The button is lit by hand, so the click reaches the save code even though saving is not
  // allowed.
  form.save_button->enable();  // as if the button were still offered
  FormDriver(form)["save_button"].click();
  EXPECT_FALSE(std::filesystem::exists(home / "SAVED.OPS")) << "nothing while the game cannot be saved";
}

TEST_F(MainFormTest, TheZoomButtons) {
  main_form& form = open_with_game();
  zoom_level = 2;
  update_zoom_buttons(form);
  FormDriver f(form);
  f["zoom_out_button"].click();
  EXPECT_EQ(zoom_level, 1);
  EXPECT_TRUE(form.zoom_in_button->enabled());
  f["zoom_out_button"].click();
  EXPECT_EQ(zoom_level, 0);
  EXPECT_FALSE(form.zoom_out_button->enabled()) << "no farther than zoom level 0";
  // Zoom In does not zoom at once. It enters the zoom state with the zoom cursor and stores the
  // normal state to return to.
  f["zoom_in_button"].click();
  EXPECT_EQ(interaction_state, zoom_in) << "the next click on the map zooms";
  EXPECT_EQ(map_cursor, zoom_cursor);
  EXPECT_EQ(saved_interaction_state, normal);
}

TEST_F(MainFormTest, RDrawsTheWholeViewAgain) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  // The view is filled with a colour the board does not use. A redraw shows as most of that colour
  // being gone.
  saved_view_canvas->fill_rect({0, 0, view_width, view_height}, WColor(1, 2, 3));
  FormDriver(form)["mapscreen_frame"].press_key('R');
  // Fewer than half the pixels keep that colour, so the board was drawn over the old view.
  EXPECT_LT(count(saved_view_bitmap, {0, 0, view_width, view_height}, WColor(1, 2, 3)), view_width * view_height / 2)
      << "the board is drawn over the old view";
  EXPECT_EQ(map_drawing_enabled, 1);
  EXPECT_EQ(map_cursor, hand_cursor) << "the wait cursors are gone again";
  // The redraw also sets the scroll bars' ranges: the last column and the last row.
  EXPECT_EQ(form.hscroll_map->maximum(), map_columns - 1);
  EXPECT_EQ(form.vscroll_map->maximum(), map_rows - 1);
}
