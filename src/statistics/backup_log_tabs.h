#pragma once

#include <QObject>

class QTabWidget;

namespace tallimo {

struct TAccountView;
class TListRowsModel;
class TListView;

// The "Loki" and "Tiedostot" tabs of the workstation details: the backup runs of the picked
// workstation and the files that failed in the run picked from them.
class TBackupLogTabs : public QObject {
  Q_OBJECT
 public:
  struct TWidgets {
    QTabWidget* Pages;    // the detail tabs
    QWidget* InfoTab;     // "Tiedot"
    QWidget* LogTab;      // "Loki"
    QWidget* FilesTab;    // "Tiedostot"
    TListView* LogList;   // asLogListView
    TListView* FileList;  // usFileListView
  };
  TBackupLogTabs(TAccountView& view, const TWidgets& widgets, QObject* parent = nullptr);

  TListRowsModel* LogRows() const { return logRows_; }
  TListRowsModel* FileRows() const { return fileRows_; }

  void Clear();  // both lists; no workstation is shown until the next pick
  // A workstation has been picked: its history may be loaded.
  void WorkstationPicked() { workstationShown_ = true; }
  // The history of the picked workstation ("GetWsStat"). A transport failure is thrown on, to the
  // application's general error handling.
  void LoadBackupLog();

  // Whenever "Loki" is shown: in the BRONTAL layout the history loads only on request, since it
  // can take a while; once per picked workstation.
  void tabLogShow();
  // The failed files of the picked run ("GetWsFailed2").
  void asLogListViewClick();

 private:
  TAccountView& view_;
  TWidgets w_;
  TListRowsModel* logRows_;
  TListRowsModel* fileRows_;
  bool workstationShown_ = false;
};

}  // namespace tallimo
