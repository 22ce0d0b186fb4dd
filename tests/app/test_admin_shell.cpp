// The main window's start-up, layouts, panel selection, splitter and logo rules, against the
// scripted service and through the real sign-in window.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "accounts/sellers_pane.h"
#include "app/admin_form.h"
#include "app/console_entry.h"
#include "app/splash_screen_form.h"
#include "platform/splitter.h"
#include "platform/tallimo_application.h"
#include "service/list_rows_model.h"
#include "service/local_log.h"
#include "service/session.h"
#include "support/console_fixture.h"
#include "support/desktop_double.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// Object names of every report button the layout test checks. The test joins its shown-and-enabled
// and shown-but-disabled lists in this order, so reordering this list changes what the "reports"
// columns in layout_data must read.
const QStringList kReportButtons = {"btnUUSIRPT",    "btnVALVONTA",          "btnDEMOLICENCEREPORT",
                                    "btnVERSIONS",   "btnLICENCEUPG",        "btnKAPASITEETTI",
                                    "btnRSSEURANTA", "btnTILANVARAUS",       "btnLASKUTUS",
                                    "btnMYYNTI",     "btnMYYNNINSEURANTA",   "btnMYYNTIPOISTO",
                                    "btnRSW",        "btnReplicationReport", "btnProxyReport"};

// Maps a report button's object name to the token the layout rows use. A name missing from the map
// gives an empty QString through QMap::value, which would show up as an empty entry in a joined
// list.
QString Short(const QString& objectName) {
  static const QMap<QString, QString> names = {{"btnUUSIRPT", "UUSI"},
                                               {"btnVALVONTA", "VALVONTA"},
                                               {"btnDEMOLICENCEREPORT", "DEMO"},
                                               {"btnVERSIONS", "VERSIOT"},
                                               {"btnLICENCEUPG", "UPGRADE"},
                                               {"btnKAPASITEETTI", "KAPASITEETTI"},
                                               {"btnRSSEURANTA", "RSSEURANTA"},
                                               {"btnTILANVARAUS", "TILANVARAUS"},
                                               {"btnLASKUTUS", "LASKUTUS"},
                                               {"btnMYYNTI", "MYYNTI"},
                                               {"btnMYYNNINSEURANTA", "MYYNNINSEURANTA"},
                                               {"btnMYYNTIPOISTO", "MYYNTIPOISTO"},
                                               {"btnRSW", "RSW"},
                                               {"btnReplicationReport", "REPLIKOINTI"},
                                               {"btnProxyReport", "PROXY"}};
  return names.value(objectName);
}

// isVisibleTo answers whether `w` would be visible if `within` were shown. The layout can
// therefore be checked on a form that Start never shows.
bool Shown(QWidget* w, QWidget* within) {
  return w->isVisibleTo(within);
}

}  // namespace

// QObject provides the QtTest slots. TScriptedConsole provides the Service, Dialogs, Session,
// Find, Reset and RecordDialogs members the tests rely on.
class TestAdminShell : public QObject, public TScriptedConsole {
  Q_OBJECT
 private:
  // Default answers for the three list loads, given before each row. With them every layout row's
  // start-up continues. Rows that need an empty or failing load override one command with
  // Service.Replace.
  void ScriptLoads() {
    Service.Answer(QStringLiteral("AllS"), QByteArray("Vendrel Oy\r\n1001\r\nx\r\nKallio Oy\r\n1005\r\nx"));
    Service.Answer(QStringLiteral("AllSG"), QByteArray("Pohjolan IT Oy\r\n1002\r\nx"));
    Service.Answer(QStringLiteral("AllC2"), QByteArray("False\r\nAsiakas Oy\r\n20001"));
  }

  // Runs the start-up as `prf` with `gui`; the form is not shown, so no activation runs.
  std::unique_ptr<TAdminForm> Start(int prf, const QString& gui, TStartResult& result,
                                    TSplashScreenForm* splash = nullptr) {
    // The sign-in answer must be scripted before FormCreate, because the real sign-in window is
    // opened and answered during that call.
    Service.Answer(QStringLiteral("CP"), SignInAnswer(prf, gui));
    auto form = std::make_unique<TAdminForm>();
    // The driver works the real sign-in window for as long as it lives, so it must exist before
    // FormCreate. Default construction signs in; the cancel argument makes it cancel instead.
    TSignInDriver driver;
    // When Continue is false the start-up has ended and ExitCode carries the status.
    result = form->FormCreate(splash);
    return form;
  }

