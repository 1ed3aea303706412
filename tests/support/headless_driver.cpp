/*
 * Stands in for the platform's user interface during tests: modal and modeless forms, message
 * boxes, file, colour and print dialogs, pop-up menus, the message loop, timers, documents and
 * animations are answered from queues the test fills beforehand, and each request is recorded for
 * the test to inspect. Each request takes the front answer of its queue, so answers must be queued
 * in the order the program asks; a request with none queued fails the test and takes a fallback.
 * Time is simulated: now_ moves only through pause and advance_ms, and only advance_ms fires
 * timers.
 */
#include "tests/support/headless_driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <utility>

#include "platform/files.h"
#include "platform/qt/native.h"
#include "platform/wanimation.h"
#include "platform/wapp.h"
#include "platform/wmenu.h"
#include "platform/wmessagebox.h"
#include "tests/support/form_driver.h"

namespace {

// Names a form in failure messages by its name and caption.
std::string describe(const WFormWindow& form) {
  return "'" + form.name().to_utf8() + "' (caption \"" + form.text().to_utf8() + "\")";
}

// Each carriage return becomes a space so message texts read on fewer lines in failure messages;
// line feeds stay.
std::string shown(const WString& text) {
  std::string out = text.to_utf8();
  for (char& c : out)
    if (c == '\r') c = ' ';
  return out;
}

// With VEXILLO_SNAPSHOT_DIR set, every form is saved as a picture when it opens, so a
// developer can look at what the tests open.
void snapshot(WFormWindow& form) {
  // Nothing is saved when the variable is unset or empty, or when the form has no widget; the
  // picture is named after the form.
  const char* folder = std::getenv("VEXILLO_SNAPSHOT_DIR");
  QWidget* host = qt_widget(form);
  if (!folder || !*folder || !host) return;
  host->grab().save(QString::fromUtf8(folder) + "/" + to_qstring(form.name()) + ".png");
}

// Every control a user can see and use takes the mouse where it shows: a window that lies
// over it and takes its clicks (a frame made after it) leaves a mouse user stuck.
void check_controls_reachable(WFormWindow& form) {
  // Each unreachable control is its own failure, so a test lists them all rather than stopping at
  // the first.
  for (const std::string& fault : FormDriver(form).unreachable_controls())
    ADD_FAILURE() << "form " << describe(form) << ": " << fault;
}

// A form shows whole in the screen's area, frame counted, whatever its size and place.
void check_whole_in_area(WFormWindow& form, WRect area) {
  // Every edge is checked, right and bottom as left plus width and top plus height: in an area 0,0
  // 1024x768, a form at x 900 and 200 wide ends at 1100 and fails.
  const WRect r = form.rect();
  if (r.left < area.left || r.top < area.top || r.left + r.width > area.left + area.width ||
      r.top + r.height > area.top + area.height)
    ADD_FAILURE() << "form " << describe(form) << " reaches out of the screen's area " << area.left << ","
                  << area.top << " " << area.width << "x" << area.height << ": it stands at " << r.left << ","
                  << r.top << " " << r.width << "x" << r.height;
}

}  // namespace

std::optional<WRect> HeadlessDriver::work_area_from_environment() {
  const char* given = std::getenv("VEXILLO_TEST_WORK_AREA");
  WRect area;
  // The variable must hold four integers as "left,top,width,height", such as "0,0,1024,728";
  // anything else gives no area.
  if (!given || std::sscanf(given, "%d,%d,%d,%d", &area.left, &area.top, &area.width, &area.height) != 4) return {};
  return area;
}

// Scripts for one form name are queued and each is used by one opening, in the order given.
void HeadlessDriver::on_form(const std::string& form_name, FormScript script) {
  form_scripts_[form_name].push_back(std::move(script));
}

// A standing script serves each opening that finds the form's queue empty; an empty script removes
// it.
void HeadlessDriver::on_every(const std::string& form_name, FormScript script) {
  if (script)
    standing_scripts_[form_name] = std::move(script);
  else
    standing_scripts_.erase(form_name);
}

