/*
 * Turns the answers of the workstation backup service into list rows. The run history becomes one
 * row per run, and each run's state text is worked out from its state code and its file counts. A
 * failed-files answer becomes either a service error text or file name and error pairs.
 * BackupLogRows counts the runs with BackupLogRowCount, reads each one through TBackupHistory and
 * passes its state, files and skipped values to BackupRunStateText; the column lists give the
 * headers in the order the rows fill their cells.
 */
#include "statistics/backup_log.h"

#include <QLocale>

#include "accounts/directory_lists.h"
#include "accounts/directory_records.h"
#include "service/checked_numbers.h"
#include "service/text_lines.h"

namespace tallimo {

QStringList BackupLogColumns() {
  return {QStringLiteral("Aloitettu"),  QStringLiteral("Päättynyt"), QStringLiteral("Tiedostomäärä"),
          QStringLiteral("Suoritettu"), QStringLiteral("Ohitettu"),  QStringLiteral("ID"),
          QStringLiteral("Tila"),       QStringLiteral("Tapahtuma")};
}

int BackupLogRowCount(const QStringList& answer) {
  if (answer.size() <= 1) return 0;
  // Worked example: a 13-line answer gives 13 / 6 = 2 runs, and a one-line answer gives none.
  return int(answer.size() / 6);
}

QList<TListRow> BackupLogRows(const QStringList& answer) {
  const int count = BackupLogRowCount(answer);
  QList<TListRow> rows;
  if (count == 0) return rows;
  const TBackupHistory history(answer);
  rows.reserve(count);
  // Run numbers start at 1 here, so the loop runs from 1 to count inclusive.
  for (int n = 1; n <= count; ++n) {
    TBackupRun run = history.Run(n);
    // The state text is built before the fields are moved out of run into the row below.
    const QString state = BackupRunStateText(run.State, run.Files, run.Skipped);
    // The start time becomes the row caption, and the other seven values fill the cells in
    // BackupLogColumns order.
    rows.append(TListRow{std::move(run.Start),
                         {std::move(run.End), std::move(run.Files), std::move(run.Handled),
                          std::move(run.Skipped), std::move(run.Id), state, std::move(run.Kind)}});
  }
  return rows;
}

QString BackupRunStateText(QStringView state, QStringView files, QStringView skipped) {
  int value = 0;
  // A state that is not a decimal integer gives an empty cell.
  if (!ParseDecimalInt(state, value)) return {};
  if (value == 1) return QStringLiteral("OK");
  if (value == 2) return QStringLiteral("Keskeytetty");
  if (value != 0) return {};
  const QString failed = QStringLiteral("Epäonnistunut");
  const QLocale locale;
  bool filesOk = false;
  bool skippedOk = false;
  const double f = locale.toDouble(files, &filesOk);
  const double e = locale.toDouble(skipped, &skippedOk);
  // Zero files counts as a failure, so the share below never divides by zero.
  if (!filesOk || !skippedOk || f == 0) return failed;
  // Negative counts give shares past 100 % or below 0 %: no run stores those.
  const std::optional<double> stored = PercentWithin100((1 - e / f) * 100);
  // Worked example: 200 files with 20 skipped gives (1 - 20/200) * 100 = 90, shown as "90.0 %".
  // With 100 skipped the share is 50, which is not over half, so the run reads as failed.
  if (!stored || !(*stored > 50)) return failed;
  return QString::number(*stored, 'f', 1) + QStringLiteral(" %");
}

QStringList FailedFileColumns() {
  return {QStringLiteral("Tiedostonimi"), QStringLiteral("Virhe")};
}

TFailedFilesAnswer ReadFailedFilesAnswer(const QStringList& answer) {
  TFailedFilesAnswer result;
  // "Nothing found" is checked before a service error, and each of them ends the reading with no
  // rows.
  if (IsNothingFound(answer)) return result;
  if (IsServiceError(answer)) {
    result.ServiceError = ServiceErrorText(answer);
    return result;
  }
  for (TFailedFile& file : ReadFailedFiles(answer)) {
    result.Rows.append(TListRow{std::move(file.FileName), {std::move(file.Error)}});
  }
  return result;
}

}  // namespace tallimo
