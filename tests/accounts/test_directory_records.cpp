// The directory's answer readers fed directly: record grammars, the list parsers on large and
// ragged answers.
#include <QTest>

#include "accounts/directory_lists.h"
#include "accounts/directory_records.h"

using namespace tallimo;

namespace {

// Each field's text carries its own index ("f0", "f1", …), so a member's value shows which
// position of the answer the reader took it from.
QStringList Fields(int count) {
  QStringList fields;
  for (int i = 0; i < count; ++i) fields << QStringLiteral("f%1").arg(i);
  return fields;
}

}  // namespace

// Every slot feeds a reader the lines it would get from the directory, with no service behind it,
// and checks which positions land in which members.
class TestDirectoryRecords : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Of the counts tried, only 15 fields make a seller record, and its members are fields 2 to 14
  // in order, so fields 0 and 1 are read into none of them.
  void sellerRecord() {
    const std::optional<TSellerRecord> r = ReadSellerRecord(Fields(15));
    QVERIFY(r);
    const QStringList read{r->Name,      r->PostalAddress, r->VisitAddress, r->PostalCode,   r->City,
                           r->Phone,     r->Fax,           r->Contact,      r->ContactPhone, r->Email,
                           r->BillingId, r->ReservedGB,    r->AllocatedGB};
    QCOMPARE(read, Fields(15).mid(2));
    // Fields(n) holds n fields, so this tries records that are too short, one short, one long and
    // far too long.
    for (int n : {0, 1, 2, 14, 16, 1000})
      QVERIFY2(!ReadSellerRecord(Fields(n)), qPrintable(QString::number(n)));
  }

  // 13 fields is the least a customer record needs. Each field from 14 on fills one optional
  // member in order, up to seven. For example, 18 fields fill fields 14 to 17, so four. Fields
  // past 20 fill nothing more.
  void customerRecord_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("record");
    QTest::addColumn<int>("optionalPresent");  // how many of fields 14..20
    QTest::newRow("12 fields") << 12 << false << 0;
    QTest::newRow("13 fields") << 13 << true << 0;
    QTest::newRow("14 fields") << 14 << true << 0;
    QTest::newRow("15 fields") << 15 << true << 1;
    QTest::newRow("18 fields") << 18 << true << 4;
    QTest::newRow("21 fields") << 21 << true << 7;
    QTest::newRow("1000 fields") << 1000 << true << 7;
  }
  void customerRecord() {
    QFETCH(int, count);
    QFETCH(bool, record);
    QFETCH(int, optionalPresent);
    const std::optional<TCustomerRecord> r = ReadCustomerRecord(Fields(count));
    QCOMPARE(r.has_value(), record);
    if (!r) return;
    QCOMPARE(r->FieldCount, count);
    const QStringList fixed{r->Company,      r->PostalAddress, r->PostalCode, r->City,
                            r->Phone,        r->Email,         r->Seller,     r->Contact,
                            r->CapacityText, r->CapacityBytes, r->LicenceType};
    // Fields 0, 9 and 13 are not in any of these members, while FieldCount still counts them.
    QCOMPARE(fixed, (QStringList{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f10", "f11", "f12"}));
    const QList<std::optional<QString>> optional{r->LicenceNumber,   r->Allocated, r->Note,      r->DemoFlag,
                                                 r->LicencePassword, r->Contract,  r->BusinessId};
    for (int i = 0; i < optional.size(); ++i) {
      QCOMPARE(optional[i].has_value(), i < optionalPresent);
      // Optional member i is field 14 + i. For example, Note (i = 2) holds "f16" once there are at
      // least 17 fields.
      if (optional[i]) QCOMPARE(*optional[i], QStringLiteral("f%1").arg(14 + i));
    }
  }

  // The used bytes are the number after the only bar, and the text before the bar must not be
  // empty. The 64-bit row checks that values above 32 bits come through whole.
  void usedBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("used");  // -1: none
    QTest::newRow("plain") << "3|1073741824" << qint64(1073741824);
    QTest::newRow("64-bit") << "0|9000000000000" << qint64(9000000000000);
    QTest::newRow("first bar counts") << "1|2|3" << qint64(-1);
    QTest::newRow("no bar") << "1073741824" << qint64(-1);
    QTest::newRow("empty side") << "|5" << qint64(-1);
    QTest::newRow("not a number") << "3|lots" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
  }
  void usedBytes() {
    QFETCH(QString, text);
    QFETCH(qint64, used);
    QCOMPARE(UsedBytesOf(text).value_or(-1), used);
  }

  // A workstation record needs 10 fields. Field 2 is not in these members. ReportEmail appears
  // from 11 fields (field 10), and UserName is field 11.
  void workstationRecord() {
    QVERIFY(!ReadWorkstationRecord(Fields(9)));
    std::optional<TWorkstationRecord> r = ReadWorkstationRecord(Fields(10));
    QVERIFY(r);
    const QStringList read{r->UsedBytes,    r->ClientVersion, r->LastStarted,    r->LastEnded,  r->Files,
                           r->SkippedFiles, r->LastState,     r->CompletedCount, r->FailedCount};
    QCOMPARE(read, (QStringList{"f0", "f1", "f3", "f4", "f5", "f6", "f7", "f8", "f9"}));
    QVERIFY(!r->ReportEmail && !r->UserName);
    r = ReadWorkstationRecord(Fields(11));
    QCOMPARE(r->ReportEmail.value_or("-"), QStringLiteral("f10"));
    QVERIFY(!r->UserName);
    r = ReadWorkstationRecord(Fields(40));
    QCOMPARE(r->UserName.value_or("-"), QStringLiteral("f11"));
  }

  // Only the exact texts "0", "1" and "2" are states; a leading blank or any other number gives
  // none.
  void backupState_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");  // -1: none
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("3") << "3" << -1;
    QTest::newRow("-1") << "-1" << -1;
    QTest::newRow("blank") << " 1" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void backupState() {
    QFETCH(QString, text);
    QFETCH(int, state);
    const std::optional<TBackupState> s = BackupStateOf(text);
    QCOMPARE(s ? int(*s) : -1, state);
  }

  // Keys pair a name with a run number and ignore case, so "st2" is ST2 and, coming first, hides
  // the later "ST2=ignored". A line splits at its first '=', so "ID2=a=b" gives "a=b". Lines
  // without a key are skipped.
  void backupHistory() {
    const TBackupHistory h({"ST1=05.03.2021 22:00:00", "END1=05.03.2021 22:41:13", "F1=200", "HDL1=180",
                            "E1=20", "ID1=9001", "STA1=0", "TYP1=Ajastettu", "st2=06.03.2021 22:00:00",
                            "ST2=ignored", "E10=7", "no equals sign", "=empty key", "ID2=a=b"});
    const TBackupRun first = h.Run(1);
    QCOMPARE((QStringList{first.Start, first.End, first.Files, first.Handled, first.Skipped, first.Id,
                          first.State, first.Kind}),
             (QStringList{"05.03.2021 22:00:00", "05.03.2021 22:41:13", "200", "180", "20", "9001", "0",
                          "Ajastettu"}));
    QCOMPARE(h.Value(u"ST", 2), QStringLiteral("06.03.2021 22:00:00"));  // case ignored, first line wins
    QCOMPARE(h.Value(u"e", 10), QStringLiteral("7"));
    // The key must match the name and number exactly; E10 is not taken as E1 followed by a 0.
    QCOMPARE(h.Run(2).Skipped, QString());  // E2 missing; E10 is not E1 or E2
    QCOMPARE(h.Run(2).Id, QStringLiteral("a=b"));
    QCOMPARE(h.Run(3).Start, QString());
  }

  // Lines pair as file name then error. The odd fifth line has no error and makes no entry.
  void failedFiles() {
    QCOMPARE(ReadFailedFiles({}).size(), 0);
    const QList<TFailedFile> files =
        ReadFailedFiles({"C:\\a.pst", "Lukittu", "C:\\b.ost", "Pääsy estetty", "odd"});
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[1].FileName, QStringLiteral("C:\\b.ost"));
    QCOMPARE(files[1].Error, QStringLiteral("Pääsy estetty"));
  }

  // "Nothing found" is exactly the one line "0". A service error is exactly two lines starting
  // "55". GroupCount rounds up, so 7 lines in groups of 3 give 3 groups and 9 in groups of 4 give
  // 3.
  void answerConventions() {
    QVERIFY(IsNothingFound({"0"}));
    QVERIFY(!IsNothingFound({"0", ""}));
    QVERIFY(!IsNothingFound({}));
    QVERIFY(IsServiceError({"55", "x"}));
    QVERIFY(!IsServiceError({"55"}));
    QVERIFY(!IsServiceError({"55", "x", "y"}));
    QCOMPARE(ServiceErrorText({"55", "Istunto vanhentunut"}),
             QStringLiteral("Palvelinvirhe : Istunto vanhentunut"));
    QCOMPARE(GroupCount(0, 3), 0);
    QCOMPARE(GroupCount(7, 3), 3);
    QCOMPARE(GroupCount(8, 4), 2);
    QCOMPARE(GroupCount(9, 4), 3);
  }

  // A million lines, ragged at the end: every complete group is one row, nothing more.
  void millionLines() {
    QStringList lines;
    lines.reserve(1000001);
    // Group g = i / 3 is "False" when g is even, followed by "Asiakas g" and g. The last two lines
    // (i = 999999 and 1000000) start group 333333 without finishing it.
    for (int i = 0; i < 1000001; ++i) {
      switch (i % 3) {
        case 0:
          lines << ((i / 3) % 2 ? QStringLiteral("True") : QStringLiteral("False"));
          break;
        case 1:
          lines << QStringLiteral("Asiakas %1").arg(i / 3);
          break;
        default:
          lines << QString::number(i / 3);
      }
    }
    const TCustomerRows customers = CustomerRows(lines);
    // The 333333 complete groups split into 166667 even-numbered ones, which start with "False"
    // and go in use, and 166666 odd ones, which go out of use. The last out-of-use row is group
    // 333331.
    QCOMPARE(customers.InUse.RowCount(), 166667);
    QCOMPARE(customers.OutOfUse.RowCount(), 166666);
    QCOMPARE(customers.OutOfUse.Caption(166665), QStringLiteral("Asiakas 333331"));
    QCOMPARE(customers.InUse.Row(166666).SubItems, QStringList{"333332"});
    QCOMPARE(GroupCount(lines.size(), 3), 333334);
    QCOMPARE(lines[1], QStringLiteral("Asiakas 0"));  // the texts moved out of a copy, not the caller's list

    QCOMPARE(SellerRows(lines).size(), 333334);  // the trailing group of two lines still counts
    // The same lines in groups of four give 250000 rows (1000001 / 4, rounded down), and in pairs
    // give 500000 failed files.
    QCOMPARE(WorkstationRows(lines).size(), 250000);
    QCOMPARE(ReadFailedFiles(lines).size(), 500000);
    QCOMPARE(ReadCustomerRecord(lines)->FieldCount, 1000001);
  }

  // Empty lines are kept as values, not skipped: the first four lines make a row with an empty
  // caption, and "PC" starts the second row with "1" and two empty fields.
  void emptyLinesKeepTheirPlaces() {
    const QList<TListRow> rows = WorkstationRows({"", "", "", "", "PC", "1", "", ""});
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].Caption, QString());
    QCOMPARE(rows[0].SubItems, (QStringList{"", "", ""}));
    QCOMPARE(rows[1].SubItems, (QStringList{"1", "", ""}));
  }
};

QTEST_GUILESS_MAIN(TestDirectoryRecords)
#include "test_directory_records.moc"