// Form scripts count one entry each, message-box answers one each with their expected caption or
// "(any)", and file answers and menu choices one entry per kind with their number; the lists
// emptied are only these.
std::vector<std::string> HeadlessDriver::drop_unused() {
  std::vector<std::string> dropped;
  for (auto& [name, queue] : form_scripts_) {
    for (std::size_t i = 0; i < queue.size(); ++i) dropped.push_back("form " + name);
    queue.clear();
  }
  for (const BoxAnswer& answer : box_answers_)
    dropped.push_back("box " + (answer.caption ? shown(*answer.caption) : std::string("(any)")));
  box_answers_.clear();
  if (!file_answers_.empty()) dropped.push_back(std::to_string(file_answers_.size()) + " file answer(s)");
  file_answers_.clear();
  if (!menu_answers_.empty()) dropped.push_back(std::to_string(menu_answers_.size()) + " menu choice(s)");
  menu_answers_.clear();
  return dropped;
}

void HeadlessDriver::on_modeless(const std::string& form_name, FormScript script) {
  modeless_scripts_[form_name].push_back(std::move(script));
}

void HeadlessDriver::on_message_loop(LoopScript script) { loop_scripts_.push_back(std::move(script)); }

void HeadlessDriver::answer(int button, std::optional<WString> expected_caption) {
  box_answers_.push_back({button, std::move(expected_caption)});
}

void HeadlessDriver::answer_file(const WString& path) { file_answers_.push_back({path}); }

void HeadlessDriver::cancel_file() { file_answers_.push_back({std::nullopt}); }

void HeadlessDriver::answer_file_in_use(const WString& path) { file_answers_.push_back({path, true}); }

void HeadlessDriver::answer_color(WColor color) { color_answers_.push_back(color); }

void HeadlessDriver::cancel_color() { color_answers_.push_back(std::nullopt); }

void HeadlessDriver::choose(int id) { menu_answers_.push_back(id); }

// A choice of 0 closes the pop-up menu with no item chosen.
void HeadlessDriver::dismiss() { menu_answers_.push_back(0); }

namespace {

// What a running loop delivers between the user's actions: the events posted so far,
// the program's own and the toolkit's.
void deliver_loop_events() {
  // The program's own posted events go first, then the toolkit's.
  deliver_posted_events();
  QCoreApplication::sendPostedEvents();
}

}  // namespace

// Each run takes one loop script; the events posted around it are delivered before and after, and
// the loop returns the code given to quit_message_loop, or 0 when it was not called or the loop
// could not run.
int HeadlessDriver::message_loop() {
  if (loop_running_) {
    ADD_FAILURE() << "the message loop was started from inside the message loop";
    return 0;
  }
  loop_running_ = true;
  loop_exit_code_.reset();
  if (loop_scripts_.empty()) {
    ADD_FAILURE() << "the application's message loop ran with no script; the seam quit it at once";
  } else {
    LoopScript script = std::move(loop_scripts_.front());
    loop_scripts_.pop_front();
    deliver_loop_events();  // what the start posted comes before the user's first action
    script();
    deliver_loop_events();
    if (!loop_exit_code_)
      ADD_FAILURE() << "the application had not quit when the message loop's script ended; the seam quit it";
  }
  loop_running_ = false;
  return loop_exit_code_.value_or(0);
}

void HeadlessDriver::quit_message_loop(int exit_code) {
  // As on the platform, a quit with no loop running is lost.
  if (loop_running_) loop_exit_code_ = exit_code;
}

