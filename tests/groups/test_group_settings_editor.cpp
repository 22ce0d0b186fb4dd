// The settings editor on a real window: loading the sections into the controls, the user's
// edits, the reset, the checks, and the exact sections it builds back.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "demo_group_sections.h"
#include "groups/group_settings_editor.h"
#include "groups/group_settings_sections.h"
#include "groups/spin_button.h"
#include "service/local_log.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"

using namespace tallimo;

namespace {

// Every test that loads data starts from this one demo set; the values later tests expect after
// loading come from what it returns. Examples are the 18.00 run time, the .mdb and .pst delta
// types and the single version rule.
TGroupSections Demo() {
  return demo::DemoGroupSections("Talous", 50, 200, {{"TYÖ-1", "1001", "5"}});
}

// Returns an empty string when the log cannot be opened, so a later contains() check fails instead
// of the test crashing.
QString ReadLog() {
  QFile f(LogFilePath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll());  // the log is written in Windows-1252
}

// Flattens each top-level item into one string so a whole list can be compared at once. Columns
// are joined with "|", and checkable items get " [x]" or " [ ]". For example, a checked one-column
// item gives ".mdb [x]", and a plain three-column row gives "C:\\Yritys\\Arkisto|365|2". Child
// items are not visited.
QStringList Rows(const QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    QString row = item->text(0);
    for (int c = 1; c < list->columnCount(); ++c) row += "|" + item->text(c);
    // The tick is read from column 0 only, and only for items flagged user-checkable, so rows of
    // lists without ticks carry no mark.
    if (item->flags() & Qt::ItemIsUserCheckable) row += item->checkState(0) == Qt::Checked ? " [x]" : " [ ]";
    rows << row;
  }
  return rows;
}

}  // namespace

// Each private slot is one test on a fresh, shown editor built in init(). The helpers reach the
// editor's controls by object name and drive them the way a user would.
class TestGroupSettingsEditor : public QObject {
  Q_OBJECT

  template <typename T>
  T* Get(const char* name) {
    // findChild searches the whole widget tree by object name. qFatal stops the run at once, so a
    // renamed control shows up as a named failure rather than a null dereference.
    T* w = editor_->findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
  }
  QCheckBox* Box(const char* name) { return Get<QCheckBox>(name); }
  QLineEdit* Edit(const char* name) { return Get<QLineEdit>(name); }
  QTreeWidget* List(const char* name) { return Get<QTreeWidget>(name); }
  QPushButton* Button(const char* name) { return Get<QPushButton>(name); }
  QRadioButton* Radio(const char* name) { return Get<QRadioButton>(name); }

  // The click is a real mouse click, so the button's handler runs exactly as it does for a user,
  // after the text is already in the edit.
  void TypeAndClick(const char* edit, const QString& text, const char* button) {
    Edit(edit)->setText(text);
    QTest::mouseClick(Button(button), Qt::LeftButton);
  }

  // The sections as the editor builds them after loading `loaded`.
  TGroupSections Built(const TGroupSections& loaded) {
    // BuildSections writes into an existing set. Starting from a copy of the loaded sections lets
    // tests check that fields the editor does not write come back unchanged.
    TGroupSections built = loaded;
    editor_->BuildSections(built);
    return built;
  }

  // Both are recreated for each test. In cleanup() the editor is destroyed first, while the dialog
  // recorder still exists.
  std::unique_ptr<TGroupSettingsEditor> editor_;
  std::unique_ptr<test::TDialogRecorder> dialogs_;

 private Q_SLOTS:
  void init() {
    // Clearing the log makes ReadLog() see only the entries written by the current test.
    QFile::remove(LogFilePath());
    dialogs_ = std::make_unique<test::TDialogRecorder>();
    editor_ = std::make_unique<TGroupSettingsEditor>();
    // Showing the window lets tab visibility, enabling and focus behave as on screen. Reset() then
    // puts every test that does not call Load in the default state.
    editor_->resize(900, 600);
    editor_->show();
    editor_->Reset();
  }
  void cleanup() {
    editor_.reset();
    dialogs_.reset();
  }

