// Windows and forms on Qt widgets.
#include <QResizeEvent>
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>
#include <QWindow>
#include <map>
#include <optional>

#include "platform/driver.h"
#include "platform/qt/focus_mark.h"
#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wfont.h"
#include "platform/wframe.h"
#include "platform/wkeys.h"

namespace {

// ---- frames ----
//
// A form's place is its outer rectangle, frame included (platform/wframe.h). The window
// system places the client area, and frames a window only as it shows it: until then the
// frame seen last round the same form, else round any form, is counted, and once the window
// is framed, a place given before is settled with the frame it got. What a window system
// tells of a frame while it is still framing the window (shown, and not yet exposed) is
// not trusted: it can put the whole frame below and to the right. A frame told before
// the window shows (the offscreen platform knows it from the start) is believed. Off the
// screen again (hidden, or shown again and not yet framed anew), a window keeps the frame
// it had there: a window system that takes the frame away as it hides the window reports
// none meanwhile, and a place given then would put the client area where the frame was.

std::optional<WFrameMargins> last_frame_seen;
std::map<QString, WFrameMargins> frames_seen;  // by the form's resource name

WFrameMargins margins_between(const QRect& frame, const QRect& client) {
  return WFrameMargins{client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                       frame.bottom() - client.bottom()};
}

// The frame the platform reports round a window; nothing when it reports none.
std::optional<WFrameMargins> reported_frame(const QWidget* w) {
  if (QRect frame = w->frameGeometry(), client = w->geometry(); frame != client) return margins_between(frame, client);
  if (const QWindow* handle = w->windowHandle(); handle && !handle->frameMargins().isNull()) {
    const QMargins m = handle->frameMargins();
    return WFrameMargins{m.left(), m.top(), m.right(), m.bottom()};
  }
  return std::nullopt;
}

// The frame round a form's window as the window system has told it; nothing while it has not.
std::optional<WFrameMargins> told_frame(const WWindow& window, const QWidget* w) {
  if (w->windowFlags() & Qt::FramelessWindowHint) return WFrameMargins{};
  WWindow::Native& native = *window.native();
  if (native.framed && !native.on_screen && native.on_screen_frame) return native.on_screen_frame;
  std::optional<WFrameMargins> reported;
  const auto* form = dynamic_cast<const WFormWindow*>(&window);
  if (std::optional<WFrameMargins> stand_in = form ? ui_driver().window_frame(*form) : std::nullopt) {
    // The driver's window system frames the window while it is on the screen, and only then.
    if (native.on_screen) reported = stand_in;
  } else {
    reported = reported_frame(w);
    if (reported && !plausible_frame(*reported)) return std::nullopt;
  }
  if (native.framed) {
    const WFrameMargins frame = reported.value_or(WFrameMargins{});  // none: the window system drew none
    if (native.on_screen) native.on_screen_frame = frame;
    return frame;
  }
  if (!w->isVisible()) {
    native.reported_unshown = reported;
    return reported;
  }
  // Shown and not yet framed: believed only as the platform told it before the window showed.
  if (reported && native.reported_unshown == reported) return reported;
  return std::nullopt;
}

void remember_frame(const QWidget* w, WFrameMargins frame) {
  if (w->windowFlags() & Qt::FramelessWindowHint) return;
  last_frame_seen = frame;
  frames_seen[w->objectName()] = frame;
}

// The frame to count round a form's window: its own once told, else one seen before.
WFrameMargins counted_frame(const WWindow& window, const QWidget* w) {
  if (std::optional<WFrameMargins> told = told_frame(window, w)) {
    remember_frame(w, *told);
    return *told;
  }
  if (auto seen = frames_seen.find(w->objectName()); seen != frames_seen.end()) return seen->second;
  return last_frame_seen.value_or(WFrameMargins{});
}

WRect client_rect_of(const QWidget* w) {
  const QRect g = w->geometry();
  return WRect{g.x(), g.y(), g.width(), g.height()};
}

// Puts a window's client area at the rectangle.
void place_client(QWidget* w, WRect client) {
  const QSize size(client.width, client.height);
  const QSize before = w->size();
  if (w->minimumSize() == w->maximumSize()) w->setFixedSize(size);
  else w->resize(size);
  // The client area's own position: Qt's move would count the frame it knows of, which
  // is none before the window shows.
  w->setGeometry(QRect(QPoint(client.left, client.top), w->size()));
  // A hidden window hears of its new size only when it shows; a form lays itself out at
  // once, as its start-up expects, so the size change is delivered now.
  if (!w->isVisible() && w->size() != before && qobject_cast<FormHost*>(w)) {
    QResizeEvent resized(w->size(), before);
    QApplication::sendEvent(w, &resized);
    w->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
}

// ---- whole on the screen ----
//
// A form shows whole in the screen's area (the screen less the desktop's panels), as a box
// does: moved the least that puts it inside, its frame counted. Larger than the area, it
// takes the area's size on that side: a form the user may size lays its controls out for
// that size, as when he sizes it; a form of fixed size keeps its client area whole, which
// scrolls inside the smaller window.
void keep_form_on_screen(WFormWindow& form, QWidget* w) {
  const WFrameMargins frame = counted_frame(form, w);
  const WRect window = form.rect();
  const bool scrolls = form_scrolls(w);
  // The window that shows the whole form.
  WRect whole = window;
  if (scrolls) {
    const QWidget* client = client_area(w);
    whole.width = client->width() + frame.left + frame.right;
    whole.height = client->height() + form_bars_height(w) + frame.top + frame.bottom;
  }
  const WRect area = ui_driver().work_area(whole);
  WRect kept = kept_within(whole, area);
  const bool fits = kept.width == whole.width && kept.height == whole.height;
  const bool sizable = form.resource() && (form.resource()->style & wres::SizingFrame);
  if (!fits && !sizable) {
    // The scroll bar across one side takes room from the other, where the area has it.
    const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    if (kept.height < whole.height) whole.width += bar;
    if (kept.width < whole.width) whole.height += bar;
    kept = kept_within(whole, area);
    set_form_scrolls(form, true);
  }
  if (kept != window) {
    // The window's own size is asked for, as the frame counted may not be the one it gets:
    // where the form fits, its whole size; where it does not, the area's less the frame.
    WWindow::Native& native = *form.native();
    const bool told = told_frame(form, w).has_value();
    const WRect client = client_within(kept, frame);
    place_client(w, client);
    if (told) native.unsettled.reset();
    else native.unsettled = WPlacement{kept, frame, true};
  }
  if (fits || sizable) set_form_scrolls(form, false);
}

// A form's window has been framed: a place given before is settled with the frame it got.
// Then, as it comes on the screen, it is kept whole there with the frame known (a frame
// higher than the one counted can take its foot past the screen's edge); later the user
// may put it where he likes.
void settle_frame(WFormWindow& form) {
  WWindow::Native& native = *form.native();
  QWidget* w = native.widget.data();
  if (!w) return;
  const bool coming_on_screen = !native.on_screen;
  native.framed = true;
  native.on_screen = w->isVisible();
  const std::optional<WFrameMargins> told = told_frame(form, w);
  if (!told) return;
  remember_frame(w, *told);
  if (native.unsettled) {
    const WPlacement asked = *native.unsettled;
    native.unsettled.reset();
    if (std::optional<WRect> client = placement_settled(asked, *told)) place_client(w, *client);
  }
  if (coming_on_screen && w->isVisible()) keep_form_on_screen(form, w);
}

// Hidden, a window keeps the place it had: the window system may meanwhile report its
// client area anywhere (at the corner of the screen, as it takes the frame away).
void keep_place(WWindow& window, QWidget* w) {
  if (w->isWindow() && w->isVisible()) window.native()->kept = window.rect();
}

// ---- key delivery ----
//
// A key goes to the window that has the focus: the control, or the form when no control
// has it. Its KeyDownEvent (KeyUpEvent for a release) runs first, then CharacterPressEvent
// for a key that types a character; a handler that reports either handled takes the key,
// otherwise the window's own handling follows (typing, stepping a scroll bar), and keys it
// leaves go on to the form's dialog keys. A control's key does not reach the form's
// KeyDownEvent: forms whose keys must work whatever has the focus pass them on from each
// control. Tab, Enter and Escape (without Ctrl or Alt) belong to a dialog form and raise
// nothing. Menu accelerators take their keys before any of this.
//
// One filter on the application sees each key before the widget does. Qt offers a key
// the widget leaves to each of its parents in turn, through the same filter: the handlers
// run only where the key was sent, the window with the focus.

Qt::MouseButtons buttons_held;

WWindow* key_window(QWidget* widget) {
  auto* host = qobject_cast<FormHost*>(widget->window());
  WFormWindow* form = host ? host->form() : nullptr;
  if (!form || !form->is_open()) return nullptr;
  if (widget == host) return form;
  // The control the widget is, or lies inside (the field of a combo box).
  for (QWidget* w = widget; w && w != host; w = w->parentWidget())
    for (WControl* control : form->controls())
      if (qt_widget(*control) == w) return control;
  return nullptr;  // a menu bar, or a widget of the layer's own
}

bool dialog_key(const WWindow& target, const QKeyEvent* key) {
  const auto* form = dynamic_cast<const WFormWindow*>(&target);
  if (!form) form = static_cast<const WControl&>(target).form();
  if (!form || form->mode() == WFormWindow::Mode::Plain) return false;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  int vk = virtual_key(key->key(), key->modifiers());
  return vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE;
}

// Runs the key's handlers on the window; true when one of them took the key (or the
// window went meanwhile).
bool raise_key(WWindow& target, const QKeyEvent* key) {
  std::weak_ptr<void> alive = target.lifetime();
  const unsigned flags = event_flags(key->modifiers(), buttons_held);
  const int vk = virtual_key(key->key(), key->modifiers());
  bool handled = false;
  if (key->type() == QEvent::KeyRelease) {
    // A held key repeats its press; only the last release lets it go.
    if (!vk || key->isAutoRepeat()) return false;
    WEventData data;
    data.key = vk;
    data.flags = flags;
    handled = target.raise(KeyUpEvent, data);
    return handled || alive.expired();
  }
  if (vk) {
    WEventData data;
    data.key = vk;
    data.flags = flags;
    handled = target.raise(KeyDownEvent, data);
    if (alive.expired()) return true;
  }
  // The character as the texts hold it, Windows-1252; control characters included, as
  // Backspace, Enter and Ctrl with a letter give them.
  const QString text = key->text();
  if (!text.isEmpty() && text[0] != QChar(0x7F)) {
    WString typed = from_qstring(text.left(1));
    WEventData data;
    data.key = static_cast<unsigned char>(typed.empty() ? '?' : typed[0]);
    data.flags = flags;
    handled = target.raise(CharacterPressEvent, data) || handled;
    if (alive.expired()) return true;
  }
  return handled;
}

// The form a key sent to the widget is the form's own: the widget is the one with the
// focus of an open form's window (or the window, when nothing in it has the focus).
WFormWindow* form_of_key(QObject* receiver) {
  if (!receiver->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(receiver);
  auto* host = qobject_cast<FormHost*>(widget->window());
  WFormWindow* form = host ? host->form() : nullptr;
  if (!form || !form->is_open()) return nullptr;
  QWidget* focus = host->focusWidget();
  return widget == (focus ? focus : host) ? form : nullptr;
}

// Whether the key opens a menu of the form's menu bar (its title marks the letter) or is
// one of the form's accelerators.
bool menu_key(const WFormWindow& form, const QKeyEvent* key) {
  const QKeySequence pressed(key->keyCombination());
  if (QMenuBar* bar = form.form_menu_bar() ? qt_menu_bar(*form.form_menu_bar()) : nullptr)
    for (QAction* title : bar->actions())
      if (title->isVisible() && QKeySequence::mnemonic(title->text()) == pressed) return true;
  for (QShortcut* accelerator : qt_widget(form)->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
    if (accelerator->isEnabled() && accelerator->key() == pressed) return true;
  return false;
}

// Alt with a character is the form's access key, not one of Qt's shortcuts: Qt's own
// mnemonics would press a button only after a delay, without its key handlers first, and
// pass labels by. The form's menus and accelerators keep their keys.
bool form_takes_alt_key(QObject* receiver, const QKeyEvent* key) {
  if (!alt_character(key)) return false;
  WFormWindow* form = form_of_key(receiver);
  return form && !menu_key(*form, key);
}

class KeyRouter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        buttons_held = static_cast<QMouseEvent*>(event)->buttons();
        return false;
      case QEvent::ShortcutOverride:
        // Escape on a dropped-down list closes the list, not the form under it. Qt lets the
        // list close as the key is offered to the shortcuts, and then gives the key itself
        // to the form, whose Escape closes it: taken here as no shortcut's, the key goes to
        // the list, which closes and keeps it.
        if (QApplication::activePopupWidget() && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
          event->accept();
          return true;
        }
        if (form_takes_alt_key(receiver, static_cast<QKeyEvent*>(event))) {
          event->accept();  // taken as no shortcut's: the key goes to the focus, and on here
          return true;
        }
        return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        break;
      default:
        return false;
    }
    if (!receiver->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(receiver);
    QWidget* window = widget->window();
    QWidget* focus = window->focusWidget();
    if (widget != (focus ? focus : window)) return false;  // a parent offered what the focus left
    auto* key = static_cast<QKeyEvent*>(event);
    WWindow* target = key_window(widget);
    if (!target || dialog_key(*target, key)) return false;
    const QPointer<QWidget> had_focus = focus ? focus : window;
    if (event->type() == QEvent::KeyPress && alt_character(key)) {
      // Alt with a character never types: its handlers hear it, then it is an access key.
      const QPointer<QWidget> alive(window);
      if (!raise_key(*target, key) && alive)
        if (WFormWindow* form = form_of_key(alive->focusWidget() ? alive->focusWidget() : alive.data()))
          press_access_key(access_key_control(*form, key->text()[0], alive->focusWidget()));
      event->accept();
      return true;
    }
    if (!raise_key(*target, key)) {
      // A handler that moved the focus has dealt with the key: offered on to the parents,
      // it would reach the window that has the focus now and run a second time.
      QWidget* now = window->focusWidget();
      if ((now ? now : window) == had_focus.data()) return false;
    }
    event->accept();
    return true;
  }
};

void route_keys() {
  static QPointer<KeyRouter> router;
  if (router || !QCoreApplication::instance()) return;
  router = new KeyRouter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(router);
}

}  // namespace

unsigned event_flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  unsigned flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= ShiftFlag;
  if (modifiers & Qt::ControlModifier) flags |= ControlFlag;
  if (modifiers & Qt::AltModifier) flags |= AltFlag;
  if (buttons & Qt::LeftButton) flags |= LeftButtonFlag;
  if (buttons & Qt::MiddleButton) flags |= MiddleButtonFlag;
  if (buttons & Qt::RightButton) flags |= RightButtonFlag;
  return flags;
}

