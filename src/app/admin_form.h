#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "accounts/account_view.h"
#include "accounts/search_hits.h"

namespace Ui {
class TAdminForm;
}

class QFrame;
class QLabel;
class QToolButton;

namespace tallimo {

class TSplashScreenForm;
class TSellersPane;
class TCustomersPane;
class TWorkstationsPane;
class TReportPanel;
class TGroupsPanel;
class TSurveillancePanel;
class TAnalyzePanel;
class TWorker;
class TStatisticsContainers;

// How the start-up ended: go on into the message loop, or end the process with this status.
struct TStartResult {
  bool Continue = true;
  int ExitCode = 0;
};

// The main window: navigation bar, five panels (one shown at a time), the status bar, and the
// start-up sequence that signs the user in and lays the window out for the session.
class TAdminForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TAdminForm(QWidget* parent = nullptr);
  ~TAdminForm() override;  // the tear-down

  // Sign-in, start-up loads and layout. Shows the sign-in window modally; the splash (which may be
  // null in tests) is shown from the sign-in until at least its timer has fired.
  TStartResult FormCreate(TSplashScreenForm* splash);
  // The same after a sign-in done before the window was built.
  TStartResult StartSignedIn(TSplashScreenForm* splash);

  void FormActivate();
  void ApplicationStateChanged(Qt::ApplicationState state);
  void SelectPanel(const QString& pname);
  void BtnUsersClick();
  void BtnReportsClick();
  void btnGROUPSClick();
  void btnANALYZEClick();
  void btnSURVEILLANCEClick();
  void MenuR_LMDPanelFillDblClick();
  // The search window (the customer pane's search button, or Ctrl+F anywhere in the window), and
  // the hit picked in it opened in the account view.
  void SpeedButton2Click();
  const TSearchHit& SearchHit() const { return searchHit_; }
  // F5: the panel shown fetches again what it shows, through its own reload, never over edits
  // that are not saved yet.
  void ReloadShownPanel();

  // The splitter coupling rule and the logo rule.
  void CoupleSplitters();
  void RP_LOWER_LMDSplitterPaneResize();

  bool BrontalGUI() const { return view_->BrontalGUI(); }
  TAccountView& AccountView() { return *view_; }
  TStatisticsContainers* Statistics() const { return statistics_.get(); }
  TGroupsPanel* GroupsPanel() const { return groupsPanel_; }
  TAnalyzePanel* AnalyzePanel() const { return analyzePanel_; }
  QStatusBar* StBar() const;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One row per main-window panel: the name SelectPanel knows it by, its navigation button and
  // the panel itself.
  struct TPanelRow {
    QString Name;
    QToolButton* Button;
    QFrame* Panel;
  };

  void PlacePanes();
  void ConnectAccountView();
  TStartResult LoadForProfile(QPointer<TSplashScreenForm>& splash);
  void ApplyPaneProfiles();
  void ShowStartPages();
  void ApplyBrontalLayout();
  void CreateStatisticsContainers();

  std::unique_ptr<Ui::TAdminForm> ui_;
  std::unique_ptr<TWorker> Worker;
  std::unique_ptr<TStatisticsContainers> statistics_;  // BRONTAL layout only
  TAccountView* view_ = nullptr;
  QList<TPanelRow> panels_;
  TSellersPane* sellers_ = nullptr;
  TCustomersPane* customers_ = nullptr;
  TWorkstationsPane* workstations_ = nullptr;
  TReportPanel* reportPanel_ = nullptr;
  TGroupsPanel* groupsPanel_ = nullptr;
  TSurveillancePanel* surveillancePanel_ = nullptr;
  TAnalyzePanel* analyzePanel_ = nullptr;  // made when first opened
  QLabel* statusText_ = nullptr;
  TSearchHit searchHit_;  // the last hit opened; emptied when a search window closes without one
  bool started_ = false;
  bool activating_ = false;
  bool activatedOnce_ = false;
  bool firstShown_ = false;
};

}  // namespace tallimo
