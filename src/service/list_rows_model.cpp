#include "service/list_rows_model.h"

#include <QStringView>
#include <algorithm>
#include <numeric>
#include <vector>

namespace tallimo {
namespace {

// A caption's sort key: each character case-folded on its own, the folding that a
// case-insensitive comparison of texts applies, so that plain comparisons of keys order the
// captions the same way, but for one thing: the Finnish alphabet ends "z å ä ö", while the code
// points run ä, å, ö, so the key swaps those two letters. Written out here because it is several
// times faster than QString::toCaseFolded, and a large seller's list folds tens of thousands of
// captions. Written at `out`, which has room for caption.size() characters: a list's keys share
// one text.
void WriteSortKey(QStringView caption, char16_t* out) {
  const qsizetype size = caption.size();
  const char16_t* in = caption.utf16();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = in[i];
    if (c < 0x80) {
      out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
      const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, in[i + 1]));
      out[i] = QChar::highSurrogate(folded);
      out[++i] = QChar::lowSurrogate(folded);
    } else {
      const char16_t folded = QChar(c).toCaseFolded().unicode();
      out[i] = folded == u'\u00E4' ? u'\u00E5' : folded == u'\u00E5' ? u'\u00E4' : folded;
    }
  }
}

const QString kNoField;

}  // namespace

TListRowsModel::TListRowsModel(QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(columnTitles)) {}

const QString& TListRowsModel::Field(qsizetype row, int index) const {
  return index >= 1 && index < used_[size_t(row)] ? fields_[row * width_ + index] : kNoField;
}

TListRowsModel::TKey TListRowsModel::AppendKey(QStringView caption) {
  const TKey key{keyText_.size(), caption.size()};
  keyText_.resize(key.At + key.Size);
  WriteSortKey(caption, reinterpret_cast<char16_t*>(keyText_.data()) + key.At);
  return key;
}

// Makes every row `width` fields wide; the new fields are empty.
void TListRowsModel::Widen(qsizetype width) {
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
  if (sorted_) {
    beginResetModel();
    MergeRows(std::move(batch));
    endResetModel();
    return;
  }
  Append(std::move(batch));
}

void TListRowsModel::AppendFields(TListFields&& fields) {
  if (fields.IsEmpty()) return;
  TBatch batch;
  batch.Width = fields.Width();
  batch.Used.assign(size_t(fields.RowCount()), fields.Width());
  batch.Fields = fields.TakeFields();
  batch.Fields.resize(qsizetype(batch.Used.size()) * batch.Width);  // a partial last row is not one
  if (sorted_) {
    beginResetModel();
    MergeRows(std::move(batch));
    endResetModel();
    return;
  }
  Append(std::move(batch));
}

// Adds a batch after the rows there are, unsorted.
void TListRowsModel::Append(TBatch&& batch) {
  const qsizetype count = qsizetype(batch.Used.size());
  beginInsertRows({}, int(RowCount()), int(RowCount() + count - 1));
  Widen(batch.Width);
  if (used_.empty() && batch.Width == width_) {
    fields_ = std::move(batch.Fields);  // the batch becomes the list
    used_ = std::move(batch.Used);
  } else {
    fields_.reserve(fields_.size() + count * width_);
    QString* field = batch.Fields.data();
    for (qsizetype r = 0; r < count; ++r) {
      for (qsizetype i = 0; i < batch.Width; ++i) fields_.append(std::move(*field++));
      for (qsizetype i = batch.Width; i < width_; ++i) fields_.append(QString());
    }
    used_.insert(used_.end(), batch.Used.begin(), batch.Used.end());
  }
  endInsertRows();
}

void TListRowsModel::SetSortedByCaption(bool sorted) {
  if (sorted_ == sorted) return;
  sorted_ = sorted;
  keyText_.clear();
  keys_.clear();
  if (!sorted_ || used_.empty()) return;
  beginResetModel();
  SortRows();
  endResetModel();
}

void TListRowsModel::SortRows() {
  TBatch all{std::move(fields_), width_, std::move(used_)};
  fields_.clear();
  used_.clear();
  keyText_.clear();
  keys_.clear();
  MergeRows(std::move(all));
}

