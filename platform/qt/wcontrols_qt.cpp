// The controls on Qt widgets. Code that sets a control's state blocks the widget's
// signals, so that only the user's actions raise events.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QValidator>
#include <algorithm>
#include <iterator>

#include "platform/qt/multi_line_qt.h"
#include "platform/qt/native.h"
#include "platform/qt/surface_qt.h"
#include "platform/wbitmap.h"
#include "platform/wcontrols.h"

namespace {

// Refuses typing beyond the limit; text that code set longer stays, and may shrink.
// Qt validates a change after making it, so the length before it is kept here.
class LengthLimit : public QValidator {
 public:
  LengthLimit(QLineEdit* edit, int limit) : QValidator(edit), limit_(limit), length_(edit->text().size()) {}
  State validate(QString& input, int&) const override {
    if (input.size() > limit_ && input.size() > length_) return Invalid;
    length_ = input.size();
    return Acceptable;
  }
  void text_set(const QString& text) { length_ = text.size(); }

 private:
  int limit_;
  mutable qsizetype length_;
};

// After the widget's own handling of a press: a left press goes to the control's handlers,
// unless that handling closed the control's form.
void raise_left_press(WObject& control, const std::weak_ptr<void>& alive, const QMouseEvent* event) {
  if (alive.expired() || event->button() != Qt::LeftButton) return;
  WEventData data = mouse_data(event);
  data.id = LeftButtonDownEvent;
  control.raise(LeftButtonDownEvent, data);
}

class TextBoxWidget : public QLineEdit {
 public:
  TextBoxWidget(WTextBox* box, QWidget* parent) : QLineEdit(parent), box_(box) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    box_->raise(GotFocusEvent);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    box_->raise(LostFocusEvent);
  }
  // A click lands in the box first (caret, focus), then its handlers hear of it; a
  // read-only box hears of it as well.
  void mousePressEvent(QMouseEvent* event) override {
    std::weak_ptr<void> alive = box_->lifetime();
    QLineEdit::mousePressEvent(event);
    raise_left_press(*box_, alive, event);
  }

 private:
  WTextBox* box_;
};

// A label hears a left click on it (a label can be a switch the user clicks), and passes
// the press on as an unhandled label would.
class LabelWidget : public QLabel {
 public:
  LabelWidget(WLabel* label, const QString& text, QWidget* parent) : QLabel(text, parent), label_(label) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    std::weak_ptr<void> alive = label_->lifetime();
    QLabel::mousePressEvent(event);
    raise_left_press(*label_, alive, event);
  }
  // A label whose caption marks an access key shows the letter underlined and no "&", as
  // a button does (Qt does so only for a label with a buddy, whose shortcut would take the
  // key from the form's menus).
  void paintEvent(QPaintEvent* event) override {
    if (!property(label_marks_access_key).toBool()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area,
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap |
                              Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), foregroundRole());
  }

 private:
  WLabel* label_;
};

// A list that raises SelectEvent for the user's picks only: a click on a row, on release
// and also on the row already selected (the user picked it all the same), and a move by
// key. Qt also makes the first row current when the list takes the focus: that is no pick.
class ListBoxWidget : public QListWidget {
 public:
  ListBoxWidget(WListBox* box, QWidget* parent) : QListWidget(parent), box_(box) {
    // Every row is one line of the list's font: the rows are laid out without measuring
    // each one, which a list of thousands of classes would otherwise wait for.
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
      if (!pressed_) box_->raise(SelectEvent);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { box_->raise(DoubleClickEvent); });
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QSignalBlocker block(this);
    QListWidget::focusInEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = event->button() == Qt::LeftButton;
    QListWidget::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    bool picked = pressed_ && itemAt(event->position().toPoint()) != nullptr;
    pressed_ = false;
    QListWidget::mouseReleaseEvent(event);
    if (picked) box_->raise(SelectEvent);
  }
  // The space bar picks the focused row: in a multi-select list it turns the row on or
  // off; in a one-pick list it chooses the row, which the focus may rest on unchosen (the
  // first row, as the list takes the focus). Both are picks, as a move by key is.
  void keyPressEvent(QKeyEvent* event) override {
    const bool space = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentRow() >= 0;
    const bool toggles = space && selectionMode() == QAbstractItemView::MultiSelection;
    QListWidget::keyPressEvent(event);
    if (toggles || (space && currentItem() && currentItem()->isSelected())) box_->raise(SelectEvent);
  }

 private:
  WListBox* box_;
  bool pressed_ = false;
};

