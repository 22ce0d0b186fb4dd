#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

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

// The rows of a list in one flat store of fields: `Width()` fields a row (the caption, then the
// sub-items), row after row. A large list read this way costs one allocation for all its fields
// instead of a sub-item list per row.
class TListFields {
 public:
  explicit TListFields(int width = 1) : width_(width < 1 ? 1 : width) {}
  // A store filled elsewhere; a partial last row does not count.
  TListFields(int width, QStringList fields) : width_(width < 1 ? 1 : width), fields_(std::move(fields)) {
    fields_.resize(RowCount() * width_);
  }

  int Width() const { return width_; }
  qsizetype RowCount() const { return fields_.size() / width_; }
  bool IsEmpty() const { return fields_.size() < width_; }
  void Reserve(qsizetype rows) { fields_.reserve(rows * width_); }
  // Moves one row's fields in; `fields` must number Width().
  template <typename... Fields>
  void AppendRow(Fields&&... fields) {
    static_assert(sizeof...(Fields) > 0);
    (fields_.append(std::move(fields)), ...);
  }

  const QString& Caption(qsizetype row) const { return fields_[row * width_]; }
  // Sub-item `index` (1..) of a row; empty when the row has no such sub-item.
  QString SubItem(qsizetype row, int index) const {
    return index >= 1 && index < width_ ? fields_[row * width_ + index] : QString();
  }
  TListRow Row(qsizetype row) const;
  // The rows as separate records, moving the fields out of the store (which is left empty).
  QList<TListRow> TakeRows();
  // The flat store, for a list that keeps its rows the same way.
  QStringList TakeFields() { return std::exchange(fields_, {}); }

 private:
  int width_;
  QStringList fields_;
};

inline TListRow TListFields::Row(qsizetype row) const {
  QStringList subItems;
  subItems.reserve(width_ - 1);
  for (int i = 1; i < width_; ++i) subItems.append(fields_[row * width_ + i]);
  return TListRow(Caption(row), std::move(subItems));
}

inline QList<TListRow> TListFields::TakeRows() {
  QList<TListRow> rows;
  const qsizetype count = RowCount();
  rows.reserve(count);
  QString* field = fields_.data();
  for (qsizetype r = 0; r < count; ++r, field += width_) {
    QStringList subItems;
    subItems.reserve(width_ - 1);
    for (int i = 1; i < width_; ++i) subItems.append(std::move(field[i]));
    rows.emplaceBack(std::move(field[0]), std::move(subItems));
  }
  fields_.clear();
  return rows;
}

// Where the directory's list commands put their rows: the panes' list models in the console,
// a plain list in tests and benchmarks. Rows are added after what the list already holds.
class TListRows {
 public:
  virtual ~TListRows() = default;
  virtual void AppendRows(QList<TListRow>&& rows) = 0;
  // The same from a flat store; a list that keeps its rows as records takes them apart.
  virtual void AppendFields(TListFields&& fields) { AppendRows(fields.TakeRows()); }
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
