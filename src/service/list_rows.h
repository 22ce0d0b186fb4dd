#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tallimo {

// One row of a report-style list: the caption (first column) and the sub-items (the other columns).
struct TListRow {
  TListRow() = default;
  // Rows are built in place in long lists (emplaceBack), which needs a constructor on clang.
  TListRow(QString caption, QStringList subItems)
      : Caption(std::move(caption)), SubItems(std::move(subItems)) {}

  QString Caption;
  QStringList SubItems;
};

// Where the directory's list commands put their rows: the panes' list models in the console,
// a plain list in tests and benchmarks. Rows are added after what the list already holds.
class TListRows {
 public:
  virtual ~TListRows() = default;
  virtual void AppendRows(QList<TListRow>&& rows) = 0;
  virtual qsizetype RowCount() const = 0;
};

// A list without a view.
class TPlainListRows : public TListRows {
 public:
  void AppendRows(QList<TListRow>&& rows) override {
    if (Rows.isEmpty()) {
      Rows = std::move(rows);  // the batch becomes the list: no element is moved twice
    } else {
      Rows.append(std::move(rows));
    }
  }
  qsizetype RowCount() const override { return Rows.size(); }

  QList<TListRow> Rows;
};

}  // namespace tallimo
