// The workstation pane's and the backup log's rules without a window: record to details, the
// address rule, the quota bar, the group answer, the history rows and the run's state text.
#include <QTest>

#include "accounts/workstation_commands.h"
#include "accounts/workstation_details.h"
#include "statistics/backup_log.h"

using namespace tallimo;

namespace {

// Returns the first `fields` of a full twelve-field workstation record: used bytes, version,
// system, start and end times, file and skipped counts, status code, the two counts read as
// HiCompleted and HiFailed, then a padded report address and a padded user name, so the tests can
// check trimming and the optional tail.
QStringList Record(int fields) {
  QStringList r{"2048",
                "6.2.1.840",
                "Windows 10 Pro",
                "14.03.2021 16:30:05",
                "14.03.2021 16:52:41",
                "48211",
                "312",
                "2",
                "86",
                "9",
                "  it@x.fi ",
                " Jorma "};
  return r.mid(0, fields);
}

// Puts the caption first so a row compares as one list of cells, in the order of BackupLogColumns.
QStringList Cells(const TListRow& row) {
  return QStringList{row.Caption} + row.SubItems;
}

// Eight keys for each of runs 1..count.
QStringList History(int count) {
  QStringList lines;
  for (int n = 1; n <= count; ++n) {
    const QString k = QString::number(n);
    // The day is built as "0" + k, so each run gets its own date and backupLogRows rebuilds the
    // expected text the same way; the tests use at most three runs.
    lines << "ST" + k + "=0" + k + ".03.2021 16:30:00"
          << "END" + k + "=0" + k + ".03.2021 16:40:00"
          << "F" + k + "=200"
          << "HDL" + k + "=180"
          << "E" + k + "=20"
          << "ID" + k + "=" + k + "00"
          << "STA" + k + "=0"
          << "TYP" + k + "=Ajastettu";
  }
  return lines;
}

}  // namespace

class TestWorkstationRules : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void workstationDetails() {
    const std::optional<TWorkstationDetails> d = WorkstationDetailsOf(Record(12));
    QVERIFY(d);
    QCOMPARE(d->UsedBytes, 2048);
    // 2048 bytes is exactly 2 × 1024, shown with two decimals in the "kt" unit; below 1024 the
    // size stays in whole "tavua", as the quota bar cases show.
    QCOMPARE(d->Used, QStringLiteral("2.00 kt"));
    // Status "2" reads as "Keskeytetty", the same text BackupStateText gives for "2".
    QCOMPARE((QStringList{d->Version, d->Started, d->Completed, d->Files, d->Skipped, d->Status,
                          d->HiCompleted, d->HiFailed}),
             (QStringList{"6.2.1.840", "14.03.2021 16:30:05", "14.03.2021 16:52:41", "48211", "312",
                          "Keskeytetty", "86", "9"}));
    // The address and name come back without the blanks Record puts around them; value_or turns a
    // missing value into "-" so the comparison fails visibly.
    QCOMPARE(d->ReportEmail.value_or("-"), QStringLiteral("it@x.fi"));
    QCOMPARE(d->UserName.value_or("-"), QStringLiteral("Jorma"));

    // Ten fields is the shortest record accepted; the eleventh adds the report address and the
    // twelfth the user name.
    const std::optional<TWorkstationDetails> ten = WorkstationDetailsOf(Record(10));
    QVERIFY(ten && !ten->ReportEmail && !ten->UserName);
    QVERIFY(WorkstationDetailsOf(Record(11))->ReportEmail);
    // Nine fields, the bare "0" answer and a service error pair of code and message all give no
    // details.
    for (const QStringList& notARecord : {Record(9), QStringList{"0"}, QStringList{"55", "Huolto"}})
      QVERIFY(!WorkstationDetailsOf(notARecord));

