// Windows and forms on Qt widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wcontrols.h"
#include "platform/wfont.h"
#include "platform/wkeys.h"

namespace {

// A window's outer rectangle, frame included. The window system's frame is known only once
// the window is on the screen; until then a window counts the frame last seen around
// another, so that an outer rectangle read from one form and given to the next before it
// shows (the places forms remember) gives the same client area, not one a frame larger.
QRect outer_rect(const QWidget* w) {
  static QMargins last_seen;
  QRect frame = w->frameGeometry(), client = w->geometry();
  if (frame != client || (w->windowFlags() & Qt::FramelessWindowHint)) {
    if (frame != client)
      last_seen = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    return frame;
  }
  // Before it shows, the window system may already know the frame it will put around it.
  QMargins margins = last_seen;
  if (const QWindow* handle = w->windowHandle(); handle && !handle->frameMargins().isNull())
    margins = handle->frameMargins();
  // Qt keeps the position asked for as the frame's; only the size lacks the frame.
  return QRect(frame.topLeft(), frame.size().grownBy(margins));
}

}  // namespace

// ---- WWindow ---------------------------------------------------------------------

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

void WWindow::set_text(const WString& text) {
  text_ = text;
  QWidget* w = qt_widget(*this);
  if (!w) return;
  QSignalBlocker block(w);
  if (w->isWindow()) w->setWindowTitle(display_text(text));
  else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(display_text(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(display_text(text));
  else if (auto* group = qobject_cast<QGroupBox*>(w)) group->setTitle(display_text(text));
}

void WWindow::move(int left, int top, int width, int height) {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  if (w->isWindow()) {
    // The rectangle is the outer one, frame included; Qt sizes the client area.
    QSize extra = outer_rect(w).size() - w->size();
    QSize client(std::max(0, width - extra.width()), std::max(0, height - extra.height()));
    if (w->minimumSize() == w->maximumSize()) w->setFixedSize(client);
    else w->resize(client);
    w->move(left, top);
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

WRect WWindow::rect() const {
  QWidget* w = qt_widget(*this);
  if (!w) return {};
  QRect r = w->isWindow() ? outer_rect(w) : w->geometry();
  return WRect{r.x(), r.y(), r.width(), r.height()};
}

WSize WWindow::client_size() const {
  QWidget* w = qt_widget(*this);
  return w ? WSize{w->width(), w->height()} : WSize{};
}

void WWindow::show() {
  QWidget* w = qt_widget(*this);
  if (!w) return;
  w->show();
  // A window that appears takes the input, as it does under a window manager.
  if (w->isWindow()) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
  }
}

void WWindow::hide() {
  if (QWidget* w = qt_widget(*this)) w->hide();
}

bool WWindow::visible() const {
  QWidget* w = qt_widget(*this);
  if (!w) return false;
  return w->isWindow() ? w->isVisible() : !w->isHidden();
}

void WWindow::enable(bool on) {
  if (QWidget* w = qt_widget(*this)) w->setEnabled(on);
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
  QPalette pal = w->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    pal.setColor(role, qt_color(color));
  w->setPalette(pal);
}

void WWindow::set_back_color(WColor color) {
  back_color_ = color;
  QWidget* w = qt_widget(*this);
  if (!w || !color.valid) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, qt_color(color));
  if (!w->isWindow()) pal.setColor(QPalette::Base, qt_color(color));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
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
  if (QWidget* w = qt_widget(*this)) w->repaint();
}

bool WWindow::has_window() const { return qt_widget(*this) != nullptr; }

// ---- FormHost --------------------------------------------------------------------

FormHost::FormHost(WFormWindow* form) : QWidget(nullptr), form_(form) {
  setAttribute(Qt::WA_DeleteOnClose, false);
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
      // A focused button takes Enter itself, as it becomes the default while it has the focus.
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      QWidget* target = focused ? focused : qt_widget_or_null(form_->default_button());
      if (usable(target)) static_cast<QPushButton*>(target)->click();
      return;
    }
    case VK_ESCAPE: {
      QWidget* cancel = qt_widget_or_null(form_->cancel_button());
      if (usable(cancel)) static_cast<QPushButton*>(cancel)->click();
      else if (form_->is_open()) form_->raise(CloseEvent);
      return;
    }
    default:
      QWidget::keyPressEvent(event);
  }
}

void FormHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (form_ && form_->is_open()) form_->apply_resize(event->oldSize().width(), event->oldSize().height(),
                                                     event->size().width(), event->size().height());
}

void FormHost::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (form_ && form_->is_open()) form_->raise(MoveEvent);
}

void FormHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (form_ && form_->is_open()) form_->raise(ShowEvent);
}
