#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "service/list_rows.h"

namespace tallimo {

// The rows of one report-style list, for a view: column 0 is the caption, the others the
// sub-items. Optionally kept sorted by caption (letter case ignored, ties in arrival order); a
// sorted list keeps each caption's case-folded key beside it, so that sorting tens of thousands
// of rows compares plain texts only.
class TListRowsModel : public QAbstractTableModel, public TListRows {
  Q_OBJECT
 public:
  explicit TListRowsModel(QStringList columnTitles, QObject* parent = nullptr);

  // TListRows
  void AppendRows(QList<TListRow>&& rows) override;
  qsizetype RowCount() const override { return rows_.size(); }

  void SetSortedByCaption(bool sorted);
  bool SortedByCaption() const { return sorted_; }

  const TListRow& Row(qsizetype row) const { return rows_[row]; }
  const QList<TListRow>& Rows() const { return rows_; }
  QString Caption(qsizetype row) const { return rows_[row].Caption; }
  // Column 1.. of a row; empty when the row has no such sub-item.
  QString SubItem(qsizetype row, int index) const;
  // The first row whose sub-item `index` equals `value`, or -1.
  qsizetype FindBySubItem(int index, const QString& value) const;

  void Clear();
  void RemoveRowAt(qsizetype row);
  // Sets sub-item `index` (1..) of a row, growing its sub-items to reach it.
  void SetSubItem(qsizetype row, int index, const QString& value);
  // Adds one row, in caption order when sorted; returns its index.
  qsizetype AddRow(TListRow row);

  // QAbstractTableModel
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void SortRows();
  void MergeRows(QList<TListRow>&& rows);

  QStringList titles_;
  QList<TListRow> rows_;
  QStringList keys_;  // while sorted: the case-folded caption of each row, in row order
  bool sorted_ = false;
};

}  // namespace tallimo