Qt::Alignment text_alignment(unsigned style) {
  if (style & wres::Center) return Qt::AlignHCenter;
  if (style & wres::Right) return Qt::AlignRight;
  return Qt::AlignLeft;
}

}  // namespace

// ---- WCommandButton --------------------------------------------------------------

void WCommandButton::create_native(const wres::Control& res) {
  auto* button = new QPushButton(display_text(res.text), form_widget(*this));
  text_ = res.text;
  button->setAutoDefault(false);
  button->setFocusPolicy(res.style & wres::TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  native_->widget = button;
  QObject::connect(button, &QPushButton::clicked, button, [this] { raise(ClickEvent); });
}

// ---- WLabel ----------------------------------------------------------------------

void WLabel::create_native(const wres::Control& res) {
  auto* label = new LabelWidget(this, display_text(res.text), form_widget(*this));
  text_ = res.text;
  label->setWordWrap(true);
  label->setAlignment(text_alignment(res.style) | Qt::AlignTop);
  if (res.style & wres::Border) label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setProperty(label_marks_access_key, !marked_character(label->text()).isNull());
  native_->widget = label;
}

// ---- WTextBox --------------------------------------------------------------------

namespace {

QLineEdit* line_edit(const WTextBox& box) { return qobject_cast<QLineEdit*>(qt_widget(box)); }

}  // namespace

void WTextBox::create_native(const wres::Control& res) {
  multi_line_ = (res.style & wres::MultiLine) != 0;
  if (multi_line_) {
    auto* lines = new MultiLineWidget(this, form_widget(*this), (res.style & wres::SoftBreaks) != 0);
    native_->widget = lines;
    lines->setReadOnly(res.style & wres::ReadOnly);
    lines->set_box_text(WString(res.text));
    return;
  }
  auto* edit = new TextBoxWidget(this, form_widget(*this));
  native_->widget = edit;
  edit->setAlignment(text_alignment(res.style) | Qt::AlignVCenter);
  edit->setReadOnly(res.style & wres::ReadOnly);
  {
    QSignalBlocker block(edit);
    edit->setText(display_text(res.text));
  }
  QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
    raise(UpdateEvent);
    raise(ChangeEvent);
  });
}

WString WTextBox::text() const {
  if (MultiLineWidget* lines = multi_line_widget(*this)) return lines->box_text();
  auto* edit = line_edit(*this);
  return edit ? from_qstring(edit->text()) : WString();
}

void WTextBox::set_text(const WString& text) {
  if (MultiLineWidget* lines = multi_line_widget(*this)) {
    lines->set_box_text(text);
    raise(ChangeEvent);
    return;
  }
  auto* edit = line_edit(*this);
  if (!edit) return;
  QString shown = to_qstring(text);
  // The limit learns the new length first: Qt stops checking typed changes once its
  // validator has refused the text, so a longer text set by code must pass.
  if (auto* limit = dynamic_cast<LengthLimit*>(const_cast<QValidator*>(edit->validator()))) limit->text_set(shown);
  {
    QSignalBlocker block(edit);
    edit->setText(shown);
  }
  // The one change by code that the forms hear about.
  raise(ChangeEvent);
}

void WTextBox::set_max_length(int characters) {
  max_length_ = std::max(0, characters);
  if (MultiLineWidget* lines = multi_line_widget(*this)) lines->set_limit(max_length_);
  auto* edit = line_edit(*this);
  if (!edit) return;
  delete edit->validator();
  edit->setValidator(max_length_ ? new LengthLimit(edit, max_length_) : nullptr);
}

