// Forms built from dialog resources.
#include <QApplication>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/driver.h"
#include "platform/qt/focus_mark.h"
#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wfont.h"

namespace {

// Windows' MulDiv: a * b / c, rounded half away from zero.
int mul_div(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

// A form whose code and table disagree cannot be shown as meant: stop at once, naming
// what to fix, instead of opening a form with a control missing or of the wrong kind.
[[noreturn]] void bad_binding(const wres::Dialog* res, const char* name, int id, const char* problem) {
  std::fprintf(stderr, "Form %s: member \"%s\" is bound to id %d, %s\n", res ? res->name : "(no table)", name, id,
               problem);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

WFormWindow::WFormWindow() = default;

WFormWindow::~WFormWindow() {
  // The opener destroys a form that is still open: take the window down without events,
  // as the form's own handlers are already gone.
  open_ = false;
  default_button_ = cancel_button_ = nullptr;
  controls_.clear();
  if (auto* host = qobject_cast<FormHost*>(qt_widget(*this))) host->detach();
  if (auto* app = WExeApplication::instance(); app && app->main_window() == this) app->set_main_window(nullptr);
}

void WFormWindow::connect_form_events() {
  wire(true, *this, CreateEvent, &WFormWindow::create_controls);
  wire(true, *this, CloseEvent, &WFormWindow::close_form);
  wire(true, *this, DestroyEvent, &WFormWindow::destroy_controls);
}

void WFormWindow::bind_controls(std::initializer_list<Binding> bindings) {
  bindings_.insert(bindings_.end(), bindings.begin(), bindings.end());
}

bool WFormWindow::create_controls(WWindow&, WObject&, WEventData&) {
  for (const Binding& b : bindings_) b.store_(b.slot_, attach_control(b.make_(), b.kind_, b.id_, b.name_));
  std::string_view name = resource_ ? resource_->name : "";
  if (name.starts_with("ID_")) name.remove_prefix(3);
  set_name(WString(name));
  set_properties();
  connect_control_events(true);
  set_tab_order();
  form_created();
  if (!hidden_run_) show();
  return false;
}

bool WFormWindow::close_form(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool WFormWindow::destroy_controls(WWindow&, WObject&, WEventData&) {
  connect_control_events(false);
  delete_controls();
  return true;
}

void WFormWindow::set_tab_order() {
  std::vector<WWindow*> order;
  for (const auto& c : controls_) order.push_back(c.get());
  tab_order(order);
}

WRect WFormWindow::dialog_to_pixels(int x, int y, int width, int height) const {
  return WRect{mul_div(x, base_units_.width, 4), mul_div(y, base_units_.height, 8),
               mul_div(width, base_units_.width, 4), mul_div(height, base_units_.height, 8)};
}

bool WFormWindow::create_window(const wres::Dialog& res, WWindow* owner, Mode mode) {
  if (open_ || !QApplication::instance()) return false;
  resource_ = &res;
  owner_ = owner;
  mode_ = mode;
  base_units_ = dialog_base_units(res.font);

  auto* host = new FormHost(this);
  native_->widget = host;
  host->setObjectName(res.name);
  Qt::WindowFlags flags = mode == Mode::Modal ? Qt::Dialog : Qt::Window;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (res.style & wres::SysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (res.style & wres::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (res.style & wres::MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  host->setWindowFlags(flags);
  host->setWindowIcon(resource_icon(100));
  host->setFont(qt_font(res.font));
  font_ = res.font;
  text_ = res.caption;
  host->setWindowTitle(display_text(text_));
  host->winId();  // the platform window exists from now on, so its frame can be known
  host->watch_platform_window();

  WRect client = dialog_to_pixels(res.x, res.y, res.width, res.height);
  base_client_ = laid_out_ = WSize{client.width, client.height};
  if (res.style & wres::SizingFrame) host->resize(client.width, client.height);
  else host->setFixedSize(client.width, client.height);

  // Centred on the owner when it is on the screen, else on the screen.
  QRect around = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
  if (QWidget* o = qt_widget_or_null(owner); o && o->isVisible()) around = o->frameGeometry();
  host->move(around.center() - QPoint(client.width / 2, client.height / 2));

  // Modal from the start: the form shows itself at the end of its creation, and a window
  // shown before it was made modal blocks nothing (a click on the map behind a piece form
  // would open a second one).
  if (mode == Mode::Modal) host->setWindowModality(Qt::ApplicationModal);

  open_ = true;
  std::weak_ptr<void> alive = lifetime();
  raise(CreateEvent);
  if (alive.expired()) return true;

  // A form may close itself while it is being created (the file pickers do).
  if (!open_) return true;
  if (mode == Mode::Modal) {
    ui_driver().run_modal(*this);
  } else {
    ui_driver().modeless_opened(*this);
  }
  return true;
}

void WFormWindow::close_window() {
  if (!open_) return;
  open_ = false;
  auto* host = qobject_cast<FormHost*>(qt_widget(*this));
  if (host) hide();  // keeping its place, which its DestroyEvent handlers may read
  std::weak_ptr<void> alive = lifetime();
  raise(DestroyEvent);
  if (alive.expired()) return;
  delete_controls();
  if (host) {
    host->detach();
    emit host->window_closed();
    host->deleteLater();
  }
  native_->widget = nullptr;
  if (auto* app = WExeApplication::instance(); app && app->main_window() == this) app->quit(0);
}

WControl* WFormWindow::attach_control(std::unique_ptr<WControl> control, wres::Kind kind, int id, const char* name) {
  const wres::Control* found = resource_ ? resource_->control(id) : nullptr;
  if (!found) bad_binding(resource_, name, id, "which the form's table lacks");
  if (found->kind != kind) {
    const std::string problem = std::string("a ") + wres::kind_name(found->kind) +
                                " in the form's table, but the member is a W" + wres::kind_name(kind);
    bad_binding(resource_, name, id, problem.c_str());
  }
  for (const auto& made : controls_)
    if (made->id() == id) bad_binding(resource_, name, id, "which another control of the form has already");
  const wres::Control& entry = *found;
  control->id_ = id;
  control->form_ = this;
  control->set_name(name);
  control->create_native(entry);
  if (QWidget* w = qt_widget(*control)) {
    // Between a menu bar and a status bar, the controls live in the client area.
    if (QWidget* client = client_area(qt_widget(*this)); client && w->parentWidget() != client) w->setParent(client);
    w->setObjectName(name);
    WRect r = dialog_to_pixels(entry.x, entry.y, entry.width, entry.height);
    w->setGeometry(r.left, r.top, r.width, r.height);
    w->setFont(qt_font(font_));
    use_control_style(w);
    if (entry.tool_tip) w->setToolTip(display_text(entry.tool_tip));
    if (entry.style & wres::Disabled) w->setEnabled(false);
    w->setVisible(!(entry.style & wres::Hidden));
    leave_access_key_to_form(w);
  }
  WControl* button = entry.style & wres::Default ? control.get() : nullptr;
  controls_.push_back(std::move(control));
  if (button) set_default_button(button);
  return controls_.back().get();
}

void WFormWindow::delete_controls() {
  default_button_ = cancel_button_ = nullptr;
  controls_.clear();
  for (const Binding& b : bindings_) b.store_(b.slot_, nullptr);
}

WControl* WFormWindow::find_control(const WString& name) const {
  for (const auto& c : controls_)
    if (c->name() == name) return c.get();
  return nullptr;
}

std::vector<WControl*> WFormWindow::controls() const {
  std::vector<WControl*> out;
  for (const auto& c : controls_) out.push_back(c.get());
  return out;
}

void WFormWindow::tab_order(const std::vector<WWindow*>& order) {
  QWidget* previous = nullptr;
  for (WWindow* window : order) {
    QWidget* w = qt_widget_or_null(window);
    if (!w) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

void WFormWindow::set_icon(int resource_id) {
  if (QWidget* w = qt_widget(*this)) w->setWindowIcon(resource_icon(resource_id));
}

void WFormWindow::set_default_button(WControl* button) {
  // Any kind of button may be the default, a picture button as well as one with a caption.
  if (!dynamic_cast<WCommandButton*>(button) && !dynamic_cast<WPictureButton*>(button)) button = nullptr;
  default_button_ = button;
  for (const auto& c : controls_)
    if (auto* b = qobject_cast<QPushButton*>(qt_widget(*c))) b->setDefault(c.get() == button);
}

void WFormWindow::set_cancel_button(WCommandButton* button) { cancel_button_ = button; }

WControl* WFormWindow::focus_rest() const {
  // Only while the form still holds it: its controls go before the form does.
  for (const auto& c : controls_)
    if (c.get() == focus_rest_) return focus_rest_;
  return nullptr;
}

void WFormWindow::apply_resize(int old_width, int old_height, int new_width, int new_height) {
  // A menu bar and a status bar take their heights from the window's: the client area is
  // what lies between them.
  if (QWidget* host = qt_widget(*this); host && client_area(host) != host) {
    const int bars = form_bars_height(host);
    if (old_height >= 0) old_height = std::max(0, old_height - bars);
    new_height = std::max(0, new_height - bars);
  }
  // The controls move from the size they were last laid out for, which also covers a size
  // set before the window showed (Qt then reports no old size). Each share is taken of the
  // whole change since creation, so many small steps (a dragged frame) land where one large
  // step does, instead of losing a rounded-off fraction at every step.
  if (resource_ && (new_width != laid_out_.width || new_height != laid_out_.height)) {
    int from_x = laid_out_.width - base_client_.width, to_x = new_width - base_client_.width;
    int from_y = laid_out_.height - base_client_.height, to_y = new_height - base_client_.height;
    auto moved = [](int from, int to, int percent) { return mul_div(to, percent, 100) - mul_div(from, percent, 100); };
    for (const auto& c : controls_) {
      const wres::Control* entry = resource_->control(c->id());
      QWidget* w = qt_widget(*c);
      if (!entry || !w) continue;
      const wres::ResizeRule& rule = entry->resize;
      if (!rule.x && !rule.y && !rule.width && !rule.height) continue;
      QRect g = w->geometry();
      w->setGeometry(g.x() + moved(from_x, to_x, rule.x), g.y() + moved(from_y, to_y, rule.y),
                     std::max(0, g.width() + moved(from_x, to_x, rule.width)),
                     std::max(0, g.height() + moved(from_y, to_y, rule.height)));
    }
  }
  laid_out_ = WSize{new_width, new_height};
  WEventData ev;
  ev.old_rect = WRect{0, 0, std::max(0, old_width), std::max(0, old_height)};
  ev.new_rect = WRect{0, 0, new_width, new_height};
  raise(ResizeEvent, ev);
}

// ---- The bars around the client area ---------------------------------------------

namespace {

// Keeps a form's menu bar along the top of its window, its status bar along the foot and
// the client area with the controls between them, whenever the window's size changes.
// It watches the window before the window's own handling of a new size runs, so the
// controls are laid out for the client area as it is after the change. While the form
// scrolls, the client area keeps its own size inside a scroll area between the bars.
class FormBars : public QObject {
 public:
  explicit FormBars(QWidget* host) : QObject(host), host_(host) {
    setObjectName("form_bars");
    client_ = new QWidget(host);
    client_->setObjectName("client_area");
    client_->setGeometry(0, 0, host->width(), host->height());
    client_->show();
    host->installEventFilter(this);
  }

  static FormBars* of(const QWidget* host) {
    return host ? dynamic_cast<FormBars*>(host->findChild<QObject*>("form_bars", Qt::FindDirectChildrenOnly)) : nullptr;
  }

  QWidget* client() const { return client_; }

  // The height the bars take from the window.
  int bars_height() const { return height_of(top_) + height_of(foot_); }

  void set_bar(QWidget* bar, bool top) {
    (top ? top_ : foot_) = bar;
    lay_out();
  }
  bool drop_bar(QWidget* bar) {
    if (top_ != bar && foot_ != bar) return false;
    (top_ == bar ? top_ : foot_) = nullptr;
    lay_out();
    return true;
  }

  void lay_out() {
    const int width = host_->width(), height = host_->height();
    const int top = height_of(top_), foot = height_of(foot_);
    if (top_) top_->setGeometry(0, 0, width, top);
    if (foot_) foot_->setGeometry(0, height - foot, width, foot);
    if (scroll_) scroll_->setGeometry(0, top, width, std::max(0, height - top - foot));
    else client_->setGeometry(0, top, width, std::max(0, height - top - foot));
  }

  bool scrolled() const { return scroll_ != nullptr; }
  // The client area into a scroll area, keeping its size, or back into the window.
  void set_scrolled(bool on) {
    if (on == scrolled()) return;
    if (on) {
      const QSize size = client_->size();
      scroll_ = new QScrollArea(host_);
      scroll_->setObjectName("form_scroll");
      scroll_->setFrameShape(QFrame::NoFrame);
      scroll_->setWidgetResizable(false);
      scroll_->setWidget(client_);  // which now fills its face in the form's colour
      client_->resize(size);
      scroll_->show();
    } else {
      scroll_->takeWidget();
      client_->setParent(host_);
      client_->setAutoFillBackground(false);  // the window fills it again
      client_->show();
      delete scroll_.data();
    }
    lay_out();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == host_ && event->type() == QEvent::Resize) lay_out();
    return false;
  }

 private:
  int height_of(const QWidget* bar) const {
    if (!bar) return 0;
    // A menu bar wraps its entries onto more lines when the window is narrow.
    int h = bar->hasHeightForWidth() ? bar->heightForWidth(host_->width()) : -1;
    return h > 0 ? h : bar->sizeHint().height();
  }

  QWidget* host_;
  QWidget* client_;
  QPointer<QWidget> top_, foot_;
  QPointer<QScrollArea> scroll_;
};

// The form's bars, made when it has none yet: the controls made so far move into the
// client area, where they keep their places.
FormBars* form_bars(WFormWindow& form, QWidget* host) {
  if (FormBars* bars = FormBars::of(host)) return bars;
  auto* bars = new FormBars(host);
  for (WControl* control : form.controls()) {
    QWidget* w = qt_widget(*control);
    if (!w || w->parentWidget() != host) continue;
    const QRect place = w->geometry();
    const bool hidden = w->isHidden();
    w->setParent(bars->client());
    w->setGeometry(place);
    w->setVisible(!hidden);
  }
  return bars;
}

// Grows (or shrinks) a form's window by some height, fixed size or not.
void grow_window(QWidget* host, int extra) {
  QSize size(host->width(), std::max(0, host->height() + extra));
  if (host->minimumSize() == host->maximumSize()) host->setFixedSize(size);
  else host->resize(size);
}

}  // namespace

QWidget* client_area(QWidget* window) {
  if (!window || !window->isWindow()) return window;
  FormBars* bars = FormBars::of(window);
  return bars ? bars->client() : window;
}

int form_bars_height(const QWidget* window) {
  const FormBars* bars = FormBars::of(window);
  return bars ? bars->bars_height() : 0;
}

bool form_scrolls(const QWidget* window) {
  const FormBars* bars = FormBars::of(window);
  return bars && bars->scrolled();
}

void set_form_scrolls(WFormWindow& form, bool on) {
  QWidget* host = qt_widget(form);
  if (!host || on == form_scrolls(host)) return;
  form_bars(form, host)->set_scrolled(on);
}

void host_form_bar(WFormWindow& form, QWidget* bar, bool top) {
  QWidget* host = qt_widget(form);
  if (!host || !bar) return;
  FormBars* bars = form_bars(form, host);
  const int before = bars->bars_height();
  bar->setParent(host);
  bars->set_bar(bar, top);
  bar->show();
  grow_window(host, bars->bars_height() - before);
  bars->lay_out();
}

void unhost_form_bar(WFormWindow& form, QWidget* bar) {
  QWidget* host = qt_widget(form);
  FormBars* bars = FormBars::of(host);
  if (!bars || !bar) return;
  const int before = bars->bars_height();
  if (!bars->drop_bar(bar)) return;
  bar->hide();
  grow_window(host, bars->bars_height() - before);
  bars->lay_out();
}
