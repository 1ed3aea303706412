// The colour dialog: Qt's own (not the desktop's), without transparency. Every colour
// a 32-bit screen shows is solid, and Qt's dialog always shows its custom colours, so
// "solid only" and "full open" ask nothing more of it.
#include <QApplication>
#include <QColorDialog>
#include <QPointer>

#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wcolordialog.h"

bool WColorDialog::show(WWindow* owner) {
  // The window system moves the active window and the focus to the dialog: put them back.
  QPointer<QWidget> window = QApplication::activeWindow(), focus = QApplication::focusWidget();
  std::optional<WColor> chosen = ui_driver().color_dialog(*this, owner_above_modal_forms(owner));
  if (window) window->activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
  if (!chosen) return false;
  color_ = *chosen;
  return true;
}

std::optional<WColor> UiDriver::color_dialog(const WColorDialog& dialog, WWindow* owner) {
  QColorDialog box(qt_parent_above_modal_windows(owner));
  box.setOption(QColorDialog::DontUseNativeDialog);
  box.setOption(QColorDialog::ShowAlphaChannel, false);
  box.setWindowTitle(display_text(dialog.title()));
  box.setCurrentColor(qt_color(dialog.color()));
  if (box.exec() != QDialog::Accepted) return std::nullopt;
  QColor c = box.selectedColor();
  if (!c.isValid()) return std::nullopt;
  return WColor(c.red(), c.green(), c.blue());
}
