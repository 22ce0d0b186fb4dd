#include "app/admin_form.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "accounts/customers_pane.h"
#include "accounts/search_form.h"
#include "accounts/sellers_pane.h"
#include "accounts/worker.h"
#include "accounts/workstations_pane.h"
#include "app/artwork.h"
#include "groups/groups_panel.h"
#include "monitoring/surveillance_panel.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/general_error.h"
#include "platform/request_waiter.h"
#include "reports/report_panel.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/session.h"
#include "statistics/analyze_panel.h"
#include "statistics/backup_log_tabs.h"
#include "statistics/statistics_containers.h"
#include "ui_admin_form.h"

namespace tallimo {
namespace {

void PutInto(QWidget* host, QWidget* content) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
}

}  // namespace

TAdminForm::TAdminForm(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TAdminForm>()), Worker(std::make_unique<TWorker>()) {
  ui_->setupUi(this);
  view_ = new TAccountView(*Worker, this);
  statusText_ = new QLabel(this);
  statusText_->setObjectName(QStringLiteral("StBarText"));
  ui_->StBar->addWidget(statusText_, 1);

  const std::pair<QToolButton*, TNavigationIcon> buttons[] = {
      {ui_->BtnUsers, TNavigationIcon::Users},
      {ui_->BtnReports, TNavigationIcon::Reports},
      {ui_->btnGROUPS, TNavigationIcon::Groups},
      {ui_->btnANALYZE, TNavigationIcon::Analyze},
      {ui_->btnSURVEILLANCE, TNavigationIcon::Surveillance}};
  for (const auto& [button, icon] : buttons) {
    // The active panel's button is disabled; it keeps its colours and is marked by the style.
    QIcon face = NavigationIcon(icon);
    face.addPixmap(face.pixmap(36, 36), QIcon::Disabled);
    button->setIcon(face);
  }
  panels_ = {{QStringLiteral("USERS"), ui_->BtnUsers, ui_->USERS},
             {QStringLiteral("REPORTS"), ui_->BtnReports, ui_->REPORT},
             {QStringLiteral("GROUPS"), ui_->btnGROUPS, ui_->GROUPS},
             {QStringLiteral("ANALYZE"), ui_->btnANALYZE, ui_->ANALYZE},
             {QStringLiteral("SURVEILLANCE"), ui_->btnSURVEILLANCE, ui_->SURVEILLANCE}};
  ui_->RP_VENLogo->setPixmap(LogoPicture(30));

  PlacePanes();

  connect(ui_->BtnUsers, &QToolButton::clicked, this, Guarded([this] { BtnUsersClick(); }));
  connect(ui_->BtnReports, &QToolButton::clicked, this, Guarded([this] { BtnReportsClick(); }));
  connect(ui_->btnGROUPS, &QToolButton::clicked, this, Guarded([this] { btnGROUPSClick(); }));
  connect(ui_->btnANALYZE, &QToolButton::clicked, this, Guarded([this] { btnANALYZEClick(); }));
  connect(ui_->btnSURVEILLANCE, &QToolButton::clicked, this, Guarded([this] { btnSURVEILLANCEClick(); }));
  connect(ui_->MenuR_LMDPanelFill, &TClickPanel::DoubleClicked, this,
          Guarded([this] { MenuR_LMDPanelFillDblClick(); }));
  connect(customers_, &TCustomersPane::SearchClicked, this, Guarded([this] { SpeedButton2Click(); }));
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, Guarded([this] { SpeedButton2Click(); }));
  auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(reload, &QShortcut::activated, this, Guarded([this] { ReloadShownPanel(); }));
  for (TSplitter* splitter : {ui_->MainSplitterPanel, ui_->UPPERSplitterPanel}) {
    connect(splitter, &QSplitter::splitterMoved, this, &TAdminForm::CoupleSplitters);
    connect(splitter, &TSplitter::BarDoubleClicked, this, &TAdminForm::CoupleSplitters);
  }
  ui_->RP_LOWER_LMDSplitterPane->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, &TAdminForm::ApplicationStateChanged);
}

