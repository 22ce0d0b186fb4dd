/*
 * Keeps one loaded TDataTable and, while filtering is on with a non-empty filter, a list of the
 * packet positions of the rows the filter admits; every public row index is turned into a packet
 * position by SourceRow. Load, Close and Apply build the new state first, then emit AboutToReset,
 * swap it into the members and emit Reset, so a filter that throws while parsing or binding leaves
 * everything as it was. The cell readers check the row against the visible count, then pass the
 * packet row to the Cell* functions. SetBoolean writes the one editable Boolean field.
 */
#include "service/mem_table.h"

#include <QFile>
#include <QSaveFile>

namespace tallimo {

TMemTable::TMemTable(QObject* parent) : QObject(parent) {}

void TMemTable::Load(QByteArrayView packet) {
  Load(ReadDataPacket(packet));
}

void TMemTable::LoadText(const QString& xml) {
  // The UTF-8 byte order mark goes ahead of the UTF-8 bytes, so the packet reader takes them as
  // Unicode rather than by the XML declaration.
  Load(QByteArray("\xEF\xBB\xBF") + xml.toUtf8());
}

void TMemTable::LoadFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EDataPacketError(QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
  Load(file.readAll());
}

void TMemTable::Load(TDataTable table) {
  std::vector<quint32> visible;
  // The filter is copied and bound against the new table before anything changes, so a bind
  // failure leaves data_, filter_ and visible_ untouched; EFilterError becomes EDataPacketError,
  // the failure type of a load.
  TFilterExpression filter = filter_;
  if (filtered_ && !filter.IsEmpty()) {
    try {
      visible = VisibleRows(table, filter);
    } catch (const EFilterError& e) {
      throw EDataPacketError(QString::fromUtf8(e.what()));
    }
  }
  // The signals bracket the swap so that a connected model resets around a consistent table.
  Q_EMIT AboutToReset();
  data_ = std::move(table);
  filter_ = std::move(filter);
  visible_ = std::move(visible);
  open_ = true;
  Q_EMIT Reset();
}

void TMemTable::Close() {
  Q_EMIT AboutToReset();
  data_ = TDataTable();
  open_ = false;
  filter_ = TFilterExpression();
  filtered_ = false;
  visible_.clear();
  Q_EMIT Reset();
}

QByteArray TMemTable::Save(TPacketForm form) const {
  return WriteDataPacket(data_, form);
}

void TMemTable::SaveToFile(const QString& path, TPacketForm form) const {
  const QByteArray packet = Save(form);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(packet) != packet.size() || !file.commit())
    throw EDataPacketError(QStringLiteral("Cannot write the file %1: %2").arg(path, file.errorString()));
}

int TMemTable::FieldByName(const QString& name) const {
  const int field = data_.FieldIndex(name);
  if (field < 0) throw EFieldError(QStringLiteral("The table has no field '%1'.").arg(name));
  return field;
}

qsizetype TMemTable::RowCount() const {
  // With filtering on but an empty filter, every row is visible and visible_ is not consulted.
  return filtered_ && !filter_.IsEmpty() ? qsizetype(visible_.size()) : data_.RowCount();
}

qsizetype TMemTable::SourceRow(qsizetype row) const {
  // No bounds check here; the readers call CheckRow first. Example: with visible_ = {2, 5, 9},
  // visible row 1 is packet row 5.
  return filtered_ && !filter_.IsEmpty() ? qsizetype(visible_[std::size_t(row)]) : row;
}

void TMemTable::CheckRow(qsizetype row, int field) const {
  if (row < 0 || row >= RowCount()) throw EFieldError(QStringLiteral("There is no row %1.").arg(row));
  if (field < 0 || field >= FieldCount())
    throw EFieldError(QStringLiteral("There is no field %1.").arg(field));
}

bool TMemTable::IsNull(qsizetype row, int field) const {
  CheckRow(row, field);
  return data_.Column(field).IsNull(SourceRow(row));
}

QString TMemTable::AsText(qsizetype row, int field) const {
  CheckRow(row, field);
  return CellText(data_, SourceRow(row), field);
}

