#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "service/list_rows.h"

namespace tallimo {

// The rows of one report-style list, for a view: column 0 is the caption, the others the
// sub-items. The rows live in one flat store of fields (as wide as the widest row), in the order
// they came, so a list of tens of thousands of rows costs no allocation per row; the view's order
// is a list of stored rows. Optionally kept sorted by caption (letter case ignored, the Finnish
// alphabet's end in its order, ties in arrival order; see service/sort_keys.h).
class TListRowsModel : public QAbstractTableModel, public TListRows {
  Q_OBJECT
 public:
  explicit TListRowsModel(QStringList columnTitles, QObject* parent = nullptr);

  // TListRows
  void AppendRows(QList<TListRow>&& rows) override;
  void AppendFields(TListFields&& fields) override;
  qsizetype RowCount() const override { return qsizetype(order_.size()); }

  void SetSortedByCaption(bool sorted);
  bool SortedByCaption() const { return sorted_; }

  // A row as a record (made on asking: the list does not keep its rows that way).
  TListRow Row(qsizetype row) const;
  QList<TListRow> Rows() const;
  QString Caption(qsizetype row) const { return fields_[Stored(row) * width_]; }
  // Column 1.. of a row; empty when the row has no such sub-item.
  QString SubItem(qsizetype row, int index) const { return Field(row, index); }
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
  // Rows on their way in: `Width` fields a row; `Used` says how many of them each row filled.
  struct TBatch {
    QStringList Fields;
    qsizetype Width = 1;
    std::vector<int> Used;
  };
  qsizetype Stored(qsizetype row) const { return order_[size_t(row)]; }
  const QString& Field(qsizetype row, int index) const;
  void Widen(qsizetype width);
  void AppendBatch(TBatch&& batch);
  void Store(TBatch&& batch);
  void MergeRows(qsizetype first, qsizetype count);

  QStringList titles_;
  QStringList fields_;            // width_ fields a row, row after row, in the order they came
  qsizetype width_ = 1;           // the caption and the sub-items of the widest row
  std::vector<int> used_;         // each stored row's own fields (the caption included)
  std::vector<qsizetype> order_;  // the stored row shown at each row of the view
  bool sorted_ = false;
};

}  // namespace tallimo