void HeadlessDriver::run_modal(WFormWindow& form) {
  forms_run_.push_back(form.name().to_utf8());
  // The weak pointer tells when the script or a posted event has destroyed the form, after which
  // the form is no longer touched.
  std::weak_ptr<void> alive = form.lifetime();
  auto& queue = form_scripts_[form.name().to_utf8()];
  const auto standing = standing_scripts_.find(form.name().to_utf8());
  // A queued script comes before the standing one; the form's name is recorded whether a script is
  // found or not.
  if (queue.empty() && standing == standing_scripts_.end()) {
    ADD_FAILURE() << "modal form " << describe(form) << " opened with no script";
  } else {
    FormScript script;
    if (queue.empty()) {
      script = standing->second;
    } else {
      script = std::move(queue.front());
      queue.pop_front();
    }
    snapshot(form);
    check_controls_reachable(form);
    // The form is photographed and checked before its script runs, as the user first meets it; the
    // area check applies only to a visible form.
    if (form.visible()) check_whole_in_area(form, work_area(form.rect()));
    FormDriver driver(form);
    script(driver);
    if (alive.expired()) return;
    // Events the script posted can still close or destroy the form, so the open check waits for
    // them.
    deliver_posted_events();
    if (alive.expired()) return;
    if (form.is_open()) ADD_FAILURE() << "modal form " << describe(form) << " still open after its script";
  }
  // A form still open here, with or without a failure reported, goes through its widget's close
  // first, which the form may refuse; close_window then ends it regardless.
  if (alive.expired() || !form.is_open()) return;
  // Close it as the user would, by its close box; a form that refuses is closed all the same.
  if (QWidget* host = qt_widget(form)) host->close();
  if (!alive.expired() && form.is_open()) form.close_window();
}

// The checks run on every modeless window, scripted or not; a window with no script queued opens
// with no failure.
void HeadlessDriver::modeless_opened(WFormWindow& form) {
  snapshot(form);
  check_controls_reachable(form);
  if (form.visible()) check_whole_in_area(form, work_area(form.rect()));
  auto found = modeless_scripts_.find(form.name().to_utf8());
  if (found == modeless_scripts_.end() || found->second.empty()) return;
  FormScript script = std::move(found->second.front());
  found->second.pop_front();
  FormDriver driver(form);
  script(driver);
}

// A frame set for the form's name wins over the one set for all forms.
std::optional<WFrameMargins> HeadlessDriver::window_frame(const WFormWindow& form) {
  if (auto named = form_frames_.find(form.name().to_utf8()); named != form_frames_.end()) return named->second;
  return window_frame_;
}

int HeadlessDriver::message_box(const WMessageBoxRequest& request) {
  BoxRecord record;
  record.caption = request.caption;
  record.text = request.text;
  record.icon = request.style & WMessageBox::IconMask;
  record.buttons = request.style & WMessageBox::ButtonMask;
  record.second_default = request.style & WMessageBox::DefaultButton2;
  record.owner = request.owner ? request.owner->name() : WString();

  std::vector<int> offered;
  // The buttons offered follow the style's button bits; any other value offers OK alone.
  switch (record.buttons) {
    case WMessageBox::OKCancel: offered = {WMessageBox::IdOK, WMessageBox::IdCancel}; break;
    case WMessageBox::YesNoCancel: offered = {WMessageBox::IdYes, WMessageBox::IdNo, WMessageBox::IdCancel}; break;
    case WMessageBox::YesNo: offered = {WMessageBox::IdYes, WMessageBox::IdNo}; break;
    case WMessageBox::RetryCancel: offered = {WMessageBox::IdRetry, WMessageBox::IdCancel}; break;
    default: offered = {WMessageBox::IdOK};
  }

  // box_chooser_ is asked only when no answer is queued, so queued answers always come first.
  const std::optional<int> chosen = box_answers_.empty() && box_chooser_ ? box_chooser_(record) : std::nullopt;
  if (chosen) {
    if (std::find(offered.begin(), offered.end(), *chosen) == offered.end())
      ADD_FAILURE() << "answer " << *chosen << " is not a button of box \"" << shown(record.caption) << "\"";
    record.answer = *chosen;
  } else if (box_answers_.empty()) {
    ADD_FAILURE() << "message box \"" << shown(record.caption) << "\" shown with no scripted answer: \""
                  << shown(record.text) << "\"";
    // The safest way out: cancel, else no, else the only button.
    for (int fallback : {WMessageBox::IdCancel, WMessageBox::IdNo, WMessageBox::IdOK})
      if (std::find(offered.begin(), offered.end(), fallback) != offered.end()) {
        record.answer = fallback;
        break;
      }
  } else {
    // With a caption queued the shown caption must equal it; the button is used even when the box
    // does not offer it, after a failure.
    BoxAnswer answer = box_answers_.front();
    box_answers_.pop_front();
    if (answer.caption) {
      EXPECT_EQ(shown(record.caption), shown(*answer.caption)) << "box text: " << shown(record.text);
    }
    if (std::find(offered.begin(), offered.end(), answer.button) == offered.end())
      ADD_FAILURE() << "scripted answer " << answer.button << " is not a button of box \"" << shown(record.caption) << "\"";
    record.answer = answer.button;
  }
  boxes_.push_back(record);
  return record.answer;
}

