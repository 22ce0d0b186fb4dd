// The demo service's report host and licence-upgrade approvals, driven by the console's own
// requests and readers: a generated PDF that the PDF reader opens and that names the report, its
// period and scope; an Excel file; an HTTP error for an unknown report, which leaves no file; the
// licence-upgrade list and an acceptance the next list shows.
#include <QFile>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include "demo_reports.h"
#include "reports/report_rules.h"
#include "service/command_params.h"
#include "service/datapacket.h"
#include "service/datapacket_values.h"
#include "service/requester.h"
#include "service/transport_error.h"
#include "support/demo_fixture.h"

using namespace tallimo;
using namespace tallimo::demo;
using namespace tallimo::test;

namespace {

// Builds the report parameters for a fixed period and one customer, changing only the report name
// and file type.
QStringList Params(const QString& name, const QString& fileType) {
  // The fields are the start day, the end day, RepFilter and RepFilter2, with dates in
  // "yyyy,MM,dd" form. The PDF prints this period as "1.1.2005 – 15.3.2026".
  const TReportState state{QStringLiteral("2005,01,01"), QStringLiteral("2026,03,15"), 0, 0};
  // The fields are profile 1, seller 1001, no chosen seller id or name, customer 20001, and the
  // customer name that the PDF prints after "asiakas:".
  const TReportContext context{1,  QStringLiteral("1001"),  {},
                               {}, QStringLiteral("20001"), QStringLiteral("Asiakas Oy")};
  return ReportParams(name, context, state, fileType);
}

}  // namespace

// TDemoConsole supplies Start, Stop, ServiceHosts and Directory. dir_ is one temporary folder
// shared by every test in the class.
class TestDemoReports : public QObject, public TDemoConsole {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  // The demo service is started before each test and stopped after it, in cleanup.
  void init() {
    QVERIFY(Start());
    // Report requests are sent to the API host, so the one demo service answers both kinds.
    ServiceHosts().ReportUrl = ServiceHosts().ApiUrl;
  }
  void cleanup() { Stop(); }

  void pdfReport() {
    const QString file = dir_.filePath(QStringLiteral("VALVONTARAPORTTI.pdf"));
    QVERIFY(TRequester().DoFileRequest(QStringLiteral("Report"), ReportEndpoint(), file,
                                       Params(QStringLiteral("Valvontaraportti"), QStringLiteral("PDF"))));
    QPdfDocument pdf;
    QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    const QString text = pdf.getAllText(0).text();
    QVERIFY2(text.contains(QStringLiteral("Valvontaraportti")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1.1.2005 – 15.3.2026")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("asiakas: Asiakas Oy")), qPrintable(text));
  }

  // A licence's own user's report lists that licence and no other customer.
  void reportScope() {
    // The first two customers of the first seller in Directory are used. at() requires that seller
    // to have at least two.
    const auto& sellers = Directory().Sellers();
    const int first = sellers.begin()->second.Customers.at(0),
              second = sellers.begin()->second.Customers.at(1);
    // Profile 4 with only the first customer's number as SelectedCustomer. The PDF must name that
    // customer's company and not the second one's.
    const TReportContext context{4, QString(), {}, {}, QString::number(first), QStringLiteral("x")};
    const QString file = dir_.filePath(QStringLiteral("OMA.pdf"));
    QVERIFY(TRequester().DoFileRequest(
        QStringLiteral("Report"), ReportEndpoint(), file,
        ReportParams(QStringLiteral("Tilanvarausraportti"), context, TReportState{}, QStringLiteral("PDF"))));
    QPdfDocument pdf;
    QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
    const QString text = pdf.getAllText(0).text();
    QVERIFY2(text.contains(Directory().Customer(first)->Company), qPrintable(text));
    QVERIFY2(!text.contains(Directory().Customer(second)->Company), qPrintable(text));
  }

  void excelReport() {
    const QString file = dir_.filePath(QStringLiteral("MYYNTIRAPORTTI.xls"));
    QVERIFY(TRequester().DoFileRequest(QStringLiteral("Report"), ReportEndpoint(), file,
                                       Params(QStringLiteral("Myyntiraportti"), QStringLiteral("Excel"))));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The Excel file is XML spreadsheet text, so plain byte searches can check the namespace and
    // the report name cell.
    QVERIFY(bytes.startsWith("<?xml"));
    QVERIFY(bytes.contains("urn:schemas-microsoft-com:office:spreadsheet"));
    QVERIFY(bytes.contains("<Data ss:Type=\"String\">Myyntiraportti</Data>"));
  }

  void unknownReport() {
    const QString file = dir_.filePath(QStringLiteral("EIOLE.pdf"));
    // The unknown name "Eiole" makes the host answer with an error, which DoFileRequest raises as
    // ETransportError. No file may be left at the target path.
    QVERIFY_THROWS_EXCEPTION(
        ETransportError, TRequester().DoFileRequest(QStringLiteral("Report"), ReportEndpoint(), file,
                                                    Params(QStringLiteral("Eiole"), QStringLiteral("PDF"))));
    QVERIFY(!QFile::exists(file));
  }

  void licenceUpgrades() {
    // Posts to the admin endpoint and returns the raw answer bytes from DoFileRequestV3.
    auto post = [](const QString& command, const QStringList& params) {
      QByteArray answer;
      TRequester().DoFileRequestV3(AdminEndpoint() + command, params, answer);
      return answer;
    };
    TDataTable list = ReadDataPacket(post(QStringLiteral("GETLICUPGDATA"), LicenceUpgradeLoadParams()));
    // At least three upgrades and 13 fields are expected. Fields are found by name, and row 1 must
    // start out not accepted.
    QVERIFY(list.RowCount() >= 3);
    QCOMPARE(list.FieldCount(), 13);
    const int accepted = list.FieldIndex(u"HYVÄKSYTTY");
    const int id = list.FieldIndex(u"ID");
    QVERIFY(accepted >= 0 && id >= 0);
    QVERIFY(!CellBoolean(list, 1, accepted));
    // Row 1's ID and its change date, both read from the list, are passed to the update.
    const qint64 second = CellInteger(list, 1, id);
    const QDateTime changed = CellDateTime(list, 1, list.FieldIndex(u"MUUTOSPÄIVÄ"));
    // A known id is answered "1". The unknown id 99 is answered "-1", which ReadUpdateAnswer
    // treats as refused.
    QCOMPARE(post(QStringLiteral("UPDLICUPGDATA"), LicenceUpgradeUpdateParams(second, changed, true)),
             QByteArray("1"));
    QCOMPARE(post(QStringLiteral("UPDLICUPGDATA"), LicenceUpgradeUpdateParams(99, changed, true)),
             QByteArray("-1"));
    // The reloaded list shows row 1 accepted and leaves row 0 unaccepted, so only the chosen
    // upgrade changed.
    list = ReadDataPacket(post(QStringLiteral("GETLICUPGDATA"), LicenceUpgradeLoadParams()));
    QVERIFY(CellBoolean(list, 1, accepted));
    QVERIFY(!CellBoolean(list, 0, accepted));
  }
};

QTEST_GUILESS_MAIN(TestDemoReports)
#include "test_demo_reports.moc"
