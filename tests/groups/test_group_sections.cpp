// The settings sections: what each reader takes from its section and the exact text each writer
// gives, with the edge cases the service's sections have shown.
#include <QTest>

#include "demo_group_sections.h"
#include "groups/group_settings_sections.h"
#include "service/datapacket.h"
#include "service/datapacket_values.h"

using namespace tallimo;

namespace {

// The XML declaration that each written section starts with. Conf puts CRLF after it, while Types
// and Rules do not, matching the exact text the writers give.
const QString kDecl = "<?xml version=\"1.0\" standalone=\"yes\"?>";

// Wraps settings in VenRegister/VenReg with CRLF after the declaration and at the end.
// ReadConfSection reads this layout, and WriteConfSection writes back into it.
QString Conf(const QString& reg) {
  return kDecl + "\r\n<VenRegister><VenReg>" + reg + "</VenReg></VenRegister>\r\n";
}

// Every required setting, with RunTime first and an element the console does not know.
QString FullReg(const QString& extra = QString()) {
  // The values let readsConf check each conversion. 14:30 is shown as 14.30, RunFrequency 2 is
  // SelectedDays, sResv3 "30|KB" splits into a size and a unit, and UserLevel 1 leaves AllRights
  // off. The extra text goes after email.
  return "<RunTime>14:30</RunTime><Compression>9</Compression><RunFrequency>2</RunFrequency>"
         "<RunMonday>true</RunMonday><RunTuesday>false</RunTuesday><RunWednesday>true</RunWednesday>"
         "<RunThursday>false</RunThursday><RunFriday>false</RunFriday><RunSaturday>false</RunSaturday>"
         "<RunSunday>false</RunSunday><TimeFrame>true</TimeFrame><RunStart>07:00</RunStart>"
         "<RunEnd>22:00</RunEnd><RunBeforeCommand>net use</RunBeforeCommand><RunBeforeParams/>"
         "<RunAfterCommand/><RunAfterParams/><VerCount>3</VerCount><MVersions>1</MVersions>"
         "<UserLevel>1</UserLevel><NetDetect>0</NetDetect><bResv2>true</bResv2><sResv3>30|KB</sResv3>"
         "<email>it@esimerkki.fi</email>" +
         extra;
}

// The root shared by the delta and filter sections; ReadDeltaSection and ReadFilterSection both
// read entries from it.
QString Types(const QString& entries) {
  return kDecl + "<VenTypeHandler>" + entries + "</VenTypeHandler>\r\n";
}
// One type entry, whose Che holds the tick as text ("1", "0", "true" or anything a row tries).
QString Type(const QString& type, const QString& che) {
  return "<TypeHandler><FileType>" + type + "</FileType><Che>" + che + "</Che></TypeHandler>";
}
QString Rules(const QString& entries) {
  return kDecl + "<VenDelHandler>" + entries + "</VenDelHandler>\r\n";
}
// One delete rule. The test writes the path into the XML as it is given, so any entity in it must
// already be escaped.
QString Rule(const QString& path, const QString& days, const QString& sub) {
  return "<DelHandler><Path>" + path + "</Path><Days>" + days + "</Days><Subfolders>" + sub +
         "</Subfolders></DelHandler>";
}

}  // namespace