void TAdminForm::PlacePanes() {
  sellers_ = new TSellersPane(*view_);
  customers_ = new TCustomersPane(*view_);
  workstations_ = new TWorkstationsPane(
      *view_, [view = view_](const TWorkstationHistoryWidgets& widgets, QObject* parent) {
        return new TBackupLogTabs(*view, widgets, parent);
      });
  ConnectAccountView();
  PutInto(ui_->SellerPaneHost, sellers_);
  PutInto(ui_->CustomerPaneHost, customers_);
  PutInto(ui_->WorkstationPaneHost, workstations_);
  PutInto(ui_->SellerInfoHost, sellers_->InfoBox());
  PutInto(ui_->CustomerInfoHost, customers_->InfoBox());
  PutInto(ui_->WorkstationInfoHost, workstations_->InfoBox());
  reportPanel_ = new TReportPanel(*view_, ui_->REPORT);
  ui_->REPORT->layout()->addWidget(reportPanel_);
  groupsPanel_ = new TGroupsPanel(
      *view_, [this] { SelectPanel(QStringLiteral("GROUPS")); }, ui_->GROUPS);
  ui_->GROUPS->layout()->addWidget(groupsPanel_);
  surveillancePanel_ = new TSurveillancePanel(ui_->SURVEILLANCE);
  ui_->SURVEILLANCE->layout()->addWidget(surveillancePanel_);

  // At the designed size every form fits its pane whole, and the workstation details fit their
  // part of the information column (still too short for the logo to show).
  ui_->UPPERSplitterPanel->setSizes({195, 190});
  ui_->MainSplitterPanel->setSizes({390, 220});
  ui_->RP_UPPER_LMDSplitterPanel->setSizes({195, 190});
  ui_->RP_SplitterPanel->setSizes({390, 220});
  ui_->ColumnSplitterPanel->setSizes({713, 300});
}

// The panes never reach each other: a pick on one level reaches the levels below through the view.
void TAdminForm::ConnectAccountView() {
  connect(view_, &TAccountView::WorkstationsCleared, workstations_, &TWorkstationsPane::ClearPane);
  connect(view_, &TAccountView::LicenceCleared, customers_, &TCustomersPane::ClearPane);
  connect(view_, &TAccountView::WorkstationEditorsReleased, workstations_,
          &TWorkstationsPane::ClearDetailEditors);
  view_->SetLevels({
      [this](const QString& id) { return sellers_->PickSeller(id); },
      [this](const QString& id) { return customers_->PickCustomer(id); },
      [this](const QString& id) { return workstations_->PickWorkstation(id); },
      [this](const QString& sellerId) { customers_->ShowSellerCustomers(sellerId); },
      [this](const QString& customerId) { return workstations_->LoadWorkstations(customerId); },
      [this] { customers_->ShowCustomer(customers_->InUseList()); },
  });
}

// Tear-down: the directory-command object first, then the statistics containers.
TAdminForm::~TAdminForm() {
  Worker.reset();
  statistics_.reset();
}

QStatusBar* TAdminForm::StBar() const {
  return ui_->StBar;
}

void TAdminForm::SelectPanel(const QString& pname) {
  try {
    for (const TPanelRow& row : panels_) {
      row.Button->setEnabled(true);
      row.Panel->setEnabled(false);
      row.Panel->setVisible(false);
    }
    for (const TPanelRow& row : panels_) {
      if (row.Name != pname) continue;
      row.Button->setEnabled(false);
      row.Panel->setEnabled(true);
      row.Panel->setVisible(true);
    }
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("Error when selecting panel"));
  }
}

void TAdminForm::BtnUsersClick() {
  SelectPanel(QStringLiteral("USERS"));
}
void TAdminForm::BtnReportsClick() {
  SelectPanel(QStringLiteral("REPORTS"));
}

void TAdminForm::btnGROUPSClick() {
  groupsPanel_->btnGROUPSClick();
}

// The charts are made when the analysis is first opened: most sessions never open it.
void TAdminForm::btnANALYZEClick() {
  if (!analyzePanel_) {
    if (!statistics_) CreateStatisticsContainers();
    analyzePanel_ = new TAnalyzePanel(
        *view_, *statistics_, [this] { SelectPanel(QStringLiteral("ANALYZE")); }, ui_->ANALYZE);
    ui_->ANALYZE->layout()->addWidget(analyzePanel_);
  }
  analyzePanel_->btnANALYZEClick();
}

