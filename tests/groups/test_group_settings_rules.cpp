// The settings editor's rules without a window: times, clamps, spin steps, the delete-rule
// controls, the nested-path rule, adding paths and file types, the address filters.
#include <QTest>

#include "groups/group_settings_rules.h"

using namespace tallimo;

// Registering TPathList and TPathOutcome as meta-types lets QTest::addColumn and QFETCH carry them
// as columns in the data-driven addingPaths test.
Q_DECLARE_METATYPE(tallimo::TPathList)
Q_DECLARE_METATYPE(tallimo::TPathOutcome)

class TestGroupSettingsRules : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The rows expect two hour digits, a point and two minute digits, with hours 00 to 23 and
  // minutes 00 to 59. A single hour digit, a leading blank, an underscore in an unfilled position,
  // a colon, a second point, a missing minute part, a sign and empty text are all rejected.
  void validTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("07.00") << "07.00" << true;
    QTest::newRow("23.59") << "23.59" << true;
    QTest::newRow("00.00") << "00.00" << true;
    QTest::newRow("24.00") << "24.00" << false;
    QTest::newRow("12.60") << "12.60" << false;
    QTest::newRow("one hour digit, blank") << " 7.00" << false;
    QTest::newRow("one hour digit") << "7.00" << false;
    QTest::newRow("unfilled") << "1_.00" << false;
    QTest::newRow("unfilled minutes") << "12.0_" << false;
    QTest::newRow("colon") << "12:00" << false;
    QTest::newRow("two points") << "12.0.0" << false;
    QTest::newRow("point last") << "12." << false;
    QTest::newRow("negative") << "-1.00" << false;
    QTest::newRow("empty") << "" << false;
  }
  // Each row makes one IsValidTime call and compares only its boolean result.
  void validTimes() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidTime(text), valid);
  }

  // ClampFileSize turns empty or non-numeric text into "100". It lowers anything above 9999 to
  // "9999" and raises negatives to "0", while both bounds pass unchanged.
  void clampsAndSpins() {
    QCOMPARE(ClampFileSize(""), QStringLiteral("100"));
    QCOMPARE(ClampFileSize("x"), QStringLiteral("100"));
    QCOMPARE(ClampFileSize("12345"), QStringLiteral("9999"));
    QCOMPARE(ClampFileSize("-5"), QStringLiteral("0"));
    QCOMPARE(ClampFileSize("9999"), QStringLiteral("9999"));
    QCOMPARE(ClampFileSize("0"), QStringLiteral("0"));

    // ClampRemoveDays keeps values in 1..1000. Blank text becomes "30", "1001" becomes "1000", and
    // both "0" and "-3" become "1".
    QCOMPARE(ClampRemoveDays(" "), QStringLiteral("30"));
    QCOMPARE(ClampRemoveDays("1001"), QStringLiteral("1000"));
    QCOMPARE(ClampRemoveDays("1000"), QStringLiteral("1000"));
    QCOMPARE(ClampRemoveDays("0"), QStringLiteral("1"));
    QCOMPARE(ClampRemoveDays("-3"), QStringLiteral("1"));
    QCOMPARE(ClampRemoveDays("45"), QStringLiteral("45"));

    // SpinUp adds one but never passes the given ceiling ("998" with 999 gives "999", "999"
    // stays). A value already above the ceiling is left as it is rather than lowered. SpinDown has
    // no ceiling ("1000" gives "999") and stops at 1.
    QCOMPARE(SpinUp("5", 6), QStringLiteral("6"));
    QCOMPARE(SpinUp("6", 6), QStringLiteral("6"));
    QCOMPARE(SpinUp("998", 999), QStringLiteral("999"));
    QCOMPARE(SpinUp("999", 999), QStringLiteral("999"));
    QCOMPARE(SpinUp("1000", 999), QStringLiteral("1000"));  // a clamped or stored value above stays
    QCOMPARE(SpinDown("1000"), QStringLiteral("999"));
    QCOMPARE(SpinDown("2"), QStringLiteral("1"));
    QCOMPARE(SpinDown("1"), QStringLiteral("1"));
  }

  // QCOMPARE needs equality on TDeleteRuleControls, so the three flags are compared as a whole.
  // Disabled enables none, Files only the first flag, and Versions the second and third.
  void deleteRuleControls() {
    QCOMPARE(DeleteRuleControls(TAutoDelete::Disabled), (TDeleteRuleControls{false, false, false}));
    QCOMPARE(DeleteRuleControls(TAutoDelete::Files), (TDeleteRuleControls{true, false, false}));
    QCOMPARE(DeleteRuleControls(TAutoDelete::Versions), (TDeleteRuleControls{false, true, true}));
  }

  // The rule edits the list in place. The unticked "C:\Data\" unticks the later rows that start
  // with it, "C:\Data\Sub\" and "C:\Data\Sub\x". "C:\Other\" keeps its tick, and so does
  // "c:\data\Low", so the prefix match is case-sensitive. "D:\" is unticked, but no row after it
  // lies under it.
  void nestedPaths() {
    QList<TCheckedRow> rows{{"C:\\Data\\", false},      {"C:\\Data\\Sub\\", true}, {"C:\\Other\\", true},
                            {"C:\\Data\\Sub\\x", true}, {"c:\\data\\Low", true},   {"D:\\", false}};
    ApplyNestedPathRule(rows);
    QCOMPARE(rows, (QList<TCheckedRow>{{"C:\\Data\\", false},
                                       {"C:\\Data\\Sub\\", false},
                                       {"C:\\Other\\", true},
                                       {"C:\\Data\\Sub\\x", false},
                                       {"c:\\data\\Low", true},
                                       {"D:\\", false}}));
    // Only rows after the unticked one follow it.
    QList<TCheckedRow> before{{"C:\\Data\\Sub\\", true}, {"C:\\Data\\", false}};
    // The ticked subfolder comes before its unticked parent and stays ticked, so the rule only
    // looks at rows that follow an unticked one.
    ApplyNestedPathRule(before);
    QVERIFY(before[0].Checked);
  }

  // Each row gives the target list, the typed text, the expected outcome, the stored Path and the
  // text left in the editor (EditText). Empty strings in the last two columns mean "not checked"
  // for Invalid rows.
  void addingPaths_data() {
    QTest::addColumn<TPathList>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TPathOutcome>("outcome");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("edit");
    const auto backup = TPathList::BackupPaths;
    const auto del = TPathList::DeleteRules;
    const auto ver = TPathList::VersionDeleteRules;
    // Macro names are upper-cased in both Path and EditText. "%USER%" alone gains a trailing
    // backslash in Path only, while "%USERDOCUMENTS%" alone gains none.
    QTest::newRow("macro upper-cased")
        << backup << "%userdocuments%\\Työ" << TPathOutcome::Added << "%USERDOCUMENTS%\\Työ"
        << "%USERDOCUMENTS%\\Työ";
    QTest::newRow("%USER% alone") << backup << "%User%" << TPathOutcome::Added << "%USER%\\"
                                  << "%USER%";
    QTest::newRow("%USERDOCUMENTS% alone")
        << del << "%userdocuments%" << TPathOutcome::Added << "%USERDOCUMENTS%"
        << "%USERDOCUMENTS%";
    // Network shares, doubled backslashes, '>', '?' and a '%' that starts no macro are all
    // Invalid, whatever the list.
    QTest::newRow("network share") << backup << "\\\\palvelin\\jako" << TPathOutcome::Invalid << ""
                                   << "";
    QTest::newRow("double backslash") << del << "C:\\a\\\\b" << TPathOutcome::Invalid << ""
                                      << "";
    QTest::newRow(">") << backup << "C:\\a>b" << TPathOutcome::Invalid << ""
                       << "";
    QTest::newRow("?") << del << "C:\\a?b" << TPathOutcome::Invalid << ""
                       << "";
    QTest::newRow("% without a macro") << del << "C:\\50%" << TPathOutcome::Invalid << ""
                                       << "";
    // After a macro, '?' is accepted in a version delete rule, but in the default backup paths
    // both '?' and '|' stay Invalid.
    QTest::newRow("? with a macro, folder rule")
        << ver << "%USER%\\a?b" << TPathOutcome::Added << "%USER%\\a?b"
        << "%USER%\\a?b";
    QTest::newRow("? with a macro, default path") << backup << "%USER%\\a?b" << TPathOutcome::Invalid << ""
                                                  << "";
    QTest::newRow("| with a macro, default path") << backup << "%USER%\\a|b" << TPathOutcome::Invalid << ""
                                                  << "";
    // A path with no drive gives NoDrive and keeps the text. Blank text gives Empty and leaves the
    // blanks in the editor.
    QTest::newRow("no drive") << backup << "Data\\" << TPathOutcome::NoDrive << "Data\\"
                              << "Data\\";
    QTest::newRow("blank") << backup << "   " << TPathOutcome::Empty << ""
                           << "   ";
    // Path gets the drive letter upper-cased, but EditText keeps what was typed.
    QTest::newRow("drive upper-cased") << backup << "c:\\Data\\" << TPathOutcome::Added << "C:\\Data\\"
                                       << "c:\\Data\\";
    // Folder-rule lists store the path without its trailing backslash, while backup paths keep it,
    // because there a trailing backslash marks a folder rather than a file.
    QTest::newRow("trailing backslash, folder rule")
        << del << "C:\\Data\\" << TPathOutcome::Added << "C:\\Data"
        << "C:\\Data\\";
    QTest::newRow("trailing backslash, default path")
        << backup << "C:\\Data\\" << TPathOutcome::Added << "C:\\Data\\"
        << "C:\\Data\\";
    // The drive counts twice: on its own and at the head of the directory.
    const QString dir448 = "C:\\" + QString(444, 'a') + "\\";
    const QString dir449 = "C:\\" + QString(445, 'a') + "\\";
    QTest::newRow("drive and directory 450") << backup << dir448 << TPathOutcome::Added << dir448 << dir448;
    QTest::newRow("drive and directory 451")
        << backup << dir449 << TPathOutcome::DirectoryTooLong << dir449 << dir449;
    // A 256-character final name gives NameTooLong and keeps the path as typed.
    QTest::newRow("name of 256") << backup << "C:\\" + QString(256, 'n') << TPathOutcome::NameTooLong
                                 << "C:\\" + QString(256, 'n') << "C:\\" + QString(256, 'n');
  }
  // The target and other lists are empty and the notice is not asked for, so only the typed text
  // decides the outcome. Path is checked unless the outcome is Invalid, and EditText only when the
  // row gives one.
  void addingPaths() {
    QFETCH(TPathList, list);
    QFETCH(QString, typed);
    QFETCH(TPathOutcome, outcome);
    QFETCH(QString, path);
    QFETCH(QString, edit);
    const TPathAddition a = CheckPathAddition(list, typed, {}, {}, false);
    QCOMPARE(a.Outcome, outcome);
    if (outcome != TPathOutcome::Invalid) QCOMPARE(a.Path, path);
    if (!edit.isEmpty()) QCOMPARE(a.EditText, edit);
  }

  // The third argument is the target list and the fourth the other folder-rule list. "c:\data\"
  // matches the listed "C:\Data" despite the case and the trailing backslash, so the duplicate
  // check ignores both.
  void pathDuplicatesAndNotice() {
    const QStringList folders{"C:\\Data"};
    TPathAddition a = CheckPathAddition(TPathList::DeleteRules, "c:\\data\\", folders, {}, false);
    QCOMPARE(a.Outcome, TPathOutcome::AlreadyListed);
    QVERIFY(a.InTarget && !a.InOther);
    a = CheckPathAddition(TPathList::VersionDeleteRules, "C:\\Data", {}, folders, false);
    QVERIFY(!a.InTarget && a.InOther);
    a = CheckPathAddition(TPathList::VersionDeleteRules, "C:\\Data", folders, folders, false);
    QVERIFY(a.InTarget && a.InOther);  // both messages
    // The default paths are not compared with the folder rules.
    a = CheckPathAddition(TPathList::BackupPaths, "C:\\Data", {}, folders, true);
    QCOMPARE(a.Outcome, TPathOutcome::Added);
    QVERIFY(a.Notice);
    QVERIFY(!CheckPathAddition(TPathList::BackupPaths, "C:\\Data", {}, {}, false).Notice);
    QVERIFY(!CheckPathAddition(TPathList::BackupPaths, "C:\\Data\\", {}, {}, true).Notice);
    QVERIFY(!CheckPathAddition(TPathList::BackupPaths, "C:\\Data\\a.txt", {}, {}, true).Notice);
    QVERIFY(!CheckPathAddition(TPathList::DeleteRules, "C:\\Data", {}, {}, true).Notice);
    // The notice text is compared character for character, including the CR inside it, so any
    // change to the message must be repeated here.
    QCOMPARE(
        PathNoticeText(),
        QStringLiteral("Huomaathan, että lisäämällä polun varmistukseeen tulee polun lopussa olla \\ -merkki "
                       "\r muutoin kyseessä on tiedosto."));
  }

  // A custom type is trimmed, lower-cased and given a leading dot, so " PST " becomes ".pst". "x",
  // ".do" and ".accdb" give Fixed, and "TMP" matches the listed ".tmp" without regard to case or
  // the dot.
  void addingTypes() {
    const QList<TCheckedRow> rows{{".tmp", true}};
    QCOMPARE(CheckCustomTypeAddition(" PST ", rows).Type, QStringLiteral(".pst"));
    QCOMPARE(CheckCustomTypeAddition(" PST ", rows).Outcome, TTypeOutcome::Added);
    QCOMPARE(CheckCustomTypeAddition("x", rows).Outcome, TTypeOutcome::Fixed);  // inside ".xls"
    QCOMPARE(CheckCustomTypeAddition(".do", rows).Outcome, TTypeOutcome::Fixed);
    QCOMPARE(CheckCustomTypeAddition(".accdb", rows).Outcome, TTypeOutcome::Fixed);
    QCOMPARE(CheckCustomTypeAddition("TMP", rows).Outcome, TTypeOutcome::AlreadyListed);
    QCOMPARE(CheckCustomTypeAddition("  ", rows).Outcome, TTypeOutcome::Empty);
    // The delta check accepts "xls", even though "x" is Fixed for the custom check. It still finds
    // ".Tmp" among the rows regardless of case.
    QCOMPARE(CheckDeltaTypeAddition("xls", rows).Outcome, TTypeOutcome::Added);
    QCOMPARE(CheckDeltaTypeAddition(".Tmp", rows).Outcome, TTypeOutcome::AlreadyListed);
  }

  void addressFilters() {
    QCOMPARE(FilteredText("Pekka.Virtanen@Yritys-1.fi; b_c@x.fi \"&,", WeekReportEmailCharAccepted),
             QStringLiteral("Pekka.Virtanen@Yritys-1.fi; b_c@x.fi "));
    QCOMPARE(FilteredText("Äijä@x.fi", WeekReportEmailCharAccepted), QStringLiteral("ij@x.fi"));
    QCOMPARE(FilteredText("a\"b&c ; d@x.fi", AlertEmailCharAccepted), QStringLiteral("abc ; d@x.fi"));
  }
};

// The GUI-less main runs on QCoreApplication, so every rule here must work without widgets.
QTEST_GUILESS_MAIN(TestGroupSettingsRules)
#include "test_group_settings_rules.moc"