class TestGroupSections : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // ReadBoolean takes true and false in any case, and any number. Zero is false and every other
  // number is true, "-1" and "2.5" included. An empty text, "yes" and " true" with a leading space
  // are invalid.
  void booleans_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("value");
    QTest::newRow("true") << "true" << true << true;
    QTest::newRow("TRUE") << "TRUE" << true << true;
    QTest::newRow("False") << "False" << true << false;
    QTest::newRow("1") << "1" << true << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("-1") << "-1" << true << true;
    QTest::newRow("2.5") << "2.5" << true << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("yes") << "yes" << false << false;
    QTest::newRow("blank true") << " true" << false << false;
  }
  // v starts as the opposite of the expected value, so a valid read must overwrite it to pass. For
  // invalid rows v is not checked.
  void booleans() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(bool, value);
    bool v = !value;
    QCOMPARE(ReadBoolean(text, v), valid);
    if (valid) QCOMPARE(v, value);
  }

  // Times are stored with a colon and shown with a dot. SplitList keeps empty pieces, and an empty
  // text gives one empty item, not none.
  void timesAndLists() {
    QCOMPARE(TimeToDisplay("07:30"), QStringLiteral("07.30"));
    QCOMPARE(TimeToStore("07.30"), QStringLiteral("07:30"));
    QCOMPARE(SplitList("|a||b", u'|'), (QStringList{"", "a", "", "b"}));
    QCOMPARE(SplitList("", u'|'), QStringList{""});
  }

  // RunDays is read Monday first from RunMonday to RunSunday, unlike TimeFrameDays, which the
  // time-window tests treat as Sunday first.
  void readsConf() {
    TGroupSettings s;
    QString failure;
    QVERIFY2(ReadConfSection(Conf(FullReg()), s, failure), qPrintable(failure));
    QCOMPARE(s.RunTime, QStringLiteral("14.30"));
    QCOMPARE(s.RunFrequency, TRunFrequency::SelectedDays);
    QCOMPARE(s.RunDays, (std::array<bool, 7>{true, false, true, false, false, false, false}));
    QVERIFY(s.TimeFrame);
    QCOMPARE(s.RunStart, QStringLiteral("07.00"));
    QCOMPARE(s.RunEnd, QStringLiteral("22.00"));
    QCOMPARE(s.RunBeforeCommand, QStringLiteral("net use"));
    // VerCount 3 gives Versions 3 and turns UseVersions on.
    QCOMPARE(s.Versions, 3);
    QVERIFY(s.UseVersions);
    QVERIFY(s.MonthlyVersions);
    // UserLevel 1 leaves AllRights off. confValues shows that 0 turns it on and 2 leaves it off.
    QVERIFY(!s.AllRights);
    QVERIFY(!s.NetDetect);
    // bResv2 "true" turns the size filter on, and sResv3 "30|KB" gives FileSize "30" with the unit
    // KB.
    QVERIFY(s.FileSizeActive);
    QCOMPARE(s.FileSize, QStringLiteral("30"));
    QCOMPARE(s.FileSizeUnit, TSizeUnit::KB);
    QCOMPARE(s.WeekReportEmail, QStringLiteral("it@esimerkki.fi"));
  }

  // Each row swaps one element's value in FullReg and names the fields that element sets, as
  // confValues prints them. The VerCount rows fix these pairs: 0 is off with 1, 6 is on with 6, -2
  // is off with 0, and 9 stays 9 and on.
  void confValues_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");  // what the record holds afterwards, as text
    QTest::newRow("VerCount 0") << "VerCount"
                                << "0"
                                << "versions off, 1";
    QTest::newRow("VerCount 6") << "VerCount"
                                << "6"
                                << "versions on, 6";
    QTest::newRow("VerCount -2") << "VerCount"
                                 << "-2"
                                 << "versions off, 0";
    QTest::newRow("VerCount 9 kept") << "VerCount"
                                     << "9"
                                     << "versions on, 9";
    QTest::newRow("sResv3 100|GB") << "sResv3"
                                   << "100|GB"
                                   << "size 100 GB";
    QTest::newRow("sResv3 5|MB") << "sResv3"
                                 << "5|MB"
                                 << "size 5 MB";
    // An sResv3 without "|" leaves the default size of 10 GB, the same default that stays when the
    // element is removed.
    QTest::newRow("sResv3 no bar") << "sResv3"
                                   << "30"
                                   << "size 10 GB";
    // An unknown unit keeps the size and takes GB as the unit.
    QTest::newRow("sResv3 odd unit") << "sResv3"
                                     << "7|TB"
                                     << "size 7 GB";
    QTest::newRow("NetDetect 2") << "NetDetect"
                                 << "2"
                                 << "net 1";
    // NetDetect starts true in confValues, so "x" giving 0 shows that an unreadable value clears
    // it rather than leaving it as it was.
    QTest::newRow("NetDetect x") << "NetDetect"
                                 << "x"
                                 << "net 0";
    // FileSizeActive also starts true. bResv2 "TRUE" clears it, though ReadBoolean takes "TRUE" as
    // true.
    QTest::newRow("bResv2 TRUE") << "bResv2"
                                 << "TRUE"
                                 << "size filter 0";
    QTest::newRow("UserLevel 0") << "UserLevel"
                                 << "0"
                                 << "all rights 1";
    QTest::newRow("UserLevel 2") << "UserLevel"
                                 << "2"
                                 << "all rights 0";
    // The number is kept as the enum's value: 3 stays 3 and 1 stays 1. In readsConf, 2 is
    // SelectedDays.
    QTest::newRow("RunFrequency 3") << "RunFrequency"
                                    << "3"
                                    << "frequency 3";
    QTest::newRow("RunFrequency 1") << "RunFrequency"
                                    << "1"
                                    << "frequency 1";
  }
  // NetDetect and FileSizeActive are set to true first, so the NetDetect and bResv2 rows can show
  // whether the read clears them.
  void confValues() {
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    TGroupSettings s;
    s.NetDetect = true;  // as a previous section might have left them
    s.FileSizeActive = true;
    QString reg = FullReg();
    // The span from the opening tag to the closing tag, that is the tag and its old value, is
    // replaced by the tag and the row's value. The closing tag stays, so "<VerCount>3</VerCount>"
    // becomes "<VerCount>0</VerCount>".
    const qsizetype at = reg.indexOf("<" + element + ">");
    const qsizetype end = reg.indexOf("</" + element + ">");
    QVERIFY(at >= 0 && end > at);
    reg.replace(at, end - at, "<" + element + ">" + value);
    reg.remove("<sResv3>30|KB</sResv3>");  // the default 10 GB stays unless the row puts one back
    // Removing the KB entry above also drops the element for sResv3 rows, so it is put back after
    // email with the row's value.
    if (element == "sResv3") reg += "<sResv3>" + value + "</sResv3>";
    QString failure;
    QVERIFY2(ReadConfSection(Conf(reg), s, failure), qPrintable(failure));
    // Indexed by TSizeUnit's value; the test takes KB, MB and GB as 0, 1 and 2.
    const QString units[] = {"KB", "MB", "GB"};
    const QString got = element == "VerCount"
                            ? QString("versions %1, %2").arg(s.UseVersions ? "on" : "off").arg(s.Versions)
                        : element == "sResv3"    ? "size " + s.FileSize + " " + units[int(s.FileSizeUnit)]
                        : element == "NetDetect" ? QString("net %1").arg(s.NetDetect)
                        : element == "bResv2"    ? QString("size filter %1").arg(s.FileSizeActive)
                        : element == "UserLevel" ? QString("all rights %1").arg(s.AllRights)
                                                 : QString("frequency %1").arg(int(s.RunFrequency));
    QCOMPARE(got, shown);
  }

  // The failure text quotes the value that failed. A missing element reads as empty text, so it
  // gives the same message as the empty <TimeFrame/>.
  void confFailures_data() {
    QTest::addColumn<QString>("reg");
    QTest::addColumn<QString>("failure");
    QString noMonday = FullReg();
    noMonday.remove("<RunMonday>true</RunMonday>");
    QString badVer = FullReg();
    badVer.replace("<VerCount>3</VerCount>", "<VerCount>kolme</VerCount>");
    QString badTf = FullReg();
    badTf.replace("<TimeFrame>true</TimeFrame>", "<TimeFrame/>");
    QTest::newRow("RunMonday missing") << noMonday << "'' is not a valid Boolean value";
    QTest::newRow("VerCount not a number") << badVer << "'kolme' is not a valid integer value";
    QTest::newRow("TimeFrame empty") << badTf << "'' is not a valid Boolean value";
  }
  void confFailures() {
    QFETCH(QString, reg);
    QFETCH(QString, failure);
    TGroupSettings s;
    QString got;
    QVERIFY(!ReadConfSection(Conf(reg), s, got));
    QCOMPARE(got, failure);
    // Fields read before the failing element stay in the record: a failed read is not undone.
    QCOMPARE(s.RunTime, QStringLiteral("14.30"));  // what came before the failure stays
    // An unparsable section has no RunMonday either.
    QVERIFY(!ReadConfSection(Conf(FullReg()).left(80), s, got));
  }

  // WriteConfSection edits the received text in place, changing only the contents of the elements
  // it knows. An unchanged record gives back the very same text.
  void writesConfInPlace() {
    const QString received = Conf(FullReg());
    TGroupSettings s;
    QString failure;
    QVERIFY(ReadConfSection(received, s, failure));
    s.TimeFrameDays[0] = true;  // as the time-window section gives them with TimeFrame true
    // Nothing changed: the same bytes go back, the unknown element included.
    QCOMPARE(WriteConfSection(received, s), received);

    s.RunFrequency = TRunFrequency::None;
    // TimeFrame is written from the days: with none ticked it becomes false, though the record was
    // read with TimeFrame true.
    s.TimeFrameDays.fill(false);
    // With UseVersions off, VerCount is written as 0 even though Versions still holds 3.
    s.UseVersions = false;
    s.WeekReportEmail = "  ";  // an emptied address leaves the stored one
    // The ampersand and angle brackets must come out as entities inside the element.
    s.RunAfterParams = "/q & <x>";
    const QString written = WriteConfSection(received, s);
    QVERIFY(written.contains("<RunFrequency>3</RunFrequency>"));
    QVERIFY(written.contains("<TimeFrame>false</TimeFrame>"));
    QVERIFY(written.contains("<VerCount>0</VerCount>"));
    QVERIFY(written.contains("<email>it@esimerkki.fi</email>"));
    QVERIFY(written.contains("<RunAfterParams>/q &amp; &lt;x&gt;</RunAfterParams>"));
    // Compression is not set in the record, so its received value must pass through unchanged.
    QVERIFY(written.contains("<Compression>9</Compression>"));
  }

  // Settings missing from VenReg are added after what is already there, in a fixed order and with
  // default values. The expected text shows these defaults: RunTime 15:00, RunFrequency 1,
  // RunStart and RunEnd 00:00, and sResv3 10|GB. Email is written without its surrounding spaces,
  // TimeFrameDays[3] alone makes TimeFrame true, and VerCount 9 goes out as it is.
  void confMissingSettingsAreAppendedInOrder() {
    TGroupSettings s;
    s.WeekReportEmail = " raportit@esimerkki.fi ";
    s.TimeFrameDays[3] = true;
    s.Versions = 9;  // a stored count above 6 goes back as it came
    const QString written = WriteConfSection(Conf("<Other>x</Other>"), s);
    QCOMPARE(
        written,
        Conf("<Other>x</Other><RunTime>15:00</RunTime><RunFrequency>1</RunFrequency>"
             "<RunMonday>false</RunMonday><RunTuesday>false</RunTuesday><RunWednesday>false</RunWednesday>"
             "<RunThursday>false</RunThursday><RunFriday>false</RunFriday><RunSaturday>false</RunSaturday>"
             "<RunSunday>false</RunSunday><TimeFrame>true</TimeFrame><RunStart>00:00</RunStart>"
             "<RunEnd>00:00</RunEnd><RunBeforeCommand/><RunBeforeParams/><RunAfterCommand/>"
             "<RunAfterParams/><VerCount>9</VerCount><MVersions>0</MVersions><UserLevel>0</UserLevel>"
             "<NetDetect>0</NetDetect><bResv2>false</bResv2><sResv3>10|GB</sResv3>"
             "<email>raportit@esimerkki.fi</email>"));
    // Without VenReg only the elements already there change.
    const QString noReg = "<VenRegister><RunTime>10:00</RunTime><Other/></VenRegister>";
    // Without VenReg nothing is added. The existing RunTime is rewritten, and the output ends with
    // CRLF but gains no declaration.
    QCOMPARE(WriteConfSection(noReg, s), "<VenRegister><RunTime>15:00</RunTime><Other/></VenRegister>\r\n");
    // A received text that does not parse is not replaced by a repaired or empty one.
    const QString cut = Conf(FullReg()).left(120);
    // A cut text that does not parse comes back as it was sent.
    QCOMPARE(WriteConfSection(cut, s), cut);
  }

  // An empty record writes one empty TypeHandler. Reading that back gives no Delta rows, so the
  // empty entry is not taken as a type.
  void typeSections() {
    TGroupSettings s;
    QCOMPARE(WriteDeltaSection(s), Types("<TypeHandler/>"));
    QString failure;
    QVERIFY(ReadDeltaSection(WriteDeltaSection(s), s, failure));
    QVERIFY(s.Delta.isEmpty());

    QVERIFY(
        ReadDeltaSection(Types(Type(".pst", "1") + Type(".MDB", "0") + Type(".dbf", "true")), s, failure));
    // Delta rows are sorted by type without regard to case, keep their case, and read "true" as
    // ticked. They are written back with "1" and "0".
    QCOMPARE(s.Delta, (QList<TCheckedRow>{{".dbf", true}, {".MDB", false}, {".pst", true}}));
    QCOMPARE(WriteDeltaSection(s), Types(Type(".dbf", "1") + Type(".MDB", "0") + Type(".pst", "1")));

    // Known types tick their FixedTypes slot whatever their case (.XLS, .ppsm). Unknown types go
    // to CustomTypes in lower case, sorted. An entry without a FileType is skipped.
    TGroupSettings f;
    QVERIFY(ReadFilterSection(Types(Type(".XLS", "1") + Type(".Tmp", "1") + Type(".bak", "0") +
                                    Type(".ppsm", "1") + "<TypeHandler><Che>1</Che></TypeHandler>"),
                              f, failure));
    QVERIFY(f.FixedTypes[1]);
    QVERIFY(f.FixedTypes[29]);
    QCOMPARE(f.CustomTypes, (QList<TCheckedRow>{{".bak", false}, {".tmp", true}}));
    // The fixed list is written first in its own order, then the custom types. 32 entries minus
    // the 2 custom ones leaves 30 fixed entries, so .ppsm, the last of them, is slot 29, and .xls
    // after .mdp is slot 1.
    const QString written = WriteFilterSection(f);
    QVERIFY(written.startsWith(kDecl + "<VenTypeHandler>" + Type(".mdp", "0") + Type(".xls", "1") +
                               Type(".xlw", "0")));
    QVERIFY(written.endsWith(Type(".ppsx", "0") + Type(".ppsm", "1") + Type(".bak", "0") + Type(".tmp", "1") +
                             "</VenTypeHandler>\r\n"));
    QCOMPARE(written.count("<TypeHandler>"), 32);
  }

  // A failure keeps the rows read before it. Here the second entry fails, so the first stays,
  // while an empty or rootless text fails with no rows.
  void typeSectionFailures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rowsKept");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("no root") << "<VenTypeHandler><TypeHandler>" << 0;
    QTest::newRow("Che missing") << Types(Type(".a", "1") +
                                          "<TypeHandler><FileType>.b</FileType></TypeHandler>")
                                 << 1;
    QTest::newRow("Che not Boolean") << Types(Type(".a", "1") + Type(".b", "kyllä")) << 1;
  }
  void typeSectionFailures() {
    QFETCH(QString, text);
    QFETCH(int, rowsKept);
    TGroupSettings s;
    QString failure;
    QVERIFY(!ReadDeltaSection(text, s, failure));
    QVERIFY(!failure.isEmpty());
    QCOMPARE(s.Delta.size(), rowsKept);
  }

  // Reading replaces the whole previous list. The text is split on "|" and empty pieces are
  // skipped. A "?" anywhere in a piece unticks it and is removed, so "D:\Ar?kisto\" becomes an
  // unticked "D:\Arkisto\". Each %userprofile%, in any case, becomes %USERDOCUMENTS%.
  void backupPaths() {
    TGroupSettings s;
    s.BackupPaths = {{"old", true}};
    ReadBackupPathsSection("|?%userprofile%\\Työ", s);
    QCOMPARE(s.BackupPaths, (QList<TCheckedRow>{{"%USERDOCUMENTS%\\Työ", false}}));
    ReadBackupPathsSection("||C:\\Data|D:\\Ar?kisto\\|%UserProfile%\\a%USERPROFILE%", s);
    QCOMPARE(s.BackupPaths,
             (QList<TCheckedRow>{
                 {"C:\\Data", true}, {"D:\\Arkisto\\", false}, {"%USERDOCUMENTS%\\a%USERDOCUMENTS%", true}}));
    s.BackupPaths = {{"C:\\Data", true}, {"%USERDOCUMENTS%\\", false}};
    // Each path is written after a "|", and an unticked one after "|?". An empty list gives an
    // empty text.
    QCOMPARE(WriteBackupPathsSection(s), QStringLiteral("|C:\\Data|?%USERDOCUMENTS%\\"));
    s.BackupPaths.clear();
    QCOMPARE(WriteBackupPathsSection(s), QString());
  }

  // The seven alerts are written in a fixed order with chk 1 or 0. All addresses go in one EMAIL
  // values attribute, with quotes escaped.
  void alerts() {
    TGroupSettings s;
    s.Alerts[0] = true;
    s.Alerts[6] = true;
    s.AlertEmails = "it@x.fi ; \"pomo\"@x.fi";
    const QString written = WriteAlertSection(s);
    QCOMPARE(written,
             kDecl +
                 "<VENAlerts><ALERTS><ALERT name=\"NoLogFiles\" chk=\"1\"/>"
                 "<ALERT name=\"NoSelFilesOver8Days\" chk=\"0\"/><ALERT name=\"NoSelFiles\" chk=\"0\"/>"
                 "<ALERT name=\"NoBckOver8Days\" chk=\"0\"/><ALERT name=\"BckFailed\" chk=\"0\"/>"
                 "<ALERT name=\"OutOfSpace\" chk=\"0\"/><ALERT name=\"LessThan10per\" chk=\"1\"/>"
                 "</ALERTS><EMAILS><EMAIL values=\"it@x.fi ; &quot;pomo&quot;@x.fi\"/></EMAILS>"
                 "</VENAlerts>\r\n");
    TGroupSettings r;
    r.Alerts.fill(true);
    QString failure;
    QVERIFY(ReadAlertSection(written, r, failure));
    QCOMPARE(r.Alerts, s.Alerts);
    // Reading upper-cases the addresses, and r's alerts, all set beforehand, are replaced by those
    // written.
    QCOMPARE(r.AlertEmails, QStringLiteral("IT@X.FI ; \"POMO\"@X.FI"));

    const QString odd =
        "<VENAlerts><alerts><ALERT name=\"BckFailed\" chk=\"true\"/>"
        "<ALERT name=\"OutOfSpace\" chk=\"1\"/><ALERT name=\"Other\" chk=\"1\"/></alerts>"
        "<Emails><EMAIL values=\"a@x.fi\"/><EMAIL values=\"b@x.fi\"/></Emails></VENAlerts>";
    QVERIFY(ReadAlertSection(odd, r, failure));
    QCOMPARE(r.Alerts, (std::array<bool, 7>{false, true, false, false, false, false, false}));
    QCOMPARE(r.AlertEmails, QStringLiteral("B@X.FI"));

    // Addresses typed on several lines keep their line breaks.
    s.AlertEmails = "a@x.fi\nb@x.fi\tc@x.fi";
    // Line breaks and tabs survive the write and the read; only the case changes.
    QVERIFY(ReadAlertSection(WriteAlertSection(s), r, failure));
    QCOMPARE(r.AlertEmails, QStringLiteral("A@X.FI\nB@X.FI\tC@X.FI"));

    r.Alerts.fill(true);
    QVERIFY(ReadAlertSection(QString(), r, failure));  // empty or unparsable: all unticked, no failure
    QCOMPARE(r.Alerts, (std::array<bool, 7>{}));
    // A VENAlerts root without ALERTS passes. Another root fails, and so do an ALERT without chk
    // and an EMAIL without values.
    QVERIFY(ReadAlertSection("<VENAlerts>", r, failure));
    QVERIFY(!ReadAlertSection("<Alerts/>", r, failure));
    QVERIFY(
        !ReadAlertSection("<VENAlerts><ALERTS><ALERT name=\"BckFailed\"/></ALERTS></VENAlerts>", r, failure));
    QVERIFY(!ReadAlertSection("<VENAlerts><ALERTS/><EMAILS><EMAIL/></EMAILS></VENAlerts>", r, failure));
  }

  void deleteRules() {
    TGroupSettings s;
    s.AutoDelete = TAutoDelete::Files;
    s.RemoveDaysOpt1 = "45";
    s.DeleteRules = {{"C:\\A&B [x] 'y' 50%", "10", ""}, {"D:\\Data", "20", ""}};
    s.VersionDeleteRules = {{"%USER%\\R&D", "60", "3"}};
    const QString del = WriteDeleteSection(s);
    QCOMPARE(del,
             Rules(Rule("???", "45", "0") +
                   Rule("C:\\A&amp;amp;B &amp;#91;x&amp;#93; &amp;apos;y&amp;apos; 50&amp;#37;", "10", "0") +
                   Rule("D:\\Data", "20", "0")));
    const QString ver = WriteVersionDeleteSection(s);
    QCOMPARE(ver, Rules(Rule("&amp;#37;USER&amp;#37;\\R&amp;amp;D", "60", "3")));

    TGroupSettings r;
    QString failure;
    // Reading back undoes both layers of escaping and leaves the general rule out of DeleteRules.
    QVERIFY(ReadDeleteSection(del, r, failure));
    QVERIFY(ReadVersionDeleteSection(ver, r, failure));
    QCOMPARE(r.AutoDelete, TAutoDelete::Files);
    QCOMPARE(r.RemoveDaysOpt1, QStringLiteral("45"));
    QCOMPARE(r.DeleteRules, s.DeleteRules);
    QCOMPARE(r.VersionDeleteRules, s.VersionDeleteRules);

    // Disabled with no rules writes an empty, self-closed root without the general rule.
    s.AutoDelete = TAutoDelete::Disabled;
    s.DeleteRules.clear();
    QCOMPARE(WriteDeleteSection(s),
             Rules(QString()).replace("<VenDelHandler></VenDelHandler>", "<VenDelHandler/>"));
  }

  // Blank or unparsable text reads without failure and keeps the defaults 0, 30, 30 and 6. When
  // both sections have a general rule, the mode is 2 and RemoveDaysOpt1 comes from the delete
  // section; days and versions come from the version section, so the row expects 12, 40 and 4. A
  // days value of 0 or of text leaves the 30 defaults. Folder rules are sorted without regard to
  // case, and their escapes are read in any case. A rule without Days fails, and the rules read
  // before it stay.
  void deleteRuleReading_data() {
    QTest::addColumn<QString>("del");
    QTest::addColumn<QString>("ver");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");  // mode | opt1 | days | versions | folder rules
    QTest::newRow("blank") << " "
                           << "<x" << true << "0|30|30|6|";
    QTest::newRow("both general: versions win")
        << Rules(Rule("???", "12", "0")) << Rules(Rule("???", "40", "4")) << true << "2|12|40|4|";
    QTest::newRow("zero or text days")
        << Rules(Rule("???", "0", "0")) << Rules(Rule("???", "x", "0")) << true << "2|30|30|6|";
    QTest::newRow("folder rules sorted, with escapes in any case")
        << Rules(Rule("D:\\b", "5", "0") + Rule("c:\\A&amp;AMP;B&amp;#91;", "7", "0")) << Rules(QString())
        << true << "0|30|30|6|c:\\A&B[=7,D:\\b=5";
    QTest::newRow("Days missing") << Rules(Rule("C:\\a", "5", "0") +
                                           "<DelHandler><Path>C:\\b</Path></DelHandler>")
                                  << Rules(QString()) << false << "0|30|30|6|C:\\a=5";
  }
  // Every version section here reads, so only the delete section's result varies between rows.
  void deleteRuleReading() {
    QFETCH(QString, del);
    QFETCH(QString, ver);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    TGroupSettings s;
    QString failure;
    QCOMPARE(ReadDeleteSection(del, s, failure), ok);
    QVERIFY(ReadVersionDeleteSection(ver, s, failure));
    QStringList rules;
    for (const TFolderRule& r : s.DeleteRules) rules << r.Path + "=" + r.Days;
    QCOMPARE(QStringList({QString::number(int(s.AutoDelete)), s.RemoveDaysOpt1, s.RemoveDays, s.VerRemoveDays,
                          rules.join(",")})
                 .join("|"),
             result);
  }

  // Seven entries are written, Day 0 to 6, each with the same start and end and Checked from the
  // day's slot. Here the declaration is followed by CRLF.
  void timeFrame() {
    TGroupSettings s;
    s.RunStart = "07.00";
    s.RunEnd = "22.00";
    s.TimeFrameDays = {true, false, false, false, false, false, true};
    const QString written = WriteTimeFrameSection(s);
    QString expected = kDecl + "\r\n<TimeFrameHandler>";
    for (int day = 0; day < 7; ++day) {
      expected += QString(
                      "<TimeFrames><Day>%1</Day><Checked>%2</Checked><Start>07.00</Start><End>22.00</End>"
                      "</TimeFrames>")
                      .arg(day)
                      .arg(day == 0 || day == 6 ? "true" : "false");
    }
    QCOMPARE(written, expected + "</TimeFrameHandler>\r\n");
    TGroupSettings r;
    QString failure;
    QVERIFY(ReadTimeFrameSection(written, r, failure));
    QCOMPARE(r.TimeFrameDays, s.TimeFrameDays);
  }

  // Blank or rootless text takes every day from TimeFrame, which is true in timeFrameReading, so
  // all seven are ticked. The root's name is not checked, and Day 7 is skipped. Reading stops at
  // the failing entry and keeps the days ticked before it.
  void timeFrameReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("days");  // Sunday first
    const QString entry = "<TimeFrames><Day>%1</Day><Checked>%2</Checked></TimeFrames>";
    QTest::newRow("blank takes TimeFrame") << "  " << true << "1111111";
    QTest::newRow("no root takes TimeFrame") << "<TimeFrameHandler>" << true << "1111111";
    QTest::newRow("day 7 ignored") << "<T>" + entry.arg(7).arg("true") + entry.arg(1).arg("true") + "</T>"
                                   << true << "0100000";
    QTest::newRow("Checked not Boolean")
        << "<T>" + entry.arg(2).arg("true") + entry.arg(3).arg("ok") + "</T>" << false << "0010000";
    QTest::newRow("Checked missing") << "<T>" + entry.arg(2).arg("1") +
                                            "<TimeFrames><Day>4</Day></TimeFrames></T>"
                                     << false << "0010000";
  }
  void timeFrameReading() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, days);
    TGroupSettings s;
    // TimeFrame is set to true and every day cleared, so falling back to TimeFrame shows as seven
    // ones, and a day ticked by an entry shows as a single one.
    s.TimeFrame = true;
    s.TimeFrameDays.fill(false);
    QString failure;
    QCOMPARE(ReadTimeFrameSection(text, s, failure), ok);
    QString got;
    for (bool d : s.TimeFrameDays) got += d ? "1" : "0";
    QCOMPARE(got, days);
  }

  // The group name is escaped in its attribute. Each member, given as name, id and quota, becomes
  // a workstation element in list order, and with no members the group element closes itself.
  void groupInfo() {
    QCOMPARE(WriteGroupInfoSection("12", "Talous & \"Hallinto\"", 50,
                                   {{"TYÖ-1", "1001", "5"}, {"Kassa", "1002", "5"}}),
             kDecl +
                 "<GROUPINFO><group gid=\"12\" gname=\"Talous &amp; &quot;Hallinto&quot;\" gquota=\"50\">"
                 "<workstation w_id=\"1001\" wname=\"TYÖ-1\" wquota=\"5\"/>"
                 "<workstation w_id=\"1002\" wname=\"Kassa\" wquota=\"5\"/></group></GROUPINFO>\r\n");
    QCOMPARE(WriteGroupInfoSection("3", "Tyhjä", 1, {}),
             kDecl + "<GROUPINFO><group gid=\"3\" gname=\"Tyhjä\" gquota=\"1\"/></GROUPINFO>\r\n");
  }

  // The demo's new group: its record and members are packets the panel reads, and each section
  // the editor reads loads whole.
  void demoSections() {
    // As the checks show, 40 lands in G_QUOTAMAX and 200 in L_QUOTA, and each member's name, id
    // and quota fill W_NAME, W_ID and W_QUOTAMAX.
    const TGroupSections d =
        demo::DemoGroupSections("Työasemat", 40, 200, {{"TYÖ-1", "1001", "5"}, {"Kassa", "1002", "5"}});
    const TDataTable group = ReadDataPacket(d.VENGRPINFO1_XML.toUtf8());
    QCOMPARE(group.RowCount(), 1);
    QCOMPARE(CellText(group, 0, group.FieldIndex(u"G_NAME")), QStringLiteral("Työasemat"));
    QCOMPARE(CellInteger(group, 0, group.FieldIndex(u"L_QUOTA")), 200);
    QCOMPARE(CellInteger(group, 0, group.FieldIndex(u"G_QUOTAMAX")), 40);
    const TDataTable members = ReadDataPacket(d.VENGRPINFO2_XML.toUtf8());
    QCOMPARE(members.RowCount(), 2);
    QCOMPARE(CellText(members, 1, members.FieldIndex(u"W_NAME")), QStringLiteral("Kassa"));
    QCOMPARE(CellText(members, 0, members.FieldIndex(u"W_ID")), QStringLiteral("1001"));
    QCOMPARE(CellInteger(members, 0, members.FieldIndex(u"W_QUOTAMAX")), 5);

    // One record is read through every section in turn, and each read must pass. The demo gives
    // two custom types and the Files delete mode.
    TGroupSettings s;
    QString failure;
    QVERIFY2(ReadConfSection(d.VENCONF_XML, s, failure), qPrintable(failure));
    QVERIFY2(ReadDeltaSection(d.VDDELTA_XML, s, failure), qPrintable(failure));
    QVERIFY2(ReadFilterSection(d.VENFILTER_XML, s, failure), qPrintable(failure));
    QVERIFY2(ReadAlertSection(d.VENALERT_XML, s, failure), qPrintable(failure));
    QVERIFY2(ReadDeleteSection(d.VENDEL_XML, s, failure), qPrintable(failure));
    QVERIFY2(ReadVersionDeleteSection(d.VENVERDEL_XML, s, failure), qPrintable(failure));
    QVERIFY2(ReadTimeFrameSection(d.VENTF_XML, s, failure), qPrintable(failure));
    QCOMPARE(s.CustomTypes.size(), 2);
    QCOMPARE(s.AutoDelete, TAutoDelete::Files);
  }
};

QTEST_GUILESS_MAIN(TestGroupSections)
#include "test_group_sections.moc"