  void pagesAndDesign() {
    auto* pages = Get<QTabWidget>("SettingsPageControl");
    QStringList shown, all;
    for (int i = 0; i < pages->count(); ++i) {
      all << pages->tabText(i);
      if (pages->isTabVisible(i)) shown << pages->tabText(i);
    }
    QCOMPARE(all, (QStringList{"Ajastus", "Hälytykset", "Komentojonot", "Suodatus",
                               "Varmistuksen oletuspolut", "Varmistuksen poistosäännöt",
                               "Versiointi ja Delta", "Delta", "Oikeudet", "Yhteys", "Sähköpostiosoite"}));
    // Two of the eleven tabs are hidden, so nine remain visible.
    QCOMPARE(shown.size(), 9);
    QVERIFY(!shown.contains("Oikeudet") && !shown.contains("Delta"));
    // findChildren is recursive, so boxes nested inside inner layouts of the group count toward
    // the 30.
    QCOMPARE(Get<QGroupBox>("gbFileTypes")->findChildren<QCheckBox*>().size(), 30);
    QCOMPARE(Edit("edCmdBeforeBCK")->maxLength(), 50);
    QCOMPARE(Edit("edAddPath")->maxLength(), 705);
    QCOMPARE(Edit("edExludeFT")->maxLength(), 6);
    QCOMPARE(Edit("EmailWeekReportEdit")->maxLength(), 100);
    QVERIFY(Edit("edRemoveDays")->isReadOnly());
  }

  // Loading the demo's sections and building them again gives the same texts, the client's own
  // configuration elements included.
  void roundTrip() {
    const TGroupSections demo = Demo();
    // The spy is attached before Load, so a zero count shows that loading alone never signals a
    // user edit.
    QSignalSpy edited(editor_.get(), &TGroupSettingsEditor::Edited);
    QVERIFY(editor_->Load(demo));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(Edit("mRunTime")->text(), QStringLiteral("18.00"));
    QVERIFY(Radio("RunDaily")->isChecked());
    QCOMPARE(Edit("TRStartTime")->displayText(), QStringLiteral("07.00"));
    QVERIFY(Box("cbTFRunMonday")->isChecked() && !Box("cbTFRunSunday")->isChecked());
    QCOMPARE(Rows(List("lvDelta")), (QStringList{".mdb [x]", ".pst [x]"}));
    QCOMPARE(Rows(List("ExludedFileTypes")), (QStringList{".iso [x]", ".tmp [x]"}));
    // The second default path is loaded unticked.
    QCOMPARE(Rows(List("lvBckPaths")),
             (QStringList{"%USERDOCUMENTS%\\ [x]", "%USERDOCUMENTS%\\Lataukset\\ [ ]"}));
    QVERIFY(Box("cbAlert1")->isChecked() && Box("cbAlert4")->isChecked() && !Box("cbAlert5")->isChecked());
    QVERIFY(Radio("rbAutoRemove")->isChecked());
    QCOMPARE(Edit("edRemoveDaysOpt1")->text(), QStringLiteral("90"));
    // With automatic removal chosen, only the option's own day edit is enabled.
    QVERIFY(Edit("edRemoveDaysOpt1")->isEnabled() && !Edit("edRemoveDays")->isEnabled());
    QCOMPARE(Rows(List("lvAutoVerRemove")), QStringList{"C:\\Yritys\\Arkisto|365|2"});

    // Each section is compared on its own, so a failure names the section that differs.
    const TGroupSections built = Built(demo);
    QCOMPARE(built.VENCONF_XML, demo.VENCONF_XML);
    QCOMPARE(built.VDDATANET_XML, demo.VDDATANET_XML);
    QCOMPARE(built.VDDELTA_XML, demo.VDDELTA_XML);
    QCOMPARE(built.VENFILTER_XML, demo.VENFILTER_XML);
    QCOMPARE(built.VENALERT_XML, demo.VENALERT_XML);
    QCOMPARE(built.VENDEL_XML, demo.VENDEL_XML);
    QCOMPARE(built.VENVERDEL_XML, demo.VENVERDEL_XML);
    QCOMPARE(built.VENTF_XML, demo.VENTF_XML);
    QCOMPARE(built.VENGRPINFO_XML, demo.VENGRPINFO_XML);  // the panel's, untouched
  }