void TAdminForm::btnSURVEILLANCEClick() {
  SelectPanel(QStringLiteral("SURVEILLANCE"));
  surveillancePanel_->PanelOpened();
}

void TAdminForm::MenuR_LMDPanelFillDblClick() {
  if (DesktopService()) DesktopService()->OpenUrl(QUrl(ExtranetPage()));
}

// A hit opens on the users panel, whichever panel the search was started from.
void TAdminForm::SpeedButton2Click() {
  if (!started_ || RequestWaiting()) return;
  if (!PickSearchHit(this, searchHit_)) return;
  if (ui_->USERS->isHidden()) BtnUsersClick();
  OpenSearchResult(*view_, searchHit_);
}

void TAdminForm::CoupleSplitters() {
  if (view_->BrontalGUI()) {
    ui_->RP_SplitterPanel->SetFirstBarPixels(210);
    return;
  }
  ui_->RP_SplitterPanel->SetFirstBarPercent(ui_->MainSplitterPanel->FirstBarPercent());
  ui_->RP_UPPER_LMDSplitterPanel->SetFirstBarPercent(ui_->UPPERSplitterPanel->FirstBarPercent());
}

void TAdminForm::RP_LOWER_LMDSplitterPaneResize() {
  QLabel* logo = ui_->RP_VENLogo;
  const int bottom = logo->y() + logo->height();
  const int height = view_->BrontalGUI() ? (bottom > 360 ? 90 : 0) : (bottom > 223 ? 39 : 0);
  logo->setFixedHeight(height);
}

bool TAdminForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->RP_LOWER_LMDSplitterPane && event->type() == QEvent::Resize)
    RP_LOWER_LMDSplitterPaneResize();
  return QMainWindow::eventFilter(watched, event);
}

// The information column starts lined up with the panes, as it stays after any move of a bar.
void TAdminForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShown_ || !started_) return;
  firstShown_ = true;
  QTimer::singleShot(0, this, [this] { CoupleSplitters(); });
}

// The main window's first activation after the start-up runs the default selection. Later ones
// come from the console's own dialogs and windows closing, and never do: that would throw away
// what the user typed, change the licence that the next command sends, and answer a failure
// dialog with the same failure again.
bool TAdminForm::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::WindowActivate && started_ && !activatedOnce_) {
    activatedOnce_ = true;
    Guarded([this] { FormActivate(); })();
  }
  return handled;
}

// The user comes back to the console from another program.
void TAdminForm::ApplicationStateChanged(Qt::ApplicationState state) {
  if (state == Qt::ApplicationActive && started_ && activatedOnce_) Guarded([this] { FormActivate(); })();
}

void TAdminForm::ReloadShownPanel() {
  if (!started_ || RequestWaiting()) return;
  if (!ui_->USERS->isHidden()) {
    if (sellers_->HasUnsavedEdits() || customers_->HasUnsavedEdits() || workstations_->HasUnsavedEdits())
      return;
    if (sellers_->Reload()) return;
    customers_->Reload();
    if (Session().Prf == 4) customers_->SelectDefaultUser();
  } else if (!ui_->SURVEILLANCE->isHidden()) {
    surveillancePanel_->Reload();
  } else if (!ui_->GROUPS->isHidden()) {
    groupsPanel_->Reload();
  } else if (!ui_->ANALYZE->isHidden() && analyzePanel_) {
    analyzePanel_->Reload();
  }
}

// The default selection: the user's own seller, and at level 4 the first licence. It runs only
// while the users panel is shown, never while a request waits, and never over edits that are not
// saved yet.
void TAdminForm::FormActivate() {
  if (activating_ || RequestWaiting() || ui_->USERS->isHidden()) return;
  if (sellers_->HasUnsavedEdits() || customers_->HasUnsavedEdits()) return;
  activating_ = true;
  sellers_->SelectDefaultSeller();
  if (Session().Prf == 4) customers_->SelectDefaultUser();
  activating_ = false;
}

}  // namespace tallimo
