// The application, timers, posted events and the real driver.
#include <QApplication>
#include <QProcess>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "platform/driver.h"
#include "platform/files.h"
#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wfilepath.h"
#include "platform/wmessagebox.h"

// Defined beside the media.
bool qt_has_sound_output();
void qt_play_sound(const WString& path);
bool qt_play_sound_sync(const WString& path);
bool qt_animation_open(WAnimation& animation, const WString& path);
bool qt_animation_play(WAnimation& animation);
void qt_animation_stop(WAnimation& animation);
void qt_animation_close(WAnimation& animation);

namespace {

WExeApplication* the_application = nullptr;

// ---- posted user events ----
const QEvent::Type kPostedUserEvent = static_cast<QEvent::Type>(QEvent::User + 1);

struct PostedUserEvent : QEvent {
  PostedUserEvent(std::weak_ptr<void> alive, WObject* target, int code)
      : QEvent(kPostedUserEvent), alive(std::move(alive)), target(target), code(code) {}
  std::weak_ptr<void> alive;
  WObject* target;
  int code;
};

class PostOffice : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kPostedUserEvent) return QObject::event(e);
    auto* posted = static_cast<PostedUserEvent*>(e);
    if (!posted->alive.expired()) {  // the target may have been destroyed since
      WEventData data;
      data.code = posted->code;
      posted->target->raise(UserEvent, data);
    }
    return true;
  }
};

PostOffice* post_office() {
  static QPointer<PostOffice> office;
  if (!office) {
    office = new PostOffice;
    office->setParent(QCoreApplication::instance());
  }
  return office;
}

// ---- the real driver ----
class RealDriver : public UiDriver {
 public:
  void run_modal(WFormWindow& form) override {
    auto* host = qobject_cast<FormHost*>(qt_widget(form));
    if (!host || !form.is_open()) return;
    if (!host->isVisible() && !form.hidden_run()) host->show();
    // A hidden window blocks nothing by its modality: the windows open now are held
    // still until the run ends (forms opened over it later take input as usual).
    std::vector<QPointer<QWidget>> held;
    if (form.hidden_run())
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window != host && window->isVisible() && window->isEnabled()) {
          held.push_back(window);
          window->setEnabled(false);
        }
    QEventLoop loop;
    QObject::connect(host, &FormHost::window_closed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    for (const QPointer<QWidget>& window : held)
      if (window) window->setEnabled(true);
  }

  int message_box(const WMessageBoxRequest& request) override;
  std::optional<WString> file_dialog(const WFileDialog& dialog, WWindow* owner) override;

  void start_timer(WTimer& timer) override {
    QTimer*& qt = timers_[&timer];
    if (!qt) {
      qt = new QTimer(QCoreApplication::instance());
      std::weak_ptr<void> alive = timer.lifetime();
      QObject::connect(qt, &QTimer::timeout, qt, [alive, t = &timer] {
        if (!alive.expired()) t->tick();
      });
    }
    qt->start(std::max(1, timer.interval()));
  }

  void stop_timer(WTimer& timer) override {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
  }

  void pause(int ms) override {
    // Paint what is pending first, so the pause shows what came before it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QThread::msleep(static_cast<unsigned long>(std::max(0, ms)));
  }

  std::int64_t clock_ms() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }

  std::tm local_time() override {
    std::time_t now = std::time(nullptr);
    std::tm out{};
    localtime_r(&now, &out);
    return out;
  }

  bool has_sound_output() override { return qt_has_sound_output(); }
  void play_sound(const WString& path) override { qt_play_sound(path); }
  bool play_sound_sync(const WString& path) override { return qt_play_sound_sync(path); }
  bool animation_open(WAnimation& animation, const WString& path) override { return qt_animation_open(animation, path); }
  bool animation_play(WAnimation& animation) override { return qt_animation_play(animation); }
  void animation_stop(WAnimation& animation) override { qt_animation_stop(animation); }
  void animation_close(WAnimation& animation) override { qt_animation_close(animation); }

  WSize screen_size() override {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return WSize{1024, 768};
    QRect g = screen->geometry();
    return WSize{g.width(), g.height()};
  }

  WRect work_area(WRect window) override {
    // The screen under the window's middle; a window off every screen goes to the first.
    QScreen* screen = QGuiApplication::screenAt(QPoint(window.left + window.width / 2, window.top + window.height / 2));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return UiDriver::work_area(window);
    const QRect a = screen->availableGeometry();
    return WRect{a.x(), a.y(), a.width(), a.height()};
  }

 private:
  std::map<WTimer*, QTimer*> timers_;
};

RealDriver& real_driver() {
  static RealDriver driver;
  return driver;
}

UiDriver* installed_driver = nullptr;

}  // namespace

// Defined beside the dialogs.
int show_qt_message_box(const WMessageBoxRequest& request);
std::optional<WString> show_qt_file_dialog(const WFileDialog& dialog, WWindow* owner);

int RealDriver::message_box(const WMessageBoxRequest& request) { return show_qt_message_box(request); }

std::optional<WString> RealDriver::file_dialog(const WFileDialog& dialog, WWindow* owner) {
  return show_qt_file_dialog(dialog, owner);
}

int UiDriver::message_loop() { return QApplication::exec(); }

void UiDriver::set_pointer_pos(WPoint screen_point) { QCursor::setPos(screen_point.x, screen_point.y); }

WPoint UiDriver::pointer_pos() {
  QPoint at = QCursor::pos();
  return WPoint{at.x(), at.y()};
}

void UiDriver::quit_message_loop(int exit_code) { QCoreApplication::exit(exit_code); }