  // Changes made on the pages reach the sections.
  void editsReachTheSections() {
    const TGroupSections demo = Demo();
    QVERIFY(editor_->Load(demo));
    // Attached after Load, so only the changes below are counted.
    QSignalSpy edited(editor_.get(), &TGroupSettingsEditor::Edited);
    QTest::mouseClick(Radio("NoScheduling"), Qt::LeftButton);
    QVERIFY(!Edit("mRunTime")->isEnabled());
    QVERIFY(edited.count() > 0);
    Box("cbFT_XLS")->click();
    Box("cbTFRunMonday")->click();
    // Unticking versions disables the count combo, and the build then writes a count of 0.
    Box("cbUseVersions")->click();
    QVERIFY(!Get<QComboBox>("cbVersions")->isEnabled());
    // The spaces around the address do not reach the built section.
    Edit("EmailWeekReportEdit")->setText(" raportit@esimerkki.fi ");
    Radio("rbAutoVerRemove")->click();
    QVERIFY(Edit("edRemoveDays")->isEnabled() && Edit("edVerRemoveDays")->isEnabled());
    QVERIFY(!Edit("edRemoveDaysOpt1")->isEnabled());
    Get<QPlainTextEdit>("mEmail")->setPlainText("it@x.fi ; pomo@x.fi");

    const TGroupSections built = Built(demo);
    // Choosing no scheduling is written as frequency 3.
    QVERIFY(built.VENCONF_XML.contains("<RunFrequency>3</RunFrequency>"));
    QVERIFY(built.VENCONF_XML.contains("<VerCount>0</VerCount>"));
    QVERIFY(built.VENCONF_XML.contains("<email>raportit@esimerkki.fi</email>"));
    QVERIFY(built.VENCONF_XML.contains("<TimeFrame>true</TimeFrame>"));  // Tuesday .. Friday are still on
    QVERIFY(built.VENFILTER_XML.contains("<FileType>.xls</FileType><Che>1</Che>"));
    // Monday is stored as Day 1, and unticking it writes Checked false.
    QVERIFY(built.VENTF_XML.contains("<Day>1</Day><Checked>false</Checked>"));
    // The memo text is written into the attribute as typed, with the spaces and semicolon kept.
    QVERIFY(built.VENALERT_XML.contains("values=\"it@x.fi ; pomo@x.fi\""));
    // The version rule replaces the general delete rule: only one general rule is written.
    QVERIFY(!built.VENDEL_XML.contains("???"));
    QVERIFY(built.VENVERDEL_XML.contains(
        "<DelHandler><Path>?\?\?</Path><Days>30</Days><Subfolders>6</Subfolders>"));
  }

  // Every kind of user change enables saving; loading and resetting do not.
  void editedByEveryKindOfChange() {
    QVERIFY(editor_->Load(Demo()));
    QSignalSpy edited(editor_.get(), &TGroupSettingsEditor::Edited);
    // Each entry pairs a name, shown if the check fails, with one kind of user change.
    const QList<std::pair<const char*, std::function<void()>>> changes{
        {"box", [this] { Box("cbConn1")->click(); }},
        {"radio", [this] { Radio("RunSelectedDays")->click(); }},
        {"edit", [this] { QTest::keyClicks(Edit("edCmdAfterBCK"), "x"); }},
        {"memo", [this] { QTest::keyClicks(Get<QPlainTextEdit>("mEmail"), "a"); }},
        {"combo", [this] { Get<QComboBox>("cbFilterFileSize")->activated(0); }},
        {"list tick", [this] { List("lvDelta")->topLevelItem(0)->setCheckState(0, Qt::Unchecked); }},
        {"list selection",
         [this] { List("ExludedFileTypes")->setCurrentItem(List("ExludedFileTypes")->topLevelItem(1)); }},
        {"list removal", [this] { Button("btRemoveCustomFT")->click(); }},
        {"spin", [this] { Get<TSpinButton>("sbRemoveDaysOpt1")->Up()->click(); }},
        {"entering a general delete rule",
         [this] {
           // A focus-in sent straight to the version rule's radio, with a tab reason, stands for
           // the user tabbing into that rule. The test expects this alone to signal an edit.
           QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
           QCoreApplication::sendEvent(Radio("rbAutoVerRemove"), &in);
         }},
    };
    // Every change must raise the count, so a control that stays silent is reported by its name.
    for (const auto& [name, change] : changes) {
      const qsizetype before = edited.count();
      change();
      QVERIFY2(edited.count() > before, name);
    }
    // Choosing selected days by the earlier click enabled the day group.
    QVERIFY(Get<QWidget>("gbSelectedDays")->isEnabled());
    // Reset followed by Load must add nothing to the count, even after many user edits.
    const qsizetype before = edited.count();
    editor_->Reset();
    QVERIFY(editor_->Load(Demo()));
    QCOMPARE(edited.count(), before);
  }

