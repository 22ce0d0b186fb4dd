#include "service/mem_table_model.h"

namespace tallimo {

TMemTableModel::TMemTableModel(TMemTable* table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
  connect(table, &TMemTable::AboutToReset, this, &TMemTableModel::beginResetModel);
  connect(table, &TMemTable::Reset, this, &TMemTableModel::endResetModel);
  connect(table, &TMemTable::ValueChanged, this, [this](qsizetype row, int field) {
    const QModelIndex at = index(int(row), field);
    Q_EMIT dataChanged(at, at);
  });
  // A table that goes away leaves an empty model behind.
  connect(table, &QObject::destroyed, this, [this] {
    beginResetModel();
    table_ = nullptr;
    endResetModel();
  });
}

bool TMemTableModel::Valid(const QModelIndex& index) const {
  return table_ && index.isValid() && index.model() == this && index.row() < table_->RowCount() &&
         index.column() < table_->FieldCount();
}

int TMemTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !table_) return 0;
  return int(std::min<qsizetype>(table_->RowCount(), std::numeric_limits<int>::max()));
}

int TMemTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !table_) return 0;
  return table_->FieldCount();
}

QVariant TMemTableModel::data(const QModelIndex& index, int role) const {
  if (!Valid(index)) return QVariant();
  const int row = index.row(), field = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return DisplayText(row, field);
    case Qt::EditRole:
      return table_->Value(row, field);
    case Qt::CheckStateRole:
      if (table_->Fields()[field].Type != TFieldType::Boolean) return QVariant();
      return table_->AsBoolean(row, field) ? Qt::Checked : Qt::Unchecked;
    default:
      return QVariant();
  }
}

// A grid asks for every painted cell's text: the text is written into one of a few strings kept
// here, and the caller gets a shared copy of it. Once the caller has let its copy go, the string
// is the model's alone again and the next text is written over it in place, so painting
// allocates nothing. A copy that is kept stays as it is: the model then takes fresh storage.
QString TMemTableModel::DisplayText(int row, int field) const {
  TCellTextBuffer scratch;
  const QStringView text = table_->TextView(row, field, scratch);
  if (text.isEmpty()) return text.toString();  // null or empty, neither allocates
  QString& slot = texts_[nextText_++ % texts_.size()];
  if (!slot.isDetached() || slot.capacity() < text.size()) {
    slot = QString();
    slot.reserve(std::max<qsizetype>(text.size(), 256));
  }
  slot.resize(text.size());
  std::copy(text.begin(), text.end(), slot.begin());
  return slot;
}

QVariant TMemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && table_ && section >= 0 &&
      section < table_->FieldCount())
    return table_->Fields()[section].Name;
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TMemTableModel::flags(const QModelIndex& index) const {
  if (!Valid(index)) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (table_->IsEditable(index.column())) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool TMemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!Valid(index) || !table_->IsEditable(index.column())) return false;
  bool checked = false;
  if (role == Qt::CheckStateRole)
    checked = value.toInt() == Qt::Checked;
  else if (role == Qt::EditRole && value.typeId() == QMetaType::Bool)
    checked = value.toBool();
  else
    return false;
  table_->SetBoolean(index.row(), index.column(), checked);
  return true;
}

}  // namespace tallimo