void WTextBox::set_read_only(bool on) {
  if (MultiLineWidget* lines = multi_line_widget(*this)) lines->setReadOnly(on);
  if (auto* edit = line_edit(*this)) edit->setReadOnly(on);
}

bool WTextBox::read_only() const {
  if (MultiLineWidget* lines = multi_line_widget(*this)) return lines->isReadOnly();
  auto* edit = line_edit(*this);
  return edit && edit->isReadOnly();
}

void WTextBox::set_masked(bool on) {
  if (QLineEdit* edit = line_edit(*this)) {
    edit->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // The style's own mask character differs between styles; the boxes show "*".
    edit->setStyleSheet(on ? QStringLiteral("lineedit-password-character: 42;") : QString());
  }
}

bool WTextBox::masked() const {
  QLineEdit* edit = line_edit(*this);
  return edit && edit->echoMode() == QLineEdit::Password;
}

void WTextBox::select_all() {
  if (MultiLineWidget* lines = multi_line_widget(*this)) lines->selectAll();
  if (auto* edit = line_edit(*this)) edit->selectAll();
}

void WTextBox::set_caret(int position) {
  if (MultiLineWidget* lines = multi_line_widget(*this)) {
    // Positions count the box's text, a line break as two characters.
    QTextCursor cursor = lines->textCursor();
    const QString plain = lines->toPlainText();
    int at = 0;
    for (int counted = 0; at < plain.size() && (position < 0 || counted < position); ++at)
      counted += plain[at] == QLatin1Char('\n') ? 2 : 1;
    cursor.setPosition(at);
    lines->setTextCursor(cursor);
    return;
  }
  auto* edit = line_edit(*this);
  if (!edit) return;
  int end = static_cast<int>(edit->text().size());
  edit->setCursorPosition(position < 0 || position > end ? end : position);
}

int WTextBox::caret() const {
  if (MultiLineWidget* lines = multi_line_widget(*this)) {
    const int at = lines->textCursor().position();
    return at + static_cast<int>(lines->toPlainText().left(at).count(QLatin1Char('\n')));
  }
  auto* edit = line_edit(*this);
  return edit ? edit->cursorPosition() : 0;
}

int WTextBox::caret_line() const {
  MultiLineWidget* lines = multi_line_widget(*this);
  return lines ? lines->caret_line() : 1;
}

// ---- WRowsControl ----------------------------------------------------------------

int WRowsControl::landing_row(const WString& row) const {
  int n = count();
  for (int i = 0; i < n; ++i)
    if (compare_ignore_case(row, row_text(i)) < 0) return i;
  return n;
}

int WRowsControl::add(const WString& row) { return insert(sorted_ ? landing_row(row) : -1, row); }

// ---- WListBox --------------------------------------------------------------------

void WListBox::create_native(const wres::Control& res) {
  auto* list = new ListBoxWidget(this, form_widget(*this));
  native_->widget = list;
  sorted_ = res.style & wres::Sort;
  multi_select_ = (res.style & wres::MultiSelect) && !(res.style & wres::NoSelection);
  // A plain click turns a row of a multi-select list on or off, with no key held.
  list->setSelectionMode(res.style & wres::NoSelection ? QAbstractItemView::NoSelection
                         : multi_select_               ? QAbstractItemView::MultiSelection
                                                       : QAbstractItemView::SingleSelection);
}

int WListBox::insert(int position, const WString& row) {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list) return -1;
  int n = list->count();
  if (position < 0 || position > n) position = n;
  QSignalBlocker block(list);
  auto* item = new QListWidgetItem(display_text(row));
  item->setData(Qt::UserRole, QByteArray::fromStdString(row.str()));
  list->insertItem(position, item);
  return position;
}

