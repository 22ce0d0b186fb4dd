// The reports' rules without a window: report file names (cleaned, inside the application
// folder), the report buttons' fields and parameters, the new-report dialog's tables and results,
// the invoicing wizard's dates, folder and parameters, and the licence-upgrade parameters.
#include <QDir>
#include <QTest>

#include "reports/new_report_rules.h"
#include "reports/report_rules.h"

using namespace tallimo;

namespace {
// The folder ends in '/', so the functions under test join names straight onto it. safeParts
// counts its slashes.
const QString kFolder = QStringLiteral("/home/u/.local/share/Vendrel/Tallimo/");
}

class TestReportRules : public QObject {
  Q_OBJECT
 private slots:
  // Each expected name is the cleaned, upper-cased report name, then "_", then the date as
  // yyyyMMdd, "_", the time as hhmmss plus milliseconds, and the extension.
  void reportFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QString>("file");
    QTest::newRow("Excel") << "Valvontaraportti"
                           << "Excel"
                           << "VALVONTARAPORTTI_20260315_093005042.xls";
    // Only "Excel" spelled exactly gives .xls. The lower-case "excel" falls back to .pdf.
    QTest::newRow("excel typed") << "Valvontaraportti"
                                 << "excel"
                                 << "VALVONTARAPORTTI_20260315_093005042.pdf";
    // Only a–z are upper-cased: "Kv-räportti" becomes "KV-RäPORTTI", and the ä is kept as it is.
    QTest::newRow("PDF, a-z only upper-cased") << "Kv-räportti"
                                               << "PDF"
                                               << "KV-RäPORTTI_20260315_093005042.pdf";
    // Path characters never survive: "../x" becomes "__X", "/etc/x" becomes "_ETC_X", and a
    // backslash or a line break becomes "_". A leading dot is dropped, so ".x" becomes "X".
    QTest::newRow("climbing") << "../x"
                              << "PDF"
                              << "__X_20260315_093005042.pdf";
    QTest::newRow("absolute") << "/etc/x"
                              << "PDF"
                              << "_ETC_X_20260315_093005042.pdf";
    QTest::newRow("backslash") << "a\\b"
                               << "PDF"
                               << "A_B_20260315_093005042.pdf";
    QTest::newRow("line break") << "a\nb"
                                << "PDF"
                                << "A_B_20260315_093005042.pdf";
    QTest::newRow("hidden") << ".x"
                            << "PDF"
                            << "X_20260315_093005042.pdf";
    // A 300-character name is cut to kMaxFilePart letters before the time stamp is appended.
    QTest::newRow("300 characters") << QString(300, u'a') << "PDF"
                                    << QString(kMaxFilePart, u'A') + "_20260315_093005042.pdf";
  }
  void reportFileName() {
    QFETCH(QString, name);
    QFETCH(QString, fileType);
    QFETCH(QString, file);
    // The fixed moment 15.3.2026 9:30:05.042 gives the stamp "_20260315_093005042" used in every
    // row.
    const QDateTime started(QDate(2026, 3, 15), QTime(9, 30, 5, 42));
    const QString path = ReportFilePath(kFolder, name, started, fileType);
    QCOMPARE(path, kFolder + file);
    // The path being equal to its cleanPath form rules out "..", "." and empty segments in the
    // result.
    QCOMPARE(QDir::cleanPath(path), path);
    // Without the application folder there is no path at all, never a bare name.
    QCOMPARE(ReportFilePath(QString(), name, started, fileType), QString());
  }

  // For each hostile part, the result stays under kFolder and has exactly one more '/' than the
  // folder. The part thus became one non-empty segment, with x.pdf as the file inside it. This
  // holds even for "", "/" and "a/../../b".
  void safeParts() {
    for (const QString& part :
         {QStringLiteral(".."), QStringLiteral("..."), QStringLiteral("/"), QStringLiteral(""),
          QStringLiteral("a/../../b"), QStringLiteral("\x01\x1f")}) {
      const QString path = PathInsideFolder(kFolder, {part, QStringLiteral("x.pdf")});
      QVERIFY2(path.startsWith(kFolder) && QDir::cleanPath(path) == path, qPrintable(path));
      QCOMPARE(path.count(u'/'), kFolder.count(u'/') + 1);
    }
  }

  // The form parameters after a sequence of buttons, on 15 March 2026.
  void buttonSequence_data() {
    // Buttons are applied in order to one state, with today fixed at 15.3.2026. The expected dates
    // are strings in whatever form the buttons write them.
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("sDay");
    QTest::addColumn<QString>("eDay");
    QTest::addColumn<int>("repFilter");
    QTest::newRow("Valvonta") << QStringList{"btnVALVONTA"} << "2005,01,01"
                              << "2026,03,15" << 0;
    // After Laskutus, the demo licence button leaves a start day written as "2005/1/1" and an end
    // day at the end of March, "2026,03,31".
    QTest::newRow("Demo after Laskutus") << QStringList{"btnLASKUTUS", "btnDEMOLICENCEREPORT"} << "2005/1/1"
                                         << "2026,03,31" << 0;
    // Versiot keeps the dates the earlier Myynti button set and sets RepFilter to 1. A later
    // Kapasiteetti sets RepFilter back to 0.
    QTest::newRow("Versiot keeps dates") << QStringList{"btnMYYNTI", "btnVERSIONS"} << "2026,01,01"
                                         << "2026,03,15" << 1;
    QTest::newRow("Kapasiteetti after Versiot")
        << QStringList{"btnVERSIONS", "btnKAPASITEETTI"} << "2026,01,01"
        << "2026,03,15" << 0;
    // MYYNTIPOISTO sets no dates, so both stay empty as in a default TReportState.
    QTest::newRow("nothing set yet") << QStringList{"btnMYYNTIPOISTO"} << ""
                                     << "" << 0;
  }
  void buttonSequence() {
    QFETCH(QStringList, buttons);
    QFETCH(QString, sDay);
    QFETCH(QString, eDay);
    QFETCH(int, repFilter);
    TReportState state;
    // RepFilter2 starts at 7 so the last check proves that every sequence resets it to 0.
    state.RepFilter2 = 7;
    // FindReportButton's result is dereferenced without a check, so every name in the data rows
    // must be a known button.
    for (const QString& b : buttons) ApplyReportButton(*FindReportButton(b), QDate(2026, 3, 15), state);
    QCOMPARE(state.SDAY, sDay);
    QCOMPARE(state.EDAY, eDay);
    QCOMPARE(state.RepFilter, repFilter);
    QCOMPARE(state.RepFilter2, 0);
  }

  // All twelve parameters must come in this exact order, with eDay before sDay.
  void twelveParameters() {
    TReportState state{QStringLiteral("2005,01,01"), QStringLiteral("2026,03,15"), 4, 20001};
    const TReportContext context{2,
                                 QStringLiteral("1001"),
                                 QStringLiteral("12"),
                                 QStringLiteral("Myyjä & Co"),
                                 QStringLiteral("20001"),
                                 QStringLiteral("Asiakas\nOy")};
    // The report name is upper-cased and "&" is kept. The line break in "Asiakas\nOy" becomes a
    // space.
    QCOMPARE(ReportParams(QStringLiteral("Valvontaraportti"), context, state, QStringLiteral("Excel")),
             (QStringList{"Reportname=VALVONTARAPORTTI", "Profile=2", "Seller_ID=1001", "SelectedSeller=12",
                          "SelectedSellerName=Myyjä & Co", "SelectedCustomer=20001",
                          "SelectedCustomerName=Asiakas Oy", "RepFilter=4", "eDay=2026,03,15",
                          "sDay=2005,01,01", "RepFilter2=20001", "Filetype=Excel"}));
  }

  // Some dialog names map to other report names, and others pass through unchanged. The lookup is
  // case-sensitive, so "valvontaraportti" gives an empty string.
  void dialogMapping() {
    QCOMPARE(DialogReportName(QStringLiteral("Kulvio")), QStringLiteral("KV-RAPORTTI"));
    QCOMPARE(DialogReportName(QStringLiteral("Kapasiteettiraportti")), QStringLiteral("VEN-KAPASITEETTI"));
    QCOMPARE(DialogReportName(QStringLiteral("RS-Seurantaraportti")), QStringLiteral("RS-SEURANTA"));
    QCOMPARE(DialogReportName(QStringLiteral("Valvontaraportti")), QStringLiteral("Valvontaraportti"));
    QCOMPARE(DialogReportName(QStringLiteral("valvontaraportti")), QString());
  }

  void reportsByLevel() {
    // Level 1 offers nine reports, with Myynninseurantaraportti third. Levels 3 and 4 get these
    // exact lists in this order, and level 5 gets none.
    QCOMPARE(ReportsForLevel(1).size(), 9);
    QCOMPARE(ReportsForLevel(1)[2], QStringLiteral("Myynninseurantaraportti"));
    QCOMPARE(ReportsForLevel(3), (QStringList{"Demolisenssiraportti", "Laskutusraportti", "Myyntiraportti",
                                              "Tilanvarausraportti", "Kulvio", "Valvontaraportti"}));
    QCOMPARE(ReportsForLevel(4), (QStringList{"Tilanvarausraportti", "Valvontaraportti"}));
    QVERIFY(ReportsForLevel(5).isEmpty());
  }

  // The scope list and OK's results: `pick` is the item chosen (-1 none).
  void scopeAndFilters_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("prf");
    QTest::addColumn<bool>("selection");  // a seller and a customer shown
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("repFilter");
    QTest::addColumn<int>("repFilter2");
    // The expected item texts put the chosen seller's or customer's name after a fixed label.
    const QString seller = QStringLiteral("Valittu myyjä: Myyjä Oy");
    const QString lic = QStringLiteral("Valittu lisenssi: Asiakas Oy");
    // In these rows RepFilter is pick + 1: pick 0 gives 1, pick 2 gives 3, and pick -1 on an empty
    // list gives 0. Picking the licence item gives 4 instead.
    QTest::newRow("4 Valvonta none") << "Valvontaraportti" << 4 << false << "" << QStringList{"Kaikki"} << 0
                                     << 1 << 0;
    // With licence "20001", the licence item gives RepFilter 4 and RepFilter2 20001.
    QTest::newRow("2 Valvonta licence")
        << "Valvontaraportti" << 2 << true << "20001" << QStringList{"Kaikki", lic} << 1 << 4 << 20001;
    // "KX-20001" is not a number, so RepFilter2 falls back to 0 while RepFilter stays 4.
    QTest::newRow("2 Valvonta licence not a number")
        << "Valvontaraportti" << 2 << true << "KX-20001" << QStringList{"Kaikki", lic} << 1 << 4 << 0;
    QTest::newRow("1 Valvonta seller") << "Valvontaraportti" << 1 << true << "1"
                                       << QStringList{"Kaikki", "Omat asiakkaat", seller, lic} << 2 << 3 << 0;
    QTest::newRow("1 Valvonta no selection")
        << "Valvontaraportti" << 1 << false << "" << QStringList{"Kaikki", "Omat asiakkaat"} << 1 << 2 << 0;
    // Tilanvaraus at level 1 lists the seller item even with nothing selected, leaving the text
    // after the colon empty.
    QTest::newRow("1 Tilanvaraus seller always")
        << "Tilanvarausraportti" << 1 << false << ""
        << QStringList{"Kaikki", "Omat asiakkaat", "Valittu myyjä: "} << 2 << 3 << 0;
    QTest::newRow("3 Tilanvaraus customer")
        << "Tilanvarausraportti" << 3 << true << "" << QStringList{"Kaikki", "Valittu asiakas: Asiakas Oy"}
        << 1 << 2 << 0;
    QTest::newRow("3 Laskutus") << "Laskutusraportti" << 3 << true << "" << QStringList{"Kaikki"} << 0 << 1
                                << 0;
    QTest::newRow("2 Myynti seller") << "Myyntiraportti" << 2 << true << "" << QStringList{"Kaikki", seller}
                                     << 1 << 2 << 0;
    QTest::newRow("1 Demo seller") << "Demolisenssiraportti" << 1 << true << ""
                                   << QStringList{"Kaikki myyjät", "RS-myyjät", "Omat asiakkaat", seller} << 3
                                   << 4 << 0;
    // Kulvio at level 3 lists no items, and pick -1 yields zero for both filters.
    QTest::newRow("3 Kulvio empty") << "Kulvio" << 3 << true << "" << QStringList{} << -1 << 0 << 0;
    QTest::newRow("2 Kulvio") << "Kulvio" << 2 << true << "" << QStringList{"Omat"} << 0 << 1 << 0;
    QTest::newRow("1 Kapasiteetti") << "Kapasiteettiraportti" << 1 << true << "" << QStringList{"Kaikki"} << 0
                                    << 1 << 0;
    QTest::newRow("1 RS-Seuranta") << "RS-Seurantaraportti" << 1 << true << ""
                                   << QStringList{"Kaikki RS-myyjät", seller} << 1 << 2 << 0;
    QTest::newRow("1 follow-up") << "Myynninseurantaraportti" << 1 << false << ""
                                 << QStringList{"Kaikki myyjät", "RS-Partnerit"} << 1 << 2 << 0;
  }
  void scopeAndFilters() {
    QFETCH(QString, report);
    QFETCH(int, prf);
    QFETCH(bool, selection);
    QFETCH(QString, licence);
    QFETCH(QStringList, items);
    QFETCH(int, pick);
    QFETCH(int, repFilter);
    QFETCH(int, repFilter2);
    TScopeContext c;
    c.Prf = prf;
    // Without selection the four seller and customer fields stay at their defaults, which removes
    // the items that name them.
    if (selection) {
      c.CurrentSellerID = QStringLiteral("12");
      c.CurrentSellerName = QStringLiteral("Myyjä Oy");
      c.CurrentCustomerID = QStringLiteral("20001");
      c.SelectedCustomername = QStringLiteral("Asiakas Oy");
    }
    QCOMPARE(ScopeItems(report, c), items);
    // The last argument is the follow-up option, off here. followUpOption covers the case where it
    // is on.
    const TRepFilters f = OkFilters(report, items, pick, licence, false);
    QCOMPARE(f.RepFilter, repFilter);
    QCOMPARE(f.RepFilter2, repFilter2);
  }

  // RepFilter2 becomes 1 only for kSalesFollowUp with the option on. Off, or for another report,
  // it stays 0.
  void followUpOption() {
    const QStringList items = {QStringLiteral("Kaikki myyjät")};
    QCOMPARE(OkFilters(kSalesFollowUp, items, 0, QString(), true).RepFilter2, 1);
    QCOMPARE(OkFilters(kSalesFollowUp, items, 0, QString(), false).RepFilter2, 0);
    QCOMPARE(OkFilters(QStringLiteral("Myyntiraportti"), items, 0, QString(), true).RepFilter2, 0);
  }

  // The new end is the end of the given date's month, or of the month before when the date is the
  // 1st. The start is the 1st of the month eleven months before the new end's month.
  void followUpPeriod_data() {
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("newEnd");
    // 15.3.2026 gives the period 1.4.2025 – 31.3.2026.
    QTest::newRow("mid month") << QDate(2026, 3, 15) << QDate(2025, 4, 1) << QDate(2026, 3, 31);
    QTest::newRow("first of month") << QDate(2026, 3, 1) << QDate(2025, 3, 1) << QDate(2026, 2, 28);
    QTest::newRow("month end is stable") << QDate(2026, 2, 28) << QDate(2025, 3, 1) << QDate(2026, 2, 28);
    // 1.3.2024 steps back to the leap day 29.2.2024, and the period starts at 1.3.2023.
    QTest::newRow("leap") << QDate(2024, 3, 1) << QDate(2023, 3, 1) << QDate(2024, 2, 29);
  }
  void followUpPeriod() {
    QFETCH(QDate, end);
    QFETCH(QDate, start);
    QFETCH(QDate, newEnd);
    const TPeriod p = FollowUpPeriod(end);
    QCOMPARE(p.Start, start);
    QCOMPARE(p.End, newEnd);
  }

  void dateRules() {
    // ViewEnabled is compared as an int, with values 0 and -1, and not as a bool.
    QCOMPARE(DateRuleFor(QStringLiteral("Kapasiteettiraportti")).ViewEnabled, 0);
    QCOMPARE(DateRuleFor(QStringLiteral("Laskutusraportti")).End, TReportDateRule::LastOfMonth);
    QVERIFY(!DateRuleFor(QStringLiteral("Laskutusraportti")).StartEnabled);
    QVERIFY(DateRuleFor(QStringLiteral("Laskutusraportti")).EndEnabled);
    QCOMPARE(DateRuleFor(QStringLiteral("Tilanvarausraportti")).ViewEnabled, -1);
  }

  // The end date is the last day of the month before today, and the due date is the last day of
  // today's month.
  void wizardDates_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("due");
    QTest::newRow("leap year") << QDate(2024, 3, 15) << QDate(2024, 2, 29) << QDate(2024, 3, 31);
    QTest::newRow("common year") << QDate(2026, 3, 15) << QDate(2026, 2, 28) << QDate(2026, 3, 31);
    // 2.1.2026 crosses the year back, to 31.12.2025.
    QTest::newRow("January") << QDate(2026, 1, 2) << QDate(2025, 12, 31) << QDate(2026, 1, 31);
  }
  void wizardDates() {
    QFETCH(QDate, today);
    QFETCH(QDate, end);
    QFETCH(QDate, due);
    QCOMPARE(WizardEndDate(today), end);
    QCOMPARE(WizardDueDate(today), due);
  }

  void invoiceFolderAndParams() {
    // The 999 milliseconds do not appear in the folder name, which uses seconds with dot
    // separators.
    const QDateTime now(QDate(2026, 3, 15), QTime(9, 5, 7, 999));
    QCOMPARE(InvoiceFolder(kFolder, now), kFolder + "Invoices/2026-03-15_09.05.07/");
    // With no application folder there is no invoice folder, as with ReportFilePath.
    QCOMPARE(InvoiceFolder(QString(), now), QString());
    // The invoice parameters always send profile 1 and zero filters, with the end day in
    // "yyyy,MM,dd" form.
    QCOMPARE(InvoiceParams(QStringLiteral("RS-LASKUTUSRAPORTTI"), QDate(2026, 2, 28)),
             (QStringList{"Reportname=RS-LASKUTUSRAPORTTI", "Profile=1", "RepFilter=0", "RepFilter2=0",
                          "eDay=2026,02,28"}));
  }

  void licenceUpgradeParams() {
    QCOMPARE(LicenceUpgradeLoadParams().last(), QStringLiteral("opt="));
    const QStringList p =
        LicenceUpgradeUpdateParams(7301, QDateTime(QDate(2026, 12, 1), QTime(14, 3, 9, 7)), true);
    // Only the elements from index 2 on are checked. The date is written "yyyy-MM-dd
    // hh.mm.ss.zzz", and true is sent as -1.
    QCOMPARE(p.mid(2), (QStringList{"opt=", "id=7301", "dt=2026-12-01 14.03.09.007", "accepted=-1"}));
    QCOMPARE(LicenceUpgradeUpdateParams(1, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), false).last(),
             QStringLiteral("accepted=0"));
    // "1" and "0\r\n" both count as accepted, so a trailing CR LF is tolerated. An empty answer
    // and "-1" count as refused, and "2" falls to Other.
    QCOMPARE(ReadUpdateAnswer("1"), TUpdateAnswer::Accepted);
    QCOMPARE(ReadUpdateAnswer("0\r\n"), TUpdateAnswer::Accepted);
    QCOMPARE(ReadUpdateAnswer(""), TUpdateAnswer::Refused);
    QCOMPARE(ReadUpdateAnswer("-1"), TUpdateAnswer::Refused);
    QCOMPARE(ReadUpdateAnswer("2"), TUpdateAnswer::Other);
  }
};

QTEST_GUILESS_MAIN(TestReportRules)
#include "test_report_rules.moc"
