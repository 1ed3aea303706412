// Combo boxes on QComboBox. Qt's combo box does more than the forms expect of it: it
// selects the first row added to an empty box, selects a neighbour of a removed row,
// completes typed text, inserts it into the list on Enter, and selects a row whose text
// was typed when the field loses the focus. Each of these is switched off or undone here,
// so that the selection changes only when code sets it or the user picks a row.
#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QValidator>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/focus_mark.h"
#include "platform/qt/native.h"
#include "platform/wcombo.h"

namespace {

// Refuses typing beyond the limit. Text put in by code or by picking a row passes:
// Qt validates it too, but with the field not yet marked as edited.
class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* edit, int limit) : QValidator(edit), edit_(edit), limit_(limit), length_(edit->text().size()) {}
  State validate(QString& input, int&) const override {
    if (edit_->isModified() && input.size() > limit_ && input.size() > length_) return Invalid;
    length_ = input.size();
    return Acceptable;
  }

 private:
  QLineEdit* edit_;
  int limit_;
  mutable qsizetype length_;
};

// Keeps the edit field's text across a change of Qt's current row.
class FieldKeeper {
 public:
  explicit FieldKeeper(QComboBox* combo) : edit_(combo->lineEdit()) {
    if (edit_) text_ = edit_->text();
  }
  void restore() {
    if (edit_ && edit_->text() != text_) {
      QSignalBlocker block(edit_);
      edit_->setText(text_);
    }
  }

 private:
  QLineEdit* edit_;
  QString text_;
};

// The forms' combo boxes drop a list below the box, as list boxes do, not a menu over it.
// A menu-like drop-down also measures every row of its list each time it opens, which a
// list of thousands of classes waits on; the list lays out only the rows it shows.
class DroppedListStyle : public ControlStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return ControlStyle::styleHint(hint, option, widget, answer);
  }
};

// The rows of a combo box, as shown and as given, in two plain arrays. Qt's standard item
// model keeps a list of roles for every row, several allocations a row, which a list of
// thousands of classes or pieces waits on.
class RowsModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!holds(index)) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) return shown_[row];
    if (role == Qt::UserRole) return QByteArray::fromStdString(given_[row]);
    return {};
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!holds(index)) return false;
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
      shown_[row] = value.toString();
    else if (role == Qt::UserRole)
      given_[row] = value.toByteArray().toStdString();
    else
      return false;
    emit dataChanged(index, index, {role});
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return holds(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  bool insertRows(int row, int count, const QModelIndex& parent) override {
    if (parent.isValid() || row < 0 || row > rowCount() || count <= 0) return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    shown_.insert(shown_.begin() + row, static_cast<std::size_t>(count), QString());
    given_.insert(given_.begin() + row, static_cast<std::size_t>(count), std::string());
    endInsertRows();
    return true;
  }

  bool removeRows(int row, int count, const QModelIndex& parent) override {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    shown_.erase(shown_.begin() + row, shown_.begin() + row + count);
    given_.erase(given_.begin() + row, given_.begin() + row + count);
    endRemoveRows();
    return true;
  }

  // Every row at the end, in one insertion the views hear of once.
  void append(const WArray<WString>& rows) {
    if (rows.empty()) return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    shown_.reserve(shown_.size() + rows.size());
    given_.reserve(given_.size() + rows.size());
    for (const WString& row : rows) {
      shown_.push_back(display_text(row));
      given_.push_back(row.str());
    }
    endInsertRows();
  }

 private:
  bool holds(const QModelIndex& index) const {
    return index.isValid() && !index.parent().isValid() && index.row() >= 0 && index.row() < rowCount();
  }

  std::vector<QString> shown_;
  std::vector<std::string> given_;
};

}  // namespace

class ComboWidget : public QComboBox {
 public:
  ComboWidget(WComboBox* box, QWidget* parent) : QComboBox(parent), box_(box) {
    setModel(new RowsModel(this));
    auto* style = new DroppedListStyle;
    style->setParent(this);
    setStyle(style);
    // Every row is one line of the box's font: the list is laid out without measuring
    // each row.
    if (auto* rows = qobject_cast<QListView*>(view())) rows->setUniformItemSizes(true);
  }

