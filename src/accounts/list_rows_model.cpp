/*
 * A flat table model of rows: column 0 shows the caption and column n the n-th sub-item. With
 * sorting on, bulk appends re-sort and reset the view, while single adds are placed by binary
 * search, which relies on the rows already being in caption order.
 */
#include "accounts/list_rows_model.h"

#include <algorithm>

namespace tallimo {
namespace {

bool CaptionLess(const TListRow& a, const TListRow& b) {
  return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
}

}  // namespace

TListRowsModel::TListRowsModel(QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(columnTitles)) {}

void TListRowsModel::AppendRows(QList<TListRow>&& rows) {
  if (rows.isEmpty()) return;
  // New rows may land anywhere once sorted, so the view is reset instead of told of an insert.
  if (sorted_) {
    beginResetModel();
    rows_.append(std::move(rows));
    SortRows();
    endResetModel();
    return;
  }
  // The range is taken before the append: 3 rows added to 5 span rows 5 to 7. An empty batch has
  // already returned, since its range would end before it starts.
  beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
  rows_.append(std::move(rows));
  endInsertRows();
}

void TListRowsModel::SetSortedByCaption(bool sorted) {
  if (sorted_ == sorted) return;
  sorted_ = sorted;
  // Turning sorting off keeps the present order, so nothing changes on screen.
  if (!sorted_ || rows_.isEmpty()) return;
  beginResetModel();
  SortRows();
  endResetModel();
}

// Stable, so rows with equal captions keep their order of arrival.
void TListRowsModel::SortRows() { std::stable_sort(rows_.begin(), rows_.end(), CaptionLess); }

QString TListRowsModel::SubItem(qsizetype row, int index) const {
  const QStringList& items = rows_[row].SubItems;
  // Sub-items count from 1, column 0 being the caption; an index out of range gives an empty text.
  return index >= 1 && index <= items.size() ? items[index - 1] : QString();
}

qsizetype TListRowsModel::FindBySubItem(int index, const QString& value) const {
  for (qsizetype i = 0; i < rows_.size(); ++i) {
    if (SubItem(i, index) == value) return i;
  }
  return -1;
}

void TListRowsModel::Clear() {
  if (rows_.isEmpty()) return;
  beginResetModel();
  rows_.clear();
  endResetModel();
}

void TListRowsModel::RemoveRowAt(qsizetype row) {
  if (row < 0 || row >= rows_.size()) return;
  beginRemoveRows({}, int(row), int(row));
  rows_.removeAt(row);
  endRemoveRows();
}

qsizetype TListRowsModel::AddRow(TListRow row) {
  qsizetype at = rows_.size();
  // upper_bound puts a new row after equal captions: adding "b" to "a", "B", "c" lands at 2.
  if (sorted_) at = std::upper_bound(rows_.begin(), rows_.end(), row, CaptionLess) - rows_.begin();
  beginInsertRows({}, int(at), int(at));
  rows_.insert(at, std::move(row));
  endInsertRows();
  return at;
}

int TListRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int TListRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(titles_.size()); }

QVariant TListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  if (index.column() == 0) return rows_[index.row()].Caption;
  return SubItem(index.row(), index.column());
}

QVariant TListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size()) return {};
  return titles_[section];
}

Qt::ItemFlags TListRowsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace tallimo