// The dialog is recorded before it is answered, so a refused answer can be added to its record by
// index.
std::optional<WString> HeadlessDriver::file_dialog(const WFileDialog& dialog, WWindow* owner) {
  FileDialogRecord record{dialog.mode(), dialog.title(),      dialog.filters(), dialog.start_folder(),
                          dialog.file_name(), dialog.ok_text(), dialog.options(),
                          owner ? owner->name() : WString(), {}};
  std::size_t index = file_dialogs_.size();
  file_dialogs_.push_back(record);
  for (;;) {
    if (file_answers_.empty()) {
      ADD_FAILURE() << "file dialog \"" << shown(dialog.title()) << "\" shown with no scripted answer";
      return std::nullopt;
    }
    FileAnswer answer = file_answers_.front();
    file_answers_.pop_front();
    // A cancel or a plain path is returned at once; a path queued as in use is returned only if
    // the dialog accepts a file in use. With answer_file_in_use("a") and answer_file("b") queued
    // and "a" refused, the record lists "a" as refused and "b" is returned.
    if (!answer.path || !answer.in_use || dialog.accepts_file_in_use(*answer.path)) return answer.path;
    file_dialogs_[index].refused.push_back(*answer.path);
  }
}

std::optional<WColor> HeadlessDriver::color_dialog(const WColorDialog& dialog, WWindow* owner) {
  ColorDialogRecord record{dialog.title(), dialog.color(), dialog.solid_only(), dialog.full_open(),
                           owner ? owner->name() : WString(), std::nullopt};
  if (color_answers_.empty()) {
    ADD_FAILURE() << "colour dialog \"" << shown(dialog.title()) << "\" shown with no scripted answer";
  } else {
    record.answer = color_answers_.front();
    color_answers_.pop_front();
  }
  color_dialogs_.push_back(record);
  return record.answer;
}

// Items are recorded with id, text, enabled and checked; a sub-menu entry keeps only its text and
// whether it is enabled, its id left as the entry's default.
int HeadlessDriver::popup_menu(WPopupMenu& menu, WWindow* owner, std::optional<WPoint> point) {
  PopupMenuRecord record;
  record.name = menu.name();
  record.owner = owner ? owner->name() : WString();
  record.point = point;
  for (int i = 0; i < menu.count(); ++i) {
    PopupMenuRecord::Entry entry;
    if (WMenuItem* item = menu.item_at(i)) {
      entry = {item->id(), item->text(), item->enabled(), item->checked()};
    } else if (WMenu* sub = menu.sub_menu(i)) {
      entry.text = sub->text();
      entry.enabled = menu.entry_enabled(i);
    }
    record.entries.push_back(entry);
  }
  if (menu_answers_.empty()) {
    ADD_FAILURE() << "pop-up menu '" << shown(record.name) << "' shown with no scripted choice; the seam closed it";
  } else {
    const int id = menu_answers_.front();
    menu_answers_.pop_front();
    const PopupMenuRecord::Entry* entry = record.item(id);
    // A choice that is not an item or is greyed fails the test and leaves nothing chosen, as does
    // 0.
    if (id && !entry) {
      ADD_FAILURE() << "scripted choice " << id << " is not an item of pop-up menu '" << shown(record.name) << "'";
    } else if (id && !entry->enabled) {
      ADD_FAILURE() << "scripted choice " << id << " (\"" << shown(entry->text) << "\") of pop-up menu '"
                    << shown(record.name) << "' is greyed: the user cannot choose it";
    } else if (id) {
      record.chosen = id;
    }
  }
  menus_.push_back(record);
  // The user moves onto the item before clicking it.
  if (record.chosen)
    if (WMenuItem* item = menu.item(record.chosen)) item->raise(SelectEvent);
  return record.chosen;
}