  void detach() { box_ = nullptr; }

  RowsModel* rows() const { return static_cast<RowsModel*>(model()); }

  void open_by_code() {
    by_code_ = true;
    showPopup();
    by_code_ = false;
  }

  // A list asked open before its window shows opens once the window has shown: one dropped
  // over a window not shown yet is gone when the window comes.
  void open_when_shown() {
    if (isVisible()) open_by_code();
    else open_pending_ = true;
  }
  void cancel_pending_open() { open_pending_ = false; }
  void open_if_asked() {
    if (!open_pending_) return;
    open_pending_ = false;
    if (isVisible() && isEnabled()) open_by_code();
  }

  // The height the table gives a combo box is that of the box with its list dropped.
  void set_dropped_height(int pixels) {
    dropped_height_ = pixels;
    fit_height();
  }

  void showPopup() override {
    if (box_ && !by_code_) {
      std::weak_ptr<void> alive = box_->lifetime();
      QPointer<ComboWidget> self(this);
      box_->raise(DropDownEvent);
      if (alive.expired() || !self || !isVisible() || !isEnabled()) return;
    }
    QComboBox::showPopup();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // A drop-down list that was given a background colour shows it on its face, where
    // Qt's style paints a button.
    if (!isEditable() && autoFillBackground()) option.palette.setColor(QPalette::Button, palette().color(QPalette::Base));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }

  void changeEvent(QEvent* event) override {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit_height();
  }

 private:
  void fit_height() {
    setFixedHeight(QComboBox::sizeHint().height());
    int row = std::max(1, fontMetrics().height() + 2);
    int below = dropped_height_ - height();
    setMaxVisibleItems(below >= row ? below / row : 10);
  }

  WComboBox* box_;
  bool by_code_ = false;
  bool open_pending_ = false;
  int dropped_height_ = 0;
};

namespace {

ComboWidget* combo_of(const WComboBox& box) { return dynamic_cast<ComboWidget*>(qt_widget(box)); }

}  // namespace

void open_lists_asked_before_showing(QWidget* window) {
  if (window)
    for (ComboWidget* combo : window->findChildren<ComboWidget*>()) combo->open_if_asked();
}

WComboBox::~WComboBox() {
  if (ComboWidget* combo = combo_of(*this)) {
    combo->detach();
    if (QLineEdit* edit = combo->lineEdit()) edit->disconnect(combo);
  }
}

void WComboBox::create_native(const wres::Control& res) {
  auto* combo = new ComboWidget(this, form_widget(*this));
  native_->widget = combo;
  text_ = res.text;
  editable_ = !(res.style & wres::DropList);
  sorted_ = res.style & wres::Sort;
  combo->setFocusPolicy(res.style & wres::TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  combo->setEditable(editable_);
  if (form()) combo->set_dropped_height(form()->dialog_to_pixels(0, 0, 0, res.height).height);
  if (QLineEdit* edit = combo->lineEdit()) {
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // Qt selects the row whose text the field holds when it loses the focus.
    QObject::disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);
    {
      QSignalBlocker block(edit);
      edit->setText(display_text(res.text));
    }
    QObject::connect(edit, &QLineEdit::textEdited, combo, [this] {
      typed_ = true;
      raise(ChangeEvent);
    });
  }
  QObject::connect(combo, &QComboBox::activated, combo, [this] {
    typed_ = false;
    raise(SelectEvent);
  });
}

int WComboBox::insert(int position, const WString& row) {
  ComboWidget* combo = combo_of(*this);
  if (!combo) return -1;
  int n = combo->count();
  if (position < 0 || position > n) position = n;
  QSignalBlocker block(combo);
  FieldKeeper field(combo);
  int before = combo->currentIndex();
  combo->insertItem(position, display_text(row), QByteArray::fromStdString(row.str()));
  // Qt selects the first row of an empty box; a new row selects nothing.
  if (before < 0 && combo->currentIndex() >= 0) {
    combo->setCurrentIndex(-1);
    field.restore();
  }
  return position;
}