  void resetDefaultsAndWhatItLeaves() {
    QVERIFY(editor_->Load(Demo()));
    // These controls are changed before Reset. Some are restored by it and some are left as set.
    Box("cbUseMontlyVersion")->setChecked(true);
    Radio("rbLimitedRights")->setChecked(true);
    Edit("EmailWeekReportEdit")->setText("a@x.fi");
    Get<QTabWidget>("SettingsPageControl")->setCurrentIndex(3);
    Get<QTabWidget>("PageControl_DeleteRules")->setCurrentIndex(1);
    // Attached after the setup, so only Reset itself is measured.
    QSignalSpy edited(editor_.get(), &TGroupSettingsEditor::Edited);
    editor_->Reset();
    QCOMPARE(edited.count(), 0);
    // Reset's defaults differ from the demo's loaded values, for example 15.00 here against 18.00
    // after loading.
    QCOMPARE(Edit("mRunTime")->text(), QStringLiteral("15.00"));
    QVERIFY(Radio("RunDaily")->isChecked());
    QCOMPARE(Edit("TRStartTime")->text(), QStringLiteral("00.00"));
    QCOMPARE(Get<QComboBox>("cbVersions")->currentText(), QStringLiteral("6"));
    QVERIFY(Box("cbUseVersions")->isChecked());
    QCOMPARE(Edit("edFilterFileSize")->text(), QStringLiteral("10"));
    QCOMPARE(Get<QComboBox>("cbFilterFileSize")->currentText(), QStringLiteral("GB"));
    QCOMPARE(List("ExludedFileTypes")->topLevelItemCount(), 0);
    QCOMPARE(List("lvBckPaths")->topLevelItemCount(), 0);
    QCOMPARE(List("lvAutoVerRemove")->topLevelItemCount(), 0);
    QVERIFY(!Box("cbAlert1")->isChecked());
    QVERIFY(Radio("rbDisableAutoRemove")->isChecked());
    QVERIFY(!Edit("edRemoveDaysOpt1")->isEnabled());
    QCOMPARE(Edit("edRemoveDays")->text(), QStringLiteral("30"));
    QCOMPARE(Edit("edVerRemoveDays")->text(), QStringLiteral("6"));
    QCOMPARE(Edit("edVerRemoveVer")->text(), QStringLiteral("2"));
    // Reset returns both tab controls to their first page from pages 3 and 1.
    QCOMPARE(Get<QTabWidget>("SettingsPageControl")->currentIndex(), 0);
    QCOMPARE(Get<QTabWidget>("PageControl_DeleteRules")->currentIndex(), 0);
    // Left as they were.
    QCOMPARE(List("lvDelta")->topLevelItemCount(), 2);
    QVERIFY(Box("cbUseMontlyVersion")->isChecked());
    QVERIFY(Radio("rbLimitedRights")->isChecked());
    QCOMPARE(Edit("EmailWeekReportEdit")->text(), QStringLiteral("a@x.fi"));
    QVERIFY(Box("cbTFRunMonday")->isChecked());
  }