QStringView TMemTable::TextView(qsizetype row, int field, TCellTextBuffer& scratch) const {
  CheckRow(row, field);
  return CellTextView(data_, SourceRow(row), field, scratch);
}

qint64 TMemTable::AsInteger(qsizetype row, int field) const {
  CheckRow(row, field);
  return CellInteger(data_, SourceRow(row), field);
}

double TMemTable::AsFloat(qsizetype row, int field) const {
  CheckRow(row, field);
  return CellFloat(data_, SourceRow(row), field);
}

bool TMemTable::AsBoolean(qsizetype row, int field) const {
  CheckRow(row, field);
  return CellBoolean(data_, SourceRow(row), field);
}

QDateTime TMemTable::AsDateTime(qsizetype row, int field) const {
  CheckRow(row, field);
  return CellDateTime(data_, SourceRow(row), field);
}

QVariant TMemTable::Value(qsizetype row, int field) const {
  CheckRow(row, field);
  return CellValue(data_, SourceRow(row), field);
}

std::vector<quint32> TMemTable::VisibleRows(const TDataTable& data, TFilterExpression& filter) const {
  // Binding fixes the LIKE case rule before the scan, so a later change of caseInsensitive_ needs
  // a new bind.
  filter.Bind(data, caseInsensitive_);
  std::vector<quint32> rows;
  for (qsizetype r = 0; r < data.RowCount(); ++r) {
    if (filter.Matches(data, r)) rows.push_back(quint32(r));
  }
  return rows;
}

void TMemTable::Apply(TFilterExpression filter, bool filtered) {
  std::vector<quint32> visible;
  // On a closed table, or with filtering off, the filter is only parsed; it is bound later, when
  // Load or SetFiltered(true) runs VisibleRows.
  if (filtered && !filter.IsEmpty() && open_) visible = VisibleRows(data_, filter);
  Q_EMIT AboutToReset();
  filter_ = std::move(filter);
  filtered_ = filtered;
  visible_ = std::move(visible);
  Q_EMIT Reset();
}

void TMemTable::SetFilter(const QString& expression) {
  Apply(TFilterExpression(expression), filtered_);
}

void TMemTable::SetFiltered(bool on) {
  Apply(filter_, on);
}

void TMemTable::SetCaseInsensitive(bool on) {
  if (on == caseInsensitive_) return;
  caseInsensitive_ = on;
  // With filtering off, the new rule takes effect at the next bind.
  if (filtered_) Apply(filter_, true);
}

void TMemTable::SetEditableField(const QString& name) {
  Q_EMIT AboutToReset();
  editableField_ = name;
  Q_EMIT Reset();
}

bool TMemTable::IsEditable(int field) const {
  if (editableField_.isEmpty() || field < 0 || field >= FieldCount()) return false;
  const TFieldDef& f = Fields()[field];
  // A field of that name that is not Boolean is never editable; the name compares ignoring case.
  return f.Type == TFieldType::Boolean && f.Name.compare(editableField_, Qt::CaseInsensitive) == 0;
}

void TMemTable::SetBoolean(qsizetype row, int field, bool value) {
  CheckRow(row, field);
  if (!IsEditable(field))
    throw EFieldError(QStringLiteral("The field '%1' is read-only.").arg(Fields()[field].Name));
  const qsizetype source = SourceRow(row);
  TDataColumn& column = data_.Column(field);
  column.SetInt(source, value ? 1 : 0);
  // A filter that reads the edited field may now admit or reject the row, so a full reset replaces
  // the single-cell ValueChanged, whose row is the visible index.
  if (filtered_ && filter_.UsesField(field)) {
    // The edit may hide or show rows.
    Apply(filter_, true);
    return;
  }
  Q_EMIT ValueChanged(row, field);
}

qsizetype TMemTable::MemoryUsage() const {
  // Capacity rather than size is counted, since that is what the vector holds.
  return qsizetype(sizeof(*this)) + data_.MemoryUsage() + qsizetype(visible_.capacity() * sizeof(quint32));
}

}  // namespace tallimo
