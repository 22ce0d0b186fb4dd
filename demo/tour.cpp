// tallimo-demo-tour: runs the real console against a service, signs a user in through the real
// sign-in window and writes a screenshot of each window it passes through. For machines without
// a display (scripts/demo runs it offscreen) and for the README's pictures.
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <functional>

#include "accounts/search_form.h"
#include "app/admin_form.h"
#include "app/console_entry.h"
#include "app/pwd_form.h"
#include "app/splash_screen_form.h"
#include "groups/new_group_form.h"
#include "monitoring/alert_management.h"
#include "monitoring/alerts_data.h"
#include "monitoring/surveillance_panel.h"
#include "platform/dialogs.h"
#include "platform/request_waiter.h"
#include "platform/tallimo_application.h"
#include "service/command_params.h"
#include "service/endpoints.h"
#include "service/requester.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "tour_reports.h"

namespace {

using namespace tallimo;

QString g_shots;
QString g_prefix;

// Messages are printed and answered with OK/Yes: nobody is there to click them.
class TPrintedDialogs : public TDialogService {
 public:
  bool Show(const TDialogRequest& request) override {
    std::printf("dialog: %s\n", qPrintable(request.Text));
    return true;
  }
};

void Shot(QWidget* window, const QString& name) {
  const QString path = QDir(g_shots).filePath(g_prefix + name + QStringLiteral(".png"));
  if (window->grab().save(path)) std::printf("screenshot %s\n", qPrintable(path));
}

// Lets queued work (activation, requests) run for a while without blocking the tour.
void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The groups of the service's own licence, the dialog that creates one, and a group's information.
void TourGroups(TAdminForm& form) {
  form.SelectPanel(QStringLiteral("USERS"));
  if (auto* customers = form.findChild<QTreeView*>(QStringLiteral("asListView"))) {
    const QModelIndexList own =
        customers->model()->match(customers->model()->index(0, 0), Qt::DisplayRole,
                                  QStringLiteral("Vendrel Oy"), 1, Qt::MatchStartsWith);
    if (!own.isEmpty()) {
      customers->setCurrentIndex(own.first());
      QMetaObject::invokeMethod(customers, "Click");
      Settle(600);
    }
  }
  form.btnGROUPSClick();
  Settle(500);
  Shot(&form, QStringLiteral("groups"));
  QTimer::singleShot(400, &form, [] {
    auto* dialog = qobject_cast<TNewGroupForm*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->findChild<QLineEdit*>(QStringLiteral("edNewGrpName"))->setText(QStringLiteral("Etätyö"));
    Shot(dialog, QStringLiteral("new-group"));
    dialog->reject();
  });
  if (auto* add = form.findChild<QPushButton*>(QStringLiteral("btAddGroup"))) add->click();
  Settle(300);
  // The office machines' group, which has members.
  auto* groups = form.findChild<QTreeView*>(QStringLiteral("usrGroups"));
  const QModelIndexList office = groups
                                     ? groups->model()->match(groups->model()->index(0, 0), Qt::DisplayRole,
                                                              QStringLiteral("Toimisto"), 1, Qt::MatchExactly)
                                     : QModelIndexList();
  if (!office.isEmpty()) {
    groups->setCurrentIndex(office.first());
    QMetaObject::invokeMethod(groups, "Click");
    Settle(600);
    Shot(&form, QStringLiteral("group-info"));
    if (auto* pages = form.findChild<QTabWidget*>(QStringLiteral("GroupPageControl"))) {
      pages->setCurrentWidget(form.findChild<QWidget*>(QStringLiteral("TabGroupSettings")));
      Settle(300);
      Shot(&form, QStringLiteral("group-settings"));
    }
  }
}

// The four chart pages of the same licence.
void TourAnalysis(TAdminForm& form) {
  form.btnANALYZEClick();
  Settle(600);
  Shot(&form, QStringLiteral("analyze-events"));
  const auto press = [&form](const char* name) {
    if (auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name))) button->click();
    Settle(600);
  };
  press("BtnCapacity");
  if (auto* choice = form.findChild<QComboBox*>(QStringLiteral("cbCapacity"))) {
    choice->setCurrentIndex(1);  // the growth, with its period
    emit choice->activated(1);
    Settle(600);
  }
  Shot(&form, QStringLiteral("analyze-capacity"));
  press("BtnLogs");
  if (auto* choice = form.findChild<QComboBox*>(QStringLiteral("cbLog"))) {
    choice->setCurrentIndex(1);  // by group
    emit choice->activated(1);
    Settle(600);
  }
  Shot(&form, QStringLiteral("analyze-logs"));
  press("BtnUserLogs");
  Shot(&form, QStringLiteral("analyze-users"));
}

}  // namespace

