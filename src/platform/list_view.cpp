/*
 * Sets up a QTreeView as a flat, single-selection row list and turns user picks into Click and
 * selection changes into SelectionCountChanged. The selection accessors return -1, an empty list
 * or zero while there is no selection model. Any mouse press sets pressed_, which the next left
 * release turns into Click, and keyboard handling emits Click only when the current index moves.
 */
#include "platform/list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/row_copy.h"
#include "service/list_rows_model.h"

namespace tallimo {

TListView::TListView(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAlternatingRowColors(true);
  header()->setStretchLastSection(true);
  InstallRowCopy(this);
}

void TListView::SetRowsModel(TListRowsModel* model) {
  rows_ = model;
  setModel(model);
  // A model reset clears the selection without emitting selectionChanged, hence the second
  // connection.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TListView::SelectionCountChanged);
  connect(model, &QAbstractItemModel::modelReset, this, &TListView::SelectionCountChanged);
}

int TListView::SelectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return -1;
  const QModelIndex current = currentIndex();
  // Otherwise the first row that selectedRows lists, which need not be the lowest.
  if (current.isValid() && selectionModel()->isRowSelected(current.row(), {})) return current.row();
  return rows.first().row();
}

QList<int> TListView::SelectedRows() const {
  QList<int> result;
  if (!selectionModel()) return result;
  for (const QModelIndex& index : selectionModel()->selectedRows()) result.append(index.row());
  std::sort(result.begin(), result.end());
  return result;
}

int TListView::SelectedCount() const {
  return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

void TListView::SelectRow(int row) {
  // An out-of-range row, such as 5 in a five-row model, changes nothing.
  if (!model() || row < 0 || row >= model()->rowCount()) return;
  const QModelIndex index = model()->index(row, 0);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

void TListView::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  if (!indexAt(event->position().toPoint()).isValid() && event->button() == Qt::LeftButton) {
    clearSelection();
    setCurrentIndex({});
  }
  QTreeView::mousePressEvent(event);
}

void TListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  // Emitted after the base class has updated the selection, so handlers see the new row.
  if (pressed_ && event->button() == Qt::LeftButton) {
    pressed_ = false;
    Q_EMIT Click();
  }
}

void TListView::keyPressEvent(QKeyEvent* event) {
  const QModelIndex before = currentIndex();
  QTreeView::keyPressEvent(event);
  // A key that leaves the current row in place, such as Down on the last row, emits nothing.
  if (currentIndex() != before && currentIndex().isValid()) Q_EMIT Click();
}

}  // namespace tallimo