void WComboBox::add_rows(const WArray<WString>& rows) {
  ComboWidget* combo = combo_of(*this);
  if (!combo || sorted_) {
    for (const WString& row : rows) add(row);
    return;
  }
  if (rows.empty()) return;
  QSignalBlocker block(combo);
  FieldKeeper field(combo);
  const int before = combo->currentIndex();
  combo->rows()->append(rows);
  // Qt selects the first row of an empty box; new rows select nothing.
  if (before < 0 && combo->currentIndex() >= 0) {
    combo->setCurrentIndex(-1);
    field.restore();
  }
}

bool WComboBox::remove(int row) {
  ComboWidget* combo = combo_of(*this);
  if (!combo || row < 0 || row >= combo->count()) return false;
  QSignalBlocker block(combo);
  FieldKeeper field(combo);
  bool was_selected = combo->currentIndex() == row;
  combo->removeItem(row);
  // Qt moves the selection to a neighbour; a removed row takes its selection with it.
  if (was_selected) {
    combo->setCurrentIndex(-1);
    field.restore();
  }
  return true;
}

void WComboBox::clear() {
  ComboWidget* combo = combo_of(*this);
  if (!combo) return;
  QSignalBlocker block(combo);
  FieldKeeper field(combo);
  combo->clear();
  field.restore();
}

int WComboBox::count() const {
  ComboWidget* combo = combo_of(*this);
  return combo ? combo->count() : 0;
}

WString WComboBox::row_text(int row) const {
  ComboWidget* combo = combo_of(*this);
  if (!combo || row < 0 || row >= combo->count()) return WString();
  return WString(combo->itemData(row).toByteArray().toStdString());
}

int WComboBox::selected() const {
  ComboWidget* combo = combo_of(*this);
  if (!combo || (editable_ && typed_)) return -1;
  return combo->currentIndex();
}

void WComboBox::select(int row) {
  ComboWidget* combo = combo_of(*this);
  if (!combo) return;
  if (row < 0 || row >= combo->count()) row = -1;
  QSignalBlocker block(combo);
  std::unique_ptr<QSignalBlocker> block_field;
  if (QLineEdit* edit = combo->lineEdit()) block_field = std::make_unique<QSignalBlocker>(edit);
  combo->setCurrentIndex(row);
  // Qt leaves the field alone when the row stays the same; the field shows the row all the same.
  if (QLineEdit* edit = combo->lineEdit()) edit->setText(row < 0 ? QString() : combo->itemText(row));
  typed_ = false;
}

WString WComboBox::text() const {
  ComboWidget* combo = combo_of(*this);
  if (!combo) return text_;
  if (editable_ && typed_) return from_qstring(combo->lineEdit()->text());
  int row = combo->currentIndex();
  if (row >= 0) return row_text(row);
  return editable_ ? from_qstring(combo->lineEdit()->text()) : WString();
}

void WComboBox::set_text(const WString& text) {
  text_ = text;
  ComboWidget* combo = combo_of(*this);
  if (!combo) return;
  if (!editable_) {
    for (int i = 0; i < combo->count(); ++i)
      if (row_text(i).equals_ignore_case(text)) {
        select(i);
        return;
      }
    return;
  }
  QSignalBlocker block(combo);
  QSignalBlocker block_field(combo->lineEdit());
  combo->lineEdit()->setText(to_qstring(text));
  typed_ = true;
}

void WComboBox::set_text_limit(int characters) {
  text_limit_ = std::max(0, characters);
  ComboWidget* combo = combo_of(*this);
  QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
  if (!edit) return;
  delete edit->validator();
  edit->setValidator(text_limit_ ? new TypingLimit(edit, text_limit_) : nullptr);
}

void WComboBox::open_drop_down() {
  ComboWidget* combo = combo_of(*this);
  if (combo && !dropped_down()) combo->open_when_shown();
}

void WComboBox::close_drop_down() {
  if (ComboWidget* combo = combo_of(*this)) {
    combo->cancel_pending_open();
    combo->hidePopup();
  }
}

bool WComboBox::dropped_down() const {
  ComboWidget* combo = combo_of(*this);
  return combo && combo->view() && combo->view()->isVisible();
}
