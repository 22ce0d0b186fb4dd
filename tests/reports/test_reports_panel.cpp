// The reports panel, the new-report dialog, the invoicing wizard and the licence-upgrade window on
// the real main window against the scripted service: the exact form bodies of the buttons, the
// stored files and what the view shows, failures that leave no file, the dialog's tables and
// results, the wizard's dates, folder and body, and the licence-upgrade load and row-by-row save.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "demo_reports.h"
#include "reports/licence_upgrade_form.h"
#include "reports/new_report_form.h"
#include "reports/report_panel.h"
#include "reports/report_view.h"
#include "reports/rs_wizard.h"
#include "service/clock.h"
#include "service/datapacket.h"
#include "service/local_log.h"
#include "support/console_fixture.h"
#include "support/desktop_double.h"
#include "support/gui_test_main.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

const QString kReport = QStringLiteral("Report");
const QString kLoad = QStringLiteral("GETLICUPGDATA");
const QString kUpdate = QStringLiteral("UPDLICUPGDATA");
const QByteArray kCredentials = "usr=testi\r\npwd=" + kHash + "\r\n";
const QDateTime kNow(QDate(2026, 3, 15), QTime(9, 30, 5, 42));

TScriptedAnswer Pdf() {
  return {demo::SimplePdf(QStringLiteral("Raportti"), {QStringLiteral("Sivu")}), 200, 0, false,
          "application/pdf"};
}

// The form body's lines, decoded.
QStringList FormLines(const QByteArray& body) {
  QStringList lines;
  for (const QByteArray& pair : body.split('&')) {
    QByteArray bytes = pair;
    bytes.replace('+', ' ');
    lines << QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
  }
  return lines;
}

QString Value(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    if (line.startsWith(name + u'=')) return line.mid(name.size() + 1);
  }
  return QStringLiteral("<missing>");
}

QString AppFolder() {
  QString folder;
  AppDataFolder(folder);
  return folder;
}