  void loadFailures() {
    TGroupSections s = Demo();
    // With the element removed, the Monday value reads as empty text and fails the Boolean parse.
    s.VENCONF_XML.remove("<RunMonday>false</RunMonday>");
    // Taken before loading, this shows that the delta list, filled later in Load, stays as it was
    // once the configuration section fails.
    const QStringList deltaBefore = Rows(List("lvDelta"));
    QVERIFY(!editor_->Load(s));
    QVERIFY(ReadLog().contains(" : Error: '' is not a valid Boolean value"));
    QCOMPARE(Edit("mRunTime")->text(), QStringLiteral("18.00"));  // read before the failure
    QCOMPARE(Rows(List("lvDelta")), deltaBefore);                 // never reached
    // The editor was reset in init(), and the failed load adds no default paths.
    QCOMPARE(List("lvBckPaths")->topLevelItemCount(), 0);

    // Later sections fail, are logged, and the load goes on.
    editor_->Reset();
    // In this case the configuration section is valid, and only later sections are broken.
    s = Demo();
    s.VENALERT_XML = "<Hälytykset/>";
    // This delete rule has a path but no days or subfolders. Its failure is logged under
    // DELHANDLER_XML.
    s.VENDEL_XML = "<VenDelHandler><DelHandler><Path>C:\\a</Path></DelHandler></VenDelHandler>";
    s.VENTF_XML =
        "<TimeFrameHandler><TimeFrames><Day>1</Day><Checked>ehkä</Checked></TimeFrames></TimeFrameHandler>";
    QVERIFY(!editor_->Load(s));
    const QString log = ReadLog();
    QVERIFY(log.contains(" : VENALERT_XML: "));
    QVERIFY(log.contains(" : DELHANDLER_XML: "));
    QVERIFY(log.contains(" : VENTF_XML: 'ehkä' is not a valid Boolean value"));
    QCOMPARE(Rows(List("lvAutoVerRemove")), QStringList{"C:\\Yritys\\Arkisto|365|2"});  // went on
    // This load runs without a Reset. An empty delta section also fails and is logged under its
    // section name.
    s.VDDELTA_XML.clear();
    QVERIFY(!editor_->Load(s));
    QVERIFY(ReadLog().contains(" : VDDELTA_XML: "));
  }

  // A stored version count above 6 is saved as it came until the user picks a count.
  void versionCountAboveSix() {
    TGroupSections s = Demo();
    // Nine is more than the combo's six entries, as the count after Reset shows.
    s.VENCONF_XML.replace("<VerCount>6</VerCount>", "<VerCount>9</VerCount>");
    QVERIFY(editor_->Load(s));
    auto* versions = Get<QComboBox>("cbVersions");
    QCOMPARE(versions->currentText(), QStringLiteral("9"));
    // While the user has not picked a count, the built configuration text is identical to what was
    // loaded.
    QCOMPARE(Built(s).VENCONF_XML, s.VENCONF_XML);
    // Index 2 holds "3", so the build then writes that value.
    versions->setCurrentIndex(2);
    QVERIFY(Built(s).VENCONF_XML.contains("<VerCount>3</VerCount>"));
    editor_->Reset();
    // Reset removes the extra "9" entry, leaving six entries with "6" chosen.
    QCOMPARE(versions->count(), 6);
    QCOMPARE(versions->currentText(), QStringLiteral("6"));
  }

  // A blank time-window section does not leave the previous group's days in the boxes.
  void blankTimeWindowTakesTimeFrame() {
    QVERIFY(editor_->Load(Demo()));
    QVERIFY(Box("cbTFRunMonday")->isChecked());
    editor_->Reset();
    TGroupSections s = Demo();
    s.VENCONF_XML.replace("<TimeFrame>true</TimeFrame>", "<TimeFrame>false</TimeFrame>");
    // With the time-frame section empty, the day boxes are set from the TimeFrame flag in the
    // configuration.
    s.VENTF_XML.clear();
    QVERIFY(editor_->Load(s));
    // Only these four of the seven days are checked here.
    for (const char* day : {"cbTFRunSunday", "cbTFRunMonday", "cbTFRunFriday", "cbTFRunSaturday"})
      QVERIFY2(!Box(day)->isChecked(), day);
    s.VENCONF_XML.replace("<TimeFrame>false</TimeFrame>", "<TimeFrame>true</TimeFrame>");
    // Loaded again without a Reset: with TimeFrame true and no days listed, Sunday and Saturday
    // come up ticked.
    QVERIFY(editor_->Load(s));
    QVERIFY(Box("cbTFRunSunday")->isChecked() && Box("cbTFRunSaturday")->isChecked());
  }

