// What is in front of the user.
#include <QApplication>

#include "platform/qt/native.h"
#include "platform/wapp.h"

WWindow* foreground_window() {
  auto* host = qobject_cast<FormHost*>(QApplication::activeWindow());
  return host ? host->form() : nullptr;
}

bool menu_or_modal_open() {
  // A menu of a bar, a pop-up menu or a list's drop-down is a popup widget; a box, a
  // dialog and a modal form are modal windows.
  return QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr;
}
