#pragma once
// The Qt side of the layer. Only platform/ and the test seam include this header.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/wcolor.h"
#include "platform/wstring.h"
#include "platform/wwindow.h"

struct WWindow::Native {
  QPointer<QWidget> widget;
};

QString to_qstring(const WString& text);
WString from_qstring(const QString& text);
// Texts keep "\n\r" pairs as stored; the screen shows them as plain line breaks.
QString display_text(const WString& text);
QFont qt_font(const WString& descriptor);
QColor qt_color(WColor color);
QIcon resource_icon(int resource_id);

QWidget* qt_widget(const WWindow& window);
class WBitmap;
class QImage;
QImage& qt_image(WBitmap& bitmap);
const QImage& qt_image(const WBitmap& bitmap);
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