  void validateTimes() {
    auto* pages = Get<QTabWidget>("SettingsPageControl");
    // The default times set by Reset in init() pass, and no dialog is shown.
    QVERIFY(editor_->ValidateTimes());
    QVERIFY(dialogs_->Records.isEmpty());
    Edit("TREndTime")->setText("24.00");
    // Both edits are now invalid. The end time was set first, yet the start time is the one
    // reported and focused, so it is checked first.
    Edit("TRStartTime")->setText("12.60");
    pages->setCurrentIndex(4);
    QVERIFY(!editor_->ValidateTimes());
    QCOMPARE(dialogs_->Texts(), QStringList{"Virheellinen aika."});  // the first invalid one only
    QCOMPARE(dialogs_->Records.first().Kind, TDialogKind::Error);
    // A failure moves the pages from 4 back to the timing page.
    QCOMPARE(pages->currentIndex(), 0);
    // Focus can only be checked when a window is active, for example not when the test runs
    // without a display.
    QVERIFY(Edit("TRStartTime")->hasFocus() || !QApplication::focusWindow());
    Edit("TRStartTime")->setText("23.59");
    Edit("TREndTime")->setText("07.00");
    // A start of 23.59 with an end of 07.00 passes, so no start-before-end order is required.
    QVERIFY(editor_->ValidateTimes());
    editor_->ShowTimingPage();
    QCOMPARE(pages->currentIndex(), 0);
  }

  void leavingAnInvalidTime() {
    Edit("mRunTime")->setText("24.00");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Edit("mRunTime"), &out);
    // QTRY_COMPARE spins the event loop while it waits, so the message may appear after the focus
    // event has returned.
    QTRY_COMPARE(dialogs_->Texts(), QStringList{"Virheellinen aika."});
    // Focus lost to a dialog is not the user leaving the edit.
    dialogs_->Clear();
    QFocusEvent toDialog(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(Edit("mRunTime"), &toDialog);
    // Runs queued events, so a dialog posted for this focus-out would be recorded before the
    // check.
    QCoreApplication::processEvents();
    QVERIFY(dialogs_->Records.isEmpty());
  }

