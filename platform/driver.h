#pragma once
// The one interface through which the layer waits for the user or for time. The real
// driver uses the screen and the clock; tests install a headless one that answers
// from scripts and runs time on a clock they advance.

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wfilepath.h"
#include "platform/wframe.h"
#include "platform/wprinter.h"
#include "platform/wstring.h"

class WFormWindow;
class WWindow;
class WFileDialog;
class WColorDialog;
class WPopupMenu;
class WTimer;
class WAnimation;

struct WMessageBoxRequest {
  WString caption;
  WString text;       // as given, "\n\r" pairs included
  unsigned style = 0; // WMessageBox button set, icon and default button
  WWindow* owner = nullptr;  // the effective owner (visible and enabled), or none
};

class UiDriver {
 public:
  virtual ~UiDriver() = default;

  // Runs the application's message loop until quit_message_loop is called; the exit
  // code given there. Unless a driver runs it otherwise, the platform's loop runs.
  virtual int message_loop();
  // Ends the running message loop with the code; nothing when no loop runs.
  virtual void quit_message_loop(int exit_code);

  // Runs an open modal form until it closes.
  virtual void run_modal(WFormWindow& form) = 0;
  // A modeless form has just opened.
  virtual void modeless_opened(WFormWindow& form) { (void)form; }
  // Shows a message box; the button pressed.
  virtual int message_box(const WMessageBoxRequest& request) = 0;
  // Runs a file dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<WString> file_dialog(const WFileDialog& dialog, WWindow* owner) = 0;
  // Runs a colour dialog; the chosen colour, or nothing when cancelled. Unless a driver
  // answers otherwise, the platform's dialog runs.
  virtual std::optional<WColor> color_dialog(const WColorDialog& dialog, WWindow* owner);
  // Shows a pop-up menu, at a point of the owner's client area or, with none, at the mouse
  // pointer, and waits for the user; the id of the item chosen, 0 when none was. Unless
  // a driver answers otherwise, the platform's menu runs.
  virtual int popup_menu(WPopupMenu& menu, WWindow* owner, std::optional<WPoint> point);

  virtual void start_timer(WTimer& timer) = 0;
  virtual void stop_timer(WTimer& timer) = 0;
  virtual void pause(int ms) = 0;
  virtual std::int64_t clock_ms() = 0;
  virtual std::tm local_time() = 0;
  virtual WSize screen_size() = 0;
  // The part of the screen a window at `window` (an outer rectangle) stands on that windows
  // may take: the screen less the desktop's panels. Unless a driver answers otherwise, the
  // whole screen of screen_size().
  virtual WRect work_area(WRect window) {
    (void)window;
    const WSize screen = screen_size();
    return WRect{0, 0, screen.width, screen.height};
  }
  // The frame a window system puts round a form's window once the window shows, where a
  // driver stands in for the window system's own; nothing: the platform tells the frame.
  virtual std::optional<WFrameMargins> window_frame(const WFormWindow& form) {
    (void)form;
    return std::nullopt;
  }
  // Puts the mouse pointer on a point of the screen, and tells where it is. Unless a
  // driver does otherwise, the platform's pointer.
  virtual void set_pointer_pos(WPoint screen_point);
  virtual WPoint pointer_pos();

  // Whether the machine has a sound output device.
  virtual bool has_sound_output() = 0;
  // Starts playing a .WAV file and returns at once; it replaces a sound still playing.
  virtual void play_sound(const WString& path) = 0;
  // Plays a .WAV file to its end before returning; false when the sound could not start
  // (no output device, a sound of the program still playing, a file that cannot play).
  virtual bool play_sound_sync(const WString& path) = 0;

  // The animation control: opens a clip (false when it is no clip the control can show),
  // plays it once from its first frame (false when it cannot play), stops it, closes it.
  // A clip played to its end raises AnimationStopEvent on the control.
  virtual bool animation_open(WAnimation& animation, const WString& path) = 0;
  virtual bool animation_play(WAnimation& animation) = 0;
  virtual void animation_stop(WAnimation& animation) = 0;
  virtual void animation_close(WAnimation& animation) = 0;

  // The default printer's paper and margins; nothing when they cannot be had. Unless a
  // driver answers otherwise, the system's default printer, or PDF pages where none is.
  virtual std::optional<WPageGeometry> page_geometry();
  // The printer that printouts go to; nothing when there is none. Unless a driver answers
  // otherwise, the system's default printer, or PDF files in the user's documents folder.
  virtual std::optional<WPrinterTarget> default_printer();
  // Runs the print-job dialog; the choice, or nothing when cancelled. Unless a driver
  // answers otherwise, the layer's own form runs.
  virtual std::optional<WPrintJobChoice> print_dialog(const WPrintJobDialog& dialog, WWindow* owner);
  // A printer canvas did this; a driver may keep a record.
  virtual void printed(const WPrintOp& op) { (void)op; }

  // Starts a program file, with a working folder, and returns at once; false when it
  // could not be started. Unless a driver answers otherwise, the system starts it.
  virtual bool start_program(const WFilePath& program, const WFilePath& working_folder);
  // Opens a document with the desktop's viewer and returns at once; false when it is not
  // there or no opener could be started. An opener that starts and then fails runs
  // `failed` when its failure is known. Unless a driver answers otherwise, the desktop
  // opens it.
  virtual bool open_document(const WFilePath& document, std::function<void()> failed);
};

UiDriver& ui_driver();
// Installs a driver (tests); null puts the real one back.
void set_ui_driver(UiDriver* driver);