 private Q_SLOTS:
  // QtTest runs this before every test function and every data row. Each row therefore starts from
  // fresh scripted answers and an empty dialog record, in this order: reset first, then record
  // dialogs, then script the loads.
  void init() {
    Reset();
    RecordDialogs();
    ScriptLoads();
  }
  // Drops the dialog recorder after each row so that recording does not reach into the next one.
  void cleanup() { Dialogs.reset(); }

  // Each row gives a profile level and a GUI flag string. The expected values are joined strings,
  // compared with strings the test builds from the finished form.
  void layout_data() {
    QTest::addColumn<int>("prf");
    QTest::addColumn<QString>("gui");
    QTest::addColumn<QString>("navigation");  // shown among GROUPS, ANALYZE, SURVEILLANCE
    QTest::addColumn<bool>("sellerPane");
    QTest::addColumn<bool>("sellerInfo");
    QTest::addColumn<QString>("headers");          // seller | customer | workstation pane
    QTest::addColumn<QString>("sellerForm");       // "all", "group" or "-"
    QTest::addColumn<QString>("reports");          // shown and enabled, in row order
    QTest::addColumn<QString>("reportsDisabled");  // shown but disabled
    // Level 1's enabled reports: all fifteen buttons except DEMO and MYYNNINSEURANTA.
    const QString l1 =
        "UUSI,VALVONTA,VERSIOT,UPGRADE,KAPASITEETTI,RSSEURANTA,TILANVARAUS,LASKUTUS,MYYNTI,"
        "MYYNTIPOISTO,RSW,REPLIKOINTI,PROXY";
    const QString standard = "Jälleenmyyjät|Asiakkaat|Käyttäjät";
    const QString brontal = "MYYJÄT|LISENSSIT|KÄYTTÄJÄT";
    // The two reports enabled in the BRONTAL layout at levels 2, 4 and 5.
    const QString brontalMost = "VALVONTA,TILANVARAUS";
    // At level 1 the first header reads "Myyjät" rather than the standard one. SHOWRSBTN changes
    // nothing here: the next row expects the same layout.
    QTest::newRow("1") << 1 << ""
                       << "SURVEILLANCE" << true << true << "Myyjät|Asiakkaat|Käyttäjät"
                       << "all" << l1 << "";
    QTest::newRow("1 SHOWRSBTN") << 1 << "SHOWRSBTN"
                                 << "SURVEILLANCE" << true << true << "Myyjät|Asiakkaat|Käyttäjät"
                                 << "all" << l1 << "";
    // BRONTAL replaces SURVEILLANCE with GROUPS and ANALYZE, hides the seller allocation, uses its
    // own headers and shows a shorter report list.
    QTest::newRow("1 BRONTAL") << 1 << "BRONTAL"
                               << "GROUPS,ANALYZE" << true << false << brontal << "all"
                               << "VALVONTA,VERSIOT,KAPASITEETTI,RSSEURANTA,TILANVARAUS,REPLIKOINTI,PROXY"
                               << "";
    // The flag is found case-insensitively and inside a ';'-separated string, with the same result
    // as plain BRONTAL.
    QTest::newRow("1 brontal in lower case")
        << 1 << "x;brontal"
        << "GROUPS,ANALYZE" << true << false << brontal << "all"
        << "VALVONTA,VERSIOT,KAPASITEETTI,RSSEURANTA,TILANVARAUS,REPLIKOINTI,PROXY"
        << "";
    // Level 2 with GRPADMIN gets the seller pane in its "group" form: the name is read-only, and
    // billing id and quota are hidden.
    QTest::newRow("2 GRPADMIN") << 2 << "GRPADMIN"
                                << "SURVEILLANCE" << true << true << "Myyjät|Asiakkaat|Käyttäjät"
                                << "group"
                                << "UUSI,VALVONTA,DEMO,TILANVARAUS,MYYNTI"
                                << "";
    // Lower-case, comma-separated flags work too. Here showrsbtn adds LASKUTUS to level 2's
    // reports.
    QTest::newRow("2 grpadmin, showrsbtn") << 2 << "grpadmin,showrsbtn"
                                           << "SURVEILLANCE" << true << true << "Myyjät|Asiakkaat|Käyttäjät"
                                           << "group"
                                           << "UUSI,VALVONTA,DEMO,TILANVARAUS,LASKUTUS,MYYNTI"
                                           << "";
    // Without GRPADMIN, level 2 shows no seller pane and the standard headers.
    QTest::newRow("2") << 2 << ""
                       << "SURVEILLANCE" << false << false << standard << "-"
                       << "UUSI,VALVONTA,DEMO,TILANVARAUS,MYYNTI"
                       << "";
    QTest::newRow("2 SHOWRSBTN") << 2 << "SHOWRSBTN"
                                 << "SURVEILLANCE" << false << false << standard << "-"
                                 << "UUSI,VALVONTA,DEMO,TILANVARAUS,LASKUTUS,MYYNTI"
                                 << "";
    QTest::newRow("2 BRONTAL") << 2 << "BRONTAL"
                               << "GROUPS,ANALYZE" << false << false << brontal << "-" << brontalMost << "";
    QTest::newRow("3") << 3 << ""
                       << "SURVEILLANCE" << false << false << standard << "-"
                       << "UUSI,VALVONTA,DEMO,TILANVARAUS,MYYNTI"
                       << "";
    // At level 3 neither flag changes the layout; the expectations match the plain row "3".
    QTest::newRow("3 GRPADMIN SHOWRSBTN have no effect")
        << 3 << "GRPADMIN,SHOWRSBTN"
        << "SURVEILLANCE" << false << false << standard << "-"
        << "UUSI,VALVONTA,DEMO,TILANVARAUS,MYYNTI"
        << "";
    // Level 4 differs from the standard headers in the middle one and shows only three reports.
    QTest::newRow("4") << 4 << ""
                       << "SURVEILLANCE" << false << false << "Jälleenmyyjät|Lisenssit|Käyttäjät"
                       << "-"
                       << "UUSI,VALVONTA,TILANVARAUS"
                       << "";
    QTest::newRow("4 BRONTAL") << 4 << "BRONTAL"
                               << "GROUPS,ANALYZE" << false << false << brontal << "-" << brontalMost << "";
    // Level 5 shows the seller pane with the full form but without the allocation widget.
    QTest::newRow("5") << 5 << ""
                       << "SURVEILLANCE" << true << false << standard << "all"
                       << "UUSI,VALVONTA,TILANVARAUS"
                       << "";
    // The only row with a button that is shown but disabled: VERSIOT at level 5 with BRONTAL.
    QTest::newRow("5 BRONTAL") << 5 << "BRONTAL"
                               << "GROUPS,ANALYZE" << true << false << brontal << "all" << brontalMost
                               << "VERSIOT";
  }
  void layout() {
    QFETCH(int, prf);
    QFETCH(QString, gui);
    QFETCH(QString, navigation);
    QFETCH(bool, sellerPane);
    QFETCH(bool, sellerInfo);
    QFETCH(QString, headers);
    QFETCH(QString, sellerForm);
    QFETCH(QString, reports);
    QFETCH(QString, reportsDisabled);
    TStartResult result;
    auto form = Start(prf, gui, result);
    // The failure message lists the recorded dialog texts joined by '|', so an unexpected dialog
    // is named in the output.
    QVERIFY(result.Continue);
    QVERIFY2(Dialogs->Records.isEmpty(), qPrintable(Dialogs->Texts().join('|')));
    // Visibility in the checks below is measured against the central widget.
    QWidget* root = form->centralWidget();

    QStringList nav;
    // Each shown navigation panel adds its name without the "sp" prefix, upper-cased; "spAnalyze"
    // gives "ANALYZE". Only the analyze panel may be shown while disabled.
    for (const char* name : {"spGroups", "spAnalyze", "spSURVEILLANCE"}) {
      QWidget* panel = Find<QWidget>(form.get(), name);
      if (Shown(panel, root)) {
        QVERIFY2(panel->isEnabled() || QByteArray(name) == "spAnalyze", name);
        nav << QString::fromLatin1(name).mid(2).toUpper();
      }
    }
    QCOMPARE(nav.join(','), navigation);
    // The users and reports panels are shown in every layout.
    QVERIFY(Shown(Find<QWidget>(form.get(), "spUsers"), root));
    QVERIFY(Shown(Find<QWidget>(form.get(), "spReports"), root));

    QCOMPARE(Shown(Find<QWidget>(form.get(), "SellerPane"), root), sellerPane);
    QCOMPARE(Shown(Find<QWidget>(form.get(), "jmAllocation"), root), sellerInfo);
    // The seller, customer and workstation pane headers are joined with '|' to match the "headers"
    // column.
    QCOMPARE(QStringList({Find<QLabel>(form.get(), "jmHeader")->text(),
                          Find<QLabel>(form.get(), "asHeader")->text(),
                          Find<QLabel>(form.get(), "usHeader")->text()})
                 .join('|'),
             headers);
    QVERIFY(Shown(Find<QWidget>(form.get(), "CustomerPane"), root));
    QVERIFY(Shown(Find<QWidget>(form.get(), "WorkstationPane"), root));
    // Only rows that expect a seller form check it. "group" makes the name read-only and hides
    // billing id and quota; e-mail is shown in both forms.
    if (sellerForm != "-") {
      QWidget* pane = Find<QWidget>(form.get(), "SellerPane");
      QCOMPARE(Find<QLineEdit>(form.get(), "jmName")->isReadOnly(), sellerForm == "group");
      QCOMPARE(Shown(Find<QWidget>(form.get(), "jmBillid"), pane), sellerForm == "all");
      QCOMPARE(Shown(Find<QWidget>(form.get(), "jmQuota"), pane), sellerForm == "all");
      QCOMPARE(Shown(Find<QWidget>(form.get(), "jmEmail"), pane), true);
    }

    // Button state is judged relative to the report panel. isEnabledTo ignores whether ancestors
    // above the panel are disabled.
    QWidget* reportPanel = Find<QWidget>(form.get(), "TReportPanel");
    QStringList enabled, disabled;
    // A missing button fails with its name. Hidden buttons are skipped, and each shown one goes to
    // the enabled or the disabled list in kReportButtons order.
    for (const QString& name : kReportButtons) {
      QPushButton* button = form->findChild<QPushButton*>(name);
      QVERIFY2(button, qPrintable(name));
      if (!Shown(button, reportPanel)) continue;
      (button->isEnabledTo(reportPanel) ? enabled : disabled) << Short(name);
    }
    QCOMPARE(enabled.join(','), reports);
    QCOMPARE(disabled.join(','), reportsDisabled);
    // btnUUSIRPT is left out of the width check. Every other button's parent is capped at 134 px,
    // which leaves 130 px for the caption.
    for (const QString& name : kReportButtons) {
      if (name == "btnUUSIRPT") continue;
      QPushButton* button = form->findChild<QPushButton*>(name);
      QCOMPARE(button->parentWidget()->maximumWidth(), 134);
      // Every caption fits its button (the panel keeps 2 px on either side).
      QVERIFY2(button->sizeHint().width() <= 134 - 4, qPrintable(name));
    }
    // The start-up ends on the account view with its own button pressed.
    QVERIFY(Shown(Find<QWidget>(form.get(), "USERS"), root));
    // The button of the current panel is the disabled one.
    QVERIFY(!Find<QToolButton>(form.get(), "BtnUsers")->isEnabled());
    // GroupAdmin is set only at level 2 with grpadmin in any case. Level 3 with
    // "GRPADMIN,SHOWRSBTN" therefore gives false.
    QCOMPARE(Session().GroupAdmin, prf == 2 && gui.contains("grpadmin", Qt::CaseInsensitive));
    // The statistics containers exist in the BRONTAL layout only, in their order of creation.
    const bool brontal = gui.contains("brontal", Qt::CaseInsensitive);
    // Statistics() is non-null exactly when the flag string contains brontal in any case.
    QCOMPARE(form->Statistics() != nullptr, brontal);
    if (brontal) {
      QStringList order;
      // children() lists direct children in creation order. Only names starting with CDS or TCS
      // are collected.
      for (QObject* child : form->children()) {
        if (child->objectName().startsWith("CDS") || child->objectName().startsWith("TCS"))
          order << child->objectName();
      }
      QCOMPARE(order.join(','),
               QStringLiteral("CDS1,CDS1A,TCS1,CDS2,TCS2,CDS3,TCS3,TCS3b,TCS3c,CDS4,TCS4,CDS5"));
    }
  }

