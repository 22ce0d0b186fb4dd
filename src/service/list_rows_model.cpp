/*
 * Keeps a report-style list's rows for a Qt view in a flat field store: fields_ holds width_
 * fields per stored row in arrival order, used_ how many each row really filled, and order_ which
 * stored row appears at each view row. Public methods take view rows and map them through Stored.
 * Appends are packed into a TBatch, placed by Store, then added to the end of order_ or, when
 * sorted, merged into it by caption.
 */
#include "service/list_rows_model.h"

#include <QStringView>
#include <algorithm>
#include <numeric>
#include <vector>

#include "service/sort_keys.h"

namespace tallimo {
namespace {

// An empty string with static lifetime, so Field can return a reference for a missing sub-item.
const QString kNoField;

}  // namespace

TListRowsModel::TListRowsModel(QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(columnTitles)) {}

// Reads only a row's own fields: for a row with used 2 in a store of width 4, index 1 returns the
// field, while indexes 0, 2 and 3 return kNoField.
const QString& TListRowsModel::Field(qsizetype row, int index) const {
  const qsizetype stored = Stored(row);
  return index >= 1 && index < used_[size_t(stored)] ? fields_[stored * width_ + index] : kNoField;
}

// Makes every stored row `width` fields wide; the new fields are empty.
void TListRowsModel::Widen(qsizetype width) {
  // Rebuilds the whole store: two rows of width 2, [a b c d], widened to 3 become [a b "" c d ""].
  if (width <= width_) return;
  const qsizetype rows = RowCount();
  QStringList wider;
  wider.reserve(rows * width);
  QString* field = fields_.data();
  for (qsizetype r = 0; r < rows; ++r) {
    for (qsizetype i = 0; i < width_; ++i) wider.append(std::move(*field++));
    for (qsizetype i = width_; i < width; ++i) wider.append(QString());
  }
  fields_ = std::move(wider);
  width_ = width;
}

void TListRowsModel::AppendRows(QList<TListRow>&& rows) {
  if (rows.isEmpty()) return;
  TBatch batch;
  // The widest row sets the batch stride; rows with 0 and 2 sub-items give Width 3 and Used [1,
  // 3], the first padded with two empty fields.
  for (const TListRow& row : std::as_const(rows))
    batch.Width = std::max(batch.Width, row.SubItems.size() + 1);
  batch.Fields.reserve(rows.size() * batch.Width);
  batch.Used.reserve(size_t(rows.size()));
  for (TListRow& row : rows) {
    batch.Fields.append(std::move(row.Caption));
    for (QString& item : row.SubItems) batch.Fields.append(std::move(item));
    for (qsizetype i = row.SubItems.size() + 1; i < batch.Width; ++i) batch.Fields.append(QString());
    batch.Used.push_back(int(row.SubItems.size() + 1));
  }
  rows.clear();
  AppendBatch(std::move(batch));
}

void TListRowsModel::AppendFields(TListFields&& fields) {
  if (fields.IsEmpty()) return;
  TBatch batch;
  batch.Width = fields.Width();
  // Every row counts as filling the whole width, so trailing blank fields read as empty strings
  // anyway.
  batch.Used.assign(size_t(fields.RowCount()), fields.Width());
  batch.Fields = fields.TakeFields();
  batch.Fields.resize(qsizetype(batch.Used.size()) * batch.Width);  // a partial last row is not one
  AppendBatch(std::move(batch));
}

void TListRowsModel::AppendBatch(TBatch&& batch) {
  const qsizetype first = RowCount();
  const qsizetype count = qsizetype(batch.Used.size());
  // With sorting on, new rows can land anywhere in the view, so the model is reset; otherwise they
  // are announced as one insertion at the end.
  if (sorted_) {
    beginResetModel();
    Store(std::move(batch));
    MergeRows(first, count);
    endResetModel();
    return;
  }
  beginInsertRows({}, int(first), int(first + count - 1));
  Store(std::move(batch));
  for (qsizetype r = first; r < first + count; ++r) order_.push_back(r);
  endInsertRows();
}

// Adds a batch's rows after the stored ones; the view's order is the caller's to extend.
void TListRowsModel::Store(TBatch&& batch) {
  const qsizetype count = qsizetype(batch.Used.size());
  // Drops the width left behind after RemoveRowAt took out the last row, so an emptied list does
  // not keep its old width.
  if (used_.empty()) width_ = 1;  // nothing stored: the batch decides the width
  Widen(batch.Width);
  // With nothing stored, Widen has just set width_ to the batch's width, so a first batch is
  // always taken whole instead of string by string.
  if (used_.empty() && batch.Width == width_) {
    fields_ = std::move(batch.Fields);  // the batch becomes the store
    used_ = std::move(batch.Used);
    return;
  }
  fields_.reserve(fields_.size() + count * width_);
  QString* field = batch.Fields.data();
  for (qsizetype r = 0; r < count; ++r) {
    for (qsizetype i = 0; i < batch.Width; ++i) fields_.append(std::move(*field++));
    for (qsizetype i = batch.Width; i < width_; ++i) fields_.append(QString());
  }
  used_.insert(used_.end(), batch.Used.begin(), batch.Used.end());
}

void TListRowsModel::SetSortedByCaption(bool sorted) {
  if (sorted_ == sorted) return;
  sorted_ = sorted;
  // Switching sorting off keeps the current order rather than returning to arrival order.
  if (!sorted_ || order_.empty()) return;
  // The rows sorted as they are shown: ties keep that order.
  beginResetModel();
  SortRowsByCaption(fields_.constData(), width_, order_);
  endResetModel();
}

// Sorts the `count` rows stored from `first` among themselves by caption, then merges them into
// the shown order; a new row goes after the rows already there with an equal caption. Only the
// order is rearranged: the fields stay where they arrived, so nothing is moved or copied, and a
// list is later freed in the order it was allocated.
void TListRowsModel::MergeRows(qsizetype first, qsizetype count) {
  std::vector<qsizetype> added(static_cast<size_t>(count));
  std::iota(added.begin(), added.end(), first);
  SortRowsByCaption(fields_.constData(), width_, added);
  if (order_.empty()) {
    order_ = std::move(added);  // nothing to merge with
    return;
  }
  // order_ is already in caption order here, since it is sorted when sorting is switched on and
  // every later insertion keeps it so.
  std::vector<qsizetype> merged(order_.size() + added.size());
  // std::merge takes the first range's row where captions are equal.
  std::merge(
      order_.cbegin(), order_.cend(), added.cbegin(), added.cend(), merged.begin(),
      [this](qsizetype a, qsizetype b) { return CaptionLess(fields_[a * width_], fields_[b * width_]); });
  order_ = std::move(merged);
}

TListRow TListRowsModel::Row(qsizetype row) const {
  const qsizetype stored = Stored(row);
  QStringList subItems;
  const int used = used_[size_t(stored)];
  subItems.reserve(used - 1);
  for (int i = 1; i < used; ++i) subItems.append(fields_[stored * width_ + i]);
  return TListRow(fields_[stored * width_], std::move(subItems));
}

QList<TListRow> TListRowsModel::Rows() const {
  QList<TListRow> rows;
  rows.reserve(RowCount());
  for (qsizetype r = 0; r < RowCount(); ++r) rows.append(Row(r));
  return rows;
}

qsizetype TListRowsModel::FindBySubItem(int index, const QString& value) const {
  for (qsizetype i = 0; i < RowCount(); ++i) {
    if (Field(i, index) == value) return i;
  }
  return -1;
}

void TListRowsModel::Clear() {
  if (order_.empty()) return;
  beginResetModel();
  fields_.clear();
  used_.clear();
  order_.clear();
  width_ = 1;
  endResetModel();
}

void TListRowsModel::RemoveRowAt(qsizetype row) {
  if (row < 0 || row >= RowCount()) return;
  beginRemoveRows({}, int(row), int(row));
  const qsizetype stored = Stored(row);
  fields_.remove(stored * width_, width_);
  used_.erase(used_.begin() + stored);
  order_.erase(order_.begin() + row);
  // Stored indexes above the removed one shift down: with order_ [2, 0, 1], removing view row 1
  // (stored 0) leaves [2, 1], which becomes [1, 0].
  for (qsizetype& r : order_) r -= r > stored;
  endRemoveRows();
}

void TListRowsModel::SetSubItem(qsizetype row, int index, const QString& value) {
  if (row < 0 || row >= RowCount() || index < 1) return;
  // An index past the store's width widens every row: setting index 5 in a width-3 store makes
  // each row 6 fields wide.
  Widen(index + 1);
  const qsizetype stored = Stored(row);
  fields_[stored * width_ + index] = value;
  used_[size_t(stored)] = std::max(used_[size_t(stored)], index + 1);
  emit dataChanged(this->index(int(row), index), this->index(int(row), index));
}

qsizetype TListRowsModel::AddRow(TListRow row) {
  qsizetype at = RowCount();
  if (sorted_) {
    // upper_bound places the row after any with an equal caption, the same tie rule as MergeRows.
    at = std::upper_bound(order_.cbegin(), order_.cend(), row.Caption,
                          [this](const QString& caption, qsizetype other) {
                            return CaptionLess(caption, fields_[other * width_]);
                          }) -
         order_.cbegin();
  }
  beginInsertRows({}, int(at), int(at));
  // The new row's stored index is the stored count before Store appends it.
  const qsizetype stored = qsizetype(used_.size());
  TBatch one;
  one.Width = row.SubItems.size() + 1;
  one.Fields.reserve(one.Width);
  one.Fields.append(std::move(row.Caption));
  for (QString& item : row.SubItems) one.Fields.append(std::move(item));
  one.Used.push_back(int(one.Width));
  Store(std::move(one));
  order_.insert(order_.begin() + at, stored);
  endInsertRows();
  return at;
}

int TListRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(RowCount());
}

int TListRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(titles_.size());
}

QVariant TListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  // Column 0 reads the caption directly, since Field returns empty for index 0; tooltips show the
  // same text as the cell.
  if (index.column() == 0) return fields_[Stored(index.row()) * width_];
  return Field(index.row(), index.column());
}

QVariant TListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size())
    return {};
  return titles_[section];
}

Qt::ItemFlags TListRowsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace tallimo