WEventData mouse_data(const QMouseEvent* event) {
  WEventData data;
  const QPoint at = event->position().toPoint();
  data.point = WPoint{at.x(), at.y()};
  data.flags = event_flags(event->modifiers(), event->buttons());
  return data;
}

Qt::MouseButtons held_mouse_buttons() { return buttons_held; }

// ---- WWindow ---------------------------------------------------------------------

void forget_seen_frames() {
  last_frame_seen.reset();
  frames_seen.clear();
}

WFrameMargins likely_frame(const QWidget* window) {
  if (window) {
    if (auto* host = qobject_cast<const FormHost*>(window); host && host->form())
      return counted_frame(*host->form(), window);
    if (window->windowFlags() & Qt::FramelessWindowHint) return WFrameMargins{};
    if (std::optional<WFrameMargins> reported = reported_frame(window); reported && plausible_frame(*reported))
      return *reported;
  }
  return last_frame_seen.value_or(WFrameMargins{});
}

QWidget* qt_widget(const WWindow& window) {
  return window.native() ? window.native()->widget.data() : nullptr;
}

WWindow::WWindow() : native_(std::make_unique<Native>()) {}

WWindow::~WWindow() {
  if (QWidget* w = native_->widget.data()) {
    w->disconnect();
    w->hide();
    w->deleteLater();
  }
}

