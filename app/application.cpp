#include "app/application.h"

#include <cstdlib>
#include <ctime>
#include <new>

#include "app/app_state.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/prompt.h"
#include "app/room_hooks.h"
#include "board/board_render.h"
#include "data/data_state.h"
#include "history/replay.h"
#include "board/info_boxes.h"
#include "board/interaction_marks.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "players/los_check.h"
#include "extras/extras_services.h"
#include "files/saved_game_commands.h"
#include "files/settings_files.h"
#include "platform/files.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"

namespace {

// The map view's canvas, bound to the map view while the main window exists.
WCanvas map_view_canvas;

// The picture the main window shows while no game is loaded.
constexpr const char* splash_picture_name = "mainscrn.BMP";

// The companion program started at a confirmed exit, when one is installed beside the
// program; none is shipped.
constexpr const char* companion_program = "VXO2.EXE";

// How often the start-up load looks again whether the user's menu or form has closed.
constexpr int startup_load_recheck_ms = 250;

// Shows the start picture in splash_screen, scaled by one factor to fit it.
void show_splash_picture(main_form& form) {
  WBitmap picture;
  const WFilePath file = wfile::resolve_existing(wfile::program_folder().joined(splash_picture_name));
  if (!picture.load(file) || picture.empty()) {
    form.splash_screen->clear_picture();
    return;
  }
  const WSize box = form.splash_screen->client_size();
  const double factor = std::min(static_cast<double>(box.width) / picture.width(),
                                 static_cast<double>(box.height) / picture.height());
  const int w = static_cast<int>(picture.width() * factor), h = static_cast<int>(picture.height() * factor);
  WBitmap scaled;
  if (w <= 0 || h <= 0 || !scaled.create(w, h)) return;
  WCanvas canvas;
  canvas.bind(scaled);
  canvas.stretch({0, 0, w, h}, picture, {0, 0, picture.width(), picture.height()});
  canvas.unbind();
  form.splash_screen->set_picture(scaled);
}

// Opens the recent game the command line names, if it names one.
void open_game_from_command_line(main_form& form) {
  const WString& line = WExeApplication::instance() ? WExeApplication::instance()->command_line() : WString();
  const int entry = recent_game_from_command_line(line);
  if (entry < 0) return;
  form.repaint_window();
  game_to_open = entry;
  load_game_and_log_in(form);
  game_to_open = open_game_asked;
}

}  // namespace

int recent_game_from_command_line(const WString& line) {
  if (line.empty()) return -1;
  read_recent_games();
  const char first = line[0];
  if (first < '0' || first > '4') return -1;
  const int entry = first - '0';
  // An entry too long to be looked for is opened, to be refused with a box.
  const WFilePath& recent = recent_game_paths[entry];
  if (recent.empty() || (!wfile::exists(recent) && recent.text().length() <= longest_recent_game)) return -1;
  return entry;
}

ApplicationClass::ApplicationClass() {
  wire_handler(*this, true, *this, StartEvent, &ApplicationClass::on_start_event);
  wire_handler(*this, true, *this, RunEvent, &ApplicationClass::on_run_event);
  wire_handler(*this, true, *this, EndEvent, &ApplicationClass::on_end_event);
}

bool ApplicationClass::on_start_event(WObject&, WObject&, WEventData&) {
  if (!create_main_form()) fail_start(-1);
  return true;
}

bool ApplicationClass::on_run_event(WObject&, WObject&, WEventData&) {
  message_loop();
  return true;
}

bool ApplicationClass::on_end_event(WObject&, WObject&, WEventData&) {
  destroy_main_form();
  return true;
}

main_form* create_main_form() {
  app_main_form = new (std::nothrow) main_form;
  if (!app_main_form) return nullptr;
  if (!app_main_form->create_form(nullptr)) {
    delete app_main_form;
    app_main_form = nullptr;
  }
  return app_main_form;
}

void destroy_main_form() {
  if (WExeApplication* app = WExeApplication::instance(); app && app->main_window() == app_main_form)
    app->set_main_window(nullptr);
  delete app_main_form;
  app_main_form = nullptr;
  main_window = nullptr;
  set_main_window_owner(nullptr);
  set_info_box_windows(nullptr, nullptr);
  remove_room_hooks();
  view_canvas = nullptr;
  map_view_canvas.unbind();
}

