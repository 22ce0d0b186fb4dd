/*
 * Copies a view's selected top-level rows to the clipboard as tab-separated text. An event filter
 * on the view catches the copy key, collects the selected rows and formats them through
 * RowsClipboardText. Columns follow the header's visual order and skip hidden sections; views
 * other than trees and tables use the model's column order.
 */
#include "platform/row_copy.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

#include "platform/desktop.h"

namespace tallimo {
namespace {

const QHeaderView* ColumnHeader(const QAbstractItemView& view) {
  if (const auto* tree = qobject_cast<const QTreeView*>(&view)) return tree->header();
  if (const auto* table = qobject_cast<const QTableView*>(&view)) return table->horizontalHeader();
  return nullptr;
}

// The logical columns shown, in the order the user sees them.
QList<int> ShownColumns(const QAbstractItemView& view) {
  QList<int> columns;
  const QAbstractItemModel* model = view.model();
  if (!model) return columns;
  const QHeaderView* header = ColumnHeader(view);
  const int count = model->columnCount();
  for (int visual = 0; visual < count; ++visual) {
    // Visual position to model column: with column 2 dragged to the front, visual 0 gives logical
    // 2.
    const int logical = header ? header->logicalIndex(visual) : visual;
    if (logical < 0 || (header && header->isSectionHidden(logical))) continue;
    columns.append(logical);
  }
  return columns;
}

bool IsCopyKey(QEvent* event) {
  return (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
         static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy);
}

class TRowCopy : public QObject {
 public:
  explicit TRowCopy(QAbstractItemView* view) : QObject(view), view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != view_ || !IsCopyKey(event)) return false;
    // Taken before any window shortcut sees the key, and instead of the view's own one-cell copy.
    event->accept();
    // Accepting ShortcutOverride sends the key to the view as a KeyPress instead of a shortcut;
    // the copy happens on that KeyPress, so it runs once.
    if (event->type() == QEvent::ShortcutOverride) return true;
    const QList<int> rows = SelectedRowsOf(*view_);
    if (!rows.isEmpty() && DesktopService())
      DesktopService()->SetClipboardText(RowsClipboardText(*view_, rows));
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

QString RowsClipboardText(const QAbstractItemView& view, const QList<int>& rows) {
  const QAbstractItemModel* model = view.model();
  if (!model) return {};
  const QList<int> columns = ShownColumns(view);
  QString text;
  // Every field, titles included, ends with a tab, and each row begins with CR LF, so the text has
  // no final line break.
  for (int column : columns) text += model->headerData(column, Qt::Horizontal).toString() + u'\t';
  for (int row : rows) {
    text += QStringLiteral("\r\n");
    for (int column : columns) text += model->index(row, column).data().toString() + u'\t';
  }
  return text;
}

QList<int> SelectedRowsOf(const QAbstractItemView& view) {
  QList<int> rows;
  if (!view.selectionModel()) return rows;
  for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) {
    // Only top-level rows count; a row with several selected cells is taken once.
    if (!index.parent().isValid() && !rows.contains(index.row())) rows.append(index.row());
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void InstallRowCopy(QAbstractItemView* view) {
  // The filter is a child of the view and goes with it.
  view->installEventFilter(new TRowCopy(view));
}

}  // namespace tallimo
