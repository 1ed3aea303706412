#pragma once
// The Qt side of the layer's windows. Only platform/ and the test seam include this header.

#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QProcess;

#include "platform/qt/native_gui.h"
#include "platform/wwindow.h"

#include <functional>
#include <memory>
#include <optional>

#include "platform/wframe.h"

struct WWindow::Native {
  QPointer<QWidget> widget;
  // A form's window: whether the window system has framed it (it has been on the screen),
  // where it was asked to be before it was (settled once it is), and where it was when
  // it was hidden.
  bool framed = false;
  std::optional<WPlacement> unsettled;
  std::optional<WRect> kept;
  std::optional<WFrameMargins> reported_unshown;  // the platform's frame before it showed
  // Shown and framed since it last went off the screen, and the frame it had there.
  bool on_screen = false;
  std::optional<WFrameMargins> on_screen_frame;
};

QWidget* qt_widget(const WWindow& window);
// Forgets the frame seen round earlier windows (another window system: a new driver).
void forget_seen_frames();
// The frame round a top-level window as the window system tells it, or, while it has told
// none (the window is not framed yet), the frame seen last round a form.
WFrameMargins likely_frame(const QWidget* window);
// Drops down the lists of a window that were asked open before it showed; its showing
// (and taking the input) would have closed them.
void open_lists_asked_before_showing(QWidget* window);
inline QWidget* qt_widget_or_null(const WWindow* window) { return window ? qt_widget(*window) : nullptr; }
// The window a box or dialog asked over `owner` goes over: the owner itself, unless a modal
// form opened since blocks it; then the topmost modal form. A window system raises a box's
// owner with the box, and would bury the form the user works in under a blocked owner.
WWindow* owner_above_modal_forms(WWindow* owner);
// The widget a box or dialog asked over `owner` (taken over the modal forms already) is
// made a child of: the owner's own, unless a modal window that is no form (a file dialog,
// a colour dialog, another box) has opened over it since; then that window, so that the
// window system does not raise the blocked owner over it.
QWidget* qt_parent_above_modal_windows(const WWindow* owner);
class QMessageBox;
struct WMessageBoxRequest;
// The platform's message box for a request, built but not yet shown: over the window it is
// asked over (or over the modal window above that), and, once it shows, as wide as its
// longest line and its caption need, up to the screen's width.
std::unique_ptr<QMessageBox> qt_message_box(const WMessageBoxRequest& request);
// The width a top-level window needs for a window manager to show the whole caption in its
// title bar, beside the window's icon and buttons.
int caption_room(const QString& caption);
// The widget of the form a control sits on, the parent of the control's own widget.
inline QWidget* form_widget(const WControl& control) { return qt_widget_or_null(control.form()); }

// The top-level window of a form. It turns the window system's close requests, keys and
// size changes into the form's events; only the form's own close_window closes it.
class FormHost : public QWidget {
  Q_OBJECT
 public:
  explicit FormHost(WFormWindow* form);
  void detach() { form_ = nullptr; }
  WFormWindow* form() const { return form_; }
  // Watches the platform window, whose events tell when the window system has framed it.
  void watch_platform_window();
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void window_closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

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

// Access keys (platform/qt/access_keys_qt.cpp). The character a caption marks as its
// access key: the one after its first "&" that is not "&&" (which shows one "&"); a null
// character when it marks none, or marks a blank.
QChar marked_character(const QString& caption);
// Whether a key is Alt with a character (a letter, a digit, a sign), but not Ctrl with Alt,
// which is AltGr on some keyboards.
bool alt_character(const QKeyEvent* key);
// The control of the form whose caption marks the character with "&", enabled and shown;
// the search begins after the control with the focus. Null when none does.
QWidget* access_key_control(const WFormWindow& form, QChar typed, const QWidget* focus);
// Qt gives a button whose caption marks a letter a shortcut of its own, which would take
// Alt and the letter from the form's menus and press the button late: the control's
// access key is the form's, and this takes Qt's away (after each caption a button gets).
void leave_access_key_to_form(QWidget* control);
// A label whose form's table marks an access key in its caption (the widget then shows the
// mark underlined): a label that shows the program's data ("R&D") marks nothing.
inline constexpr char label_marks_access_key[] = "label_marks_access_key";
// Works the control an access key reached: a button is clicked (and takes the focus as a
// click gives it), a label or group box hands the focus to the next control of the tab order.
void press_access_key(QWidget* control);

// The WEventFlags of the modifier keys and the mouse buttons of an event.
unsigned event_flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// A mouse event's point (in the widget's coordinates) and flags.
WEventData mouse_data(const QMouseEvent* event);
// The mouse buttons held now, as the application last heard of them: key events carry them
// in their flags.
Qt::MouseButtons held_mouse_buttons();

// ---- Menus, and the bars around a form's client area ----
#include <vector>

#include "platform/wmenu.h"

class QAction;
class QMenu;
class QMenuBar;
class QShortcut;

struct WMenuItem::Native {
  QPointer<QAction> action;  // its data() is the item's id
};

struct WMenu::Native {
  QPointer<QWidget> container;  // a QMenuBar for a bar, else a QMenu
  std::vector<QPointer<QShortcut>> keys;
  std::weak_ptr<void> form_alive;
  WFormWindow* form = nullptr;
};

QAction* qt_action(const WMenuItem& item);
QMenuBar* qt_menu_bar(const WMenu& menu);  // null unless a menu bar
QMenu* qt_menu(const WMenu& menu);         // null for a menu bar

// A form with a menu bar or a status bar keeps its controls in a client area between the
// bars; without bars the form's window is its own client area. The window of a form, or
// a control: the widget whose coordinates are its client coordinates.
QWidget* client_area(QWidget* window);
// Puts a bar along the top or the foot of the form's window. The client area keeps its
// size and coordinates: the window grows by the bar, and shrinks again when it goes.
void host_form_bar(WFormWindow& form, QWidget* bar, bool top);
void unhost_form_bar(WFormWindow& form, QWidget* bar);
// The height a form's menu bar and status bar take from its window.
int form_bars_height(const QWidget* window);
// A form whose client area scrolls inside its window: the client area keeps the form's own
// size while the window is smaller (a form of fixed size larger than the screen). Turning
// it on or off leaves the window's size as it is.
bool form_scrolls(const QWidget* window);
void set_form_scrolls(WFormWindow& form, bool on);

// Starts the desktop's opener program on a document and watches it without waiting:
// `failed` runs once, on the user-interface thread, when the opener cannot start, crashes
// or exits with a code other than 0. The process object deletes itself (deferred) once
// the opener has ended, and is owned by no object: an opener still running when the
// program ends is left to run.
QProcess* start_document_opener(const QString& opener, const QString& document, std::function<void()> failed);