  void addingDefaultPaths() {
    // With the notice on, the first path added shows one warning dialog.
    editor_->SetGroupFirstTimePathNotification(true);
    TypeAndClick("edAddPath", "c:\\Data", "btAddPath");
    // The drive letter is upper-cased, and a successful add empties the edit.
    QCOMPARE(Rows(List("lvBckPaths")), QStringList{"C:\\Data [x]"});
    QCOMPARE(Edit("edAddPath")->text(), QString());
    QCOMPARE(dialogs_->Records.size(), 1);
    QCOMPARE(dialogs_->Records.first().Kind, TDialogKind::Warning);
    QCOMPARE(dialogs_->Records.first().Caption, QStringLiteral("Vendrel Tallimo"));
    QVERIFY(dialogs_->Records.first().Text.startsWith("Huomaathan, että lisäämällä polun"));
    TypeAndClick("edAddPath", "C:\\Muut", "btAddPath");
    QCOMPARE(dialogs_->Records.size(), 1);  // once per opening of the panel
    TypeAndClick("edAddPath", "%userdocuments%\\Työ", "btAddPath");
    TypeAndClick("edAddPath", "c:\\data\\sub\\", "btAddPath");
    // The list is sorted, so "%" comes before "C". Only the drive letter and the variable name
    // change case, and the trailing backslash of the sub path is kept.
    QCOMPARE(Rows(List("lvBckPaths")), (QStringList{"%USERDOCUMENTS%\\Työ [x]", "C:\\Data [x]",
                                                    "C:\\data\\sub\\ [x]", "C:\\Muut [x]"}));
    TypeAndClick("edAddPath", "C:\\DATA", "btAddPath");
    TypeAndClick("edAddPath", "\\\\palvelin\\jako", "btAddPath");
    TypeAndClick("edAddPath", "Data\\", "btAddPath");
    // mid(1) skips the earlier warning. The duplicate is found regardless of case, and a failed
    // add leaves the typed text in place.
    QCOMPARE(dialogs_->Texts().mid(1),
             (QStringList{"Kohde on jo valittuna!", "Polku virheellinen!", "Aseman tunnus puuttuu!"}));
    QCOMPARE(Edit("edAddPath")->text(), QStringLiteral("Data\\"));

    // Unticking a folder unticks what is below it in the list.
    auto* paths = List("lvBckPaths");
    // "C:\\data\\sub\\" differs in case from "C:\\Data", so it is not treated as below it and
    // stays ticked.
    paths->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(Rows(paths), (QStringList{"%USERDOCUMENTS%\\Työ [x]", "C:\\Data [ ]", "C:\\data\\sub\\ [x]",
                                       "C:\\Muut [x]"}));  // letter case counts
    paths->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    TGroupSections s;
    editor_->BuildSections(s);
    // Each path is prefixed with "|", and unticked ones with "|?". The trace runs Työ unticked,
    // Data unticked, sub ticked with its backslash, then Muut ticked.
    QCOMPARE(s.VDDATANET_XML, QStringLiteral("|?%USERDOCUMENTS%\\Työ|?C:\\Data|C:\\data\\sub\\|C:\\Muut"));

    // Removal stays disabled until a row is selected. Removing row 3, "C:\\Muut", leaves three
    // rows.
    QVERIFY(!Button("btRemPath")->isEnabled());
    paths->setCurrentItem(paths->topLevelItem(3));
    QVERIFY(Button("btRemPath")->isEnabled());
    QTest::mouseClick(Button("btRemPath"), Qt::LeftButton);
    QCOMPARE(paths->topLevelItemCount(), 3);
  }

  void addingFolderRules() {
    QVERIFY(!Button("btAutoRemoveAddPath")->isEnabled());
    Edit("edRemoveDays2")->setText("14");
    TypeAndClick("edAddAutoRemovePath", "C:\\Data\\", "btAutoRemoveAddPath");
    // The days come from edRemoveDays2, and the trailing backslash is dropped from the path.
    QCOMPARE(Rows(List("lvAutoRemove")), QStringList{"C:\\Data|14"});
    TypeAndClick("edAddAutoRemovePath", "c:\\data", "btAutoRemoveAddPath");
    TypeAndClick("edAddAutoVerRemovePath", "C:\\Data", "btAutoVerRemoveAddPath");
    // Duplicates are found regardless of case, both in the same list and in the other rule list.
    QCOMPARE(dialogs_->Texts(),
             (QStringList{"Kohde on jo valittuna!", "Kohde on jo valittuna toisella listalla!"}));
    TypeAndClick("edAddAutoVerRemovePath", "C:\\A&B [x] 'y' 50%", "btAutoVerRemoveAddPath");
    QCOMPARE(dialogs_->Texts().last(), QStringLiteral("Polku on virheellinen!"));
    TypeAndClick("edAddAutoVerRemovePath", "%USER%\\A&B [x] 'y' 50%", "btAutoVerRemoveAddPath");
    // The same characters that were rejected after a drive letter are accepted after a variable.
    // The new rule is given 30 and 2.
    QCOMPARE(Rows(List("lvAutoVerRemove")), QStringList{"%USER%\\A&B [x] 'y' 50%|30|2"});

    TGroupSections s;
    editor_->BuildSections(s);
    TGroupSettingsEditor again;
    // Only the rule sections come from this editor. The configuration and time frame are the
    // demo's.
    s.VENCONF_XML = Demo().VENCONF_XML;
    s.VENTF_XML = Demo().VENTF_XML;
    QVERIFY(again.Load(s));
    // The brackets, quotes, ampersand and percent sign survive building and loading unchanged.
    QCOMPARE(again.Settings().VersionDeleteRules, editor_->Settings().VersionDeleteRules);
    QCOMPARE(again.Settings().DeleteRules, editor_->Settings().DeleteRules);
  }