// Starting a running timer reschedules it: the old entry goes, and the new one is due one interval
// from now, never less than 1 ms.
void HeadlessDriver::start_timer(WTimer& timer) {
  stop_timer(timer);
  // order breaks ties between timers due at the same moment, in the order they were scheduled or
  // last ticked.
  timers_.push_back({&timer, now_ + std::max(1, timer.interval()), next_order_++});
}

void HeadlessDriver::stop_timer(WTimer& timer) {
  std::erase_if(timers_, [&](const Scheduled& s) { return s.timer == &timer; });
}

// A document opens only with an opener set and an existing file; with openers set to fail, its
// failure callback waits for end_document_openers.
bool HeadlessDriver::open_document(const WFilePath& document, std::function<void()> failed) {
  const bool opened = document_opener_ && wfile::exists(document);
  documents_.push_back({document, opened});
  if (opened && document_opener_fails_) failing_openers_.push_back(std::move(failed));
  return opened;
}

void HeadlessDriver::end_document_openers() {
  std::vector<std::function<void()>> ending;
  // The list is swapped out first, so a callback that opens a document again adds to a fresh list
  // instead of the one being walked.
  ending.swap(failing_openers_);
  for (std::function<void()>& failed : ending)
    if (failed) failed();
}

// The pause is recorded and shown to the watcher; time moves on without firing any timer, and a
// negative pause moves it not at all.
void HeadlessDriver::pause(int ms) {
  pauses_.push_back(ms);
  if (pause_watcher_) pause_watcher_(ms);
  now_ += std::max(0, ms);
}

// Timers due up to the end fire in due order and time jumps to each one's due moment: from 0, a
// 100 ms timer due at 100 under advance_ms(250) ticks at 100 and 200, and now_ ends at 250.
void HeadlessDriver::advance_ms(std::int64_t ms) {
  std::int64_t end = now_ + std::max<std::int64_t>(0, ms);
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const Scheduled& a, const Scheduled& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == timers_.end() || next->due > end) break;
    now_ = std::max(now_, next->due);
    WTimer* timer = next->timer;
    // A timer that fell behind (a pause held the thread) ticks once and goes on from now,
    // as the platform's timers do: it does not catch up on the ticks it missed.
    int interval = std::max(1, timer->interval());
    next->due += interval;
    // Due at 100 with now_ at 350 after a pause, it ticks once and is next due at 450, not 200.
    if (next->due < now_) next->due = now_ + interval;
    next->order = next_order_++;
    // Each tick is followed by the posted events, and the earliest timer is sought afresh after
    // it, since the tick may change the list.
    timer->tick();  // may stop, restart or destroy timers
    deliver_posted_events();
  }
  now_ = std::max(now_, end);
}

void HeadlessDriver::answer_print(const WPrintJobChoice& choice) {
  print_answers_.push_back({PrintAnswer::choose, choice});
}
void HeadlessDriver::cancel_print() { print_answers_.push_back({PrintAnswer::cancel, {}}); }
void HeadlessDriver::use_print_form() { print_answers_.push_back({PrintAnswer::form, {}}); }

// The folder is "printouts/" inside the program folder.
WFilePath HeadlessDriver::print_folder() const {
  WFilePath folder;
  folder.set_folder(wfile::program_folder().text() + "printouts/");
  return folder;
}

// With no printer set, none is found; otherwise a 300-dpi target writing PDFs into the print
// folder, made first, with the page a test set or the default geometry.
std::optional<WPrinterTarget> HeadlessDriver::default_printer() {
  if (no_printer_) return std::nullopt;
  WPrinterTarget target;
  target.pdf_folder = print_folder();
  wfile::make_folder(target.pdf_folder);
  target.resolution = 300;
  target.page = page_.value_or(WPageGeometry{8500, 11000, 250, 250, 250, 250});
  return target;
}

