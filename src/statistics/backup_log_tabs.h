#pragma once

#include <QObject>

#include "accounts/workstation_history.h"

namespace tallimo {

class TAccountView;
class TListRowsModel;

// The "Loki" and "Tiedostot" tabs of the workstation details: the backup runs of the picked
// workstation and the files that failed in the run picked from them.
class TBackupLogTabs : public QObject, public TWorkstationHistory {
  Q_OBJECT
 public:
  TBackupLogTabs(const TAccountView& view, const TWorkstationHistoryWidgets& widgets,
                 QObject* parent = nullptr);

  TListRowsModel* LogRows() const { return logRows_; }
  TListRowsModel* FileRows() const { return fileRows_; }

  void Clear() override;
  void WorkstationPicked() override { workstationShown_ = true; }
  // "GetWsStat". A transport failure goes on to the application's general error handling.
  void LoadBackupLog() override;

  // Whenever "Loki" is shown: in the BRONTAL layout the history loads only on request, since it
  // can take a while; once per picked workstation.
  void tabLogShow();
  // The failed files of the picked run ("GetWsFailed2").
  void asLogListViewClick();

 private:
  const TAccountView& view_;
  TWorkstationHistoryWidgets w_;
  TListRowsModel* logRows_;
  TListRowsModel* fileRows_;
  bool workstationShown_ = false;
};

}  // namespace tallimo
