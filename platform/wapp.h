#pragma once
// The application, its timers and its clock.

#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/wevents.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

class WWindow;

// The application. The program has one static instance whose constructor connects
// StartEvent, RunEvent and EndEvent; run() raises them and returns the exit code.
// The constructor touches nothing of the platform, as it runs before main().
class WExeApplication : public WObject {
 public:
  WExeApplication();
  ~WExeApplication() override;
  static WExeApplication* instance();

  // StartEvent; RunEvent unless the start failed; EndEvent in every case.
  int run(int argc, char** argv);
  // From a StartEvent handler: skip RunEvent and end with this code.
  void fail_start(int exit_code);
  // From a RunEvent handler: runs the message loop until quit().
  int message_loop();
  void quit(int exit_code = 0);
  int exit_code() const { return exit_code_; }

  // The command line after the program name (the platform's own options removed).
  const WString& command_line() const { return command_line_; }
  void set_command_line(const WString& text) { command_line_ = text; }

  // Closing this window quits the application.
  void set_main_window(WWindow* window) { main_window_ = window; }
  WWindow* main_window() const { return main_window_; }

 private:
  bool start_failed_ = false;
  int exit_code_ = 0;
  WString command_line_;
  WWindow* main_window_ = nullptr;
};

// A timer: TimerEvent every interval, on the user-interface thread, also while a
// modal form is open. A tick limit of n stops the timer after its n-th tick.
class WTimer : public WObject {
 public:
  WTimer() = default;
  ~WTimer() override;
  void start(int interval_ms, int tick_limit = 0);
  void stop();
  bool running() const { return running_; }
  int interval() const { return interval_; }
  int ticks() const { return ticks_; }

  // The platform calls this at each due tick.
  void tick();

 private:
  int interval_ = 0, limit_ = 0, ticks_ = 0;
  bool running_ = false;
};

// Starts a program file with the working folder and returns at once; false when it could
// not be started.
bool start_program(const WFilePath& program, const WFilePath& working_folder);
// Opens a document with the desktop's viewer for its kind and returns at once; false when
// the document is not there or no viewer could be started. The desktop's opener may start
// and fail afterwards (it finds no viewer it can use): `failed` runs then, later, on the
// user-interface thread; the caller makes sure that what it touches is still there.
bool open_document(const WFilePath& document, std::function<void()> failed = {});

// Posts UserEvent with the code to the object; it runs after the current handler has
// returned, and is dropped when the object is destroyed before then.
void post_user_event(WObject& target, int code);
// Runs the user events posted so far.
void deliver_posted_events();
// What the message loop does once the handler it called returns: delivers the events
// posted so far (the user events and the toolkit's own), then deletes the windows closed
// meanwhile. Code that opens forms with no message loop running (tests, benchmarks) calls
// it where the loop would go on, so that a closed form's controls and rows go when the
// program's would.
void finish_posted_work();

// Holds the user-interface thread for the time, after pending repaints are done;
// no input is handled meanwhile.
void pause_ms(int ms);
// Milliseconds on a steady clock.
std::int64_t clock_ms();
// The local time now.
std::tm local_time();
// The whole screen in pixels.
WSize screen_size();
// Puts the mouse pointer on a point of the window, in the window's client coordinates
// (inside a frame's border, as its mouse events count them).
void set_pointer_pos(const WWindow& window, WPoint point);
// Where the mouse pointer is, in screen coordinates.
WPoint pointer_pos();
// Where the mouse pointer is, in the window's client coordinates (as its mouse events
// count them); a point outside the window when the pointer is elsewhere.
WPoint pointer_pos(const WWindow& window);
// The form that has the user's input now (the active window), or null.
WWindow* foreground_window();
// Whether the user has a menu, a pop-up or a modal window (a box, a dialog, a modal form)
// open now: work that would take the screen from him waits until it has closed.
bool menu_or_modal_open();
