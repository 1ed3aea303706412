#pragma once
// The headless driver: answers every modal form, message box and file dialog from
// scripts queued by the test, runs the application's message loop as a script of the
// user's actions, records what was shown, and runs timers on a clock the test advances.
// Anything modal without a script fails the test instead of hanging.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/wcolordialog.h"
#include "platform/wfiledialog.h"

class FormDriver;

struct BoxRecord {
  WString caption;
  WString text;      // as given, "\n\r" pairs included
  unsigned icon = 0; // WMessageBox icon
  unsigned buttons = 0;
  bool second_default = false;
  WString owner;     // name of the effective owner, empty for none
  int answer = 0;
};

struct FileDialogRecord {
  WFileDialog::Mode mode = WFileDialog::Open;
  WString title;
  std::vector<std::pair<WString, WString>> filters;
  WString start_folder;
  WString file_name;
  WString ok_text;
  unsigned options = 0;
  WString owner;
  std::vector<WString> refused;  // files in use the dialog refused while it stayed open
};

struct ColorDialogRecord {
  WString title;
  WColor start;
  bool solid_only = false;
  bool full_open = false;
  WString owner;
  std::optional<WColor> answer;  // none: cancelled
};

struct PrintDialogRecord {
  WString title;
  int min_page = 0, max_page = 0, from_page = 0, to_page = 0;
  WString printer;
  WString owner;
  std::optional<WPrintJobChoice> answer;  // none: cancelled
};

// A document printed: its name and its pages, each the things drawn on it in order.
struct PrintedDocument {
  WString name;
  std::vector<std::vector<WPrintOp>> pages;
  bool ended = false;
};

// A pop-up menu as the user saw it, after its InitPopupMenuEvent ran.
struct PopupMenuRecord {
  struct Entry {
    int id = 0;         // 0 for a separator or a sub-menu
    WString text;       // empty for a separator
    bool enabled = true;
    bool checked = false;
  };
  WString name;         // the menu's resource name
  WString owner;        // the owner window's name
  std::optional<WPoint> point;  // in the owner's client coordinates; none: at the mouse pointer
  std::vector<Entry> entries;
  int chosen = 0;       // 0: closed without a choice

  const Entry* item(int id) const {
    for (const Entry& e : entries)
      if (id && e.id == id) return &e;
    return nullptr;
  }
};

class HeadlessDriver : public UiDriver {
 public:
  using FormScript = std::function<void(FormDriver&)>;
  using LoopScript = std::function<void()>;

  // Scripts, used in order of arrival.
  void on_form(const std::string& form_name, FormScript script);
  void on_modeless(const std::string& form_name, FormScript script);
  // What the user does while the application's message loop runs; the application
  // must have quit by its end.
  void on_message_loop(LoopScript script);
  void answer(int button, std::optional<WString> expected_caption = std::nullopt);
  // A user who meets a form again and again and answers it the same way: the script runs
  // whenever the form opens with none queued for it (a long run of actions, in which the
  // form may come at any time). An empty script ends it.
  void on_every(const std::string& form_name, FormScript script);
  // The answer to any box for which none is queued: a button, or none for a box the user
  // did not expect, which fails the test as before.
  void answer_every(std::function<std::optional<int>(const BoxRecord&)> chooser) { box_chooser_ = std::move(chooser); }
  // Drops every script and answer still queued, saying what each was for (a form or box
  // that did not come): a run of actions goes on with none of them waiting.
  std::vector<std::string> drop_unused();
  void answer_file(const WString& path);
  void cancel_file();
  // The user picks a file that another program has open: the dialog's share-violation
  // handling decides. A refused file keeps the dialog open for the next answer.
  void answer_file_in_use(const WString& path);
  void answer_color(WColor color);
  void cancel_color();
  // The user's answer to the next print-job dialog: OK with the choice, or Cancel; or the
  // layer's own form, driven by a script for "print_job_form".
  void answer_print(const WPrintJobChoice& choice);
  void cancel_print();
  void use_print_form();
  // The default printer's page (8.5 by 11 inches, margins of a quarter inch, unless set);
  // none: the page cannot be had.
  void set_page_geometry(std::optional<WPageGeometry> page) { page_ = page; }
  // No printer at all (bind_default_printer fails).
  void set_no_printer(bool none) { no_printer_ = none; }
  // Runs for every thing a printer canvas does, as it is done.
  void on_print(std::function<void(const WPrintOp&)> watcher) { print_watcher_ = std::move(watcher); }
  // The folder the PDF files of the default printer go to (made when needed).
  WFilePath print_folder() const;
  // The user's choice in the next pop-up menu: the item with the id, or none (the menu
  // closes). Choosing an item that is greyed or not on the menu fails the test.
  void choose(int id);
  void dismiss();

