#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <vector>

#include "service/datapacket.h"
#include "service/datapacket_values.h"
#include "service/filter_expression.h"

namespace tallimo {

// An in-memory table loaded from a dataset packet: the console's client dataset.
//
// Rows are addressed by their position among the visible rows: all rows in packet order, or with
// filtering on, those the filter admits, still in packet order.
//
// Failures throw: EDataPacketError from loading and writing (a failed load leaves the table as it
// was), EFilterError from a malformed filter, EFieldError from reading a field that is not there
// or cannot give the asked type. Tables are read-only, except one Boolean field that a table can
// be allowed to edit (SetEditableField).
class TMemTable : public QObject {
  Q_OBJECT
 public:
  explicit TMemTable(QObject* parent = nullptr);

  // Replaces fields and rows by the packet's. With filtering on, the filter applies to the new
  // rows; a packet that lacks one of its fields fails the load.
  void Load(QByteArrayView packet);
  // A packet in the XML form that is already text (a settings section, say): read as Unicode,
  // whatever its declaration says.
  void LoadText(const QString& xml);
  void LoadFromFile(const QString& path);
  void Load(TDataTable table);
  // Back to no fields and no rows; filtering off and no filter expression.
  void Close();
  // True once a packet is loaded, until Close.
  bool IsOpen() const { return open_; }

  QByteArray Save(TPacketForm form) const;
  void SaveToFile(const QString& path, TPacketForm form) const;

  const TDataTable& Data() const { return data_; }
  const QList<TFieldDef>& Fields() const { return data_.Fields(); }
  int FieldCount() const { return data_.FieldCount(); }
  // -1 when absent; names compare ignoring letter case.
  int FieldIndex(const QString& name) const { return data_.FieldIndex(name); }
  // The index of a field that must be there; throws EFieldError otherwise.
  int FieldByName(const QString& name) const;

  qsizetype RowCount() const;
  // The packet position of a visible row.
  qsizetype SourceRow(qsizetype row) const;

  bool IsNull(qsizetype row, int field) const;
  QString AsText(qsizetype row, int field) const;
  // AsText without making a QString (see CellTextView).
  QStringView TextView(qsizetype row, int field, TCellTextBuffer& scratch) const;
  qint64 AsInteger(qsizetype row, int field) const;
  double AsFloat(qsizetype row, int field) const;
  bool AsBoolean(qsizetype row, int field) const;
  QDateTime AsDateTime(qsizetype row, int field) const;
  QVariant Value(qsizetype row, int field) const;
  bool IsNull(qsizetype row, const QString& field) const { return IsNull(row, FieldByName(field)); }
  QString AsText(qsizetype row, const QString& field) const { return AsText(row, FieldByName(field)); }
  qint64 AsInteger(qsizetype row, const QString& field) const { return AsInteger(row, FieldByName(field)); }
  double AsFloat(qsizetype row, const QString& field) const { return AsFloat(row, FieldByName(field)); }
  bool AsBoolean(qsizetype row, const QString& field) const { return AsBoolean(row, FieldByName(field)); }
  QDateTime AsDateTime(qsizetype row, const QString& field) const {
    return AsDateTime(row, FieldByName(field));
  }

  // The filter expression (see TFilterExpression). Setting it parses it at once; with filtering
  // on it is applied at once too. An expression naming a missing field is refused while filtering
  // is on, and otherwise when filtering is switched on.
  void SetFilter(const QString& expression);
  const QString& Filter() const { return filter_.Text(); }
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }
  // Whether LIKE ignores letter case. Off by default.
  void SetCaseInsensitive(bool on);
  bool CaseInsensitive() const { return caseInsensitive_; }

  // The Boolean field, by name, that may be edited; empty for none (the default). It stays
  // chosen across loads and applies whenever the loaded table has a Boolean field of that name.
  void SetEditableField(const QString& name);
  bool IsEditable(int field) const;
  // Throws EFieldError unless the field is the editable one.
  void SetBoolean(qsizetype row, int field, bool value);

  qsizetype MemoryUsage() const;

 Q_SIGNALS:
  // Around every change of fields or of the visible rows: load, close, filter changes.
  void AboutToReset();
  void Reset();
  // An edited value that did not change which rows are visible.
  void ValueChanged(qsizetype row, int field);

 private:
  void CheckRow(qsizetype row, int field) const;
  // The visible rows for `filter` over `data`; throws EFilterError when it does not bind.
  std::vector<quint32> VisibleRows(const TDataTable& data, TFilterExpression& filter) const;
  void Apply(TFilterExpression filter, bool filtered);

  TDataTable data_;
  bool open_ = false;
  TFilterExpression filter_;
  bool filtered_ = false;
  bool caseInsensitive_ = false;
  std::vector<quint32> visible_;  // used while filtering is on and the filter is not empty
  QString editableField_;
};

}  // namespace tallimo
