// Message boxes and file dialogs.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wfiledialog.h"
#include "platform/wfilepath.h"
#include "platform/wframe.h"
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

namespace {

struct box_button {
  QMessageBox::StandardButton qt;
  int id;
};

std::vector<box_button> box_buttons(unsigned style) {
  switch (style & WMessageBox::ButtonMask) {
    case WMessageBox::OKCancel:
      return {{QMessageBox::Ok, WMessageBox::IdOK}, {QMessageBox::Cancel, WMessageBox::IdCancel}};
    case WMessageBox::YesNoCancel:
      return {{QMessageBox::Yes, WMessageBox::IdYes}, {QMessageBox::No, WMessageBox::IdNo},
              {QMessageBox::Cancel, WMessageBox::IdCancel}};
    case WMessageBox::YesNo:
      return {{QMessageBox::Yes, WMessageBox::IdYes}, {QMessageBox::No, WMessageBox::IdNo}};
    case WMessageBox::RetryCancel:
      return {{QMessageBox::Retry, WMessageBox::IdRetry}, {QMessageBox::Cancel, WMessageBox::IdCancel}};
    default:
      return {{QMessageBox::Ok, WMessageBox::IdOK}};
  }
}

// Qt's box breaks every line longer than half the screen (500 pixels at most), though the
// texts break their lines where they mean to, and it leaves the caption less room than a
// window manager's title bar takes, which then cuts it short. This box is as wide as its
// longest line and its caption need, and breaks lines only where the screen ends.
//
// It takes that size and its place before it shows, so that the window system makes its
// window there at once. Moved or resized again while a window manager maps and frames it,
// a window can end where it was first put or in the screen's corner, its caption bar above
// the screen (openbox, now and then). So nothing moves it later: Qt sizes the box its own
// way again as it shows and at each later change of its layout, and the box only takes
// its own size back, in the same place; it moves only when that size must change.
class sized_message_box : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

  // Sizes the box for its text, caption and buttons and places it; call before it shows.
  void fit_and_place() {
    ensurePolished();
    fit_lines_and_caption();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // Qt sizes the box its way
    fit_lines_and_caption();
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
      const bool handled = QDialog::event(event);  // the layout, without Qt's own sizing
      fit_lines_and_caption();
      return handled;
    }
    return QMessageBox::event(event);
  }
  void changeEvent(QEvent* event) override {
    QMessageBox::changeEvent(event);
    if (isVisible() && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
      fit_lines_and_caption();
  }

 private:
  void fit_lines_and_caption() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !layout()) return;
    const int screen_width = screen() ? screen()->availableGeometry().width() : 0;
    label->setWordWrap(false);
    layout()->activate();
    int wanted = std::max(layout()->totalMinimumSize().width(), caption_room(windowTitle()));
    if (screen_width > 0 && wanted > screen_width) {
      wanted = screen_width;
      label->setWordWrap(true);
      layout()->activate();
    }
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted)
                                                      : layout()->totalMinimumSize().height();
    const QSize size(wanted, height);
    setFixedSize(size);
    // The fitting itself asks for a new layout, which would undo it.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    if (size == placed_size_) return;
    place_over_covered_window();
    placed_size_ = size;
  }

  // Qt centres a box on its parent before the box takes its own size, which then grows to
  // the right and down, and off the screen near its edge; over a window that is no form
  // (a file or colour picker) it can land in the screen's corner with its caption bar above
  // the screen. The box goes centred on the window it covers (with no such window, on the
  // screen), and whole on the screen, frames counted.
  void place_over_covered_window() {
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    if (over && !over->isVisible()) over = nullptr;
    QScreen* shown_on = over ? over->screen() : screen();
    if (!shown_on) return;
    const QRect area = shown_on->availableGeometry();
    const WRect screen_area{area.x(), area.y(), area.width(), area.height()};
    WRect covered = screen_area;
    if (over) {
      const QRect client = over->geometry();
      covered = outer_around(WRect{client.x(), client.y(), client.width(), client.height()}, likely_frame(over));
    }
    const WFrameMargins frame = likely_frame(this);
    const WRect outer = centred_over(WSize{width() + frame.left + frame.right, height() + frame.top + frame.bottom},
                                     covered, screen_area);
    const WRect client = client_within(outer, frame);
    setGeometry(client.left, client.top, width(), height());
  }

  QSize placed_size_;  // the size the box was placed for
};

}  // namespace

std::unique_ptr<QMessageBox> qt_message_box(const WMessageBoxRequest& request) {
  auto box = std::make_unique<sized_message_box>(qt_parent_above_modal_windows(request.owner));
  box->setWindowTitle(display_text(request.caption));
  box->setText(display_text(request.text));
  switch (request.style & WMessageBox::IconMask) {
    case WMessageBox::Stop: box->setIcon(QMessageBox::Critical); break;
    case WMessageBox::Question: box->setIcon(QMessageBox::Question); break;
    case WMessageBox::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case WMessageBox::Information: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon);
  }
  const std::vector<box_button> buttons = box_buttons(request.style);
  QMessageBox::StandardButtons set;
  for (const box_button& b : buttons) set |= b.qt;
  box->setStandardButtons(set);
  const std::size_t default_index = (request.style & WMessageBox::DefaultButton2) && buttons.size() > 1 ? 1 : 0;
  box->setDefaultButton(buttons[default_index].qt);
  box->setWindowModality(request.owner ? Qt::WindowModal : Qt::ApplicationModal);
  box->fit_and_place();
  return box;
}

int show_qt_message_box(const WMessageBoxRequest& request) {
  const std::unique_ptr<QMessageBox> box = qt_message_box(request);
  box->exec();
  const std::vector<box_button> buttons = box_buttons(request.style);
  auto* clicked = box->clickedButton();
  for (const box_button& b : buttons)
    if (clicked == box->button(b.qt)) return b.id;
  // Closed by its close box: the box's cancel answer, or the only button.
  for (const box_button& b : buttons)
    if (b.id == WMessageBox::IdCancel || b.id == WMessageBox::IdNo) return b.id;
  return buttons.front().id;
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
  QFileDialog box(qt_parent_above_modal_windows(owner), display_text(dialog.title()));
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