QStringList ReportFiles() {
  return QDir(AppFolder())
      .entryList({QStringLiteral("*.pdf"), QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
}

QString LogText() {
  QFile log(LogFilePath());
  return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// A licence-upgrade packet of `rows` changes, identifiers from 7301.
QByteArray UpgradePacket(int rows) {
  TDataTable t;
  for (const char* name : {"MYYJÄ", "ASIAKAS", "NYKYINEN LISENSSI", "UUSI LISENSSI", "TILA YLITTYNYT"})
    t.AddField(FieldOf(QString::fromUtf8(name), TFieldType::String, 50));
  t.AddField(FieldOf(QStringLiteral("MUUTOSPÄIVÄ"), TFieldType::DateTime));
  t.AddField(FieldOf(QStringLiteral("HYVÄKSYTTY"), TFieldType::Boolean));
  t.AddField(FieldOf(QStringLiteral("ID"), TFieldType::Int32));
  for (int i = 0; i < rows; ++i) {
    t.AppendRow({"Myyjä Oy", QStringLiteral("Asiakas %1").arg(i), "500 Mt", "1 Gt", "112 %",
                 QDateTime(QDate(2026, 12, 1 + i), QTime(14, 3, 9, 7)), false, 7301 + i});
  }
  return WriteBinaryDataPacket(t);
}

// Runs `act` on the first modal dialog of type T once it is shown; `act` closes it.
template <typename T>
void WhenShown(QObject* context, const std::function<void(T&)>& act) {
  auto* timer = new QTimer(context);
  QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start(20);
}

}  // namespace

class TestReportsPanel : public QObject, public TSignedInConsole {
  Q_OBJECT
  TFixedClock clock_{kNow};

  TReportPanel* Panel() { return Form->findChild<TReportPanel*>(); }
  void Click(const char* name) { Find<QPushButton>(QString::fromLatin1(name))->click(); }
  QStringList LastReport() { return FormLines(Service.Last(kReport).Body); }

 private slots:
  void init() {
    Reset();
    Service.Answer(QStringLiteral("AllS"), QByteArray("Vendrel Oy\r\n1001\r\nx"));
    Service.Answer(QStringLiteral("GetS"), QByteArray("0"));
    Service.Answer(QStringLiteral("AllC2"), QByteArray("False\r\nAsiakas Oy\r\n20001"));
    QVERIFY(SignIn(1));
    clock_.Set(kNow);
    SetClock(&clock_);
    Find<QToolButton>(QStringLiteral("BtnReports"))->click();
    QDir(AppFolder() + QStringLiteral("Invoices")).removeRecursively();
    for (const QString& f : ReportFiles()) QFile::remove(AppFolder() + f);
    QFile::remove(LogFilePath());
  }
  void cleanup() {
    Stop();
    SetClock(nullptr);
  }

  // "Excel" stores a ".xls" file and sends the word; typed in lower case it is sent as typed and
  // stores a ".pdf". The twelve parameters go in their order, eDay before sDay.
  void fileTypes() {
    Service.Answer(kReport, Pdf());
    auto* type = Find<QComboBox>(QStringLiteral("cbReportFiletype"));
    type->setCurrentText(QStringLiteral("Excel"));
    Click("btnVALVONTA");
    QCOMPARE(ReportFiles(), QStringList{"VALVONTARAPORTTI_20260315_093005042.xls"});
    const QStringList lines = LastReport();
    QStringList names;
    for (const QString& line : lines) names << line.section(u'=', 0, 0);
    QCOMPARE(names, (QStringList{"Reportname", "Profile", "Seller_ID", "SelectedSeller", "SelectedSellerName",
                                 "SelectedCustomer", "SelectedCustomerName", "RepFilter", "eDay", "sDay",
                                 "RepFilter2", "Filetype"}));
    QCOMPARE(lines[0], QStringLiteral("Reportname=VALVONTARAPORTTI"));
    QCOMPARE(lines.mid(1, 2), (QStringList{"Profile=1", "Seller_ID=1001"}));
    QCOMPARE(lines.mid(7), (QStringList{"RepFilter=0", "eDay=2026,03,15", "sDay=2005,01,01", "RepFilter2=0",
                                        "Filetype=Excel"}));
    QVERIFY(Service.Last(kReport).Path.endsWith(QStringLiteral("/Reportapp/Report2/GetReport/Report")));
    // A file the view cannot show is named, with a way to open it.
    TReportView* view = Panel()->View();
    QVERIFY(view->HasDocument());
    QVERIFY(Find<QLabel>(QStringLiteral("lbReportFile"))->text().contains(ReportFiles().first()));
    TDesktopDouble desktop;
    Find<QPushButton>(QStringLiteral("btnOpenReportFile"))->click();
    QCOMPARE(desktop.OpenedUrls, QList<QUrl>{QUrl::fromLocalFile(AppFolder() + ReportFiles().first())});

    clock_.Advance(1);
    type->setCurrentText(QStringLiteral("excel"));
    Click("btnVALVONTA");
    QCOMPARE(Value(LastReport(), QStringLiteral("Filetype")), QStringLiteral("excel"));
    QVERIFY(ReportFiles().contains(QStringLiteral("VALVONTARAPORTTI_20260315_093005043.pdf")));
    QCOMPARE(view->Location(),
             QUrl::fromLocalFile(AppFolder() + QStringLiteral("VALVONTARAPORTTI_20260315_093005043.pdf"))
                 .toString());
    QVERIFY(view->HasDocument());
    QCOMPARE(view->PageCount(), 1);
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // Buttons that set no dates send the last ones; "Versiot" sets the first filter; a declined
  // "RS-Seuranta" orders nothing but has set its dates and filters.
  void buttonsCarryOver() {
    Service.Answer(kReport, Pdf());
    Click("btnLASKUTUS");
    Click("btnDEMOLICENCEREPORT");
    QStringList lines = LastReport();
    QCOMPARE(Value(lines, "Reportname"), QStringLiteral("DEMOLISENSSIRAPORTTI"));
    QCOMPARE(Value(lines, "sDay"), QStringLiteral("2005/1/1"));
    QCOMPARE(Value(lines, "eDay"), QStringLiteral("2026,03,31"));
    Click("btnVERSIONS");
    lines = LastReport();
    QCOMPARE(Value(lines, "Reportname"), QStringLiteral("VERSIOT"));
    QCOMPARE(Value(lines, "RepFilter"), QStringLiteral("1"));
    QCOMPARE(Value(lines, "RepFilter2"), QStringLiteral("0"));
    QCOMPARE(Service.Count(kReport), 3);

    Dialogs->Answer({false});
    Click("btnRSSEURANTA");
    QCOMPARE(Service.Count(kReport), 3);
    QCOMPARE(Dialogs->Texts(),
             QStringList{"Raportin muodostaminen ja lataaminen voi kestää jonkin aikaa. Haluatko jatkaa?"});
    QCOMPARE(Dialogs->Records[0].Kind, TDialogKind::ConfirmOkCancel);
    QCOMPARE(Dialogs->Records[0].Icon, TDialogIcon::Information);
    QCOMPARE(Dialogs->Records[0].Caption, QStringLiteral("Vendrel Tallimo"));
    QCOMPARE(Panel()->State().SDAY, QStringLiteral("2026,01,01"));
    QCOMPARE(Panel()->State().EDAY, QStringLiteral("2026,03,15"));
    QCOMPARE(Panel()->State().RepFilter, 0);
    Click("btnRSSEURANTA");
    QCOMPARE(Value(LastReport(), "Reportname"), QStringLiteral("RS-SEURANTA"));
  }

  // A failed request leaves no file, a blank view, the message and the log line; an error page
  // that arrives as a report is stored, and the view stays blank without a message.
  void failures() {
    Service.Answer(kReport, TScriptedAnswer{"<html>Palvelinvirhe</html>", 500});
    Click("btnMYYNTI");
    QCOMPARE(Service.Count(kReport), 1);
    QVERIFY(ReportFiles().isEmpty());
    QCOMPARE(Panel()->View()->Location(), QStringLiteral("about:blank"));
    QCOMPARE(Dialogs->Texts(), QStringList{"Virhe ladattaessa raporttia."});
    QVERIFY(LogText().contains(QStringLiteral("Exception - Report Request: ")));
    QVERIFY(LogText().contains(QStringLiteral("DoFileRequest failed")));

    Dialogs->Clear();
    Service.Replace(kReport, TScriptedAnswer{"<html>Raporttia ei voitu muodostaa</html>", 200});
    Click("btnMYYNTI");
    QCOMPARE(ReportFiles().size(), 1);
    QVERIFY(!Panel()->View()->HasDocument());
    QCOMPARE(Panel()->View()->Location(), QStringLiteral("about:blank"));
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // Without an application folder nothing is ordered and nothing is written elsewhere.
  void noApplicationFolder() {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName() + QStringLiteral("/data")));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Click("btnVALVONTA");
    QDir::setCurrent(cwd);
    qputenv("XDG_DATA_HOME", previous);
    QCOMPARE(Service.Count(kReport), 0);
    QCOMPARE(Dialogs->Texts(), QStringList{"Virhe ladattaessa raporttia."});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"file"});
  }

  // The dialog path: the dialog's filters and dates replace the panel's, its item is mapped to
  // the report name; a cancelled dialog orders nothing.
  void dialogPath() {
    Service.Answer(kReport, Pdf());
    Click("btnVERSIONS");
    WhenShown<TNewReportForm>(this, [](TNewReportForm& form) { form.reject(); });
    Click("btnUUSIRPT");
    QCOMPARE(Service.Count(kReport), 1);

    WhenShown<TNewReportForm>(this, [](TNewReportForm& form) {
      auto* report = form.findChild<QComboBox*>(QStringLiteral("lcbREPORT"));
      report->setCurrentIndex(report->findText(QStringLiteral("Kapasiteettiraportti")));
      QVERIFY(!form.findChild<QComboBox*>(QStringLiteral("cbView"))->isEnabled());
      form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    Click("btnUUSIRPT");
    QCOMPARE(Service.Count(kReport), 2);
    const QStringList lines = LastReport();
    QCOMPARE(Value(lines, "Reportname"), QStringLiteral("VEN-KAPASITEETTI"));
    QCOMPARE(Value(lines, "RepFilter"), QStringLiteral("1"));
    QCOMPARE(Value(lines, "sDay"), QStringLiteral("2026,01,01"));
    QCOMPARE(Value(lines, "eDay"), QStringLiteral("2026,03,15"));
  }

  // The dialog on its own: level 5 offers nothing; the sales follow-up keeps whole months and
  // counts its option once picked; a licence item gives the licence number.
  void newReportDialog() {
    {
      TNewReportForm form(TScopeContext{5, {}, {}, {}, {}}, QString());
      QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("lcbREPORT"))->count(), 0);
      QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("Button1"))->isEnabled());
    }
    TNewReportForm form(TScopeContext{1, {}, {}, {}, {}}, QString());
    auto* report = form.findChild<QComboBox*>(QStringLiteral("lcbREPORT"));
    QCOMPARE(report->currentIndex(), -1);
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("Button1"))->isEnabled());
    report->setCurrentIndex(report->findText(kSalesFollowUp));
    QCOMPARE(form.StartDate(), QDate(2025, 4, 1));
    QCOMPARE(form.EndDate(), QDate(2026, 3, 31));
    auto* end = form.findChild<QDateEdit*>(QStringLiteral("END_LMDCalendarEdit"));
    end->setDate(QDate(2026, 1, 1));
    QCOMPARE(form.StartDate(), QDate(2025, 1, 1));
    QCOMPARE(form.EndDate(), QDate(2025, 12, 31));
    auto* options = form.findChild<QComboBox*>(QStringLiteral("lcbOPTIONS"));
    QVERIFY(options->isEnabled());
    QCOMPARE(options->itemText(0), QStringLiteral("Näytä taulukot"));
    options->setCurrentIndex(0);
    form.findChild<QComboBox*>(QStringLiteral("cbView"))->setCurrentIndex(1);
    form.Button1Click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.RepFilter, 2);
    QCOMPARE(form.RepFilter2, 1);

    TNewReportForm licence(TScopeContext{2, {}, {}, QStringLiteral("20001"), QStringLiteral("Asiakas Oy")},
                           QStringLiteral("70123"));
    auto* items = licence.findChild<QComboBox*>(QStringLiteral("lcbREPORT"));
    items->setCurrentIndex(items->findText(QStringLiteral("Valvontaraportti")));
    auto* view = licence.findChild<QComboBox*>(QStringLiteral("cbView"));
    QCOMPARE(view->itemText(1), QStringLiteral("Valittu lisenssi: Asiakas Oy"));
    view->setCurrentIndex(1);
    licence.Button1Click();
    QCOMPARE(licence.RepFilter, 4);
    QCOMPARE(licence.RepFilter2, 70123);
  }

  // On 15 March the wizard offers February's last day; "RS-Laskutus" posts the five fixed
  // parameters into a new time-stamped invoice folder and shows the PDF.
  void wizardDates_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("eDay");
    QTest::newRow("leap year") << 2024 << "2024%2C02%2C29";
    QTest::newRow("common year") << 2026 << "2026%2C02%2C28";
  }
  void wizardDates() {
    QFETCH(int, year);
    QFETCH(QString, eDay);
    clock_.Set(QDateTime(QDate(year, 3, 15), QTime(9, 5, 7, 120)));
    Service.Answer(kReport, Pdf());
    TRSWIZARD wizard;
    QCOMPARE(wizard.findChild<QDateEdit*>(QStringLiteral("DD_LMDCalendarEdit"))->date(), QDate(year, 3, 31));
    wizard.findChild<QPushButton*>(QStringLiteral("btnCRS"))->click();
    QCOMPARE(Service.Last(kReport).Body,
             "Reportname=RS-LASKUTUSRAPORTTI&Profile=1&RepFilter=0&RepFilter2=0&eDay=" + eDay.toLatin1());
    const QString folder = AppFolder() + QStringLiteral("Invoices/%1-03-15_09.05.07/").arg(year);
    QCOMPARE(wizard.InvoicesPath, folder);
    QVERIFY(QFile::exists(folder + QStringLiteral("RS-LASKUTUSRAPORTTI.PDF")));
    QVERIFY(wizard.View()->HasDocument());
    QCOMPARE(wizard.EndDate, QDate(year, 2, QDate(year, 2, 1).daysInMonth()));
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // A failed invoice report: the message window's text, the log line and the general error
  // dialog; the folder stays without the PDF and the buttons come back.
  void wizardFailure() {
    Service.Answer(kReport, TScriptedAnswer{"virhe", 500});
    TRSWIZARD wizard;
    wizard.findChild<QPushButton*>(QStringLiteral("btnRSC"))->click();
    QCOMPARE(Dialogs->Texts().value(0), QStringLiteral("Virhe muodostattessa pdf-raporttia."));
    QCOMPARE(Dialogs->Records.size(), 2);
    QCOMPARE(Dialogs->Records[1].Kind, TDialogKind::Error);
    QVERIFY(LogText().contains(QStringLiteral("Exception - RS-Report Request: ")));
    QVERIFY(QDir(wizard.InvoicesPath).exists());
    QVERIFY(QDir(wizard.InvoicesPath).entryList(QDir::Files).isEmpty());
    for (const char* name : {"btnCRS", "btnRSC", "btnRSL"})
      QVERIFY(wizard.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled());
  }

  // Licence upgrades: load on show, "Hyväksy kaikki" then "Tallenna" sends every row accepted;
  // an empty list saves nothing; an answer "2" stops the save without the refusal message.
  void licenceUpgrades_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("acceptAll");
    QTest::addColumn<QByteArrayList>("answers");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("empty list") << 0 << true << QByteArrayList{"1"} << 0
                                << QStringList{"Tallennus suoritettu."};
    QTest::newRow("accept all") << 3 << true << QByteArrayList{"1"} << 3
                                << QStringList{"Tallennus suoritettu."};
    QTest::newRow("unticked") << 2 << false << QByteArrayList{"0"} << 2
                              << QStringList{"Tallennus suoritettu."};
    QTest::newRow("answer 2 stops") << 3 << true << QByteArrayList{"1", "2"} << 2
                                    << QStringList{"Tallennuksessa tapahtui virheitä!"};
    QTest::newRow("refusal") << 3 << true << QByteArrayList{"-1"} << 1
                             << QStringList{"Tietoja ei voitu päivittää. Yritä hetken päästä uudelleen",
                                            "Tallennuksessa tapahtui virheitä!"};
  }
  void licenceUpgrades() {
    QFETCH(int, rows);
    QFETCH(bool, acceptAll);
    QFETCH(QByteArrayList, answers);
    QFETCH(int, sent);
    QFETCH(QStringList, texts);
    Service.Answer(kLoad, UpgradePacket(rows));
    for (const QByteArray& a : answers) Service.Answer(kUpdate, a);
    TRSLICENCEUPGRADE form;
    auto* reload = form.findChild<QPushButton*>(QStringLiteral("btnReload"));
    form.show();
    QTRY_COMPARE(Service.Count(kLoad), 1);
    QTRY_VERIFY_WITH_TIMEOUT(reload->isEnabled(), 5000);
    QCOMPARE(Service.Last(kLoad).Body, kCredentials + "opt=\r\n");
    QCOMPARE(form.Grid()->model()->rowCount(), rows);
    QVERIFY(form.findChild<QPushButton*>(QStringLiteral("btnAcceptAll"))->isEnabled());
    if (acceptAll) form.findChild<QPushButton*>(QStringLiteral("btnAcceptAll"))->click();
    auto* save = form.findChild<QPushButton*>(QStringLiteral("bitbtnSave"));
    if (!acceptAll) {
      // A tick in the grid is an edit: row 0 ticked, row 1 left as it is.
      QVERIFY(!save->isEnabled());
      const int column = form.CDS.FieldIndex(kAcceptedField);
      QVERIFY(form.Model()->setData(form.Model()->index(0, column), Qt::Checked, Qt::CheckStateRole));
    }
    QVERIFY(save->isEnabled());
    save->click();
    QCOMPARE(Service.Count(kUpdate), sent);
    QCOMPARE(Dialogs->Texts(), texts);
    QCOMPARE(Dialogs->Records.last().Kind, sent == rows ? TDialogKind::Information : TDialogKind::Warning);
    const QList<TRecordedRequest> updates = Service.Requests(kUpdate);
    for (int i = 0; i < updates.size(); ++i) {
      const QByteArray accepted = acceptAll || i == 0 ? "-1" : "0";
      QCOMPARE(updates[i].Body, kCredentials + "opt=\r\nid=" + QByteArray::number(7301 + i) +
                                    "\r\ndt=2026-12-0" + QByteArray::number(1 + i) +
                                    " 14.03.09.007\r\naccepted=" + accepted + "\r\n");
    }
    QVERIFY(save->isEnabled());
    QVERIFY(reload->isEnabled());
  }

  void licenceUpgradeRefusedLoad() {
    Service.Answer(kLoad, QByteArray("-1"));
    TRSLICENCEUPGRADE form;
    form.show();
    QTRY_COMPARE(Service.Count(kLoad), 1);
    QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QPushButton*>(QStringLiteral("btnReload"))->isEnabled(), 5000);
    QCOMPARE(Dialogs->Texts(), QStringList{"Tietoja ei voitu ladata. Yritä hetken päästä uudelleen"});
    QCOMPARE(Dialogs->Records[0].Kind, TDialogKind::Information);
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("btnAcceptAll"))->isEnabled());
    QCOMPARE(form.Grid()->model()->columnCount(), 13);  // the designed table
  }
};

TALLIMO_GUI_TEST_MAIN(TestReportsPanel)
#include "test_reports_panel.moc"
