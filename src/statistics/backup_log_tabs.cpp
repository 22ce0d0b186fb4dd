/*
 * Drives the log and failed-files tabs of the workstation details. The constructor attaches a row
 * model to each list and reacts to clicks on the log list and to tab changes. Picking a
 * workstation sets a flag that Clear resets. When the log tab becomes current, tabLogShow loads
 * the history once, after the user confirms. Clicking a run fetches that run's failed files and
 * switches to the files tab. Both requests go through the account view's worker, using the
 * selected workstation id.
 */
#include "statistics/backup_log_tabs.h"

#include <QHeaderView>
#include <QTabWidget>

#include "accounts/account_view.h"
#include "accounts/worker.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/list_view.h"
#include "service/list_rows_model.h"
#include "service/transport_error.h"
#include "statistics/backup_log.h"

namespace tallimo {

TBackupLogTabs::TBackupLogTabs(const TAccountView& view, const TWorkstationHistoryWidgets& widgets,
                               QObject* parent)
    : QObject(parent),
      view_(view),
      w_(widgets),
      logRows_(new TListRowsModel(BackupLogColumns(), this)),
      fileRows_(new TListRowsModel(FailedFileColumns(), this)) {
  w_.LogList->SetRowsModel(logRows_);
  w_.FileList->SetRowsModel(fileRows_);
  connect(w_.LogList, &TListView::Click, this, Guarded([this] { asLogListViewClick(); }));
  connect(w_.Pages, &QTabWidget::currentChanged, this, Guarded([this] {
            // Only a switch to the log tab can start loading; the other tabs are ignored.
            if (w_.Pages->currentWidget() == w_.LogTab) tabLogShow();
          }));
}

void TBackupLogTabs::Clear() {
  workstationShown_ = false;
  logRows_->Clear();
  fileRows_->Clear();
}

void TBackupLogTabs::LoadBackupLog() {
  logRows_->Clear();
  QStringList answer;
  view_.Worker().GetAllWsStats(view_.Selection().SelectedWSID, answer);
  QList<TListRow> rows = BackupLogRows(answer);
  // An empty history leaves the list empty and its column widths unchanged.
  if (rows.isEmpty()) return;
  logRows_->AppendRows(std::move(rows));
  // Widths are fitted after the rows are in, so they match the loaded content.
  w_.LogList->header()->resizeSections(QHeaderView::ResizeToContents);
}

void TBackupLogTabs::tabLogShow() {
  // The picked workstation outlives a cleared pane; its history must not appear under another
  // customer's empty details.
  if (!view_.BrontalGUI() || !workstationShown_ || view_.Selection().SelectedWSID.isEmpty() ||
      logRows_->RowCount() > 0) {
    return;
  }
  if (!ConfirmOkCancel(QStringLiteral("Statistiikan lataaminen voi kestää jonkin aikaa. Haluatko jatkaa?"),
                       TallimoCaption(), TDialogIcon::Information)) {
    // On cancel the view returns to the info tab, and the question is asked again the next time
    // the log tab is shown.
    w_.Pages->setCurrentWidget(w_.InfoTab);
    return;
  }
  LoadBackupLog();
}

void TBackupLogTabs::asLogListViewClick() {
  // Emptied first, so an error or empty answer leaves no files from an earlier run on screen.
  fileRows_->Clear();
  const int row = w_.LogList->SelectedRow();
  if (row < 0) return;
  try {
    QStringList answer;
    // The request names the run by its identifier column and by its start time, which is the row
    // caption.
    view_.Worker().GetWsFailed(view_.Selection().SelectedWSID, logRows_->SubItem(row, kBackupLogIdColumn),
                               logRows_->Caption(row), answer);
    TFailedFilesAnswer files = ReadFailedFilesAnswer(answer);
    if (!files.ServiceError.isEmpty()) {
      ShowError(files.ServiceError);
      return;
    }
    // With no failed files, the view stays on the log tab.
    if (files.Rows.isEmpty()) return;
    fileRows_->AppendRows(std::move(files.Rows));
    w_.FileList->resizeColumnToContents(0);
    w_.Pages->setCurrentWidget(w_.FilesTab);
  } catch (const std::exception& e) {
    // Failures here are shown to the user with "Yhteysvirhe: ", while LoadBackupLog lets its
    // failures propagate.
    ShowFailure(QStringLiteral("Yhteysvirhe: "), e);
  }
}

}  // namespace tallimo