  void spinButtonsAndClamps() {
    Radio("rbAutoVerRemove")->click();
    auto* keep = Get<TSpinButton>("sbVerRemoveDays");
    // Starting from the reset value 6, eight steps up stay at 6 and eight steps down stop at 1, so
    // the range is 1 to 6.
    for (int i = 0; i < 8; ++i) keep->Up()->click();
    QCOMPARE(Edit("edVerRemoveDays")->text(), QStringLiteral("6"));
    for (int i = 0; i < 8; ++i) keep->Down()->click();
    QCOMPARE(Edit("edVerRemoveDays")->text(), QStringLiteral("1"));
    Edit("edRemoveDays2")->setText("998");
    Get<TSpinButton>("sbRemoveDays2")->Up()->click();
    Get<TSpinButton>("sbRemoveDays2")->Up()->click();
    // 998 plus two steps stops at 999.
    QCOMPARE(Edit("edRemoveDays2")->text(), QStringLiteral("999"));

    // The day clamp, on leaving any of the three general-rule edits, works on edRemoveDays.
    Edit("edRemoveDays")->setText("0");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Edit("edRemoveDaysOpt1"), &out);
    QCOMPARE(Edit("edRemoveDays")->text(), QStringLiteral("1"));

    Edit("edFilterFileSize")->setText("");
    // Emptying the edit puts 100 back at once, without waiting for focus to leave.
    QCOMPARE(Edit("edFilterFileSize")->text(), QStringLiteral("100"));
  }

  void fileTypes() {
    TypeAndClick("edExludeFT", "x", "Button9");
    // The rejected type is cleared from the edit.
    QCOMPARE(dialogs_->Texts(), QStringList{"Tätä tiedostotyyppiä ei voi määrittää Muut-osioon."});
    QCOMPARE(Edit("edExludeFT")->text(), QString());
    TypeAndClick("edExludeFT", "PST", "Button9");
    TypeAndClick("edExludeFT", ".Pst", "Button9");
    QCOMPARE(dialogs_->Texts().last(), QStringLiteral("Tiedostotyyppi on jo listalla."));
    // "PST" is stored lower-cased with a leading dot, so ".Pst" is found as a duplicate.
    QCOMPARE(Rows(List("ExludedFileTypes")), QStringList{".pst [x]"});
    QTest::mouseClick(Button("btnUnSelectAll"), Qt::LeftButton);
    // Unselect all also unticks the custom list, and select all ticks the type boxes.
    QCOMPARE(Rows(List("ExludedFileTypes")), QStringList{".pst [ ]"});
    QTest::mouseClick(Button("btnSelectAll"), Qt::LeftButton);
    QVERIFY(Box("cbFT_accdb")->isChecked() && Box("cbFT_MDP")->isChecked());

    TypeAndClick("edNewDFT", "xls", "btAddDeltaType");
    QCOMPARE(Rows(List("lvDelta")), QStringList{".xls [x]"});
    List("lvDelta")->clear();
    TGroupSections s;
    editor_->BuildSections(s);
    // An empty delta list still builds a full document: a declaration, an empty TypeHandler and a
    // trailing CRLF.
    QCOMPARE(
        s.VDDELTA_XML,
        QStringLiteral(
            "<?xml version=\"1.0\" standalone=\"yes\"?><VenTypeHandler><TypeHandler/></VenTypeHandler>\r\n"));
  }

  void addressFilters() {
    // Typed one key at a time: the comma, quote and ampersand are dropped, while the capitals,
    // dot, underscore, semicolon and space are kept.
    QTest::keyClicks(Edit("EmailWeekReportEdit"), "Pekka.V@x.fi,\"&; b_c@x.fi");
    QCOMPARE(Edit("EmailWeekReportEdit")->text(), QStringLiteral("Pekka.V@x.fi; b_c@x.fi"));
    auto* memo = Get<QPlainTextEdit>("mEmail");
    // The memo drops the quote and ampersand in the same way.
    QTest::keyClicks(memo, "a\"b&c@x.fi");
    QCOMPARE(memo->toPlainText(), QStringLiteral("abc@x.fi"));
  }
};

TALLIMO_GUI_TEST_MAIN(TestGroupSettingsEditor)
#include "test_group_settings_editor.moc"