std::optional<WPrintJobChoice> HeadlessDriver::print_dialog(const WPrintJobDialog& dialog, WWindow* owner) {
  PrintDialogRecord record{dialog.title(),        dialog.min_page(), dialog.max_page(), dialog.from_page(),
                           dialog.to_page(),      dialog.printer_name(), owner ? owner->name() : WString(),
                           std::nullopt};
  if (print_answers_.empty()) {
    ADD_FAILURE() << "print dialog \"" << shown(dialog.title()) << "\" shown with no scripted answer";
  } else {
    const PrintAnswer answer = print_answers_.front();
    print_answers_.pop_front();
    if (answer.kind == PrintAnswer::choose) record.answer = answer.choice;
    // A form answer runs the base driver's own print dialog and takes its result; a cancel leaves
    // the record's answer empty.
    if (answer.kind == PrintAnswer::form) record.answer = UiDriver::print_dialog(dialog, owner);
  }
  print_dialogs_.push_back(record);
  return record.answer;
}

// Printed output is kept as documents of pages of drawing operations; a page starts only with
// StartPage, and a drawing before any page is a failure.
void HeadlessDriver::printed(const WPrintOp& op) {
  switch (op.kind) {
    case WPrintOp::StartDocument: printed_.push_back({op.text, {}, false}); break;
    case WPrintOp::StartPage:
      if (!printed_.empty()) printed_.back().pages.emplace_back();
      break;
    case WPrintOp::EndDocument:
      if (!printed_.empty()) printed_.back().ended = true;
      break;
    case WPrintOp::EndPage: break;
    default:
      if (!printed_.empty() && !printed_.back().pages.empty()) printed_.back().pages.back().push_back(op);
      else ADD_FAILURE() << "drawn on the printer outside a page";
  }
  if (print_watcher_) print_watcher_(op);
}

// Leftovers are reported but kept, unlike drop_unused.
void HeadlessDriver::check_all_used() {
  for (const auto& [name, queue] : form_scripts_)
    if (!queue.empty()) ADD_FAILURE() << queue.size() << " script(s) for form '" << name << "' never used";
  for (const auto& [name, queue] : modeless_scripts_)
    if (!queue.empty()) ADD_FAILURE() << queue.size() << " script(s) for window '" << name << "' never used";
  if (!loop_scripts_.empty()) ADD_FAILURE() << loop_scripts_.size() << " message-loop script(s) never used";
  if (!box_answers_.empty()) ADD_FAILURE() << box_answers_.size() << " message-box answer(s) never used";
  if (!file_answers_.empty()) ADD_FAILURE() << file_answers_.size() << " file-dialog answer(s) never used";
  if (!color_answers_.empty()) ADD_FAILURE() << color_answers_.size() << " colour-dialog answer(s) never used";
  if (!menu_answers_.empty()) ADD_FAILURE() << menu_answers_.size() << " pop-up menu choice(s) never used";
  if (!print_answers_.empty()) ADD_FAILURE() << print_answers_.size() << " print-dialog answer(s) never used";
}

// Only a clip whose header avi_clip_header reads is opened; its path is remembered for the
// animation.
bool HeadlessDriver::animation_open(WAnimation& animation, const WString& path) {
  if (!avi_clip_header(WFilePath(path))) return false;
  open_clips_[&animation] = path;
  return true;
}

bool HeadlessDriver::animation_play(WAnimation& animation) {
  auto clip = open_clips_.find(&animation);
  if (clip == open_clips_.end()) return false;
  // Each failure set up for a play refuses one play of an open clip.
  if (animation_play_failures_ > 0) {
    --animation_play_failures_;
    return false;
  }
  animations_played_.push_back(clip->second);
  // A played clip's path is logged on every play, but the animation is listed as playing only
  // once.
  if (std::find(playing_.begin(), playing_.end(), &animation) == playing_.end()) playing_.push_back(&animation);
  return true;
}

void HeadlessDriver::animation_stop(WAnimation& animation) {
  playing_.erase(std::remove(playing_.begin(), playing_.end(), &animation), playing_.end());
}

void HeadlessDriver::animation_close(WAnimation& animation) {
  animation_stop(animation);
  open_clips_.erase(&animation);
}

void HeadlessDriver::end_animations() {
  // The list is taken first, so stop handlers may start or stop animations without disturbing the
  // loop; each one that was playing gets its stop event.
  const std::vector<WAnimation*> ended = std::exchange(playing_, {});
  for (WAnimation* animation : ended) animation->raise(AnimationStopEvent);
}
