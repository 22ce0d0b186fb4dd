#include "app/admin_form.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "accounts/customers_pane.h"
#include "accounts/sellers_pane.h"
#include "accounts/worker.h"
#include "accounts/workstations_pane.h"
#include "app/artwork.h"
#include "app/desktop.h"
#include "app/dialogs.h"
#include "app/general_error.h"
#include "app/session.h"
#include "reports/report_panel.h"
#include "statistics/statistics_containers.h"
#include "service/endpoints.h"
#include "service/local_log.h"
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

TAdminForm::TAdminForm(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TAdminForm>()) {
  ui->setupUi(this);
  resize(1018, 702);
  statusText_ = new QLabel(this);
  statusText_->setObjectName(QStringLiteral("StBarText"));
  ui->StBar->addWidget(statusText_, 1);

  const std::pair<QToolButton*, TNavigationIcon> buttons[] = {
      {ui->BtnUsers, TNavigationIcon::Users},       {ui->BtnReports, TNavigationIcon::Reports},
      {ui->btnGROUPS, TNavigationIcon::Groups},     {ui->btnANALYZE, TNavigationIcon::Analyze},
      {ui->btnSURVEILLANCE, TNavigationIcon::Surveillance}};
  for (const auto& [button, icon] : buttons) {
    // The active panel's button is disabled; it keeps its colours and is marked by the style.
    QIcon face = NavigationIcon(icon);
    face.addPixmap(face.pixmap(36, 36), QIcon::Disabled);
    button->setIcon(face);
    button->setIconSize(QSize(36, 36));
    button->setAutoRaise(true);
    button->setFixedSize(54, 50);
  }
  ui->RP_VENLogo->setPixmap(LogoPicture(30));

  PlacePanes();

  connect(ui->BtnUsers, &QToolButton::clicked, this, Guarded([this] { BtnUsersClick(); }));
  connect(ui->BtnReports, &QToolButton::clicked, this, Guarded([this] { BtnReportsClick(); }));
  connect(ui->btnGROUPS, &QToolButton::clicked, this, Guarded([this] { btnGROUPSClick(); }));
  connect(ui->btnANALYZE, &QToolButton::clicked, this, Guarded([this] { btnANALYZEClick(); }));
  connect(ui->btnSURVEILLANCE, &QToolButton::clicked, this, Guarded([this] { btnSURVEILLANCEClick(); }));
  connect(ui->MenuR_LMDPanelFill, &TClickPanel::DoubleClicked, this,
          Guarded([this] { MenuR_LMDPanelFillDblClick(); }));
  for (TSplitter* splitter : {ui->MainSplitterPanel, ui->UPPERSplitterPanel}) {
    connect(splitter, &QSplitter::splitterMoved, this, &TAdminForm::CoupleSplitters);
    connect(splitter, &TSplitter::BarDoubleClicked, this, &TAdminForm::CoupleSplitters);
  }
  ui->RP_LOWER_LMDSplitterPane->installEventFilter(this);
}

void TAdminForm::PlacePanes() {
  sellers_ = new TSellersPane(view_);
  customers_ = new TCustomersPane(view_);
  workstations_ = new TWorkstationsPane(view_);
  view_.Sellers = sellers_;
  view_.Customers = customers_;
  view_.Workstations = workstations_;
  PutInto(ui->SellerPaneHost, sellers_);
  PutInto(ui->CustomerPaneHost, customers_);
  PutInto(ui->WorkstationPaneHost, workstations_);
  PutInto(ui->SellerInfoHost, sellers_->InfoBox());
  PutInto(ui->CustomerInfoHost, customers_->InfoBox());
  PutInto(ui->WorkstationInfoHost, workstations_->InfoBox());
  reportPanel_ = new TReportPanel(ui->REPORT);
  ui->REPORT->layout()->addWidget(reportPanel_);

  ui->UPPERSplitterPanel->setSizes({215, 205});
  ui->MainSplitterPanel->setSizes({425, 190});
  ui->RP_UPPER_LMDSplitterPanel->setSizes({215, 205});
  ui->RP_SplitterPanel->setSizes({425, 190});
}

// Tear-down: the directory-command object first, then the statistics containers.
TAdminForm::~TAdminForm() {
  Worker.reset();
  statistics_.reset();
}

QStatusBar* TAdminForm::StBar() const { return ui->StBar; }