void start_main_window(main_form& form) {
  install_room_hooks(form);
  main_window = &form;
  set_main_window_owner(&form);
  if (WExeApplication* app = WExeApplication::instance()) app->set_main_window(&form);
  read_default_folders();
  read_preferences();  // also fits the window rectangle to the screen
  game_to_open = open_game_asked;
  form.move(window_left, window_top, window_width, window_height);
  form.full_redraw_pending = 0;
  set_standard_palette();

  map_view_canvas.bind(*form.mapscreen_frame);
  view_canvas = &map_view_canvas;
  set_info_box_windows(form.unit_info_box, form.hex_info_box);

  hand_cursor.load(101);
  zoom_cursor.load(100);
  map_cursor = hand_cursor;
  frame_cursor = WCursor::arrow();
  set_cursor(form, WCursor::arrow());

  deck_windows.fill(nullptr);
  // The recent games are read now, not only when the command line or the menu bar needs
  // them: the first game opened rewrites the list from memory, and an empty memory would
  // leave the user only that game.
  for (WFilePath& recent : recent_game_paths) recent = WFilePath();
  read_recent_games();
  seed_random_generator();
  auto_close_state = 1;
  show_no_game(form);

  const WRect map = form.mapscreen_frame->rect();
  form.splash_screen->move(map.left - 4, map.top - 5, map.width + 24, map.height + form.unit_info_box->height() + 34);
  show_splash_picture(form);
  open_game_from_command_line(form);
  form.first_paint_pending = 1;
}

void seed_random_generator() {
  // Seeded once from the local time: (second * minute / day of the month) * hour.
  std::tm now = local_time();
  int day = now.tm_mday > 0 ? now.tm_mday : 1;
  std::srand(static_cast<unsigned>(now.tm_sec * now.tm_min / day * now.tm_hour));
}

void store_window_and_preferences(main_form& form) {
  WRect r = form.rect();
  window_left = r.left;
  window_top = r.top;
  window_width = r.width;
  window_height = r.height;
  write_preferences();
}

bool main_form::on_first_paint(WWindow&, WObject&, WEventData&) {
  if (first_paint_pending) {
    first_paint_pending = 0;
    startup_timer->start(2000);
  }
  return false;
}

bool main_form::on_startup_timer(WWindow&, WObject&, WEventData&) {
  startup_timer->stop();
  // Its notice would close a menu the user has open, and a game loaded now would slip in
  // under a form he works in: the load waits until they have closed, and does not come
  // at all once he has begun to open or make a game himself.
  if (auto_load_last_game && !opening_started && menu_or_modal_open()) {
    startup_timer->start(startup_load_recheck_ms);
    return true;
  }
  run_startup_load(*this);
  return true;
}

bool main_form::on_autosave_timer(WWindow&, WObject&, WEventData&) {
  run_autosave(*this);
  return true;
}

bool main_form::query_close(WWindow&, WObject&, WEventData&) {
  // A close that reaches the window while a replay holds the game apart is refused: the
  // game can be neither saved nor released then.
  if (game_set_aside) {
    show_error_box("Replay In Progress",
                   "The program can not be closed while a replay is being shown.\n\rClose it once the replay has ended.");
    return true;
  }
  if (game_changed) {
    query_save_game();
    if (dialog_result == 0) return true;  // cancelled: the window stays
  }
  if (WMessageBox::show(nullptr, "Really want to exit?", "Confirmation", WMessageBox::OKCancel | WMessageBox::Question) ==
      WMessageBox::IdOK) {
    // The card and info-page windows show the game's records: they go before the game.
    close_card_windows();
    close_info_page_windows();
    let_open_game_go();
    store_window_and_preferences(*this);
    // Only a program file that is really there is started: nothing is run by a name alone.
    const WFilePath companion = wfile::program_folder().joined(companion_program);
    if (wfile::is_executable(companion)) start_program(companion, wfile::program_folder());
    return false;  // the window may close
  }
  close_info_page_windows();
  // The deck windows go; the hand windows stay open.
  for (WFormWindow*& window : deck_windows) {
    if (window == deck_play_form) deck_play_form = nullptr;  // a play under way posts to no window
    delete window;
    window = nullptr;
  }
  return true;
}
