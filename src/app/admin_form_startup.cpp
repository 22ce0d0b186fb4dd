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
#include "app/pwd_form.h"
#include "app/splash_screen_form.h"
#include "build_config.h"
#include "platform/dialogs.h"
#include "platform/form_fields.h"
#include "platform/general_error.h"
#include "reports/report_panel.h"
#include "service/local_log.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "statistics/statistics_containers.h"
#include "ui_admin_form.h"

namespace tallimo {
namespace {

// The guarded pointer turns null once the splash is destroyed, so only a splash that still exists
// is closed.
void CloseSplash(QPointer<TSplashScreenForm>& splash) {
  if (splash) splash->close();
}

// Ends the process with status 1 after a failed load, unlike a sign-in that is not completed,
// which ends it with status 0.
TStartResult EndProcess() {
  return TStartResult{false, 1};
}

}  // namespace

TStartResult TAdminForm::FormCreate(TSplashScreenForm* splash) {
  // A false SignIn ends the start-up before anything is shown or loaded.
  if (!SignIn()) return TStartResult{false, 0};
  return StartSignedIn(splash);
}

TStartResult TAdminForm::StartSignedIn(TSplashScreenForm* splashForm) {
  // Guarded, so the checks after the event processing below see null if the splash was destroyed
  // meanwhile.
  QPointer<TSplashScreenForm> splash(splashForm);
  TSession& session = Session();
  // Cleared on every start; LoadForProfile sets it again only for a level-2 user with the
  // group-admin flag.
  session.GroupAdmin = false;
  view_->EditSelection().CurrentSellerName = session.Prfname;
  setWindowTitle(windowTitle() + QStringLiteral("  ") + QString::fromLatin1(build::kVersion) + u' ');
  statusText_->setText(QStringLiteral("Käyttäjä: ") + session.Prfname);

  // The splash is shown and repainted before the loads, which block. The wait loop further down
  // depends on the timer started here.
  if (splash) {
    splash->setVisible(true);
    splash->repaint();
    splash->Timer1->start();
  }

  // The users panel starts shown with its button disabled, the same state SelectPanel gives the
  // active panel.
  ui_->BtnUsers->setEnabled(false);
  ui_->BtnReports->setEnabled(true);
  ui_->USERS->setVisible(true);

  // A start-up that cannot load its lists ends the process; no half-built window is left behind.
  try {
    const TStartResult loaded = LoadForProfile(splash);
    // A load that stops has already closed the splash and shown its message, so its result is
    // passed on as it is.
    if (!loaded.Continue) return loaded;
  } catch (const std::exception& e) {
    CloseSplash(splash);
    WriteLog(QStringLiteral("Start-up failed: ") + ExceptionText(e));
    ShowFailure(QString(), e);
    return EndProcess();
  }

  ui_->REPORT->setVisible(false);
  ApplyPaneProfiles();

  while (splash && !splash->elapsed) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The loop above keeps handling events, blocking between them, until the splash's elapsed flag
  // is set or the splash is gone.
  CloseSplash(splash);

  SetShown(ui_->spSURVEILLANCE, true);
  ShowStartPages();
  // The flag must be set before the report panel's profile and the layout choice below, which both
  // read it.
  view_->SetBrontalGUI(session.HasFlag(QStringLiteral("BRONTAL")));
  reportPanel_->ApplyProfile(view_->BrontalGUI());
  if (view_->BrontalGUI()) {
    ApplyBrontalLayout();
    CreateStatisticsContainers();
  }
  SelectPanel(QStringLiteral("USERS"));
  // Set last: showEvent, activation, the search and F5 all do nothing until it is true, so none of
  // them runs during start-up.
  started_ = true;
  return {};
}

// Chooses what to load by profile level: all sellers at level 1, the group's sellers for a level-2
// group admin, and the user's own customers at levels 2, 3, 4 and 5.
TStartResult TAdminForm::LoadForProfile(QPointer<TSplashScreenForm>& splash) {
  TSession& session = Session();
  const QString connectionError = QStringLiteral("Yhteysvirhe, käynnistä sovellus uudelleen.");
  // Closes the splash, shows the text with an empty caption through the dialog function passed in,
  // and ends the process with status 1.
  auto fail = [&splash](auto show, const QString& text) {
    CloseSplash(splash);
    show(text, QString());
    return EndProcess();
  };
  const auto error = [](const QString& text, const QString& caption) { ShowError(text, caption); };
  const auto information = [](const QString& text, const QString& caption) {
    ShowInformation(text, caption);
  };

  if (session.Prf == 1) {
    if (!sellers_->LoadAllSellers()) return fail(error, connectionError);
  } else if (session.Prf == 2 && session.HasFlag(QStringLiteral("GRPADMIN"))) {
    session.GroupAdmin = true;
    if (!sellers_->LoadGroupSellers()) return fail(error, connectionError);
  } else if (session.Prf == 2 || session.Prf == 5) {
    // A result of "0" means there is no licence; at levels 2, 3 and 5 this is shown as
    // information, while at level 4 it is shown as a connection error.
    if (customers_->LoadCustomers(session.Seid) == u"0") {
      return fail(information,
                  QStringLiteral("Aktivoidaksesi palvelun luo ensin lisenssi Extranet-sivustolta."));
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

// Each pane lays itself out for the signed-in user; without the seller pane its place goes to
// the customer pane, and the workstations get more.
void TAdminForm::ApplyPaneProfiles() {
  sellers_->ApplyProfileLayout();
  customers_->ApplyProfileLayout();
  ui_->SellerPaneHost->setVisible(!sellers_->isHidden());
  // Without sellers, the two parts get 290 and 325 pixels instead of the 390 and 220 set in
  // PlacePanes.
  if (sellers_->isHidden()) ui_->MainSplitterPanel->setSizes({290, 325});
}

void TAdminForm::ShowStartPages() {
  customers_->ShowInUseTab();
  workstations_->ShowWorkstationsPage();
}

// Groups and analysis instead of surveillance, the margins of the BRONTAL look, and each pane's
// own part of it.
void TAdminForm::ApplyBrontalLayout() {
  SetShown(ui_->spGroups, true);
  ui_->spAnalyze->setVisible(true);
  SetShown(ui_->spSURVEILLANCE, false);
  ui_->UPPERSplitterPanel->SetFirstBarPixels(207);
  if (Session().Prf == 4) ui_->RP_SplitterPanel->SetFirstBarPixels(210);
  for (QWidget* margin : std::initializer_list<QWidget*>{ui_->TOPMargin, ui_->BOTTOMMargin, ui_->RPLeftMargin,
                                                         ui_->RPRightMargin, ui_->RPSPMargin}) {
    margin->setVisible(true);
  }
  ui_->RP_UPPER_TopLMDSplitterPane3->setVisible(false);
  ui_->JMSeparator1->setVisible(false);
  ui_->RP_SplitterPanel->SetFirstBarPercent(48);

  sellers_->ApplyBrontalLayout();
  customers_->ApplyBrontalLayout();
  workstations_->ApplyBrontalLayout();
  // Set again after the panes have laid themselves out; CoupleSplitters keeps this bar at 210
  // pixels after any bar move in this layout.
  ui_->RP_SplitterPanel->SetFirstBarPixels(210);
}

void TAdminForm::CreateStatisticsContainers() {
  // The window is the parent. btnANALYZEClick also creates these containers the first time the
  // analysis opens if they do not exist yet.
  statistics_ = std::make_unique<TStatisticsContainers>(this);
}

}  // namespace tallimo