  const std::vector<BoxRecord>& boxes() const { return boxes_; }
  const std::vector<FileDialogRecord>& file_dialogs() const { return file_dialogs_; }
  const std::vector<ColorDialogRecord>& color_dialogs() const { return color_dialogs_; }
  const std::vector<PopupMenuRecord>& menus() const { return menus_; }
  const std::vector<PrintDialogRecord>& print_dialogs() const { return print_dialogs_; }
  const std::vector<PrintedDocument>& printed() const { return printed_; }
  const std::vector<int>& pauses() const { return pauses_; }
  // Runs at every pause, while the program holds what it has drawn on the screen.
  void on_pause(std::function<void(int ms)> watcher) { pause_watcher_ = std::move(watcher); }
  const std::vector<std::string>& forms_run() const { return forms_run_; }

  // Moves the clock on, firing due timer ticks in time order.
  void advance_ms(std::int64_t ms);
  void set_local_time(const std::tm& time) { local_time_ = time; }
  void set_screen_size(WSize size) { screen_ = size; }
  // The screen's part that windows may take (a desktop's panels left out); without, the
  // whole screen of set_screen_size. VEXILLO_TEST_WORK_AREA="left,top,width,height" runs
  // a test program on a screen of another size: the screen reaches as far as that area.
  void set_work_area(WRect area) { work_area_ = area; }
  static std::optional<WRect> work_area_from_environment();
  // Stands in for a window system that frames each form's window only as it shows it, as a
  // desktop's window manager does: these margins round every form, or round the form of
  // that name. Without: the platform's own frame, known from the window's creation.
  void set_window_frame(WFrameMargins frame) { window_frame_ = frame; }
  void set_window_frame(const std::string& form_name, WFrameMargins frame) { form_frames_[form_name] = frame; }
  void set_sound_output(bool present) { sound_output_ = present; }
  // Where the program put the mouse pointer, in screen coordinates, in order.
  const std::vector<WPoint>& pointer_moves() const { return pointer_moves_; }
  // The user's pointer is there now (the form driver's mouse actions put it where they act).
  void place_pointer(WPoint screen_point) { pointer_ = screen_point; }
  // The sound files started, in order.
  const std::vector<WString>& sounds() const { return sounds_; }

  // Fails the test for every script that was never used.
  void check_all_used();

  // UiDriver
  int message_loop() override;
  void quit_message_loop(int exit_code) override;
  void run_modal(WFormWindow& form) override;
  void modeless_opened(WFormWindow& form) override;
  int message_box(const WMessageBoxRequest& request) override;
  std::optional<WString> file_dialog(const WFileDialog& dialog, WWindow* owner) override;
  std::optional<WColor> color_dialog(const WColorDialog& dialog, WWindow* owner) override;
  int popup_menu(WPopupMenu& menu, WWindow* owner, std::optional<WPoint> point) override;
  std::optional<WPageGeometry> page_geometry() override { return page_; }
  // PDF files in print_folder(), at 300 dots per inch, on the page above.
  std::optional<WPrinterTarget> default_printer() override;
  std::optional<WPrintJobChoice> print_dialog(const WPrintJobDialog& dialog, WWindow* owner) override;
  void printed(const WPrintOp& op) override;
  void start_timer(WTimer& timer) override;
  void stop_timer(WTimer& timer) override;
  void pause(int ms) override;
  std::int64_t clock_ms() override { return now_; }
  std::tm local_time() override { return local_time_; }
  WSize screen_size() override { return screen_; }
  WRect work_area(WRect window) override { return work_area_ ? *work_area_ : UiDriver::work_area(window); }
  std::optional<WFrameMargins> window_frame(const WFormWindow& form) override;
  bool has_sound_output() override { return sound_output_; }
  void play_sound(const WString& path) override { sounds_.push_back(path); }
  // Records the try, and answers the next scripted start failure, else that it played.
  bool play_sound_sync(const WString& path) override {
    sync_sounds_.push_back(path);
    if (sound_start_failures_ > 0) {
      --sound_start_failures_;
      return false;
    }
    return true;
  }
  // The animation control: a file that begins as an .AVI clip opens (nothing is decoded);
  // a play is recorded and succeeds unless a failure was scripted.
  bool animation_open(WAnimation& animation, const WString& path) override;
  bool animation_play(WAnimation& animation) override;
  void animation_stop(WAnimation& animation) override;
  void animation_close(WAnimation& animation) override;
  // The next `count` plays fail.
  void fail_animation_plays(int count) { animation_play_failures_ = count; }
  // The clips played, in order (a replay counts again).
  const std::vector<WString>& animations_played() const { return animations_played_; }
  // Every clip playing reaches its end: AnimationStopEvent on its control.
  void end_animations();
  // The next `count` synchronous sounds fail to start.
  void fail_sound_starts(int count) { sound_start_failures_ = count; }
  // The synchronous sounds tried, in order, failed starts included.
  const std::vector<WString>& sync_sounds() const { return sync_sounds_; }
  // Records the program and answers that it started.
  bool start_program(const WFilePath& program, const WFilePath& working_folder) override {
    started_programs_.push_back({program, working_folder});
    return true;
  }
  // The programs started, each with its working folder, in order.
  const std::vector<std::pair<WFilePath, WFilePath>>& started_programs() const { return started_programs_; }
  // Records the document and answers that it opened when its file is there, as the
  // desktop's viewer would; without an opener on the desktop, nothing opens.
  bool open_document(const WFilePath& document, std::function<void()> failed) override;
  void set_document_opener(bool installed) { document_opener_ = installed; }
  // The desktop's opener starts but finds no viewer it can use (no graphical browser): it
  // ends with an error when end_document_openers says the openers started have ended.
  void set_document_opener_fails(bool fails) { document_opener_fails_ = fails; }
  // The openers started so far end; those that fail report it now.
  void end_document_openers();
  // The documents the program asked to open, in order, each with whether it opened.
  const std::vector<std::pair<WFilePath, bool>>& documents() const { return documents_; }
  void set_pointer_pos(WPoint screen_point) override {
    pointer_ = screen_point;
    pointer_moves_.push_back(screen_point);
  }
  WPoint pointer_pos() override { return pointer_; }

