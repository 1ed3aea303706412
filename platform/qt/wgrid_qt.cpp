// The grid on a QTableWidget. The user's clicks select nothing by themselves (the forms
// select rows by code), so the view takes no selection of its own and its mouse handling
// is ours: Qt's would move the current cell, start edits and raise its own signals.
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidget>

#include "platform/qt/native.h"
#include "platform/qt/native_gui.h"
#include "platform/wgrid.h"

namespace {

class GridWidget : public QTableWidget {
 public:
  GridWidget(WGrid* grid, QWidget* parent) : QTableWidget(parent), grid_(grid) {
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab leaves the grid for the next control, as from any other control; the arrow keys
    // move between the cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    // Rows set by code stay visibly selected while another control has the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    // A cell the user edited keeps its text as the layer's bytes.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      if (setting_ || !item) return;
      const WString text = from_qstring(item->text());
      {
        const QSignalBlocker block(this);
        item->setData(Qt::UserRole, QByteArray::fromStdString(text.str()));
      }
      WEventData event;
      event.position = item->row();
      event.code = item->column();
      grid_->raise(ChangeEvent, event);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
      WEventData event;
      event.point = {horizontalHeader()->sectionViewportPosition(column) + 1, 1};
      event.position = -1;
      event.code = column;
      grid_->raise(ClickEvent, event);
    });
  }

  // Code is setting a cell: no ChangeEvent.
  bool setting_ = false;

  void set_editing(bool on) {
    setEditTriggers(on ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
  }

  // A viewport point in the grid's client area, whose top holds the header row.
  WPoint client_point(QPoint at) const {
    return {at.x(), at.y() + (horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height())};
  }

 protected:
  // Tab (or Shift+Tab) in a cell's editor stores the text and leaves the grid, as Tab does
  // when no cell is being edited; Qt would open the next cell's editor.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (tabbed) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
  }

  void mousePressEvent(QMouseEvent* event) override {
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
      pressed_ = {rowAt(at.y()), columnAt(at.x())};
      swallow_release_ = false;
      if (grid_->editable() && pressed_.x() >= 0 && pressed_.y() >= 0) {
        setCurrentCell(pressed_.x(), pressed_.y());
        QTableWidgetItem* cell = item(pressed_.x(), pressed_.y());
        if (!cell) {
          const QSignalBlocker block(this);
          cell = new QTableWidgetItem;
          setItem(pressed_.x(), pressed_.y(), cell);
        }
        editItem(cell);
      }
    } else if (event->button() == Qt::RightButton) {
      WEventData data = mouse_data(event);
      grid_->raise(RightButtonDownEvent, data);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const QPoint cell{rowAt(at.y()), columnAt(at.x())};
    const bool click = !swallow_release_ && cell == pressed_ && cell.x() >= 0 && cell.y() >= 0;
    swallow_release_ = false;
    pressed_ = {-1, -1};
    if (!click) return;
    WEventData data = mouse_data(event);
    grid_->raise(ClickEvent, data);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // The release that follows belongs to the double click, not to a click of its own.
    swallow_release_ = true;
    WEventData data = mouse_data(event);
    if (data.position >= 0 && data.code >= 0) grid_->raise(LeftButtonDoubleEvent, data);
  }
  void mouseMoveEvent(QMouseEvent*) override {}

 private:
  WEventData mouse_data(QMouseEvent* event) const {
    const QPoint at = event->position().toPoint();
    WEventData data;
    data.point = client_point(at);
    data.flags = event_flags(event->modifiers(), event->buttons());
    data.position = rowAt(at.y());
    data.code = columnAt(at.x());
    return data;
  }

  WGrid* grid_;
  QPoint pressed_{-1, -1};  // row in x, column in y of the left press
  bool swallow_release_ = false;
};

GridWidget* table(const WGrid& grid) { return dynamic_cast<GridWidget*>(qt_widget(grid)); }

}  // namespace