WString WWindow::text() const { return text_; }

namespace {
bool holds_focus(QWidget* w);
void settle_fallen_focus(QWidget* lost);
}  // namespace

void WWindow::set_text(const WString& text) {
  const bool changed = text != text_;
  text_ = text;
  QWidget* w = qt_widget(*this);
  if (!w) return;
  QSignalBlocker block(w);
  if (w->isWindow()) w->setWindowTitle(display_text(text));
  else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(display_text(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(display_text(text));
    leave_access_key_to_form(button);
    mark_follows_text(button);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) group->setTitle(display_text(text));
  // A command button that takes another caption does something else now ("Pick One"
  // turns into "Clear", which deletes): the user chose it for what it did, so it gives up
  // the focus as a greyed one does, and Enter presses only the form's default button.
  if (changed && qobject_cast<QPushButton*>(w) && !w->isWindow() && holds_focus(w)) settle_fallen_focus(w);
}

void WWindow::move(int left, int top, int width, int height) {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  if (w->isWindow()) {
    const WRect outer{left, top, std::max(0, width), std::max(0, height)};
    const bool told = told_frame(*this, w).has_value();
    const WFrameMargins frame = counted_frame(*this, w);
    // A move that keeps the size keeps the client size the window has: one asked for
    // before, or, while nothing was asked, the form's own (its table gives the client
    // area's size). Once framed, a frame other than the one counted would take its height
    // from the client area, cutting off the form's foot.
    const WRect now = rect();
    const bool client_size_asked =
        native_->unsettled ? native_->unsettled->client_size_asked && outer.width == native_->unsettled->outer.width &&
                                 outer.height == native_->unsettled->outer.height
                           : outer.width == now.width && outer.height == now.height;
    place_client(w, client_within(outer, frame));
    if (told) native_->unsettled.reset();
    else native_->unsettled = WPlacement{outer, frame, client_size_asked};
    if (w->isVisible()) native_->kept.reset();
    else if (native_->kept) native_->kept = outer;
  } else {
    w->setGeometry(left, top, std::max(0, width), std::max(0, height));
  }
}

void WWindow::move_to(int left, int top) {
  WRect r = rect();
  move(left, top, r.width, r.height);
}

void WWindow::resize(int width, int height) {
  WRect r = rect();
  move(r.left, r.top, width, height);
}

int WFormWindow::caption_width(const WString& caption) const {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const int text = QFontMetrics(font).horizontalAdvance(display_text(caption));
  const QWidget* w = qt_widget(*this);
  return caption_bar_width(text, w ? counted_frame(*this, w) : WFrameMargins{});
}

bool WFormWindow::fit_caption(const WString& caption) {
  const WRect r = rect();
  const int needed = caption_width(caption);
  if (needed <= r.width) return false;
  const int grown = needed - r.width;
  // The client area grows by as much, whatever frame the window system puts round it.
  const WSize client = client_size();
  resize_client(client.width + grown, client.height);
  move_to(r.left - grown / 2, r.top);
  for (WControl* control : controls()) {
    const wres::Control* entry = resource_ ? resource_->control(control->id()) : nullptr;
    if (entry && entry->resize.x == 0 && entry->resize.width == 0)
      control->move_to(control->left() + grown / 2, control->top());
  }
  return true;
}

void WWindow::resize_client(int width, int height) {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  if (!w->isWindow()) {
    resize(width, height);
    return;
  }
  if (form_scrolls(w)) {
    // The client area scrolls: it takes the size, and the window follows as far as the
    // screen lets it.
    QWidget* client = client_area(w);
    const QSize before = client->size();
    client->resize(std::max(0, width), std::max(0, height));
    if (auto* form = dynamic_cast<WFormWindow*>(this)) {
      const int bars = form_bars_height(w);
      form->apply_resize(before.width(), before.height() + bars, client->width(), client->height() + bars);
      keep_form_on_screen(*form, w);
    }
    return;
  }
  // The window's client area holds the form's own and the bars above and below it.
  const WSize now = client_size();
  const QSize size = w->size() + QSize(std::max(0, width) - now.width, std::max(0, height) - now.height);
  const WRect outer = rect();
  const bool told = told_frame(*this, w).has_value();
  const WFrameMargins frame = counted_frame(*this, w);
  const WRect client{outer.left + frame.left, outer.top + frame.top, size.width(), size.height()};
  place_client(w, client);
  const WRect placed = outer_around(client, frame);
  if (told) native_->unsettled.reset();
  else native_->unsettled = WPlacement{placed, frame, true};
  if (w->isVisible()) native_->kept.reset();
  else if (native_->kept) native_->kept = placed;
  // A form that grows on the screen stays whole there.
  if (auto* form = dynamic_cast<WFormWindow*>(this); form && w->isVisible()) keep_form_on_screen(*form, w);
}

WRect WWindow::rect() const {
  QWidget* w = qt_widget(*this);
  if (!w) return {};
  if (w->isWindow()) {
    if (!w->isVisible() && native_->kept) return *native_->kept;
    return outer_around(client_rect_of(w), counted_frame(*this, w));
  }
  const QRect r = w->geometry();
  return WRect{r.x(), r.y(), r.width(), r.height()};
}

WSize WWindow::client_size() const {
  QWidget* w = client_area(qt_widget(*this));  // a form's menu bar and status bar are not in it
  return w ? WSize{w->width(), w->height()} : WSize{};
}

namespace {

// ---- focus that falls ----
//
// Greyed or hidden, a control loses the focus, and Qt hands it to the next control of the
// tab order, whatever that is. A button reached so would take Enter (a focused button is
// the one Enter presses) or the space bar although the user never chose it: "Make New
// Pool" greys itself and "Delete Pool" beside it would delete at the next Enter. So the
// focus goes on instead to the next control of the tab order that is no button (a list,
// a text box), or to the form itself when there is none, where Enter presses the form's
// own default button. A button the user reaches by Tab or a click keeps both keys. A form
// whose keys belong to one control (the main window's map view) sends the focus there.

bool focus_may_rest_on(QWidget* w, QWidget* window) {
  return w != window && w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
         w->isVisibleTo(window) && !qobject_cast<QAbstractButton*>(w);
}

// Whether the focus of the widget's window lies on the widget or inside it.
bool holds_focus(QWidget* w) {
  QWidget* focus = w->window()->focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

void settle_fallen_focus(QWidget* lost) {
  QWidget* window = lost->window();
  if (auto* host = qobject_cast<FormHost*>(window); host && host->form())
    if (WControl* rest = host->form()->focus_rest())
      if (QWidget* w = qt_widget(*rest); w && w != lost && w->isEnabled() && w->isVisibleTo(window)) {
        w->setFocus(Qt::OtherFocusReason);
        return;
      }
  for (QWidget* w = lost->nextInFocusChain(); w && w != lost; w = w->nextInFocusChain())
    if (focus_may_rest_on(w, window)) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  if (QWidget* focus = window->focusWidget(); focus && focus != window) focus->clearFocus();
  window->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void WWindow::show() {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  if (w->isWindow() && !w->isVisible()) {
    // Back where it was hidden (or since put), whatever the window system reported meanwhile.
    if (native_->kept) place_client(w, client_within(*native_->kept, counted_frame(*this, w)));
    native_->kept.reset();
    (void)told_frame(*this, w);  // notes the frame the platform tells before the window shows
    if (auto* form = dynamic_cast<WFormWindow*>(this)) keep_form_on_screen(*form, w);
  }
  w->show();
  // A window that appears takes the input, as it does under a window manager.
  if (w->isWindow()) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    open_lists_asked_before_showing(w);
  }
}

void WWindow::hide() {
  if (QWidget* w = qt_widget(*this)) {
    keep_place(*this, w);
    const bool fell = !w->isWindow() && !w->isHidden() && holds_focus(w);
    w->hide();
    if (fell) settle_fallen_focus(w);
  }
}

bool WWindow::visible() const {
  QWidget* w = qt_widget(*this);
  if (!w) return false;
  return w->isWindow() ? w->isVisible() : !w->isHidden();
}

void WWindow::enable(bool on) {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  const bool fell = !on && !w->isWindow() && w->isEnabled() && holds_focus(w);
  w->setEnabled(on);
  if (fell) settle_fallen_focus(w);
}

bool WWindow::enabled() const {
  QWidget* w = qt_widget(*this);
  // The window's own state, whatever its form's.
  return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

void WWindow::set_font(const WString& descriptor) {
  font_ = descriptor;
  if (QWidget* w = qt_widget(*this)) w->setFont(qt_font(descriptor));
}

void WWindow::set_fore_color(WColor color) {
  fore_color_ = color;
  QWidget* w = qt_widget(*this);
  if (!w || !color.valid) return;
  // A disabled control shows the platform's greyed text whatever its colour, as a control
  // that only looks usable would invite a click that does nothing; enabled again, it shows
  // its colour. A form's colour reaches its controls the same way.
  QPalette pal = w->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) set_enabled_look(pal, role, color);
  w->setPalette(pal);
}

void WWindow::set_back_color(WColor color) {
  back_color_ = color;
  QWidget* w = qt_widget(*this);
  if (!w || !color.valid) return;
  QPalette pal = w->palette();
  if (w->isWindow()) {
    // A form keeps its face while it is disabled, as the platform's windows do.
    pal.setColor(QPalette::Window, qt_color(color));
  } else {
    // A disabled control shows the platform's disabled field on the form's face.
    set_enabled_look(pal, QPalette::Window, color);
    set_enabled_look(pal, QPalette::Base, color);
  }
  w->setPalette(pal);
  // A text box paints its own field; filled whole, it would also show the disabled field
  // round its frame, where the platform shows the form.
  w->setAutoFillBackground(w->backgroundRole() != QPalette::Base);
}

void WWindow::set_tool_tip(const WString& tip) {
  if (QWidget* w = qt_widget(*this)) w->setToolTip(display_text(tip));
}

WString WWindow::tool_tip() const {
  QWidget* w = qt_widget(*this);
  return w ? from_qstring(w->toolTip()) : WString();
}

void WWindow::set_focus() {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  // Focus needs an active window, also on a platform without a screen.
  if (QWidget* top = w->window(); top->isVisible() && !top->isActiveWindow()) {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  w->setFocus(Qt::OtherFocusReason);
}

bool WWindow::has_focus() const {
  QWidget* w = qt_widget(*this);
  return w && w->hasFocus();
}

void WWindow::repaint_window() {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  // A form's window the window system has not shown yet (offscreen, or before its first
  // expose) takes no paint from Qt; its PaintEvent still runs, as a repaint asks for.
  auto* host = qobject_cast<FormHost*>(w);
  if (host && w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed())) {
    if (host->form() && host->form()->is_open()) host->form()->raise(PaintEvent);
    return;
  }
  w->repaint();
}

void WWindow::bring_to_top() {
  if (QWidget* w = qt_widget(*this)) {
    QWidget* window = w->window();
    // A window on the screen only as an icon is not on top of anything.
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
  }
}

bool WWindow::has_window() const { return qt_widget(*this) != nullptr; }

WWindow* owner_above_modal_forms(WWindow* owner) {
  QWidget* asked = qt_widget_or_null(owner);
  auto* modal = qobject_cast<FormHost*>(QApplication::activeModalWidget());
  if (!asked || !modal || !modal->form() || !modal->form()->is_open()) return owner;
  // The modal form itself, or a window inside it, is not blocked by it.
  for (QWidget* w = asked->window(); w; w = w->parentWidget())
    if (w == modal) return owner;
  return modal->form();
}

QWidget* qt_parent_above_modal_windows(const WWindow* owner) {
  QWidget* asked = qt_widget_or_null(owner);
  QWidget* modal = QApplication::activeModalWidget();
  if (!asked || !modal) return asked;
  for (QWidget* w = asked->window(); w; w = w->parentWidget())
    if (w == modal) return asked;
  return modal;
}

int caption_room(const QString& caption) {
  // Window managers draw captions in a bold face of about the program's size, between
  // the window's icon on one side and its two or three buttons on the other.
  constexpr int icon_and_buttons = 4 * 26, borders = 2 * 12;
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + icon_and_buttons + borders;
}

// ---- FormHost --------------------------------------------------------------------

FormHost::FormHost(WFormWindow* form) : QWidget(nullptr), form_(form) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  route_keys();
  mark_the_focus();
}

void FormHost::closeEvent(QCloseEvent* event) {
  // The close box only asks: the form's CloseEvent handlers decide, and close_window closes.
  event->ignore();
  if (form_ && form_->is_open()) form_->raise(CloseEvent);
}

void FormHost::keyPressEvent(QKeyEvent* event) {
  if (!form_ || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
      form_->mode() == WFormWindow::Mode::Plain) {
    QWidget::keyPressEvent(event);
    return;
  }
  auto usable = [](QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
  // Both Enter keys are VK_RETURN.
  switch (virtual_key(event->key(), event->modifiers())) {
    case VK_RETURN: {
      // A focused button takes Enter itself, as it becomes the default while it has the
      // focus; else the form's default button, a picture button as well as a command button.
      QWidget* focus = focusWidget();
      WWindow* focused = focus ? key_window(focus) : nullptr;
      const bool button_has_focus =
          dynamic_cast<WCommandButton*>(focused) || dynamic_cast<WPictureButton*>(focused);
      auto* target = qobject_cast<QAbstractButton*>(button_has_focus ? focus
                                                                     : qt_widget_or_null(form_->default_button()));
      if (usable(target)) target->click();
      return;
    }
    case VK_ESCAPE: {
      QWidget* cancel = qt_widget_or_null(form_->cancel_button());
      if (usable(cancel)) static_cast<QPushButton*>(cancel)->click();
      else if (form_->is_open() && form_->escape_closes()) form_->raise(CloseEvent);
      return;
    }
    default:
      QWidget::keyPressEvent(event);
  }
}

void FormHost::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (form_ && form_->is_open()) form_->raise(PaintEvent);
}

void FormHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A client area that scrolls keeps its size whatever the window's.
  if (form_ && form_->is_open() && !form_scrolls(this))
    form_->apply_resize(event->oldSize().width(), event->oldSize().height(), event->size().width(),
                        event->size().height());
}

void FormHost::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (form_ && form_->is_open()) form_->raise(MoveEvent);
}

void FormHost::watch_platform_window() {
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
}

bool FormHost::eventFilter(QObject* watched, QEvent* event) {
  // A window is framed by the time it is first exposed on the screen.
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() && form_ &&
      form_->is_open())
    settle_frame(*form_);
  return QWidget::eventFilter(watched, event);
}

void FormHost::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Off the screen until it is framed again, as it shows (or comes back from an icon).
  if (form_) form_->native()->on_screen = false;
}

void FormHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A driver standing in for the window system frames the window as it shows.
  if (form_ && form_->is_open() && ui_driver().window_frame(*form_)) settle_frame(*form_);
  if (form_ && form_->is_open()) form_->raise(ShowEvent);
}