 private:
  struct BoxAnswer {
    int button;
    std::optional<WString> caption;
  };
  struct Scheduled {
    WTimer* timer;
    std::int64_t due;
    std::uint64_t order;  // ties fire in the order the timers were started
  };

  std::map<std::string, std::deque<FormScript>> form_scripts_, modeless_scripts_;
  std::map<std::string, FormScript> standing_scripts_;
  std::function<std::optional<int>(const BoxRecord&)> box_chooser_;
  std::deque<LoopScript> loop_scripts_;
  bool loop_running_ = false;
  std::optional<int> loop_exit_code_;  // set by a quit while the loop runs
  std::deque<BoxAnswer> box_answers_;
  struct FileAnswer {
    std::optional<WString> path;  // none: cancel
    bool in_use = false;
  };
  std::deque<FileAnswer> file_answers_;
  std::vector<BoxRecord> boxes_;
  std::vector<FileDialogRecord> file_dialogs_;
  std::deque<std::optional<WColor>> color_answers_;  // none: cancel
  std::vector<ColorDialogRecord> color_dialogs_;
  struct PrintAnswer {
    enum { choose, cancel, form } kind;
    WPrintJobChoice choice;
  };
  std::deque<PrintAnswer> print_answers_;
  std::vector<PrintDialogRecord> print_dialogs_;
  std::vector<PrintedDocument> printed_;
  std::optional<WPageGeometry> page_ = WPageGeometry{8500, 11000, 250, 250, 250, 250};
  bool no_printer_ = false;
  std::function<void(const WPrintOp&)> print_watcher_;
  std::deque<int> menu_answers_;  // 0: dismiss
  std::vector<PopupMenuRecord> menus_;
  std::vector<int> pauses_;
  std::function<void(int)> pause_watcher_;
  std::vector<std::string> forms_run_;
  std::vector<Scheduled> timers_;
  std::uint64_t next_order_ = 0;
  std::int64_t now_ = 0;
  std::tm local_time_{};
  std::optional<WRect> work_area_ = work_area_from_environment();
  // The screen the area lies on: 1024 by 768, or as far as the area given reaches.
  WSize screen_ = work_area_ ? WSize{work_area_->left + work_area_->width, work_area_->top + work_area_->height}
                             : WSize{1024, 768};
  std::optional<WFrameMargins> window_frame_;
  std::map<std::string, WFrameMargins> form_frames_;
  bool sound_output_ = true;
  std::vector<WString> sounds_;
  std::vector<WString> sync_sounds_;
  std::map<WAnimation*, WString> open_clips_;
  std::vector<WAnimation*> playing_;
  std::vector<WString> animations_played_;
  int animation_play_failures_ = 0;
  int sound_start_failures_ = 0;
  std::vector<std::pair<WFilePath, WFilePath>> started_programs_;
  std::vector<std::pair<WFilePath, bool>> documents_;
  bool document_opener_ = true;
  bool document_opener_fails_ = false;
  std::vector<std::function<void()>> failing_openers_;  // started, to fail at their end
  WPoint pointer_;
  std::vector<WPoint> pointer_moves_;
};