int main(int argc, char** argv) {
  TTallimoApplication app(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption api(QStringLiteral("api-url"), QStringLiteral("Service URL."),
                               QStringLiteral("URL"));
  const QCommandLineOption ca(QStringLiteral("ca-file"), QStringLiteral("Trusted authority."),
                              QStringLiteral("FILE"));
  const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("User name."), QStringLiteral("NAME"));
  const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Password."),
                                    QStringLiteral("TEXT"));
  const QCommandLineOption shots(QStringLiteral("shots"), QStringLiteral("Screenshot folder."),
                                 QStringLiteral("DIR"));
  const QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("Screenshot name prefix."),
                                  QStringLiteral("TEXT"));
  // For the high-DPI picture (QT_SCALE_FACTOR=2): the sign-in, splash and main window only.
  const QCommandLineOption mainOnly(QStringLiteral("main-window-only"),
                                    QStringLiteral("Stop after the main window."));
  parser.addOptions({api, ca, user, password, shots, prefix, mainOnly});
  parser.addHelpOption();
  parser.process(app);
  ServiceHosts().ApiUrl = ServiceHosts().ReportUrl = ServiceHosts().ExtranetUrl = parser.value(api);
  ServiceHosts().CaFile = parser.value(ca);
  g_shots = parser.value(shots);
  g_prefix = parser.value(prefix);
  QDir().mkpath(g_shots);
  TPrintedDialogs dialogs;
  SetDialogService(&dialogs);

  // Drives the sign-in window and photographs the splash while the start-up runs.
  bool signedIn = false;
  bool splashShot = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (!signedIn) {
      auto* login = qobject_cast<TPwdForm*>(QApplication::activeModalWidget());
      if (!login || !login->isVisible()) return;
      login->findChild<QLineEdit*>(QStringLiteral("edUser"))->setText(parser.value(user));
      login->findChild<QLineEdit*>(QStringLiteral("edPwd"))->setText(parser.value(password));
      Shot(login, QStringLiteral("sign-in"));
      signedIn = true;
      login->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
      return;
    }
    if (!splashShot) {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TSplashScreenForm*>(w) && w->isVisible()) {
          Shot(w, QStringLiteral("splash"));
          splashShot = true;
        }
      }
    }
  });
  driver.start(100);

  int exitCode = 0;
  const auto form = StartConsole(app, exitCode);
  driver.stop();
  if (!form) {
    std::fprintf(stderr, "the console ended at start-up (status %d)\n", exitCode);
    return exitCode == 0 ? 1 : exitCode;
  }
  Settle(1500);
  Shot(form.get(), QStringLiteral("main-window"));
  if (parser.isSet(mainOnly)) return 0;

  // The first customer of the shown seller, with its details and workstations.
  if (auto* customers = form->findChild<QTreeView*>(QStringLiteral("asListView"))) {
    if (customers->model() && customers->model()->rowCount() > 0) {
      customers->setCurrentIndex(customers->model()->index(0, 0));
      QMetaObject::invokeMethod(customers, "Click");
      Settle(800);
      Shot(form.get(), QStringLiteral("customer"));
    }
  }
  // Then its first workstation, with the backup log.
  if (auto* workstations = form->findChild<QTreeView*>(QStringLiteral("usListView"))) {
    if (workstations->model() && workstations->model()->rowCount() > 0) {
      workstations->setCurrentIndex(workstations->model()->index(0, 0));
      QMetaObject::invokeMethod(workstations, "Click");
      Settle(1200);
      Shot(form.get(), QStringLiteral("workstation"));
    }
  }
  // The search window with the licences of one seller (a licence's own user: its office
  // computers); the first hit is opened.
  QTimer searchDriver;
  QObject::connect(&searchDriver, &QTimer::timeout, [&searchDriver] {
    auto* search = qobject_cast<TFormSearch*>(QApplication::activeModalWidget());
    if (!search || !search->isVisible()) return;
    searchDriver.stop();
    if (Session().Prf == 4) {
      search->findChild<QLineEdit*>(QStringLiteral("edWorkstation"))->setText(QStringLiteral("pc"));
    } else {
      search->findChild<QLineEdit*>(QStringLiteral("edSeller"))->setText(QStringLiteral("Vendrel"));
    }
    search->btnSearchClick();
    Settle(400);
    Shot(search, QStringLiteral("search"));
    if (auto* hits = search->findChild<QTreeView*>(QStringLiteral("ResListView"));
        hits && hits->model()->rowCount()) {
      hits->setCurrentIndex(hits->model()->index(0, 0));
      search->ResListViewDblClick();
    }
    if (search->isVisible()) search->reject();  // nothing was found to open
  });
  searchDriver.start(100);
  form->SpeedButton2Click();
  searchDriver.stop();
  Settle(1200);
  Shot(form.get(), QStringLiteral("search-opened"));

  // A request the service is slow to answer: the waiting time with its "Peruuta", which cancels it.
  QTimer::singleShot(1400, form.get(), [&form] {
    Shot(form.get(), QStringLiteral("waiting"));
    if (auto* cancel = form->findChild<QPushButton*>(QStringLiteral("StBarCancel"))) cancel->click();
  });
  try {
    QStringList answer;
    TRequester().DoRequest(QStringLiteral("GetS"), DirectoryEndpoint(),
                           TCommandParams::WithSeller(u"us")
                               .Add(u"vseid", Session().Seid)
                               .Add(u"demo-wait", QStringLiteral("4000")),
                           answer);
  } catch (const ERequestCancelled&) {
    std::printf("the slow request was cancelled\n");
  } catch (const std::exception& e) {
    std::printf("the slow request failed: %s\n", e.what());
  }
  Settle(200);

  // The same grown, to see where a larger window's room goes; then back to the designed size.
  const QSize designed = form->size();
  form->resize(1400, 900);
  Settle(500);
  Shot(form.get(), QStringLiteral("grown"));
  form->resize(designed);
  Settle(300);
  form->SelectPanel(QStringLiteral("REPORTS"));
  Settle(300);
  Shot(form.get(), QStringLiteral("reports"));
  TourReports(*form, Shot, Settle);
  if (form->BrontalGUI()) {
    TourGroups(*form);
    TourAnalysis(*form);
  }

  // The surveillance list (not offered in the BRONTAL layout), then one alert in its window.
  auto* surveillance = form->findChild<QToolButton*>(QStringLiteral("btnSURVEILLANCE"));
  auto* panel = form->findChild<TSurveillancePanel*>();
  if (surveillance && panel && surveillance->isVisible()) {
    surveillance->click();
    Settle(800);
    Shot(form.get(), QStringLiteral("surveillance"));
    const TMemTable& alerts = panel->Alerts().CDS_SURVEILLANCE;
    auto* grid = panel->findChild<QTableView*>(QStringLiteral("DBGrid_SURVEILLANCE"));
    int row = -1;
    for (qsizetype r = 0; r < alerts.RowCount() && row < 0; ++r) {
      if (alerts.AsText(r, QStringLiteral("INFO")).contains(u',')) row = int(r);
    }
    if (grid && row >= 0) {
      grid->setCurrentIndex(grid->model()->index(row, 0));
      QTimer closer;
      QObject::connect(&closer, &QTimer::timeout, [&closer] {
        auto* window = qobject_cast<TALERTMANAGEMENT*>(QApplication::activeModalWidget());
        if (!window || RequestWaiting()) return;
        closer.stop();
        Settle(600);
        Shot(window, QStringLiteral("alert"));
        window->reject();
      });
      closer.start(200);
      panel->DBGrid_SURVEILLANCEDblClick();
    }
  }
  return 0;
}
