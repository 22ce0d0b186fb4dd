#include "service/list_rows_model.h"

#include <QStringView>
#include <algorithm>
#include <cstring>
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

// a < b in the order of QString's operator< (code unit by code unit), four units at a time while
// they agree: the captions of a large seller's list share long beginnings.
bool KeyLess(const char16_t* a, qsizetype aSize, const char16_t* b, qsizetype bSize) {
  const qsizetype size = std::min(aSize, bSize);
  qsizetype i = 0;
  for (; i + 4 <= size; i += 4) {
    quint64 x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) break;
  }
  for (; i < size; ++i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  return aSize < bSize;
}

}  // namespace

TListRowsModel::TListRowsModel(QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(columnTitles)) {}

const QString& TListRowsModel::Field(qsizetype row, int index) const {
  const qsizetype stored = Stored(row);
  return index >= 1 && index < used_[size_t(stored)] ? fields_[stored * width_ + index] : kNoField;
}

TListRowsModel::TKey TListRowsModel::AppendKey(QStringView caption) {
  const TKey key{keyText_.size(), caption.size()};
  keyText_.resize(key.At + key.Size);
  WriteSortKey(caption, reinterpret_cast<char16_t*>(keyText_.data()) + key.At);
  return key;
}

// Makes every stored row `width` fields wide; the new fields are empty.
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
  AppendBatch(std::move(batch));
}

void TListRowsModel::AppendFields(TListFields&& fields) {
  if (fields.IsEmpty()) return;
  TBatch batch;
  batch.Width = fields.Width();
  batch.Used.assign(size_t(fields.RowCount()), fields.Width());
  batch.Fields = fields.TakeFields();
  batch.Fields.resize(qsizetype(batch.Used.size()) * batch.Width);  // a partial last row is not one
  AppendBatch(std::move(batch));
}

void TListRowsModel::AppendBatch(TBatch&& batch) {
  const qsizetype first = RowCount();
  const qsizetype count = qsizetype(batch.Used.size());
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
  if (used_.empty()) width_ = 1;  // nothing stored: the batch decides the width
  Widen(batch.Width);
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
  keyText_.clear();
  keys_.clear();
  if (!sorted_ || order_.empty()) return;
  beginResetModel();
  // The rows as they are shown become one batch to sort.
  std::vector<qsizetype> shown = std::move(order_);
  order_.clear();
  TKeyedRows keyed = KeyRows(shown);
  order_.reserve(shown.size());
  keys_.reserve(shown.size());
  for (const TSortItem& item : keyed.Items) {
    order_.push_back(item.Stored);
    keys_.push_back(keyed.Keys[size_t(item.Batch)]);
  }
  endResetModel();
}

// The keys of the given stored rows, and the rows sorted by them (ties in the given order).
TListRowsModel::TKeyedRows TListRowsModel::KeyRows(const std::vector<qsizetype>& stored) {
  TKeyedRows keyed;
  qsizetype keyChars = 0;
  for (const qsizetype r : stored) keyChars += fields_[r * width_].size();
  keyText_.reserve(keyText_.size() + keyChars);
  keyed.Keys.reserve(stored.size());
  for (const qsizetype r : stored) keyed.Keys.push_back(AppendKey(fields_[r * width_]));
  // The keys' text no longer grows here, so the sort can hold pointers into it.
  const auto* keyText = reinterpret_cast<const char16_t*>(keyText_.constData());
  keyed.Items.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i)
    keyed.Items.push_back({keyText + keyed.Keys[i].At, keyed.Keys[i].Size, stored[i], qsizetype(i)});
  std::stable_sort(keyed.Items.begin(), keyed.Items.end(), [](const TSortItem& a, const TSortItem& b) {
    return KeyLess(a.Text, a.Size, b.Text, b.Size);
  });
  return keyed;
}

// Sorts the `count` rows stored from `first` among themselves by their keys, then merges them into
// the shown order; a new row goes after the rows already there with an equal key. Only the order
// is rearranged: the fields stay where they arrived, so nothing is moved or copied, and a list
// is later freed in the order it was allocated.
void TListRowsModel::MergeRows(qsizetype first, qsizetype count) {
  std::vector<qsizetype> stored(static_cast<size_t>(count));
  for (qsizetype i = 0; i < count; ++i) stored[size_t(i)] = first + i;
  const TKeyedRows keyed = KeyRows(stored);
  const size_t oldCount = order_.size();
  std::vector<qsizetype> merged;
  merged.reserve(oldCount + size_t(count));
  std::vector<TKey> mergedKeys;
  mergedKeys.reserve(oldCount + size_t(count));
  size_t old = 0;
  for (const TSortItem& item : keyed.Items) {
    while (old < oldCount && !(Key(keyed.Keys[size_t(item.Batch)]) < Key(keys_[old]))) {
      merged.push_back(order_[old]);
      mergedKeys.push_back(keys_[old]);
      ++old;
    }
    merged.push_back(item.Stored);
    mergedKeys.push_back(keyed.Keys[size_t(item.Batch)]);
  }
  for (; old < oldCount; ++old) {
    merged.push_back(order_[old]);
    mergedKeys.push_back(keys_[old]);
  }
  order_ = std::move(merged);
  keys_ = std::move(mergedKeys);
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
  keyText_.clear();
  keys_.clear();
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
  for (qsizetype& r : order_) r -= r > stored;
  if (sorted_) keys_.erase(keys_.begin() + row);  // its text stays in keyText_ until the list is emptied
  endRemoveRows();
}

void TListRowsModel::SetSubItem(qsizetype row, int index, const QString& value) {
  if (row < 0 || row >= RowCount() || index < 1) return;
  Widen(index + 1);
  const qsizetype stored = Stored(row);
  fields_[stored * width_ + index] = value;
  used_[size_t(stored)] = std::max(used_[size_t(stored)], index + 1);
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
  const qsizetype stored = qsizetype(used_.size());
  TBatch one;
  one.Width = row.SubItems.size() + 1;
  one.Fields.reserve(one.Width);
  one.Fields.append(std::move(row.Caption));
  for (QString& item : row.SubItems) one.Fields.append(std::move(item));
  one.Used.push_back(int(one.Width));
  Store(std::move(one));
  order_.insert(order_.begin() + at, stored);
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
