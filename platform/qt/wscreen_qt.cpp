// What is in front of the user.
#include <QApplication>

#include "platform/qt/native.h"
#include "platform/wapp.h"

WWindow* foreground_window() {
  auto* host = qobject_cast<FormHost*>(QApplication::activeWindow());
  return host ? host->form() : nullptr;
}
