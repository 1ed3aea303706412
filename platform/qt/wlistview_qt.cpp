// The list view on a QTreeWidget without a root: one top-level item per row. Every cell
// keeps the text it was given, as the game's own bytes, beside what the screen shows.
#include <QHeaderView>
#include <QTreeWidget>

#include "platform/qt/native.h"
#include "platform/wlistview.h"

namespace {

// Each cell and header keeps the caller's bytes under this role; header() and cell() read them
// back from here, so a round trip returns the same WString whatever display_text shows.
constexpr int raw_text_role = Qt::UserRole;
// Set only on header items; add_row reads it to align each new row's cells, and column_align casts
// it back to Align.
constexpr int align_role = Qt::UserRole + 1;

// Left, and any value not matched below, falls through to left alignment; every case is centred
// vertically.
Qt::Alignment qt_align(WListView::Align align) {
  switch (align) {
    case WListView::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case WListView::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case WListView::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Null when no native widget exists or it is not a QTreeWidget; each method below checks for that
// first.
QTreeWidget* tree(const WListView& view) { return qobject_cast<QTreeWidget*>(qt_widget(view)); }

QTreeWidgetItem* header_item(QTreeWidget* t) { return t ? t->headerItem() : nullptr; }

}  // namespace

// No root decoration and no expanding keep the tree a flat list, and starting at zero columns
// makes add_column number columns from 0.
void WListView::create_native(const wres::Control& res) {
  auto* view = new QTreeWidget(qt_widget_or_null(form()));
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSortingEnabled(false);
  view->header()->setStretchLastSection(false);
  view->header()->setSectionsMovable(false);
  // A minimum of 1 lets add_column set widths down to 1 pixel instead of Qt's default minimum.
  view->header()->setMinimumSectionSize(1);
  view->setColumnCount(0);
  view->setFocusPolicy(res.style & wres::TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  native_->widget = view;
}

// The new column's index is the old count: with two columns, the call returns 2. A negative width
// is clamped to 0.
int WListView::add_column(const WString& header, int width, Align align) {
  QTreeWidget* t = tree(*this);
  if (!t) return -1;
  const int column = t->columnCount();
  t->setColumnCount(column + 1);
  QTreeWidgetItem* head = header_item(t);
  head->setText(column, to_qstring(header));
  head->setData(column, raw_text_role, QByteArray::fromStdString(header.str()));
  head->setData(column, align_role, static_cast<int>(align));
  head->setTextAlignment(column, qt_align(align));
  t->setColumnWidth(column, std::max(0, width));
  return column;
}

int WListView::columns() const {
  QTreeWidget* t = tree(*this);
  return t ? t->columnCount() : 0;
}

WString WListView::header(int column) const {
  QTreeWidget* t = tree(*this);
  if (!t || column < 0 || column >= t->columnCount()) return WString();
  return WString(header_item(t)->data(column, raw_text_role).toByteArray().toStdString());
}

int WListView::column_width(int column) const {
  QTreeWidget* t = tree(*this);
  return t && column >= 0 && column < t->columnCount() ? t->columnWidth(column) : 0;
}

WListView::Align WListView::column_align(int column) const {
  QTreeWidget* t = tree(*this);
  if (!t || column < 0 || column >= t->columnCount()) return Left;
  return static_cast<Align>(header_item(t)->data(column, align_role).toInt());
}

// Alignment is copied from the header per column when the row is made; the row index is the last
// top-level position. With no columns, set_cell ignores column 0, so the row stays empty.
int WListView::add_row(const WString& first) {
  QTreeWidget* t = tree(*this);
  if (!t) return -1;
  auto* item = new QTreeWidgetItem;
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
  QTreeWidgetItem* head = header_item(t);
  for (int c = 0; c < t->columnCount(); ++c)
    item->setTextAlignment(c, qt_align(static_cast<Align>(head->data(c, align_role).toInt())));
  {
    // The tree emits no signals while the item goes in.
    QSignalBlocker block(t);
    t->addTopLevelItem(item);
  }
  const int row = t->topLevelItemCount() - 1;
  set_cell(row, 0, first);
  return row;
}

int WListView::rows() const {
  QTreeWidget* t = tree(*this);
  return t ? t->topLevelItemCount() : 0;
}

// Any row or column out of range is ignored silently.
void WListView::set_cell(int row, int column, const WString& text) {
  QTreeWidget* t = tree(*this);
  if (!t || row < 0 || row >= t->topLevelItemCount() || column < 0 || column >= t->columnCount()) return;
  QTreeWidgetItem* item = t->topLevelItem(row);
  item->setText(column, display_text(text));
  item->setData(column, raw_text_role, QByteArray::fromStdString(text.str()));
}

WString WListView::cell(int row, int column) const {
  QTreeWidget* t = tree(*this);
  if (!t || row < 0 || row >= t->topLevelItemCount() || column < 0 || column >= t->columnCount()) return WString();
  return WString(t->topLevelItem(row)->data(column, raw_text_role).toByteArray().toStdString());
}

// Only the rows go; columns and their header data remain.
void WListView::clear() {
  if (QTreeWidget* t = tree(*this)) {
    QSignalBlocker block(t);
    t->clear();
  }
}
