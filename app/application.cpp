#include "app/application.h"

#include <cstdlib>
#include <ctime>
#include <new>

#include "app/app_state.h"
#include "app/main_form.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "files/settings_files.h"
#include "ui/main_window_owner.h"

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
}

void start_main_window(main_form& form) {
  main_window = &form;
  set_main_window_owner(&form);
  if (WExeApplication* app = WExeApplication::instance()) app->set_main_window(&form);
  read_default_folders();
  read_preferences();  // also fits the window rectangle to the screen
  form.move(window_left, window_top, window_width, window_height);
  set_standard_palette();
  for (WFilePath& recent : recent_game_paths) recent = WFilePath();
  seed_random_generator();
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
