#pragma once
// The application object: it creates the main window at the start, runs the message
// loop, and deletes the main window at the end.

#include "platform/wapp.h"

class main_form;

class ApplicationClass : public WExeApplication {
 public:
  ApplicationClass();

  bool on_start_event(WObject& app, WObject& source, WEventData& event);
  bool on_run_event(WObject& app, WObject& source, WEventData& event);
  bool on_end_event(WObject& app, WObject& source, WEventData& event);
};

// Creates the main window (the start-up sequence runs inside); null when it failed.
main_form* create_main_form();
void destroy_main_form();
// The start-up sequence, run while the main window is being created.
void start_main_window(main_form& form);
// The recent game the command line opens: its first character a digit 0 to 4 naming an
// entry of the recent-games file whose game still exists; -1 for anything else. Reads the
// recent-games file when the line is not empty.
int recent_game_from_command_line(const WString& line);
// Seeds the random generator from the local time.
void seed_random_generator();
// At exit: keeps the main window's rectangle and writes the preferences file.
void store_window_and_preferences(main_form& form);
