#include "service/list_rows_model.h"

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
// captions.
QString SortKey(const QString& caption) {
  const qsizetype size = caption.size();
  QString key(size, Qt::Uninitialized);
  const auto* in = reinterpret_cast<const char16_t*>(caption.constData());
  auto* out = reinterpret_cast<char16_t*>(key.data());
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
  return key;
}

}  // namespace

TListRowsModel::TListRowsModel(QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(columnTitles)) {}

void TListRowsModel::AppendRows(QList<TListRow>&& rows) {
  if (rows.isEmpty()) return;
  if (sorted_) {
    beginResetModel();
    MergeRows(std::move(rows));
    endResetModel();
    return;
  }
  beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
  if (rows_.isEmpty()) {
    rows_ = std::move(rows);  // the batch becomes the list
  } else {
    rows_.append(std::move(rows));
  }
  endInsertRows();
}

void TListRowsModel::SetSortedByCaption(bool sorted) {
  if (sorted_ == sorted) return;
  sorted_ = sorted;
  keys_.clear();
  if (!sorted_ || rows_.isEmpty()) return;
  beginResetModel();
  SortRows();
  endResetModel();
}

void TListRowsModel::SortRows() {
  QList<TListRow> all = std::move(rows_);
  rows_.clear();
  keys_.clear();
  MergeRows(std::move(all));
}

// Sorts the new rows among themselves by their keys, then merges them into the sorted rows; a
// new row goes after the rows already there with an equal key.
void TListRowsModel::MergeRows(QList<TListRow>&& rows) {
  const qsizetype count = rows.size();
  QStringList newKeys;
  newKeys.reserve(count);
  for (const TListRow& row : std::as_const(rows)) newKeys.append(SortKey(row.Caption));
  std::vector<qsizetype> order(count);
  std::iota(order.begin(), order.end(), qsizetype(0));
  const QStringList& keys = newKeys;
  std::stable_sort(order.begin(), order.end(),
                   [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });

  QList<TListRow> merged;
  QStringList mergedKeys;
  merged.reserve(rows_.size() + count);
  mergedKeys.reserve(rows_.size() + count);
  qsizetype old = 0;
  for (const qsizetype next : order) {
    while (old < rows_.size() && !(keys[next] < std::as_const(keys_)[old])) {
      merged.append(std::move(rows_[old]));
      mergedKeys.append(std::move(keys_[old]));
      ++old;
    }
    merged.append(std::move(rows[next]));
    mergedKeys.append(std::move(newKeys[next]));
  }
  for (; old < rows_.size(); ++old) {
    merged.append(std::move(rows_[old]));
    mergedKeys.append(std::move(keys_[old]));
  }
  rows_ = std::move(merged);
  keys_ = std::move(mergedKeys);
}

QString TListRowsModel::SubItem(qsizetype row, int index) const {
  const QStringList& items = rows_[row].SubItems;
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
  keys_.clear();
  endResetModel();
}

void TListRowsModel::RemoveRowAt(qsizetype row) {
  if (row < 0 || row >= rows_.size()) return;
  beginRemoveRows({}, int(row), int(row));
  rows_.removeAt(row);
  if (sorted_) keys_.removeAt(row);
  endRemoveRows();
}

void TListRowsModel::SetSubItem(qsizetype row, int index, const QString& value) {
  if (row < 0 || row >= rows_.size() || index < 1) return;
  QStringList& subItems = rows_[row].SubItems;
  while (subItems.size() < index) subItems.append(QString());
  subItems[index - 1] = value;
  emit dataChanged(this->index(int(row), index), this->index(int(row), index));
}

qsizetype TListRowsModel::AddRow(TListRow row) {
  qsizetype at = rows_.size();
  QString key;
  if (sorted_) {
    key = SortKey(row.Caption);
    at = std::upper_bound(keys_.cbegin(), keys_.cend(), key) - keys_.cbegin();
  }
  beginInsertRows({}, int(at), int(at));
  rows_.insert(at, std::move(row));
  if (sorted_) keys_.insert(at, std::move(key));
  endInsertRows();
  return at;
}

int TListRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int TListRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(titles_.size());
}

QVariant TListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  if (index.column() == 0) return rows_[index.row()].Caption;
  return SubItem(index.row(), index.column());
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
