#pragma once
// The Qt side of the layer's windows. Only platform/ and the test seam include this header.

#include <QPointer>
#include <QWidget>

#include "platform/qt/native_gui.h"
#include "platform/wwindow.h"

struct WWindow::Native {
  QPointer<QWidget> widget;
};

QWidget* qt_widget(const WWindow& window);
inline QWidget* qt_widget_or_null(const WWindow* window) { return window ? qt_widget(*window) : nullptr; }

// The top-level window of a form. It turns the window system's close requests, keys and
// size changes into the form's events; only the form's own close_window closes it.
class FormHost : public QWidget {
  Q_OBJECT
 public:
  explicit FormHost(WFormWindow* form);
  void detach() { form_ = nullptr; }
  WFormWindow* form() const { return form_; }

 signals:
  void window_closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  WFormWindow* form_;
};

// Virtual keys (platform/wkeys.h) and Qt's keys. A number-pad key is Qt's key with
// Qt::KeypadModifier; its digits and operators have virtual keys of their own, while
// the top row's digits are the digit characters.
struct QtKeyStroke {
  Qt::Key key = Qt::Key_unknown;  // Key_unknown: no Qt key for the virtual key
  Qt::KeyboardModifiers modifiers;
};
QtKeyStroke qt_key_stroke(int virtual_key);
// The virtual key of a Qt key event's key and modifiers; 0 for a key that has none.
int virtual_key(int qt_key, Qt::KeyboardModifiers modifiers);
