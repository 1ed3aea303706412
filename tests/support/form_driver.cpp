#include "tests/support/form_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "platform/qt/native.h"

ControlDriver FormDriver::operator[](const std::string& control_name) const {
  WControl* control = form_.find_control(WString::from_utf8(control_name));
  if (!control) ADD_FAILURE() << "form '" << form_.name().to_utf8() << "' has no control '" << control_name << "'";
  return ControlDriver(control, control_name);
}

void FormDriver::close_box() {
  if (QWidget* host = qt_widget(form_)) host->close();
}

void FormDriver::press_key(int qt_key) {
  QWidget* host = qt_widget(form_);
  if (!host) return;
  QWidget* target = host->focusWidget() ? host->focusWidget() : host;
  QTest::keyClick(target, static_cast<Qt::Key>(qt_key));
}

bool ControlDriver::usable(const char* action) const {
  if (!control_) return false;
  QWidget* w = qt_widget(*control_);
  if (!w) {
    ADD_FAILURE() << "cannot " << action << " '" << name_ << "': it has no window";
    return false;
  }
  if (!w->isVisible() || !w->isEnabled()) {
    ADD_FAILURE() << "cannot " << action << " '" << name_ << "': it is " << (w->isVisible() ? "disabled" : "hidden");
    return false;
  }
  return true;
}

void ControlDriver::click() {
  if (usable("click")) QTest::mouseClick(qt_widget(*control_), Qt::LeftButton);
}

void ControlDriver::type(const std::string& utf8) {
  if (!usable("type into")) return;
  QWidget* w = qt_widget(*control_);
  control_->set_focus();
  QTest::keyClicks(w, QString::fromStdString(utf8));
}

void ControlDriver::press_key(int qt_key) {
  if (usable("press a key on")) QTest::keyClick(qt_widget(*control_), static_cast<Qt::Key>(qt_key));
}

void ControlDriver::select_row(int row) {
  if (!usable("pick a row of")) return;
  auto* list = qobject_cast<QListWidget*>(qt_widget(*control_));
  if (!list || row < 0 || row >= list->count()) {
    ADD_FAILURE() << "'" << name_ << "' has no row " << row;
    return;
  }
  QRect cell = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void ControlDriver::double_click_row(int row) {
  if (!usable("double-click a row of")) return;
  auto* list = qobject_cast<QListWidget*>(qt_widget(*control_));
  if (!list || row < 0 || row >= list->count()) {
    ADD_FAILURE() << "'" << name_ << "' has no row " << row;
    return;
  }
  QRect cell = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  // A real double click ends with a release, as the widget expects.
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
}

WString ControlDriver::text() const { return control_ ? control_->text() : WString(); }

bool ControlDriver::visible() const { return control_ && control_->visible(); }

bool ControlDriver::enabled() const { return control_ && control_->enabled(); }

int ControlDriver::rows() const {
  auto* list = dynamic_cast<WListBox*>(control_);
  return list ? list->count() : 0;
}

WString ControlDriver::row(int index) const {
  auto* list = dynamic_cast<WListBox*>(control_);
  return list ? list->row_text(index) : WString();
}

int ControlDriver::selected() const {
  auto* list = dynamic_cast<WListBox*>(control_);
  return list ? list->selected() : -1;
}
