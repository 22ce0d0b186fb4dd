#pragma once

#include <functional>

class QObject;
class QTabWidget;
class QWidget;

namespace tallimo {

class TListView;

// The history tabs of the picked workstation ("Loki" and "Tiedostot"), as the workstation pane
// drives them. The tabs live in the pane's form; what fills them comes from whoever places the
// pane, so the pane needs no code of the statistics and logs.
class TWorkstationHistory {
 public:
  virtual ~TWorkstationHistory() = default;
  virtual void Clear() = 0;              // both lists; no workstation is shown until the next pick
  virtual void WorkstationPicked() = 0;  // the picked workstation's history may be loaded
  // The history of the picked workstation. A transport failure is thrown on.
  virtual void LoadBackupLog() = 0;
};

// The pane's widgets that the history tabs work in.
struct TWorkstationHistoryWidgets {
  QTabWidget* Pages;    // the detail tabs
  QWidget* InfoTab;     // "Tiedot"
  QWidget* LogTab;      // "Loki"
  QWidget* FilesTab;    // "Tiedostot"
  TListView* LogList;   // asLogListView
  TListView* FileList;  // usFileListView
};

// Makes the history tabs over the pane's widgets, owned by `parent`.
using TWorkstationHistoryFactory =
    std::function<TWorkstationHistory*(const TWorkstationHistoryWidgets& widgets, QObject* parent)>;

}  // namespace tallimo