void WListBox::add_rows(const WArray<WString>& rows) {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list || sorted_) {
    for (const WString& row : rows) add(row);
    return;
  }
  if (rows.empty()) return;
  QSignalBlocker block(list);
  const int first = list->count();
  QStringList shown;
  shown.reserve(static_cast<qsizetype>(rows.size()));
  for (const WString& row : rows) shown.push_back(display_text(row));
  list->addItems(shown);
  // The views heard of the rows once, with their texts. A row whose text does not give its
  // bytes back keeps them beside it, unannounced, as nothing is shown of them.
  QSignalBlocker quiet(list->model());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!shown_as_given(rows[i]))
      list->item(first + static_cast<int>(i))->setData(Qt::UserRole, QByteArray::fromStdString(rows[i].str()));
}

bool WListBox::remove(int row) {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list || row < 0 || row >= list->count()) return false;
  QSignalBlocker block(list);
  delete list->takeItem(row);
  return true;
}

void WListBox::clear() {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list) return;
  QSignalBlocker block(list);
  list->clear();
}

int WListBox::count() const {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  return list ? list->count() : 0;
}

WString WListBox::row_text(int row) const {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list || row < 0 || row >= list->count()) return WString();
  const QListWidgetItem* item = list->item(row);
  const QVariant given = item->data(Qt::UserRole);
  if (!given.isValid()) return WString(item->text().toLatin1().toStdString());  // shown as given
  return WString(given.toByteArray().toStdString());
}

int WListBox::current_row() const {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  return list ? list->currentRow() : -1;
}

int WListBox::selected() const {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list) return -1;
  if (multi_select_) {
    for (int row = 0; row < list->count(); ++row)
      if (list->item(row)->isSelected()) return row;
    return -1;
  }
  int row = list->currentRow();
  return row >= 0 && list->item(row)->isSelected() ? row : -1;
}

void WListBox::select(int row) {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list) return;
  QSignalBlocker block(list);
  if (row < 0 || row >= list->count()) {
    list->clearSelection();
    list->setCurrentRow(-1);
  } else if (multi_select_) {
    // setCurrentRow would only add the row to those already selected.
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  } else {
    list->setCurrentRow(row);
  }
}

bool WListBox::row_selected(int row) const {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list || row < 0 || row >= list->count()) return false;
  return list->item(row)->isSelected();
}

void WListBox::set_row_selected(int row, bool on) {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list || row < 0 || row >= list->count()) return;
  QSignalBlocker block(list);
  if (!multi_select_) {
    // One row at most: turning a row on selects it alone.
    if (on) list->setCurrentRow(row);
    else if (list->item(row)->isSelected()) select(-1);
    return;
  }
  list->item(row)->setSelected(on);
}

std::vector<int> WListBox::selected_rows() const {
  std::vector<int> rows;
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list) return rows;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) rows.push_back(row);
  return rows;
}

int WListBox::top_row() const {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list || list->count() == 0) return 0;
  QListWidgetItem* item = list->itemAt(1, 1);
  return item ? list->row(item) : 0;
}