void WGrid::create_native(const wres::Control& res) {
  auto* grid = new GridWidget(this, form_widget(*this));
  grid->setFocusPolicy(res.style & wres::TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  native_->widget = grid;
}

void WGrid::set_rows(int rows) {
  if (GridWidget* t = table(*this)) t->setRowCount(std::max(0, rows));
}

int WGrid::rows() const {
  GridWidget* t = table(*this);
  return t ? t->rowCount() : 0;
}

void WGrid::set_columns(int columns) {
  if (GridWidget* t = table(*this)) t->setColumnCount(std::max(0, columns));
}

int WGrid::columns() const {
  GridWidget* t = table(*this);
  return t ? t->columnCount() : 0;
}

void WGrid::clear() {
  if (GridWidget* t = table(*this)) {
    t->clearSelection();
    t->setRowCount(0);
  }
}

void WGrid::set_header(int column, const WString& text) {
  GridWidget* t = table(*this);
  if (!t || column < 0 || column >= t->columnCount()) return;
  auto* item = new QTableWidgetItem(to_qstring(text));
  item->setData(Qt::UserRole, QByteArray::fromStdString(text.str()));
  t->setHorizontalHeaderItem(column, item);
}

WString WGrid::header(int column) const {
  GridWidget* t = table(*this);
  QTableWidgetItem* item = t ? t->horizontalHeaderItem(column) : nullptr;
  return item ? WString(item->data(Qt::UserRole).toByteArray().toStdString()) : WString();
}

void WGrid::set_column_width(int column, int width) {
  GridWidget* t = table(*this);
  if (t && column >= 0 && column < t->columnCount()) t->setColumnWidth(column, std::max(0, width));
}

int WGrid::column_width(int column) const {
  GridWidget* t = table(*this);
  return t && column >= 0 && column < t->columnCount() ? t->columnWidth(column) : 0;
}

void WGrid::set_editable(bool on) {
  editable_ = on;
  if (GridWidget* t = table(*this)) t->set_editing(on);
}

void WGrid::set_cell(int row, int column, const WString& text) {
  GridWidget* t = table(*this);
  if (!t || row < 0 || row >= t->rowCount() || column < 0 || column >= t->columnCount()) return;
  t->setting_ = true;
  struct done_setting {
    GridWidget* t;
    ~done_setting() { t->setting_ = false; }
  } done{t};
  QTableWidgetItem* item = t->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    t->setItem(row, column, item);
  }
  item->setText(to_qstring(text));
  item->setData(Qt::UserRole, QByteArray::fromStdString(text.str()));
}

WString WGrid::cell(int row, int column) const {
  GridWidget* t = table(*this);
  QTableWidgetItem* item = t ? t->item(row, column) : nullptr;
  return item ? WString(item->data(Qt::UserRole).toByteArray().toStdString()) : WString();
}

void WGrid::select_row(int row, bool on) {
  GridWidget* t = table(*this);
  if (!t || row < 0 || row >= t->rowCount() || t->columnCount() == 0) return;
  const QModelIndex index = t->model()->index(row, 0);
  t->selectionModel()->select(index, (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                         QItemSelectionModel::Rows);
}

bool WGrid::row_selected(int row) const {
  GridWidget* t = table(*this);
  if (!t || row < 0 || row >= t->rowCount() || t->columnCount() == 0) return false;
  return t->selectionModel()->isRowSelected(row, QModelIndex());
}

void WGrid::clear_selection() {
  if (GridWidget* t = table(*this)) t->clearSelection();
}

std::vector<int> WGrid::selected_rows() const {
  std::vector<int> selected;
  for (int r = 0, n = rows(); r < n; ++r)
    if (row_selected(r)) selected.push_back(r);
  return selected;
}

int WGrid::row_height() const {
  GridWidget* t = table(*this);
  return t ? t->verticalHeader()->defaultSectionSize() : 0;
}

void WGrid::show_header_row(bool on) {
  if (GridWidget* t = table(*this)) t->horizontalHeader()->setHidden(!on);
}

int WGrid::header_height() const {
  GridWidget* t = table(*this);
  if (!t || t->horizontalHeader()->isHidden()) return 0;
  // Before the grid first lays itself out the header has no height yet: it will take the
  // one it asks for.
  const int laid_out = t->horizontalHeader()->height();
  return laid_out > 0 ? laid_out : t->horizontalHeader()->sizeHint().height();
}

int WGrid::first_visible_row() const {
  GridWidget* t = table(*this);
  if (!t) return 0;
  const int row = t->rowAt(0);
  return row < 0 ? 0 : row;
}