// Sorts the new rows among themselves by their keys, then merges them into the sorted rows; a
// new row goes after the rows already there with an equal key. The fields only move: no text is
// copied and no row allocates.
void TListRowsModel::MergeRows(TBatch&& batch) {
  const qsizetype count = qsizetype(batch.Used.size());
  Widen(batch.Width);
  qsizetype keyChars = 0;
  for (qsizetype r = 0; r < count; ++r) keyChars += batch.Fields[r * batch.Width].size();
  keyText_.reserve(keyText_.size() + keyChars);
  std::vector<TKey> newKeys;
  newKeys.reserve(size_t(count));
  for (qsizetype r = 0; r < count; ++r) newKeys.push_back(AppendKey(batch.Fields[r * batch.Width]));
  std::vector<qsizetype> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), qsizetype(0));
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    return Key(newKeys[size_t(a)]) < Key(newKeys[size_t(b)]);
  });

  const qsizetype oldCount = RowCount();
  if (oldCount == 0) {
    // The usual load into an emptied list: the batch's store becomes the list, its rows put in
    // order where they are.
    width_ = batch.Width;
    fields_ = std::move(batch.Fields);
    PermuteRows(order);
    used_.resize(size_t(count));
    keys_.resize(size_t(count));
    for (qsizetype k = 0; k < count; ++k) {
      used_[size_t(k)] = batch.Used[size_t(order[size_t(k)])];
      keys_[size_t(k)] = newKeys[size_t(order[size_t(k)])];
    }
    return;
  }
  QStringList merged;
  merged.reserve((oldCount + count) * width_);
  std::vector<int> mergedUsed;
  mergedUsed.reserve(size_t(oldCount + count));
  std::vector<TKey> mergedKeys;
  mergedKeys.reserve(size_t(oldCount + count));
  QString* oldFields = fields_.data();
  QString* newFields = batch.Fields.data();
  const auto takeOld = [&](qsizetype r) {
    for (qsizetype i = 0; i < width_; ++i) merged.append(std::move(oldFields[r * width_ + i]));
    mergedUsed.push_back(used_[size_t(r)]);
    mergedKeys.push_back(keys_[size_t(r)]);
  };
  qsizetype old = 0;
  for (const qsizetype next : order) {
    const QStringView key = Key(newKeys[size_t(next)]);
    while (old < oldCount && !(key < Key(keys_[size_t(old)]))) takeOld(old++);
    for (qsizetype i = 0; i < batch.Width; ++i) merged.append(std::move(newFields[next * batch.Width + i]));
    for (qsizetype i = batch.Width; i < width_; ++i) merged.append(QString());
    mergedUsed.push_back(batch.Used[size_t(next)]);
    mergedKeys.push_back(newKeys[size_t(next)]);
  }
  while (old < oldCount) takeOld(old++);
  fields_ = std::move(merged);
  used_ = std::move(mergedUsed);
  keys_ = std::move(mergedKeys);
}

// Puts stored row order[k] at row k, for every k, by following each cycle of the order and
// swapping the fields along it.
void TListRowsModel::PermuteRows(const std::vector<qsizetype>& order) {
  std::vector<bool> done(order.size());
  QString* fields = fields_.data();
  for (size_t start = 0; start < order.size(); ++start) {
    size_t k = start;
    while (!done[k]) {
      done[k] = true;
      const size_t from = size_t(order[k]);
      if (from == start) break;
      for (qsizetype i = 0; i < width_; ++i)
        fields[qsizetype(k) * width_ + i].swap(fields[qsizetype(from) * width_ + i]);
      k = from;
    }
  }
}

TListRow TListRowsModel::Row(qsizetype row) const {
  QStringList subItems;
  const int used = used_[size_t(row)];
  subItems.reserve(used - 1);
  for (int i = 1; i < used; ++i) subItems.append(fields_[row * width_ + i]);
  return TListRow(Caption(row), std::move(subItems));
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
  if (used_.empty()) return;
  beginResetModel();
  fields_.clear();
  used_.clear();
  keyText_.clear();
  keys_.clear();
  width_ = 1;
  endResetModel();
}

void TListRowsModel::RemoveRowAt(qsizetype row) {
  if (row < 0 || row >= RowCount()) return;
  beginRemoveRows({}, int(row), int(row));
  fields_.remove(row * width_, width_);
  used_.erase(used_.begin() + row);
  if (sorted_) keys_.erase(keys_.begin() + row);  // its text stays in keyText_ until the list is emptied
  endRemoveRows();
}

void TListRowsModel::SetSubItem(qsizetype row, int index, const QString& value) {
  if (row < 0 || row >= RowCount() || index < 1) return;
  Widen(index + 1);
  fields_[row * width_ + index] = value;
  used_[size_t(row)] = std::max(used_[size_t(row)], index + 1);
  emit dataChanged(this->index(int(row), index), this->index(int(row), index));
}

qsizetype TListRowsModel::AddRow(TListRow row) {
  qsizetype at = RowCount();
  TKey key;
  if (sorted_) {
    key = AppendKey(row.Caption);
    const QStringView text = Key(key);
    at = std::upper_bound(keys_.cbegin(), keys_.cend(), text,
                          [this](QStringView k, const TKey& other) { return k < Key(other); }) -
         keys_.cbegin();
  }
  beginInsertRows({}, int(at), int(at));
  Widen(row.SubItems.size() + 1);
  fields_.insert(at * width_, width_, QString());
  fields_[at * width_] = std::move(row.Caption);
  for (qsizetype i = 0; i < row.SubItems.size(); ++i)
    fields_[at * width_ + 1 + i] = std::move(row.SubItems[i]);
  used_.insert(used_.begin() + at, int(row.SubItems.size() + 1));
  if (sorted_) keys_.insert(keys_.begin() + at, key);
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
  if (index.column() == 0) return fields_[index.row() * width_];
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