void WListBox::set_top_row(int row) {
  auto* list = qobject_cast<QListWidget*>(qt_widget(*this));
  if (!list || row < 0 || row >= list->count()) return;
  QSignalBlocker block(list);
  list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

int WListBox::find_prefix(const WString& prefix, int after) const {
  int n = count();
  for (int i = std::max(0, after + 1); i < n; ++i) {
    WString row = row_text(i);
    if (row.length() >= prefix.length() && row.substr(0, prefix.length()).equals_ignore_case(prefix)) return i;
  }
  return -1;
}

// ---- WProgressBar ----------------------------------------------------------------

void WProgressBar::create_native(const wres::Control&) {
  auto* bar = new QProgressBar(form_widget(*this));
  native_->widget = bar;
  bar->setTextVisible(false);
  bar->setAlignment(Qt::AlignCenter);
  update_native();
}

void WProgressBar::set_range(int minimum, int maximum) {
  // Positions are 16-bit.
  minimum_ = std::clamp(minimum, 0, 65535);
  maximum_ = std::clamp(maximum, 0, 65535);
  if (maximum_ < minimum_) maximum_ = minimum_;
  position_ = std::clamp(position_, minimum_, maximum_);
  update_native();
}

void WProgressBar::set_position(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  update_native();
}

void WProgressBar::advance(int delta) {
  set_position(position_ + (delta == 0 ? step_ : delta));
}

void WProgressBar::set_bar_color(WColor color) {
  QWidget* w = qt_widget(*this);
  if (!w || !color.valid) return;
  QPalette pal = w->palette();
  set_enabled_look(pal, QPalette::Highlight, color);
  w->setPalette(pal);
}

void WProgressBar::set_show_percent(bool on) {
  show_percent_ = on;
  update_native();
}

WString WProgressBar::percent_text() const {
  int span = maximum_ - minimum_;
  int percent = span > 0 ? (position_ - minimum_) * 100 / span : 0;
  return WString::format("%3d%%", percent);
}

void WProgressBar::update_native() {
  auto* bar = qobject_cast<QProgressBar*>(qt_widget(*this));
  if (!bar) return;
  QSignalBlocker block(bar);
  bar->setRange(minimum_, std::max(maximum_, minimum_ + 1));
  bar->setTextVisible(show_percent_);
  bar->setFormat(to_qstring(percent_text()));
  // Last: a new value repaints the bar at once (it moves while the work holds the message
  // loop), with the percentage of this step, not of the one before.
  bar->setValue(position_);
}

// ---- WPictureBox and WFrame -------------------------------------------------------

namespace {

// As a static frame or picture on a dialog, the window takes the mouse only while a handler
// of its mouse, cursor or key events listens (keys: a click gives it the focus). Otherwise
// clicks go through it to what lies beneath: a frame made after the controls it surrounds
// lies over them and would take every click meant for them.
void take_mouse_while_heard(WControl& control) {
  QWidget* w = qt_widget(control);
  if (!w) return;
  static constexpr WEventId uses[] = {LeftButtonDownEvent, LeftButtonUpEvent,  LeftButtonDoubleEvent,
                                      RightButtonDownEvent, MouseMoveEvent,    GetCursorEvent,
                                      KeyDownEvent,        CharacterPressEvent, KeyUpEvent};
  const bool heard = std::any_of(std::begin(uses), std::end(uses), [&](WEventId id) { return control.has_handler(id); });
  w->setAttribute(Qt::WA_TransparentForMouseEvents, !heard);
}

}  // namespace

void WPictureBox::create_native(const wres::Control& res) {
  QLabel* box = make_picture_surface(this, form_widget(*this));
  box->setAlignment(Qt::AlignCenter);
  if (res.style & wres::Border) box->setFrameStyle(QFrame::Box | QFrame::Plain);
  native_->widget = box;
  handlers_changed();
  // A resource text "#143" names the bitmap resource the box shows.
  if (const int id = resource_number(WString(res.text))) {
    const QImage picture = resource_picture(id);
    if (!picture.isNull())
      if (WindowSurface* surface = window_surface(*this)) surface->set_picture(picture, false);
  }
}

void WPictureBox::set_picture(const WBitmap& picture, bool stretch) {
  if (WindowSurface* surface = window_surface(*this)) surface->set_picture(qt_image(picture), stretch);
}

void WPictureBox::clear_picture() {
  if (WindowSurface* surface = window_surface(*this)) surface->set_picture(QImage(), false);
}

void WFrame::create_native(const wres::Control& res) {
  QFrame* frame = make_frame_surface(this, form_widget(*this));
  // A frame the form's keys reach by Tab (the map view) takes the focus by Tab and by a
  // click; any other takes it by a click only while it listens to keys.
  if (res.style & wres::TabStop) frame->setFocusPolicy(Qt::StrongFocus);
  if (res.style & wres::Etched) frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  else if (res.style & wres::Sunken) frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  else if (res.style & wres::GreyRect) {
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    frame->setPalette(pal);
  }
  native_->widget = frame;
  handlers_changed();
}

void WPictureBox::handlers_changed() { take_mouse_while_heard(*this); }
void WFrame::handlers_changed() { take_mouse_while_heard(*this); }