void TAdminForm::SelectPanel(const QString& pname) {
  try {
    QToolButton* const buttons[] = {ui->BtnUsers, ui->BtnReports, ui->btnGROUPS, ui->btnANALYZE,
                                    ui->btnSURVEILLANCE};
    QFrame* const panels[] = {ui->USERS, ui->REPORT, ui->GROUPS, ui->ANALYZE, ui->SURVEILLANCE};
    const QString names[] = {QStringLiteral("USERS"), QStringLiteral("REPORTS"), QStringLiteral("GROUPS"),
                             QStringLiteral("ANALYZE"), QStringLiteral("SURVEILLANCE")};
    for (QToolButton* button : buttons) button->setEnabled(true);
    for (QFrame* panel : panels) {
      panel->setEnabled(false);
      panel->setVisible(false);
    }
    for (int i = 0; i < 5; ++i) {
      if (pname != names[i]) continue;
      buttons[i]->setEnabled(false);
      panels[i]->setEnabled(true);
      panels[i]->setVisible(true);
    }
  } catch (const std::exception&) {
    WriteLog(QStringLiteral("Error when selecting panel"));
  }
}

void TAdminForm::BtnUsersClick() { SelectPanel(QStringLiteral("USERS")); }
void TAdminForm::BtnReportsClick() { SelectPanel(QStringLiteral("REPORTS")); }

void TAdminForm::btnGROUPSClick() {
  if (view_.Selection.CurrentCustomerID.isEmpty()) {
    ShowMessage(QStringLiteral("Ole hyvä ja valitse lisenssi ensin."));
    return;
  }
  SelectPanel(QStringLiteral("GROUPS"));
}

void TAdminForm::btnANALYZEClick() {
  if (view_.Selection.CurrentCustomerID.isEmpty()) {
    ShowMessage(QStringLiteral("Ole hyvä ja valitse lisenssi ensin."));
    return;
  }
  SelectPanel(QStringLiteral("ANALYZE"));
}

void TAdminForm::btnSURVEILLANCEClick() { SelectPanel(QStringLiteral("SURVEILLANCE")); }

void TAdminForm::MenuR_LMDPanelFillDblClick() {
  if (DesktopService()) DesktopService()->OpenUrl(QUrl(ExtranetPage()));
}

void TAdminForm::CoupleSplitters() {
  if (view_.BrontalGUI) {
    ui->RP_SplitterPanel->SetFirstBarPixels(210);
    return;
  }
  ui->RP_SplitterPanel->SetFirstBarPercent(ui->MainSplitterPanel->FirstBarPercent());
  ui->RP_UPPER_LMDSplitterPanel->SetFirstBarPercent(ui->UPPERSplitterPanel->FirstBarPercent());
}

void TAdminForm::RP_LOWER_LMDSplitterPaneResize() {
  QLabel* logo = ui->RP_VENLogo;
  const int bottom = logo->y() + logo->height();
  const int height = view_.BrontalGUI ? (bottom > 360 ? 90 : 0) : (bottom > 223 ? 39 : 0);
  logo->setFixedHeight(height);
}

bool TAdminForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui->RP_LOWER_LMDSplitterPane && event->type() == QEvent::Resize) RP_LOWER_LMDSplitterPaneResize();
  return QMainWindow::eventFilter(watched, event);
}

// The information column starts lined up with the panes, as it stays after any move of a bar.
void TAdminForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShown_ || !started_) return;
  firstShown_ = true;
  QTimer::singleShot(0, this, [this] { CoupleSplitters(); });
}

bool TAdminForm::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::WindowActivate && started_) Guarded([this] { FormActivate(); })();
  return handled;
}

// Runs on every activation of the main window. A dialog shown from here activates the window
// again when it closes; that activation is the echo of our own dialog and is not acted on, or
// one error message would follow another for ever.
void TAdminForm::FormActivate() {
  if (activating_) return;
  if (skipNextActivation_) {
    skipNextActivation_ = false;
    return;
  }
  activating_ = true;
  const int dialogsBefore = DialogsShown();
  sellers_->SelectDefaultSeller();
  if (Session().Prf == 4) customers_->SelectDefaultUser();
  skipNextActivation_ = DialogsShown() != dialogsBefore;
  activating_ = false;
}

}  // namespace tallimo
