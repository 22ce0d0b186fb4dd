#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "service/list_rows.h"

namespace tallimo {

// A workstation's backup log: the "GetWsStat" history as rows of the log list, and the
// "GetWsFailed2" files of one run as rows of the failed-files list.

// The log list's columns, the row caption first.
QStringList BackupLogColumns();
// The column of the run identifier.
inline constexpr int kBackupLogIdColumn = 5;

// The number of runs a history answer is read as: none unless it has more than one line, then
// its lines divided by six, rounded down. The count is the service's own, although each run
// carries eight keys: the rows past the last run are left with empty cells.
int BackupLogRowCount(const QStringList& answer);

// One row per run, n = 1 to BackupLogRowCount(): start, end, files, handled, skipped, run
// identifier, state text and kind. A missing key gives an empty cell.
QList<TListRow> BackupLogRows(const QStringList& answer);

// A run's "Tila": 1 "OK", 2 "Keskeytetty"; 0 the share of files stored when it is over half
// ("90.0 %"), else "Epäonnistunut" (also for a share outside 0-100); anything else empty. `files`
// and `skipped` are read in the user's number format.
QString BackupRunStateText(QStringView state, QStringView files, QStringView skipped);

// The failed-files list's columns.
QStringList FailedFileColumns();

// A failed-files answer: nothing found ("0" alone), a service error ("55" and a text) or the
// file name and error text pairs.
struct TFailedFilesAnswer {
  QString ServiceError;  // "Palvelinvirhe : " and the text; empty when there is none
  QList<TListRow> Rows;
};
TFailedFilesAnswer ReadFailedFilesAnswer(const QStringList& answer);

}  // namespace tallimo
