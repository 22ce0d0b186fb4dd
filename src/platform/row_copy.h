#pragma once

#include <QList>
#include <QString>

class QAbstractItemView;

namespace tallimo {

// The clipboard text of rows of a list or grid, in the form the alert window copies its grid in:
// the titles of the shown columns (in their shown order), then one line per row (top to bottom),
// each field followed by a tab, the lines separated by CR LF, so that the rows paste into a
// spreadsheet.
QString RowsClipboardText(const QAbstractItemView& view, const QList<int>& rows);

// The rows that have a selected cell, top to bottom.
QList<int> SelectedRowsOf(const QAbstractItemView& view);

// The copy key (Ctrl+C) on `view` puts its selected rows on the clipboard through the desktop
// service; with nothing selected it copies nothing. Every TListView has it.
void InstallRowCopy(QAbstractItemView* view);

}  // namespace tallimo