bool UiDriver::start_program(const WFilePath& program, const WFilePath& working_folder) {
  return QProcess::startDetached(qt_path(program), {}, qt_path(working_folder));
}

bool start_program(const WFilePath& program, const WFilePath& working_folder) {
  return ui_driver().start_program(program, working_folder);
}

QProcess* start_document_opener(const QString& opener, const QString& document, std::function<void()> failed) {
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({document});
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  // Reported once, whichever way it fails.
  auto report = std::make_shared<std::function<void()>>(std::move(failed));
  auto fail = [report] {
    if (*report) std::exchange(*report, {})();
  };
  QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // a crash is told by finished as well
    process->deleteLater();
    fail();
  });
  QObject::connect(process, &QProcess::finished, process, [process, fail](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status != QProcess::NormalExit || code != 0) fail();
  });
  process->start();
  return process;
}

bool UiDriver::open_document(const WFilePath& document, std::function<void()> failed) {
  // The desktop's opener would accept a missing file and report the failure itself, later.
  if (!wfile::exists(document)) return false;
  const QUrl url = QUrl::fromLocalFile(qt_path(document));
  // The desktop's opener is run here rather than through Qt, which only starts it: an
  // opener that finds no viewer it can use (no graphical browser) exits with an error,
  // which must reach the user.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  start_document_opener(opener, qt_path(document), std::move(failed));
  return true;
}

bool open_document(const WFilePath& document, std::function<void()> failed) {
  return ui_driver().open_document(document, std::move(failed));
}

UiDriver& ui_driver() { return installed_driver ? *installed_driver : real_driver(); }

void set_ui_driver(UiDriver* driver) {
  installed_driver = driver;
  forget_seen_frames();
}

// ---- WExeApplication -------------------------------------------------------------

WExeApplication::WExeApplication() { the_application = this; }

WExeApplication::~WExeApplication() {
  if (the_application == this) the_application = nullptr;
}

WExeApplication* WExeApplication::instance() { return the_application; }

int WExeApplication::run(int argc, char** argv) {
  // Clips play through the ffmpeg back end unless the user chose another.
  setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
  std::unique_ptr<QApplication> app;
  if (!QApplication::instance()) {
    app = std::make_unique<QApplication>(argc, argv);  // takes out Qt's own options
    QApplication::setStyle(QStyleFactory::create("Fusion"));
  }
  WString line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += path_text(argv[i]);  // an argument may name a file: it keeps its bytes
  }
  command_line_ = line;
  start_failed_ = false;
  exit_code_ = 0;

  raise(StartEvent);
  if (!start_failed_) raise(RunEvent);
  raise(EndEvent);
  deliver_posted_events();
  return exit_code_;
}

void WExeApplication::fail_start(int exit_code) {
  start_failed_ = true;
  exit_code_ = exit_code;
}

int WExeApplication::message_loop() {
  exit_code_ = ui_driver().message_loop();
  return exit_code_;
}

void WExeApplication::quit(int exit_code) {
  exit_code_ = exit_code;
  ui_driver().quit_message_loop(exit_code);
}

// ---- WTimer ----------------------------------------------------------------------

WTimer::~WTimer() {
  if (running_) ui_driver().stop_timer(*this);
}

void WTimer::start(int interval_ms, int tick_limit) {
  interval_ = std::max(0, interval_ms);
  limit_ = std::max(0, tick_limit);
  ticks_ = 0;
  running_ = true;
  ui_driver().start_timer(*this);
}

void WTimer::stop() {
  if (!running_) return;
  running_ = false;
  ui_driver().stop_timer(*this);
}

void WTimer::tick() {
  if (!running_) return;
  ++ticks_;
  // Stopped before the handlers run, so that a handler can start it again.
  if (limit_ && ticks_ >= limit_) stop();
  raise(TimerEvent);
}

// ---- posting, pauses, clock ------------------------------------------------------

void post_user_event(WObject& target, int code) {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::postEvent(post_office(), new PostedUserEvent(target.lifetime(), &target, code));
}

void deliver_posted_events() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::sendPostedEvents(post_office(), kPostedUserEvent);
}

void finish_posted_work() {
  if (!QCoreApplication::instance()) return;
  // Every event posted so far (our user events, and the toolkit's own: layouts, repaints,
  // queued calls), as the loop delivers them: left posted, they pile up, and each one
  // posted later is compared with them all.
  QCoreApplication::sendPostedEvents();
  // Deferred deletions wait for a message loop to return to; with none running they are
  // delivered only when asked for by their kind.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void pause_ms(int ms) { ui_driver().pause(ms); }

std::int64_t clock_ms() { return ui_driver().clock_ms(); }

std::tm local_time() { return ui_driver().local_time(); }

WSize screen_size() { return ui_driver().screen_size(); }

void set_pointer_pos(const WWindow& window, WPoint point) {
  QWidget* w = qt_widget(window);
  if (!w) return;
  // Where the window's own mouse events count from: inside a frame's border.
  QPoint origin = w->contentsRect().topLeft();
  QPoint on_screen = w->mapToGlobal(origin + QPoint(point.x, point.y));
  ui_driver().set_pointer_pos(WPoint{on_screen.x(), on_screen.y()});
}

WPoint pointer_pos() { return ui_driver().pointer_pos(); }

WPoint pointer_pos(const WWindow& window) {
  const WPoint on_screen = ui_driver().pointer_pos();
  QWidget* w = qt_widget(window);
  if (!w) return on_screen;
  const QPoint at = w->mapFromGlobal(QPoint(on_screen.x, on_screen.y)) - w->contentsRect().topLeft();
  return WPoint{at.x(), at.y()};
}