    // An unreadable byte count does not reject the record: the size text stays empty and the byte
    // count reads as 0.
    QStringList unreadable = Record(10);
    unreadable[0] = QStringLiteral("n/a");
    QCOMPARE(WorkstationDetailsOf(unreadable)->Used, QString());
    QCOMPARE(WorkstationDetailsOf(unreadable)->UsedBytes, 0);
  }

  // Only the codes "0", "1" and "2" have a text; any other number, a negative one, a word or an
  // empty state gives an empty string.
  void backupStateText_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << "1"
                       << "OK";
    QTest::newRow("0") << "0"
                       << "Epäonnistunut";
    QTest::newRow("2") << "2"
                       << "Keskeytetty";
    QTest::newRow("3") << "3"
                       << "";
    QTest::newRow("-1") << "-1"
                        << "";
    QTest::newRow("text") << "OK"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void backupStateText() {
    QFETCH(QString, state);
    QFETCH(QString, text);
    QCOMPARE(BackupStateText(state), text);
  }

  // Ä, Å, ä and å all become a lower-case "a", Ö and ö "o", and ü "u", while Ü, blanks, é, + and
  // return are dropped; a comma turns into ";", and letters, digits, "-", ".", ";", "@", "_",
  // backspace (8) and delete (127) are kept as typed.
  void reportEmailChar_data() {
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QString>("kept");  // empty: dropped
    for (const char16_t c : {u'Ä', u'Å', u'ä', u'å'})
      QTest::addRow("%s", qPrintable(QString(QChar(c)))) << QChar(c) << "a";
    QTest::newRow("Ö") << QChar(u'Ö') << "o";
    QTest::newRow("ö") << QChar(u'ö') << "o";
    QTest::newRow("ü") << QChar(u'ü') << "u";
    QTest::newRow("Ü is not mapped") << QChar(u'Ü') << "";
    QTest::newRow("comma") << QChar(u',') << ";";
    QTest::newRow("blank") << QChar(u' ') << "";
    QTest::newRow("é") << QChar(u'é') << "";
    QTest::newRow("+") << QChar(u'+') << "";
    for (const char c : {'-', '.', ';', '@', '_', '0', '9', 'A', 'Z', 'a', 'z'})
      QTest::addRow("%c", c) << QChar::fromLatin1(c) << QString(QChar::fromLatin1(c));
    QTest::newRow("backspace") << QChar(8) << QString(QChar(8));
    QTest::newRow("delete") << QChar(127) << QString(QChar(127));
    QTest::newRow("return") << QChar(13) << "";
  }
  void reportEmailChar() {
    QFETCH(QChar, typed);
    QFETCH(QString, kept);
    const std::optional<QChar> c = ReportEmailChar(typed);
    // A dropped character comes back as nullopt, compared here as the empty string the data rows
    // use for it.
    QCOMPARE(c ? QString(*c) : QString(), kept);
  }

  // Position is the used share rounded half to even and held to 0..100, while PercentText is the
  // whole part without that cap: 125 of 1000 is 12.5 %, so bar 12 and "12%"; 135 gives 13.5, bar
  // 14 but "13%"; 5000 gives bar 100 and "500%". A capacity of zero or below gives 0 and "0%".
  void quotaBar_data() {
    QTest::addColumn<qint64>("used");
    QTest::addColumn<qint64>("licence");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5 to even 12") << qint64(125) << qint64(1000) << 12 << "12%"
                                     << "125 tavua";
    QTest::newRow("13.5 to even 14") << qint64(135) << qint64(1000) << 14 << "13%"
                                     << "135 tavua";
    QTest::newRow("12.6") << qint64(126) << qint64(1000) << 13 << "12%"
                          << "126 tavua";
    QTest::newRow("nothing used") << qint64(0) << qint64(1000) << 0 << "0%"
                                  << " 0 tavua";
    QTest::newRow("all used") << qint64(1000) << qint64(1000) << 100 << "100%"
                              << "1000 tavua";
    // The size text picks its unit from the byte count alone, whatever the licence: 5000 / 1024 =
    // 4.88 kt, 1610612736 / 1024³ = 1.50 Gt, and INT64_MAX / 1024³ rounds to 8589934592.00, so
    // "Gt" is the largest unit and the figure keeps growing in it.
    QTest::newRow("over the capacity") << qint64(5000) << qint64(1000) << 100 << "500%"
                                       << "4.88 kt";
    QTest::newRow("no capacity") << qint64(1610612736) << qint64(0) << 0 << "0%"
                                 << "1.50 Gt";
    QTest::newRow("negative capacity") << qint64(10) << qint64(-1) << 0 << "0%"
                                       << "10 tavua";
    // A share below nothing, or whose whole part no integer holds, shows as no share at all.
    QTest::newRow("INT64_MAX of a 1-byte licence")
        << std::numeric_limits<qint64>::max() << qint64(1) << 0 << "0%"
        << "8589934592.00 Gt";
    QTest::newRow("negative use") << qint64(-500) << qint64(1000) << 0 << "0%"
                                  << "-500 tavua";
    // INT_MAX bytes of a 100-byte licence is a share of exactly INT_MAX percent, which still fits:
    // the label shows it whole while the bar stops at 100, and INT_MAX / 1024³ rounds to "2.00
    // Gt".
    QTest::newRow("largest whole share")
        << qint64(std::numeric_limits<int>::max()) << qint64(100) << 100 << "2147483647%"
        << "2.00 Gt";
  }
  void quotaBar() {
    QFETCH(qint64, used);
    QFETCH(qint64, licence);
    QFETCH(int, position);
    QFETCH(QString, percent);
    QFETCH(QString, text);
    const TQuotaBar bar = WorkstationQuotaBar(used, licence);
    QCOMPARE(bar.Position, position);
    QCOMPARE(bar.PercentText, percent);
    QCOMPARE(bar.Text, text);
  }

  // The answer is read as triples of name, identifier and member flag; "0" or nothing means no
  // groups, "-1" a refusal. A flag of "1" makes that identifier SelectedGroup, which is 0
  // otherwise; a trailing triple missing its flag is dropped, and so is a triple whose identifier
  // is not a number, its member flag with it.
  void workstationGroups_data() {
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("groups");  // name=id, "*" for a member
    QTest::addColumn<int>("selected");
    QTest::newRow("0") << QStringList{"0"} << false << QStringList{} << 0;
    QTest::newRow("empty") << QStringList{} << false << QStringList{} << 0;
    QTest::newRow("-1") << QStringList{"-1"} << true << QStringList{} << 0;
    QTest::newRow("member of the second") << QStringList{"Toimisto", "11", "0", "Kannettavat", "12", "1"}
                                          << false << QStringList{"Toimisto=11", "Kannettavat=12*"} << 12;
    QTest::newRow("no membership") << QStringList{"Toimisto", "11", "0"} << false
                                   << QStringList{"Toimisto=11"} << 0;
    QTest::newRow("incomplete last group") << QStringList{"Toimisto", "11", "1", "Kannettavat", "12"} << false
                                           << QStringList{"Toimisto=11*"} << 11;
    QTest::newRow("identifier not a number") << QStringList{"Toimisto", "x", "1", "Palvelimet", "13", "0"}
                                             << false << QStringList{"Palvelimet=13"} << 0;
  }
  void workstationGroups() {
    QFETCH(QStringList, answer);
    QFETCH(bool, refused);
    QFETCH(QStringList, groups);
    QFETCH(int, selected);
    const TWorkstationGroups read = ReadWorkstationGroups(answer);
    QCOMPARE(read.Refused, refused);
    QStringList items;
    // Each group as "name=id", with "*" marking the member, so one list comparison covers names,
    // identifiers, order and membership.
    for (const TWorkstationGroup& g : read.Groups)
      items << g.Name + u'=' + QString::number(g.Id) + (g.Member ? QStringLiteral("*") : QString());
    QCOMPARE(items, groups);
    QCOMPARE(read.SelectedGroup, selected);
  }

  // The service counts six lines a run; a run carries eight keys, so the count runs past the runs.
  void backupLogRows_data() {
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("filled");
    // The row count is the line count divided by six with the rest dropped: 16 lines give 2 rows,
    // both filled; 24 lines give 4 rows of which only runs 1 to 3 are filled; 5 lines give none.
    QTest::newRow("16 lines, two runs") << History(2) << 2 << 2;
    QTest::newRow("24 lines, three runs") << History(3) << 4 << 3;
    QTest::newRow("nothing found") << QStringList{"0"} << 0 << 0;
    // A "0" answer and a service error pair give no rows.
    QTest::newRow("service error") << QStringList{"55", "Huolto"} << 0 << 0;
    QTest::newRow("five lines") << History(1).mid(0, 5) << 0 << 0;
  }
  void backupLogRows() {
    QFETCH(QStringList, answer);
    QFETCH(int, rows);
    QFETCH(int, filled);
    const QList<TListRow> read = BackupLogRows(answer);
    QCOMPARE(read.size(), rows);
    QCOMPARE(BackupLogColumns().size(), 8);
    for (int i = 0; i < rows; ++i) {
      const QStringList cells = Cells(read[i]);
      QCOMPARE(cells.size(), 8);
      if (i < filled) {
        const QString n = QString::number(i + 1);
        // Each filled row is start, end, F, HDL, E, ID, the run's state text and its type; state
        // "0" with 200 files and 20 skipped gives (200 − 20) / 200 = "90.0 %".
        QCOMPARE(cells, (QStringList{"0" + n + ".03.2021 16:30:00", "0" + n + ".03.2021 16:40:00", "200",
                                     "180", "20", n + "00", "90.0 %", "Ajastettu"}));
        // kBackupLogIdColumn is the index of the ID cell, the sixth.
        QCOMPARE(cells[kBackupLogIdColumn], n + "00");
      } else {
        // Rows past the last run hold eight empty cells.
        QCOMPARE(cells, QStringList(8));
      }
    }
  }

  // Keys are matched ignoring case and a missing one leaves its cell empty.
  void backupLogKeys() {
    const QList<TListRow> read =
        BackupLogRows({"st1=01.03.2021 10:00:00", "Sta1=1", "ID1=9", "TYP1=Manuaalinen", "X=1", "Y=2"});
    QCOMPARE(read.size(), 1);
    QCOMPARE(Cells(read[0]), (QStringList{"01.03.2021 10:00:00", "", "", "", "", "9", "OK", "Manuaalinen"}));
  }

  // State "0" shows the share of files not skipped, (files − skipped) / files with one decimal,
  // only when it is above one half: 3 files with 1 skipped gives 66.7 %, while exactly half (200
  // with 100 skipped), 25 %, zero files, a missing count or a non-numeric one gives
  // "Epäonnistunut". "1" and "2" map as BackupStateText does, whatever the counts.
  void runStateText_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<QString>("text");
    QTest::newRow("0, 200/20") << "0"
                               << "200"
                               << "20"
                               << "90.0 %";
    QTest::newRow("0, 200/150") << "0"
                                << "200"
                                << "150"
                                << "Epäonnistunut";
    QTest::newRow("0, no files") << "0"
                                 << "0"
                                 << "0"
                                 << "Epäonnistunut";
    QTest::newRow("0, exactly half") << "0"
                                     << "200"
                                     << "100"
                                     << "Epäonnistunut";
    QTest::newRow("0, just over half") << "0"
                                       << "3"
                                       << "1"
                                       << "66.7 %";
    QTest::newRow("0, nothing skipped") << "0"
                                        << "200"
                                        << "0"
                                        << "100.0 %";
    QTest::newRow("0, files missing") << "0"
                                      << ""
                                      << "1"
                                      << "Epäonnistunut";
    QTest::newRow("0, skipped not a number") << "0"
                                             << "200"
                                             << "x"
                                             << "Epäonnistunut";
    // Negative counts give shares past 100 %: no stored share is shown for them.
    QTest::newRow("0, skipped negative") << "0"
                                         << "1"
                                         << "-100"
                                         << "Epäonnistunut";
    // Here (−1 − 100) / −1 = 101, just as 1 file with −100 skipped gives (1 + 100) / 1 = 101: a
    // share of 10100 %.
    QTest::newRow("0, files negative") << "0"
                                       << "-1"
                                       << "100"
                                       << "Epäonnistunut";
    QTest::newRow("1") << "1"
                       << ""
                       << ""
                       << "OK";
    QTest::newRow("2") << "2"
                       << "200"
                       << "20"
                       << "Keskeytetty";
    QTest::newRow("3") << "3"
                       << "200"
                       << "20"
                       << "";
    // The state must read as an integer: "0.0" and an empty state give no text even with valid
    // counts.
    QTest::newRow("not an integer") << "0.0"
                                    << "200"
                                    << "20"
                                    << "";
    QTest::newRow("missing") << ""
                             << "200"
                             << "20"
                             << "";
  }
  void runStateText() {
    QFETCH(QString, state);
    QFETCH(QString, files);
    QFETCH(QString, skipped);
    QFETCH(QString, text);
    QCOMPARE(BackupRunStateText(state, files, skipped), text);
  }

  // The answer reads as pairs of path and message, and a path without its message is dropped; "0"
  // gives no rows, and the error pair "55", "Huolto" gives no rows and its message after a
  // "Palvelinvirhe : " prefix.
  void failedFilesAnswer() {
    const TFailedFilesAnswer three = ReadFailedFilesAnswer({"C:\\a.txt", "Pääsy estetty.", "C:\\b.txt"});
    QCOMPARE(three.Rows.size(), 1);
    QCOMPARE(Cells(three.Rows[0]), (QStringList{"C:\\a.txt", "Pääsy estetty."}));
    QVERIFY(three.ServiceError.isEmpty());
    QVERIFY(ReadFailedFilesAnswer({"0"}).Rows.isEmpty());
    const TFailedFilesAnswer error = ReadFailedFilesAnswer({"55", "Huolto"});
    QCOMPARE(error.ServiceError, QStringLiteral("Palvelinvirhe : Huolto"));
    QVERIFY(error.Rows.isEmpty());
  }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWorkstationRules)
#include "test_workstation_rules.moc"