  void captionAndStatusBar() {
    TStartResult result;
    auto form = Start(1, QString(), result);
    QVERIFY(result.Continue);
    // TALLIMO_PROJECT_VERSION is concatenated as a string literal. The expected title has two
    // spaces before the version and a trailing space after it.
    QCOMPARE(form->windowTitle(), QStringLiteral("ORVANTA • TALLIMO  " TALLIMO_PROJECT_VERSION " "));
    // The status bar and the account view's current seller name both carry the user name from the
    // scripted sign-in answer.
    QCOMPARE(Find<QLabel>(form.get(), "StBarText")->text(), QStringLiteral("Käyttäjä: Testi Käyttäjä"));
    QCOMPARE(form->AccountView().Selection().CurrentSellerName, QStringLiteral("Testi Käyttäjä"));
    // The form's start size and its minimum size.
    QCOMPARE(form->size(), QSize(1018, 702));
    QCOMPARE(form->minimumSize(), QSize(800, 130));
  }

  // Which list each profile level loads at start, and what an empty or failed load does.
  void startupLoads_data() {
    QTest::addColumn<int>("prf");
    QTest::addColumn<QString>("gui");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("shown");
    const QString restart = QStringLiteral("Yhteysvirhe, käynnistä sovellus uudelleen.");
    // An answer of "0" is an empty seller list at level 1; the start-up goes on with no dialog.
    QTest::newRow("1 empty seller list") << 1 << ""
                                         << "AllS" << QByteArray("0") << true << QStringList{};
    // With this answer the load fails. Its second line follows the prefix in the first dialog, and
    // the restart dialog comes next.
    QTest::newRow("1 service error") << 1 << ""
                                     << "AllS" << QByteArray("55\r\nKanta kiinni") << false
                                     << QStringList{QStringLiteral("Palvelinvirhe : Kanta kiinni"), restart};
    // Level 2 with GRPADMIN loads its sellers through AllSG rather than AllS, so the failure is
    // scripted there.
    QTest::newRow("2 group admin service error") << 2 << "GRPADMIN"
                                                 << "AllSG" << QByteArray("55\r\nx") << false
                                                 << QStringList{QStringLiteral("Palvelinvirhe : x"), restart};
    // An empty customer list ends the start-up. Levels 2 and 5 show the same message, level 3 a
    // differently worded one, and level 4 only the restart message.
    QTest::newRow("2 no customers")
        << 2 << ""
        << "AllC2" << QByteArray("0") << false
        << QStringList{QStringLiteral("Aktivoidaksesi palvelun luo ensin lisenssi Extranet-sivustolta.")};
    QTest::newRow("5 no customers")
        << 5 << ""
        << "AllC2" << QByteArray("0") << false
        << QStringList{QStringLiteral("Aktivoidaksesi palvelun luo ensin lisenssi Extranet-sivustolta.")};
    QTest::newRow("3 no customers") << 3 << ""
                                    << "AllC2" << QByteArray("0") << false
                                    << QStringList{QStringLiteral(
                                           "Aktivoidaksesi palvelun luo lisenssi Extranet-sivustolta")};
    QTest::newRow("4 no customers") << 4 << ""
                                    << "AllC2" << QByteArray("0") << false << QStringList{restart};
    // Level 4 goes on when the customer load returns rows.
    QTest::newRow("4 loads customers")
        << 4 << ""
        << "AllC2" << QByteArray("False\r\nOma Oy\r\n7") << true << QStringList{};
  }
  void startupLoads() {
    QFETCH(int, prf);
    QFETCH(QString, gui);
    QFETCH(QString, command);
    QFETCH(QByteArray, answer);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, shown);
    // Overrides the answer ScriptLoads gave in init, for this row only.
    Service.Replace(command, answer);
    TStartResult result;
    auto form = Start(prf, gui, result);
    QCOMPARE(result.Continue, goesOn);
    // Every failed start-up in these rows exits with status 1.
    if (!goesOn) QCOMPARE(result.ExitCode, 1);
    QCOMPARE(Dialogs->Texts(), shown);
    // Level 1 never loads customers at start; level 4 loads them with an empty seller list.
    QCOMPARE(Service.Count(QStringLiteral("AllC2")) > 0, prf != 1 && !(prf == 2 && !gui.isEmpty()));
    // The empty seller list at level 4 leaves the seller pane's model with no rows.
    if (prf == 4 && goesOn) QCOMPARE(form->findChild<TSellersPane*>()->Rows()->RowCount(), 0);
  }

  // A transport failure during the loads ends the start-up: error dialog, log line, no window.
  void startupTransportFailure() {
    TScriptedAnswer failure;
    // Only the HTTP status is scripted, so the request fails as transport rather than through the
    // answer body.
    failure.Status = 500;
    Service.Replace(QStringLiteral("AllS"), failure);
    // QPointer turns null once the start-up deletes the splash. QTRY_VERIFY then waits until that
    // deletion has run.
    QPointer<TSplashScreenForm> splash = new TSplashScreenForm();
    TStartResult result;
    auto form = Start(1, QString(), result, splash);
    QVERIFY(!result.Continue);
    QVERIFY(result.ExitCode != 0);
    // The single dialog carries the HTTP status line and is of the error kind.
    QCOMPARE(Dialogs->Texts(), QStringList{"HTTP/1.1 500 Internal Server Error"});
    QCOMPARE(Dialogs->Records.first().Kind, TDialogKind::Error);
    QTRY_VERIFY(splash.isNull());
    QVERIFY(!form->isVisible());
    // The same status line is written to the local log after the "Start-up failed: " prefix.
    QFile log(LogFilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("Start-up failed: HTTP/1.1 500 Internal Server Error"));
  }

  void cancelledSignInEndsQuietly() {
    auto form = std::make_unique<TAdminForm>();
    // The driver cancels the sign-in window.
    TSignInDriver driver(/*cancel=*/true);
    const TStartResult result = form->FormCreate(nullptr);
    QVERIFY(!result.Continue);
    QCOMPARE(result.ExitCode, 0);
    QVERIFY(Dialogs->Records.isEmpty());
    // A cancelled sign-in sends nothing to the service, not even the sign-in request, and shows no
    // dialog.
    QVERIFY(Service.Requests().isEmpty());
  }

  // The program's start shows the sign-in window before anything of the main window is built; a
  // cancelled sign-in ends with status 0 and never builds it, a signed-in one shows it.
  void startSignsInBeforeBuildingTheMainWindow_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("signed in") << false;
  }
  void startSignsInBeforeBuildingTheMainWindow() {
    QFETCH(bool, cancel);
    // Only the sign-in answer is added; the loads use the defaults from init.
    Service.Answer(QStringLiteral("CP"), SignInAnswer(1));
    // Starts true, so the check below also fails if OnShown never runs.
    bool mainWindowAtSignIn = true;
    TSignInDriver driver(cancel);
    // When the sign-in window appears, every existing widget is scanned for a TAdminForm.
    driver.OnShown = [&](TPwdForm*) {
      const QWidgetList widgets = QApplication::allWidgets();
      mainWindowAtSignIn = std::any_of(widgets.cbegin(), widgets.cend(),
                                       [](QWidget* w) { return qobject_cast<TAdminForm*>(w) != nullptr; });
    };
    // Starts at -1 so that a start which never sets the status cannot pass as 0.
    int exitCode = -1;
    // StartConsole creates the form itself. It returns null when the sign-in is cancelled, and
    // exitCode is 0 in both rows.
    const auto form = StartConsole(static_cast<TTallimoApplication&>(*qApp), exitCode);
    QVERIFY(!mainWindowAtSignIn);
    QCOMPARE(exitCode, 0);
    QCOMPARE(form != nullptr, !cancel);
    if (form) QVERIFY(form->isVisible());
  }

  // The splash is hidden while the sign-in window is open, shown during the loads, and closed
  // only after its timer has fired (shortened here; the real interval is 5000 ms).
  void splashStaysUntilItsTimerFires() {
    // Checks the real interval on a temporary splash before this one is shortened.
    QCOMPARE(TSplashScreenForm().Timer1->interval(), 5000);
    QPointer<TSplashScreenForm> splash = new TSplashScreenForm();
    // Shown and hidden once, so a visible splash during the load can only come from the start-up
    // showing it again.
    splash->show();
    splash->hide();
    // 150 ms keeps the test short; the delayed seller answer below takes 120 ms.
    splash->Timer1->setInterval(150);
    bool visibleAtSignIn = true;
    bool timerFired = false;
    bool closedAfterTimer = false;
    // The destroyed handler records whether the timer had already fired, so closedAfterTimer is
    // true only if deletion came after the timeout.
    connect(splash->Timer1, &QTimer::timeout, this, [&] { timerFired = true; });
    connect(splash, &QObject::destroyed, this, [&] { closedAfterTimer = timerFired; });
    bool visibleDuringLoad = false;
    // Polls every 5 ms while the event loop runs during the loads. It counts the splash as visible
    // during the load only after the AllS request has been made.
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] {
      if (splash && splash->isVisible() && Service.Count(QStringLiteral("AllS")) > 0)
        visibleDuringLoad = true;
    });
    sampler.start(5);
    Service.Answer(QStringLiteral("CP"), SignInAnswer(1));
    // Delays the seller answer, which gives the sampler time to see the splash during the load.
    TTestAnswerDelay(QStringLiteral("AllS"), 120);
    auto form = std::make_unique<TAdminForm>();
    TSignInDriver driver;
    // Starts true; a hidden or already deleted splash turns it false when the sign-in window
    // appears.
    driver.OnShown = [&](TPwdForm*) { visibleAtSignIn = splash && splash->isVisible(); };
    const TStartResult result = form->FormCreate(splash);
    QVERIFY(result.Continue);
    QVERIFY(!visibleAtSignIn);
    QVERIFY(visibleDuringLoad);
    QTRY_VERIFY(splash.isNull());
    QVERIFY(closedAfterTimer);
  }

  // Panel names are matched exactly and case-sensitively. "REPORTS" shows the widget named REPORT,
  // while "REPORT" itself is unknown.
  void selectPanel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("panel");   // empty: none shown
    QTest::addColumn<QString>("button");  // the one disabled
    QTest::newRow("USERS") << "USERS"
                           << "USERS"
                           << "BtnUsers";
    QTest::newRow("REPORTS") << "REPORTS"
                             << "REPORT"
                             << "BtnReports";
    QTest::newRow("GROUPS") << "GROUPS"
                            << "GROUPS"
                            << "btnGROUPS";
    QTest::newRow("ANALYZE") << "ANALYZE"
                             << "ANALYZE"
                             << "btnANALYZE";
    QTest::newRow("SURVEILLANCE") << "SURVEILLANCE"
                                  << "SURVEILLANCE"
                                  << "btnSURVEILLANCE";
    QTest::newRow("lower case is unknown") << "users"
                                           << ""
                                           << "";
    QTest::newRow("unknown") << "REPORT"
                             << ""
                             << "";
  }
  void selectPanel() {
    QFETCH(QString, name);
    QFETCH(QString, panel);
    QFETCH(QString, button);
    TAdminForm form;
    // Selecting GROUPS first shows that an unknown name clears the previous panel: then every
    // panel is hidden and disabled and no button is disabled.
    form.SelectPanel(QStringLiteral("GROUPS"));
    form.SelectPanel(name);
    for (const char* p : {"USERS", "REPORT", "GROUPS", "ANALYZE", "SURVEILLANCE"}) {
      QWidget* w = Find<QWidget>(&form, p);
      QCOMPARE(!w->isHidden(), panel == QLatin1String(p));
      QCOMPARE(w->isEnabled(), panel == QLatin1String(p));
    }
    for (const char* b : {"BtnUsers", "BtnReports", "btnGROUPS", "btnANALYZE", "btnSURVEILLANCE"}) {
      // WA_ForceDisabled is set only by the button's own setEnabled(false), so inherited disabling
      // does not count here.
      QCOMPARE(Find<QToolButton>(&form, b)->testAttribute(Qt::WA_ForceDisabled), button == QLatin1String(b));
    }
  }

  void navigationNeedsALicence() {
    TAdminForm form;
    // With no licence number chosen, each click shows the same dialog, once per click.
    form.btnGROUPSClick();
    form.btnANALYZEClick();
    QCOMPARE(Dialogs->Texts(), QStringList(2, QStringLiteral("Ole hyvä ja valitse lisenssi ensin.")));
    QVERIFY(Find<QWidget>(&form, "GROUPS")->isHidden());
    // The groups act on the licence number shown, not on the customer picked.
    form.AccountView().EditSelection().CurrentCustomerID = QStringLiteral("20001");
    form.btnGROUPSClick();
    QVERIFY(Find<QWidget>(&form, "GROUPS")->isHidden());
    form.AccountView().EditSelection().CurrentLicenceNumber = QStringLiteral("virtanen01");
    form.btnGROUPSClick();
    QVERIFY(!Find<QWidget>(&form, "GROUPS")->isHidden());
  }

  void extranetLinkOpensThePage() {
    // The desktop double records the URLs opened, instead of opening them.
    TDesktopDouble desktop;
    TAdminForm form;
    QTest::mouseDClick(Find<QWidget>(&form, "MenuR_LMDPanelFill"), Qt::LeftButton);
    // A double-click opens the service's base URL with a fixed path appended.
    QCOMPARE(desktop.OpenedUrls, QList<QUrl>{QUrl(Service.BaseUrl() + "/extranet/")});
  }

  void splittersCouple_data() {
    QTest::addColumn<QString>("gui");
    QTest::newRow("standard") << "";
    QTest::newRow("BRONTAL") << "BRONTAL";
  }
  void splittersCouple() {
    QFETCH(QString, gui);
    TStartResult result;
    auto form = Start(1, gui, result);
    // Shown and exposed so the splitters have real sizes to work with.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* main = Find<TSplitter>(form.get(), "MainSplitterPanel");
    auto* upper = Find<TSplitter>(form.get(), "UPPERSplitterPanel");
    auto* rp = Find<TSplitter>(form.get(), "RP_SplitterPanel");
    auto* rpUpper = Find<TSplitter>(form.get(), "RP_UPPER_LMDSplitterPanel");
    // Positions the panes' minimum sizes allow; the right-hand column follows whatever they became.
    main->SetFirstBarPercent(72);
    upper->SetFirstBarPercent(64);
    form->CoupleSplitters();
    if (gui.isEmpty()) {
      // The main bar may land up to 2 percent from 72 because of the panes' minimum sizes. The
      // right-hand splitters must follow the main and upper bars within 1 percent.
      QVERIFY(qAbs(main->FirstBarPercent() - 72) < 2);
      QVERIFY(qAbs(rp->FirstBarPercent() - main->FirstBarPercent()) < 1);
      QVERIFY(qAbs(rpUpper->FirstBarPercent() - upper->FirstBarPercent()) < 1);
    } else {
      // In BRONTAL the right-hand column's first bar is set to 210 px, whatever the main bar
      // became.
      QCOMPARE(rp->FirstBarPixels(), 210);
    }
    main->SetFirstBarPercent(66);
    // Emitting the signal directly runs the coupling without a mouse event.
    Q_EMIT main->BarDoubleClicked();  // a double-click on a bar runs the same rule
    if (gui.isEmpty()) {
      QVERIFY(qAbs(rp->FirstBarPercent() - main->FirstBarPercent()) < 1);
    } else {
      QCOMPARE(rp->FirstBarPixels(), 210);
    }
  }

  void logoRule_data() {
    QTest::addColumn<QString>("gui");
    QTest::addColumn<int>("lowerHeight");
    QTest::addColumn<int>("logoHeight");
    // Standard: 300 px below the bar gives a 39 px logo, 180 px hides it. BRONTAL needs more room:
    // 420 px gives 90 px, 300 px hides it.
    QTest::newRow("standard, tall") << "" << 300 << 39;
    QTest::newRow("standard, short") << "" << 180 << 0;
    QTest::newRow("BRONTAL, tall") << "BRONTAL" << 420 << 90;
    QTest::newRow("BRONTAL, short") << "BRONTAL" << 300 << 0;
  }
  void logoRule() {
    QFETCH(QString, gui);
    QFETCH(int, lowerHeight);
    QFETCH(int, logoHeight);
    TStartResult result;
    auto form = Start(1, gui, result);
    // 900 px of height leaves room for a lower pane of 420 px.
    form->resize(1018, 900);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* rp = Find<TSplitter>(form.get(), "RP_SplitterPanel");
    const QList<int> sizes = rp->sizes();
    // Keeps the total of the two panes and moves the bar. Sizes 500 and 300 with lowerHeight 180
    // become 620 and 180.
    rp->setSizes({sizes[0] + sizes[1] - lowerHeight, lowerHeight});
    // QTRY_COMPARE waits for the resize events that apply the logo rule.
    QTRY_COMPARE(Find<QLabel>(form.get(), "RP_VENLogo")->height(), logoHeight);
  }

 private:
  // Replaces a command's answer with a one-entry seller list sent after `ms` milliseconds.
  void TTestAnswerDelay(const QString& command, int ms) {
    TScriptedAnswer slow;
    slow.Body = "Vendrel Oy\r\n1001\r\nx";
    slow.DelayMs = ms;
    Service.Replace(command, slow);
  }
};

TALLIMO_GUI_TEST_MAIN(TestAdminShell)
#include "test_admin_shell.moc"
