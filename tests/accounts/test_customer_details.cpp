// The customer details' rules without a window: licence-type items and what is sent for them,
// the capacity display, the note's stored form and the status flags.
#include <QTest>

#include "accounts/customer_details.h"

using namespace tallimo;

namespace {

// One GiB is 1073741824 bytes. The capacity rows below build their figures from it.
constexpr qint64 kGiB = 1024LL * 1024 * 1024;

}  // namespace

class TestCustomerDetails : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // GetProfilelics splits the list at commas and trims each piece. It turns upper-case M and G
  // into " Mt" and " Gt", and leaves lower case as it is. A trailing empty piece is dropped, an
  // inner one is kept, and a blank list gives no items.
  void licenceTypeItems_data() {
    QTest::addColumn<QString>("lics");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("session list") << "100M,500M,1G,5G,VD2.5G"
                                  << QStringList{"100 Mt", "500 Mt", "1 Gt", "5 Gt", "VD2.5 Gt"};
    // "GB" becomes " G" before "G" becomes " Gt": two blanks remain inside.
    QTest::newRow("MB and GB") << "500MB,1GB" << QStringList{"500  Mt", "1  Gt"};
    // " 1G " is trimmed to "1G" first, so the result carries no blanks at either end.
    QTest::newRow("blanks around pieces") << " 1G , 2G " << QStringList{"1 Gt", "2 Gt"};
    // The lower-case "mb" and "g" match neither rule and pass through unchanged.
    QTest::newRow("letter case kept") << "100mb,2g" << QStringList{"100mb", "2g"};
    QTest::newRow("empty piece inside") << "1G,,2G" << QStringList{"1 Gt", "", "2 Gt"};
    // Only the empty piece after the last comma is dropped; compare the inner empty piece in the
    // row above.
    QTest::newRow("trailing comma") << "1G," << QStringList{"1 Gt"};
    QTest::newRow("blank list") << "  " << QStringList{};
  }
  void licenceTypeItems() {
    QFETCH(QString, lics);
    QFETCH(QStringList, items);
    QCOMPARE(GetProfilelics(lics), items);
  }

  // The index is taken from the items of "100M,500M,1G,5G,VD2.5G", which run "100 Mt", "500 Mt",
  // "1 Gt", "5 Gt", "VD2.5 Gt" at 0 to 4. A stored type that matches none gives -1.
  void licenceTypeSelection_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("equal") << "1 Gt" << 2;
    // "500 MT" matches "500 Mt" because letter case is ignored, so it gives index 1.
    QTest::newRow("letter case aside") << "500 MT" << 1;
    // "vd2,5 gt" reads its comma as a point and ignores case, so it matches "VD2.5 Gt" at index 4.
    QTest::newRow("commas read as points") << "vd2,5 gt" << 4;
    QTest::newRow("not offered") << "50 Gt" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void licenceTypeSelection() {
    QFETCH(QString, stored);
    QFETCH(int, index);
    QCOMPARE(MatchingLicenceType(GetProfilelics(QStringLiteral("100M,500M,1G,5G,VD2.5G")), stored), index);
  }

  // LicenceTypeToSend turns every point into a comma, but only when the text begins with
  // upper-case "VD". Lower-case "vd", or "VD" later in the text, keeps the points.
  void licenceTypeSent_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sent");
    QTest::newRow("VD type") << "VD2.5 Gt"
                             << "VD2,5 Gt";
    QTest::newRow("VD type, several points") << "VD1.2.3"
                                             << "VD1,2,3";
    QTest::newRow("other type keeps its points") << "2.5 Gt"
                                                 << "2.5 Gt";
    QTest::newRow("vd in lower case is no VD type") << "vd2.5 Gt"
                                                    << "vd2.5 Gt";
    QTest::newRow("VD later in the text") << "X VD2.5"
                                          << "X VD2.5";
  }
  void licenceTypeSent() {
    QFETCH(QString, type);
    QFETCH(QString, sent);
    QCOMPARE(LicenceTypeToSend(type), sent);
  }

  // StatusFlags maps a status index to the Disabled and Demo strings. Only out of use sets
  // Disabled, and only demo sets Demo. No selection (-1) gives "0" for both.
  void statusFlags_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("dis");
    QTest::addColumn<QString>("demo");
    QTest::newRow("Demo") << int(csDemo) << "0"
                          << "1";
    QTest::newRow("Käytössä") << int(csInUse) << "0"
                              << "0";
    QTest::newRow("Ei käytössä") << int(csOutOfUse) << "1"
                                 << "0";
    QTest::newRow("no selection") << -1 << "0"
                                  << "0";
  }
  void statusFlags() {
    QFETCH(int, status);
    QFETCH(QString, dis);
    QFETCH(QString, demo);
    QCOMPARE(StatusFlags(status).Disabled, dis);
    QCOMPARE(StatusFlags(status).Demo, demo);
    // There are four status items, and "Poista asiakas" comes last, after the three the flags
    // cover.
    QCOMPARE(CustomerStatusItems(), (QStringList{"Demo", "Käytössä", "Ei käytössä", "Poista asiakas"}));
  }

  // Only the exact text "1" marks a demo customer. A leading blank, an empty string or no value at
  // all do not.
  void demoFlag() {
    QVERIFY(IsDemoCustomer(QStringLiteral("1")));
    QVERIFY(!IsDemoCustomer(QStringLiteral("0")));
    QVERIFY(!IsDemoCustomer(QStringLiteral(" 1")));
    QVERIFY(!IsDemoCustomer(QString()));
    QVERIFY(!IsDemoCustomer(std::nullopt));
  }

  // text is "count|used bytes" and capacity is in bytes. The display gives the used hint, the
  // space left, the used and left percentages, and the capacity rounded to whole GiB.
  void capacity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("hasCapacity");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("percentLeft");
    QTest::addColumn<int>("gb");
    // Trace: 1 GiB used of 10 GiB leaves "9.00 Gt". 10% is used, so "90%" is left, and the
    // capacity is 10 whole GiB.
    QTest::newRow("a tenth used") << "3|1073741824" << QString::number(10 * kGiB) << "Käytetty: 1.00 Gt"
                                  << true << "9.00 Gt" << 10 << "90%" << 10;
    // 2 bytes of 3 is 66.67%, truncated to 66. That leaves "34%" and 1 byte, and the capacity
    // rounds to 0 GiB.
    QTest::newRow("share truncated") << "1|2"
                                     << "3"
                                     << "Käytetty:  2 tavua" << true << " 1 tavua" << 66 << "34%" << 0;
    // The hint still tells the real use; the bar is full.
    QTest::newRow("used beyond capacity") << "1|2000"
                                          << "1000"
                                          << "Käytetty: 1.95 kt" << true << " 0 tavua" << 100 << "0%" << 0;
    QTest::newRow("capacity 0") << "1|500"
                                << "0"
                                << "Käytetty: 500 tavua" << false << "" << 0 << "" << 0;
    // Exactly 2.5 GiB rounds to the even 2. In the next rows, 3.5 GiB rounds to 4, and one byte
    // past 2.5 GiB rounds up to 3.
    QTest::newRow("half to even, down") << "0|0" << QString::number(5 * kGiB / 2) << "Käytetty:  0 tavua"
                                        << true << "2.50 Gt" << 0 << "100%" << 2;
    QTest::newRow("half to even, up") << "0|0" << QString::number(7 * kGiB / 2) << "Käytetty:  0 tavua"
                                      << true << "3.50 Gt" << 0 << "100%" << 4;
    QTest::newRow("just past a half") << "0|0" << QString::number(5 * kGiB / 2 + 1) << "Käytetty:  0 tavua"
                                      << true << "2.50 Gt" << 0 << "100%" << 3;
    // Figures no account can have show as a missing capacity does: the hint alone, its bytes as
    // the byte-size rule writes them.
    QTest::newRow("GetC2 -1 and -9e18")
        << "1|-9000000000000000000"
        << "-1"
        << "Käytetty: -9000000000000000000 tavua" << false << "" << 0 << "" << 0;
    // The space left would exceed qint64, so the figures are not shown. The row behaves like a
    // missing capacity.
    QTest::newRow("space left beyond 64 bits")
        << "1|-1" << QString::number(std::numeric_limits<qint64>::max()) << "Käytetty: -1 tavua" << false
        << "" << 0 << "" << 0;
    // Negative use also shows only the hint, even when the capacity is valid.
    QTest::newRow("negative use") << "1|-500"
                                  << "1000"
                                  << "Käytetty: -500 tavua" << false << "" << 0 << "" << 0;
    QTest::newRow("negative use under a whole percent")
        << "1|-3"
        << "1000"
        << "Käytetty: -3 tavua" << false << "" << 0 << "" << 0;
  }
  // Every row here must give a display. The failing texts are in capacityNotANumber.
  void capacity() {
    QFETCH(QString, text);
    QFETCH(QString, capacity);
    QFETCH(QString, hint);
    QFETCH(bool, hasCapacity);
    QFETCH(QString, left);
    QFETCH(int, percent);
    QFETCH(QString, percentLeft);
    QFETCH(int, gb);
    const std::optional<TCapacityDisplay> d = CapacityDisplay(text, capacity);
    QVERIFY(d);
    QCOMPARE(d->Hint, hint);
    QCOMPARE(d->HasCapacity, hasCapacity);
    QCOMPARE(d->Text, left);
    QCOMPARE(d->Percent, percent);
    QCOMPARE(d->PercentLeft, percentLeft);
    QCOMPARE(d->CapacityGB, gb);
    // CapacityBytes holds the parsed capacity only when a capacity is shown, and 0 otherwise.
    QCOMPARE(d->CapacityBytes, hasCapacity ? capacity.toLongLong() : 0);
  }

  // An empty text gives no display at all. WholeGigabytes rounds half to even: half a GiB gives 0,
  // 1.5 GiB gives 2. A value beyond int's range is clamped to int's maximum.
  void capacityNotShown() {
    QVERIFY(!CapacityDisplay(u"", u"1000"));
    QCOMPARE(WholeGigabytes(kGiB / 2), 0);
    QCOMPARE(WholeGigabytes(3 * kGiB / 2), 2);
    QCOMPARE(WholeGigabytes(std::numeric_limits<qint64>::max()), std::numeric_limits<int>::max());
  }

  // ECapacityFormat names the piece that failed. A text without a bar is named whole, as "1000"
  // is.
  void capacityNotANumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("message");
    QTest::newRow("no bar") << "1000"
                            << "5"
                            << "'1000' is not a valid integer value";
    QTest::newRow("used not a number") << "1|x"
                                       << "5"
                                       << "'x' is not a valid integer value";
    QTest::newRow("count not a number") << "a|5"
                                        << "5"
                                        << "'a' is not a valid integer value";
    QTest::newRow("capacity not a number") << "1|5"
                                           << "5 Gt"
                                           << "'5 Gt' is not a valid integer value";
  }
  void capacityNotANumber() {
    QFETCH(QString, text);
    QFETCH(QString, capacity);
    QFETCH(QString, message);
    // QFAIL is reached only if CapacityDisplay returns instead of throwing.
    try {
      CapacityDisplay(text, capacity);
      QFAIL("no error");
    } catch (const ECapacityFormat& e) {
      QCOMPARE(QString::fromUtf8(e.what()), message);
    }
  }

  // Each character of a note is a blank and two hex digits, as the rows show: " 41 62" gives "Ab".
  // Lines end at a pilcrow or at "?", and the two may be mixed.
  void noteLines_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two lines") << " 41 62\u00B6 43\u00B6" << QStringList{"Ab", "C"};
    QTest::newRow("question marks as separators") << " 41 62? 43?" << QStringList{"Ab", "C"};
    QTest::newRow("separators mixed") << " 41? 42\u00B6 43" << QStringList{"A", "B", "C"};
    QTest::newRow("empty line inside") << " 41\u00B6\u00B6 42\u00B6" << QStringList{"A", "", "B"};
    // A last separator only ends the line before it, so two separators give one line and one empty
    // line.
    QTest::newRow("only the last separator adds nothing") << " 41\u00B6\u00B6" << QStringList{"A", ""};
    // The bytes are read in the note's code page, where the rows show E4 as "ä" and 80 as "€".
    QTest::newRow("Finnish letters") << " E4 F6 C5\u00B6" << QStringList{"äöÅ"};
    QTest::newRow("euro sign's byte") << " 80 31\u00B6" << QStringList{"€1"};
  }
  void noteLines() {
    QFETCH(QString, note);
    QFETCH(QStringList, lines);
    QCOMPARE(NoteLines(note), lines);
  }

  // NoteFromText ends every line with a pilcrow, including the last. A final line break adds no
  // line, and empty text gives an empty note.
  void noteFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("two lines") << "Ab\nC"
                               << " 41 62\u00B6 43\u00B6";
    QTest::newRow("final line break adds no line") << "A\n"
                                                   << " 41\u00B6";
    QTest::newRow("empty line inside") << "A\n\nB"
                                       << " 41\u00B6\u00B6 42\u00B6";
    // A lone line break is one empty line, so the note is just its end mark.
    QTest::newRow("one empty line") << "\n"
                                    << "\u00B6";
    // Bytes of the code page: the euro sign keeps its own byte, a character outside it is "?".
    QTest::newRow("code page") << "ä€Ω"
                               << " E4 80 3F\u00B6";
  }
  void noteFromText() {
    QFETCH(QString, text);
    QFETCH(QString, note);
    QCOMPARE(NoteFromText(text), note);
  }

  // A pilcrow inside the text survives the round trip. It is written as hex digits, so it is never
  // read back as a separator.
  void noteRoundTrip() {
    const QString text =
        QStringLiteral("Jorma tavoittaa parhaiten aamupäivisin.\n\nHinta 5 € / kk, ¶ mukana");
    QCOMPARE(NoteLines(NoteFromText(text)).join(u'\n'), text);
  }
};

// No window is created, so a GUI-less QApplication is enough.
QTEST_GUILESS_MAIN(TestCustomerDetails)
#include "test_customer_details.moc"
