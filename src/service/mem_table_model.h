#pragma once

#include <QAbstractTableModel>
#include <array>

#include "service/mem_table.h"

namespace tallimo {

// A grid's or chart's view of a TMemTable: one column per field in field order, titled with the
// field name; one row per visible row. It follows every load, close and filter change.
//
// Roles: DisplayRole is the field's text (TMemTable::AsText; asking for it allocates nothing once
// the strings it is written into have grown, see DisplayText), EditRole the typed value
// (number, Boolean, date-time, text; invalid for NULL), and Boolean fields answer CheckStateRole.
// The table's editable Boolean field is user-checkable: setData with CheckStateRole (or EditRole
// and a bool) writes it. Everything else is read-only.
class TMemTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TMemTableModel(TMemTable* table, QObject* parent = nullptr);

  TMemTable* Table() const { return table_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  bool Valid(const QModelIndex& index) const;
  QString DisplayText(int row, int field) const;

  TMemTable* table_;  // null once the table is gone
  // The strings display texts are written into, taken in turn (see DisplayText).
  mutable std::array<QString, 8> texts_;
  mutable unsigned nextText_ = 0;
};

}  // namespace tallimo
