// The platform's message box as it shows: as wide as the longest line of its text and as
// its caption need, so that lines break only where the text breaks them and the window
// manager's title bar shows the whole caption; up to the screen, where lines break again.
// And asked over a window that a modal dialog (no form) blocks, it goes over the dialog;
// it shows centred on the window it covers (a form, a file or colour picker), whole on the
// screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <functional>
#include <string>

#include "platform/driver.h"
#include "platform/qt/native.h"
#include "platform/wmessagebox.h"
#include "tests/support/ui_test.h"

namespace {

namespace MB = WMessageBox;

const wres::Dialog ID_box_owner_window{"ID_box_owner_window", "Owner", "8.MS Sans Serif", 0, 0, 200, 100,
                                       wres::Caption | wres::SysMenu, {}};

class owner_window : public WModelessDialog {
 public:
  owner_window() { connect_form_events(); }
  ~owner_window() override { close_window(); }
  bool create_form(WWindow* owner) { return open_from(ID_box_owner_window, owner); }
};

// The request for a box of that caption, text and style, over the owner.
WMessageBoxRequest box_request(const WString& caption, const WString& text, unsigned style, WWindow* owner = nullptr) {
  WMessageBoxRequest request;
  request.caption = caption;
  request.text = text;
  request.style = style;
  request.owner = owner;
  return request;
}

class MessageBoxLook : public UiTest {
 protected:
  // The box of the request, shown (not run): its label and the text's lines as shown.
  std::unique_ptr<QMessageBox> shown(const WString& caption, const WString& text, unsigned style) {
    std::unique_ptr<QMessageBox> box = qt_message_box(box_request(caption, text, style));
    box->show();
    QApplication::processEvents();
    return box;
  }
  static QLabel* label_of(QMessageBox& box) { return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }
  static int screen_width(QMessageBox& box) { return box.screen()->availableGeometry().width(); }
};

TEST_F(MessageBoxLook, IsAsWideAsItsLongestLineAndItsCaption) {
  const struct {
    const char* caption;
    const char* text;
    unsigned style;
  } boxes[] = {
      {"Owning Player Conflict",
       "The selected owning player is different than the one that owns the stack's \n\rrequired piece type.\n\rIf "
       "you select OK, the stack's required piece type will be automatically cleared.",
       MB::OKCancel},
      {"Replace Map Elevations with Terrain?",
       "One or more terrain types was given a base elevation greater then zero.  \n\rIf you click OK to continue, "
       "terrain elevations will replace any elevations \n\rentered as part of the map. \n\r\n\rContinue?",
       MB::OKCancel | MB::Question},
      {"Size Error",
       "The rows or columns to be trimmed would remove the whole map.  Please  \n\radjust the sizes and try again, "
       "or Cancel.",
       MB::OK | MB::Stop},
      {"Game File Error", "Error Code: CLASSES", MB::OK | MB::Stop},
      {"A caption far longer than the box's one short line of text", "Done.", MB::OK | MB::Information},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.caption);
    std::unique_ptr<QMessageBox> box = shown(b.caption, b.text, b.style);
    QLabel* label = label_of(*box);
    ASSERT_NE(label, nullptr);
    const QStringList lines = label->text().split('\n');
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : lines) longest = std::max(longest, metrics.horizontalAdvance(line));
    ASSERT_LT(longest, screen_width(*box)) << "a line the screen holds";

    EXPECT_GE(label->width(), longest) << "the longest line shows whole";
    EXPECT_LT(label->height(), (static_cast<int>(lines.size()) + 1) * metrics.lineSpacing())
        << "no line is broken beyond the text's own breaks";
    EXPECT_GE(box->width(), caption_room(box->windowTitle())) << "the caption has its room";
    EXPECT_LE(box->width(), screen_width(*box));
  }
}

TEST_F(MessageBoxLook, ALineLongerThanTheScreenBreaksAtTheScreensWidth) {
  std::string line;
  while (line.size() < 2000) line += "a long line of words ";
  std::unique_ptr<QMessageBox> box = shown("Long", WString(line) + "\n\rshort", MB::OK | MB::Information);
  QLabel* label = label_of(*box);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(box->width(), screen_width(*box));
  EXPECT_TRUE(label->wordWrap());
  EXPECT_GE(label->height(), 3 * QFontMetrics(label->font()).lineSpacing()) << "the long line breaks";
}

// A box that comes late (a failure found after some seconds) while a file dialog is up over
// its owner goes over the dialog: a window system raises a box's parent with it, and the
// dialog would go behind the owner.
TEST_F(MessageBoxLook, ABoxAskedOverAWindowThatADialogBlocksGoesOverTheDialog) {
  owner_window owner;
  owner.create_form(nullptr);
  QWidget* owner_widget = qt_widget(owner);
  const WMessageBoxRequest request = box_request("Help", "The help page is not there.", 0, &owner);
  EXPECT_EQ(qt_message_box(request)->parentWidget(), owner_widget) << "no dialog open";

  QFileDialog picker(owner_widget, "Open");
  picker.setOption(QFileDialog::DontUseNativeDialog);
  picker.setWindowModality(Qt::ApplicationModal);
  picker.show();
  QApplication::processEvents();
  EXPECT_EQ(qt_message_box(request)->parentWidget(), &picker) << "over the dialog that blocks the owner";
  EXPECT_EQ(qt_parent_above_modal_windows(nullptr), nullptr) << "a box with no owner keeps none";

  picker.hide();
  QApplication::processEvents();
  EXPECT_EQ(qt_message_box(request)->parentWidget(), owner_widget) << "the dialog has closed";
}

