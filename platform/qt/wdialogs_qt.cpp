// Message boxes and file dialogs.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wfiledialog.h"
#include "platform/wfilepath.h"
#include "platform/wmessagebox.h"

namespace {

// The window system keeps the active window and the focus across a box: put them back.
class FocusKeeper {
 public:
  FocusKeeper() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
  ~FocusKeeper() {
    if (window_) window_->activateWindow();
    if (focus_) focus_->setFocus(Qt::OtherFocusReason);
  }

 private:
  QPointer<QWidget> window_, focus_;
};

}  // namespace

int WMessageBox::show(WWindow* owner, const WString& text, const WString& caption, unsigned style) {
  WMessageBoxRequest request;
  request.caption = caption;
  request.text = text;
  request.style = style;
  // An owner counts only while it is on the screen and takes input.
  if (owner && owner->has_window() && owner->visible() && owner->enabled())
    request.owner = owner_above_modal_forms(owner);
  FocusKeeper keep;
  return ui_driver().message_box(request);
}

int show_qt_message_box(const WMessageBoxRequest& request) {
  QMessageBox box(qt_widget_or_null(request.owner));
  box.setWindowTitle(display_text(request.caption));
  box.setText(display_text(request.text));
  switch (request.style & WMessageBox::IconMask) {
    case WMessageBox::Stop: box.setIcon(QMessageBox::Critical); break;
    case WMessageBox::Question: box.setIcon(QMessageBox::Question); break;
    case WMessageBox::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case WMessageBox::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon);
  }
  std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
  switch (request.style & WMessageBox::ButtonMask) {
    case WMessageBox::OKCancel:
      buttons = {{QMessageBox::Ok, WMessageBox::IdOK}, {QMessageBox::Cancel, WMessageBox::IdCancel}};
      break;
    case WMessageBox::YesNoCancel:
      buttons = {{QMessageBox::Yes, WMessageBox::IdYes}, {QMessageBox::No, WMessageBox::IdNo},
                 {QMessageBox::Cancel, WMessageBox::IdCancel}};
      break;
    case WMessageBox::YesNo:
      buttons = {{QMessageBox::Yes, WMessageBox::IdYes}, {QMessageBox::No, WMessageBox::IdNo}};
      break;
    case WMessageBox::RetryCancel:
      buttons = {{QMessageBox::Retry, WMessageBox::IdRetry}, {QMessageBox::Cancel, WMessageBox::IdCancel}};
      break;
    default:
      buttons = {{QMessageBox::Ok, WMessageBox::IdOK}};
  }
  QMessageBox::StandardButtons set;
  for (auto& b : buttons) set |= b.first;
  box.setStandardButtons(set);
  std::size_t default_index = (request.style & WMessageBox::DefaultButton2) && buttons.size() > 1 ? 1 : 0;
  box.setDefaultButton(buttons[default_index].first);
  box.setWindowModality(request.owner ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
  auto* clicked = box.clickedButton();
  for (auto& b : buttons)
    if (clicked == box.button(b.first)) return b.second;
  // Closed by its close box: the box's cancel answer, or the only button.
  for (auto& b : buttons)
    if (b.second == WMessageBox::IdCancel || b.second == WMessageBox::IdNo) return b.second;
  return buttons.front().second;
}

bool WFileDialog::show(WWindow* owner) {
  FocusKeeper keep;
  std::optional<WString> chosen = ui_driver().file_dialog(*this, owner_above_modal_forms(owner));
  if (!chosen) return false;
  path_ = *chosen;
  return true;
}

bool WFileDialog::accepts_file_in_use(const WString& path) const {
  if (!(options_ & ShareAware)) return false;
  // Called back by the driver while show() runs, so the dialog is never a const object.
  auto& self = const_cast<WFileDialog&>(*this);
  WString before = path_;
  self.path_ = path;
  std::weak_ptr<void> alive = lifetime();
  bool refused = self.raise(ShareViolationEvent);
  if (alive.expired()) return false;
  self.path_ = before;
  return !refused;
}

std::optional<WString> show_qt_file_dialog(const WFileDialog& dialog, WWindow* owner) {
  QFileDialog box(qt_widget_or_null(owner), display_text(dialog.title()));
  box.setOption(QFileDialog::DontUseNativeDialog);
  // The descriptions carry their own pattern text ("xx.MAP"); the real patterns stay hidden.
  box.setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  for (const auto& [description, pattern] : dialog.filters()) {
    QString patterns = to_qstring(pattern);
    patterns.replace(';', ' ');
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    filters << display_text(description) + " (" + patterns + ")";
  }
  if (!filters.isEmpty()) box.setNameFilters(filters);
  if (dialog.mode() == WFileDialog::Save) {
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    if (!(dialog.options() & WFileDialog::OverwritePrompt)) box.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    box.setFileMode(dialog.options() & WFileDialog::FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  // The folder and the name are path texts: the dialog gets the file system's own names.
  if (!dialog.start_folder().empty()) box.setDirectory(qt_path_text(dialog.start_folder()));
  if (!dialog.file_name().empty()) box.selectFile(qt_path_text(dialog.file_name()));
  if (!dialog.default_extension().empty()) box.setDefaultSuffix(to_qstring(dialog.default_extension()));
  if (!dialog.ok_text().empty()) box.setLabelText(QFileDialog::Accept, display_text(dialog.ok_text()));
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
  return path_text(box.selectedFiles().front().toStdString());
}
