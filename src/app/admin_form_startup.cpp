// The start-up sequence of the main window and the layouts of the profile levels.
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include "accounts/customers_pane.h"
#include "accounts/sellers_pane.h"
#include "accounts/worker.h"
#include "accounts/workstations_pane.h"
#include "app/admin_form.h"
#include "app/dialogs.h"
#include "app/pwd_form.h"
#include "app/session.h"
#include "app/splash_screen_form.h"
#include "build_config.h"
#include "reports/report_panel.h"
#include "service/local_log.h"
#include "service/transport_error.h"
#include "statistics/statistics_containers.h"
#include "ui_admin_form.h"
#include "ui_report_panel.h"

namespace tallimo {
namespace {

void SetShown(QWidget* widget, bool shown) {
  widget->setVisible(shown);
  widget->setEnabled(shown);
}

void CloseSplash(QPointer<TSplashScreenForm>& splash) {
  if (splash) splash->close();
}

TStartResult EndProcess() { return TStartResult{false, 1}; }

}  // namespace

TStartResult TAdminForm::FormCreate(TSplashScreenForm* splashForm) {
  QPointer<TSplashScreenForm> splash(splashForm);
  TSession& session = Session();
  session.GroupAdmin = false;

  {
    TPwdForm login;
    if (login.exec() != QDialog::Accepted) return TStartResult{false, 0};
  }
  view_.Selection.CurrentSellerName = session.Prfname;
  setWindowTitle(windowTitle() + QStringLiteral("  ") + QString::fromLatin1(build::kVersion) + u' ');
  statusText_->setText(QStringLiteral("Käyttäjä: ") + session.Prfname);

  if (splash) {
    splash->setVisible(true);
    splash->repaint();
    splash->Timer1->start();
  }

  Worker = std::make_unique<TWorker>();
  view_.Worker = Worker.get();
  ui->BtnUsers->setEnabled(false);
  ui->BtnReports->setEnabled(true);
  ui->USERS->setVisible(true);

  // A start-up that cannot load its lists ends the process; no half-built window is left behind.
  try {
    const TStartResult loaded = LoadForProfile(splash);
    if (!loaded.Continue) return loaded;
  } catch (const std::exception& e) {
    CloseSplash(splash);
    WriteLog(QStringLiteral("Start-up failed: ") + ExceptionText(e));
    ShowError(ExceptionText(e));
    return EndProcess();
  }

  ui->REPORT->setVisible(false);
  ApplyProfileLayout();

  while (splash && !splash->elapsed) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  CloseSplash(splash);

  ApplyReportRules();
  SelectPanel(QStringLiteral("USERS"));
  started_ = true;
  return {};
}

TStartResult TAdminForm::LoadForProfile(QPointer<TSplashScreenForm>& splash) {
  TSession& session = Session();
  const QString connectionError = QStringLiteral("Yhteysvirhe, käynnistä sovellus uudelleen.");
  auto fail = [&splash](auto show, const QString& text) {
    CloseSplash(splash);
    show(text, QString());
    return EndProcess();
  };
  const auto error = [](const QString& text, const QString& caption) { ShowError(text, caption); };
  const auto information = [](const QString& text, const QString& caption) { ShowInformation(text, caption); };

  if (session.Prf == 1) {
    if (!sellers_->LoadAllSellers()) return fail(error, connectionError);
  } else if (session.Prf == 2 && session.HasFlag(QStringLiteral("GRPADMIN"))) {
    session.GroupAdmin = true;
    if (!sellers_->LoadGroupSellers()) return fail(error, connectionError);
  } else if (session.Prf == 2 || session.Prf == 5) {
    if (customers_->LoadCustomers(session.Seid) == u"0") {
      return fail(information, QStringLiteral("Aktivoidaksesi palvelun luo ensin lisenssi Extranet-sivustolta."));
    }
  } else if (session.Prf == 3) {
    if (customers_->LoadCustomers(session.Seid) == u"0") {
      return fail(information, QStringLiteral("Aktivoidaksesi palvelun luo lisenssi Extranet-sivustolta"));
    }
  }
  if (session.Prf == 4) {
    if (customers_->LoadCustomers(session.Seid) == u"0") return fail(error, connectionError);
  }
  return {};
}

void TAdminForm::ApplyProfileLayout() {
  const TSession& session = Session();
  sellers_->ApplyProfileLayout(session.Prf, session.GroupAdmin);
  customers_->ApplyProfileLayout(session.Prf);
  // Without the seller pane its place goes to the customer pane, and the workstations get more.
  ui->SellerPaneHost->setVisible(!sellers_->isHidden());
  if (sellers_->isHidden()) ui->MainSplitterPanel->setSizes({290, 325});

  Ui::TReportPanel& r = reportPanel_->Widgets();
  r.LMDSimplePanel_MYYNNINSEURANTA->setVisible(false);
  r.btnMYYNNINSEURANTA->setVisible(false);
  switch (session.Prf) {
    case 1:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_INVOICE->setEnabled(true);
      SetShown(r.LMDSimplePanel_VERSIONS, true);
      SetShown(r.btnVERSIONS, true);
      break;
    case 2:
    case 3:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_DEMOLICENCE->setVisible(true);
      r.btnDEMOLICENCEREPORT->setVisible(true);
      SetShown(r.LMDSimplePanel_VERSIONS, false);
      SetShown(r.btnVERSIONS, false);
      break;
    case 4:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_DEMOLICENCE->setVisible(false);
      SetShown(r.LMDSimplePanel_VERSIONS, false);
      SetShown(r.btnVERSIONS, false);
      break;
    default:
      break;
  }
}

void TAdminForm::ApplyBrontalLayout() {
  SetShown(ui->spGroups, true);
  ui->spAnalyze->setVisible(true);
  SetShown(ui->spSURVEILLANCE, false);
  ui->UPPERSplitterPanel->SetFirstBarPixels(207);
  if (Session().Prf == 4) ui->RP_SplitterPanel->SetFirstBarPixels(210);
  for (QWidget* margin : std::initializer_list<QWidget*>{ui->TOPMargin, ui->BOTTOMMargin, ui->RPLeftMargin,
                                                          ui->RPRightMargin, ui->RPSPMargin}) {
    margin->setVisible(true);
  }
  ui->RP_UPPER_TopLMDSplitterPane3->setVisible(false);
  ui->JMSeparator1->setVisible(false);
  ui->RP_SplitterPanel->SetFirstBarPercent(48);

  sellers_->ApplyBrontalLayout();
  customers_->ApplyBrontalLayout();
  workstations_->ApplyBrontalLayout();

  Ui::TReportPanel& r = reportPanel_->Widgets();
  for (QWidget* panel : std::initializer_list<QWidget*>{
           r.LMDSimplePanel_NEWREPORT, r.LMDSimplePanel_MYYNTI, r.LMDSimplePanel_MyyntiPoistot, r.LMDSimplePanel_INVOICE,
           r.LMDSimplePanel_MYYNNINSEURANTA, r.LMDSimplePanel_DEMOLICENCE, r.btnRBprev, r.btnRBnext}) {
    panel->setVisible(false);
  }
  SetShown(r.LMDSimplePanel_RSW, false);
  SetShown(r.LMDSimplePanel_LICENCEUPG, false);
  SetShown(r.LMDSimplePanel_VERSIONS, true);
}

// Steps 12 to 18 of the start-up: the report buttons by profile level and flags, the active
// tabs, and the BRONTAL layout.
void TAdminForm::ApplyReportRules() {
  TSession& session = Session();
  const int prf = session.Prf;
  Ui::TReportPanel& r = reportPanel_->Widgets();
  const std::pair<QWidget*, QWidget*> levelOne[] = {{r.LMDSimplePanel_INVOICE, r.btnLASKUTUS},
                                                    {r.LMDSimplePanel_RSSEURANTA, r.btnRSSEURANTA},
                                                    {r.LMDSimplePanel_KAPASITEETTI, r.btnKAPASITEETTI},
                                                    {r.LMDSimplePanel_LICENCEUPG, r.btnLICENCEUPG}};
  for (const auto& [panel, button] : levelOne) {
    SetShown(panel, prf == 1);
    SetShown(button, prf == 1);
  }
  SetShown(ui->spSURVEILLANCE, true);

  const bool sales = prf >= 1 && prf <= 3;
  SetShown(r.LMDSimplePanel_MYYNTI, sales);
  SetShown(r.btnMYYNTI, sales);
  customers_->ShowInUseTab();

  if (prf == 1) {
    SetShown(r.LMDSimplePanel_RSW, true);
    SetShown(r.LMDSimplePanel_MyyntiPoistot, true);
  } else if (prf >= 3 && prf <= 5) {
    SetShown(r.LMDSimplePanel_RSW, false);
  }

  if (session.HasFlag(QStringLiteral("SHOWRSBTN")) && (prf == 1 || prf == 2)) {
    SetShown(r.LMDSimplePanel_INVOICE, true);
    SetShown(r.btnLASKUTUS, true);
  }

  workstations_->ShowWorkstationsPage();

  view_.BrontalGUI = session.HasFlag(QStringLiteral("BRONTAL"));
  if (view_.BrontalGUI) {
    ApplyBrontalLayout();
    ui->RP_SplitterPanel->SetFirstBarPixels(210);
    statistics_ = std::make_unique<TStatisticsContainers>(this);
  }

  SetShown(r.LMDSimplePanel_PROXY, prf == 1);
  SetShown(r.LMDSimplePanel_REPLICATION, prf == 1);

  // A button panel whose button is hidden would leave an empty gap in the row.
  for (QFrame* panel : r.ReportButtonStrip->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
    if (!buttons.isEmpty() && buttons.first()->isHidden()) panel->setVisible(false);
  }
}

}  // namespace tallimo