// A box that comes late, while a picker is open over its owner (a help page the desktop
// failed to open), and any other box: centred on the window it covers, and whole on the
// screen even when that window is near the screen's edge, its caption bar never above it.
TEST_F(MessageBoxLook, ABoxShowsCentredOnTheWindowItCoversAndWholeOnTheScreen) {
  struct Case {
    const char* what;
    QPoint owner_at;  // where the owner form is put
    // Opens the window the box covers over the owner (none: the owner itself).
    std::function<std::unique_ptr<QWidget>(QWidget* owner)> cover;
    bool centred;  // else pushed inside the screen
  };
  const auto file_picker = [](QWidget* owner) -> std::unique_ptr<QWidget> {
    auto picker = std::make_unique<QFileDialog>(owner, "Open");
    picker->setOption(QFileDialog::DontUseNativeDialog);
    return picker;
  };
  const auto colour_picker = [](QWidget* owner) -> std::unique_ptr<QWidget> {
    auto picker = std::make_unique<QColorDialog>(owner);
    picker->setOption(QColorDialog::DontUseNativeDialog);
    return picker;
  };
  const Case cases[] = {
      {"a form", {200, 150}, nullptr, true},
      {"the file picker", {40, 30}, file_picker, true},
      {"the colour picker", {60, 50}, colour_picker, true},
      {"a form in the screen's bottom right corner", {10000, 10000}, nullptr, false},
      {"a form in the top left corner", {-150, -80}, nullptr, false},
      {"the file picker in the top left corner", {0, 0}, file_picker, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner_window owner;
    owner.create_form(nullptr);
    QWidget* owner_widget = qt_widget(owner);
    const QRect area = owner_widget->screen()->availableGeometry();
    // The owner where asked, kept on the screen by at least a corner.
    owner_widget->move(std::clamp(c.owner_at.x(), area.left() - 150, area.right() - 60),
                       std::clamp(c.owner_at.y(), area.top() - 80, area.bottom() - 40));
    QApplication::processEvents();
    std::unique_ptr<QWidget> picker;
    if (c.cover) {
      picker = c.cover(owner_widget);
      picker->setWindowModality(Qt::ApplicationModal);
      if (c.centred) picker->move(owner_widget->pos() + QPoint(150, 100));
      else picker->move(area.topLeft() - QPoint(30, 30));
      picker->show();
      QApplication::processEvents();
    }
    QWidget* covered = picker ? picker.get() : owner_widget;

    std::unique_ptr<QMessageBox> box = qt_message_box(
        box_request("Help",
                    "The desktop could not open the help page:\n\r/somewhere/help/quick-help.html\n\r\n\rHelp "
                    "opens its pages in a graphical web browser through the desktop's opener.",
                    MB::OK | MB::Information, &owner));
    ASSERT_EQ(box->parentWidget(), covered);
    box->show();
    QApplication::processEvents();
    const QRect placed = box->frameGeometry();
    EXPECT_TRUE(area.contains(placed)) << "whole on the screen: " << placed.x() << "," << placed.y() << " "
                                       << placed.width() << "x" << placed.height();
    if (c.centred) {
      const QPoint off = placed.center() - covered->frameGeometry().center();
      EXPECT_LE(std::abs(off.x()), 1) << "centred across the covered window";
      EXPECT_LE(std::abs(off.y()), 1) << "centred down the covered window";
    }
    box->hide();
    if (picker) picker->hide();
    QApplication::processEvents();
  }
}

// The box has its size and its place before it shows, so that the window system makes its
// window there; once shown, a change of its layout (Qt sizes a box again at each) neither
// resizes nor moves it: a window moved or resized while a window manager frames it can end
// in the screen's corner.
TEST_F(MessageBoxLook, ABoxIsPlacedBeforeItShowsAndALaterLayoutChangeLeavesItWhereItIs) {
  owner_window owner;
  owner.create_form(nullptr);
  QWidget* owner_widget = qt_widget(owner);
  owner_widget->move(200, 150);
  QApplication::processEvents();
  std::unique_ptr<QMessageBox> box = qt_message_box(
      box_request("Path Too Long",
                  "The path of the game file  LONG.OPS  is 4174 characters long, longer than the 4095 the system "
                  "allows.\n\rIt cannot be opened.",
                  MB::OK | MB::Exclamation, &owner));
  ASSERT_FALSE(box->isVisible());
  const QRect asked = box->geometry();
  const QPoint off = box->frameGeometry().center() - owner_widget->frameGeometry().center();
  EXPECT_LE(std::abs(off.x()), 1) << "placed over its owner before it shows";
  EXPECT_LE(std::abs(off.y()), 1) << "placed over its owner before it shows";

  struct counter : QObject {
    int moves = 0, resizes = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      moves += event->type() == QEvent::Move ? 1 : 0;
      resizes += event->type() == QEvent::Resize ? 1 : 0;
      return false;
    }
  } seen;
  box->show();
  QApplication::processEvents();
  EXPECT_EQ(box->geometry(), asked) << "shown where and as large as it was put";

  box->installEventFilter(&seen);
  for (int change = 0; change < 3; ++change) {
    QCoreApplication::postEvent(box.get(), new QEvent(QEvent::LayoutRequest));
    QApplication::processEvents();
  }
  EXPECT_EQ(seen.moves, 0);
  EXPECT_EQ(seen.resizes, 0);
  EXPECT_EQ(box->geometry(), asked);
  box->hide();
}

}  // namespace
