// The workstation pane in the standard layout against the scripted service: showing a
// workstation with its backup log, the selection rule, deleting, the weekly-report editors, the
// file count and the failed files of a run.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "service/list_rows_model.h"
#include "statistics/backup_log_tabs.h"
#include "support/gui_test_main.h"
#include "workstation_fixture.h"

using namespace tallimo;
using namespace tallimo::test;

// Every slot runs against a fresh fixture: init starts it before each test function and each data
// row, and cleanup stops it afterwards, so scripted answers, recorded requests and dialogs never
// carry over from one test to the next.
class TestWorkstationsPane : public QObject {
  Q_OBJECT
 private:
  // The fixture owns the signed-in main window, the scripted service and the dialog recorder, and
  // the helpers below reach widgets through it by object name.
  TWorkstationFixture f_;

  QString Label(const char* name) { return f_.Find<QLabel>(name)->text(); }
  QLineEdit* Edit(const char* name) { return f_.Find<QLineEdit>(name); }
  QPushButton* Button(const char* name) { return f_.Find<QPushButton>(name); }
  // The pane's TBackupLogTabs child is looked up again on each call instead of being stored, so
  // each call uses whatever child the pane has at that moment.
  TListRowsModel* LogRows() { return f_.Pane()->findChild<TBackupLogTabs*>()->LogRows(); }
  TListRowsModel* FileRows() { return f_.Pane()->findChild<TBackupLogTabs*>()->FileRows(); }
  // Flattens one model row into its visible cells, with the caption as column 0 and then SubItem
  // for each further column, so a single comparison checks the whole row in order; an eight-column
  // log row gives eight strings.
  QStringList Row(TListRowsModel* rows, int row) {
    QStringList cells{rows->Caption(row)};
    for (int c = 1; c < rows->columnCount(); ++c) cells << rows->SubItem(row, c);
    return cells;
  }
  // Replaces the selection with exactly the given rows, and an empty list leaves nothing selected.
  // The Rows flag selects every column of a row, as a click would, but no mouse event goes through
  // the viewport.
  void SelectRows(TListView* list, const QList<int>& rows) {
    list->clearSelection();
    for (int row : rows) {
      list->selectionModel()->select(list->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  // What the window system sends after a right click.
  static void ContextMenuAt(QWidget* viewport, const QPoint& pos) {
    // The global point is derived from the viewport position, so the two positions in the event
    // always describe the same spot.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &event);
  }
  // The body of an update request for row 1's workstation, 300002. The edited values follow in the
  // order the caller passes them.
  QByteArray UpdateBody(const QByteArray& values) {
    return "usr=testi\r\npwd=" + kHash + "\r\nwid=300002\r\n" + values;
  }

 private Q_SLOTS:
  // QVERIFY in init aborts the test function when sign-in or listing the workstations fails, so no
  // test runs against a half-started window.
  void init() { QVERIFY(f_.Start()); }
  void cleanup() { f_.Stop(); }

  void showingAWorkstation() {
    // Row 1 of the fixture list is the grouped workstation with ID 300002, so both the record
    // request and the history request carry that ID.
    f_.Pick(1);
    QCOMPARE(f_.Service.Last("GetWs").Body, kCommon + "wsid=300002\r\n");
    QCOMPARE(f_.Service.Last("GetWsStat").Body, kCommon + "wsid=300002\r\n");
    QCOMPARE(f_.Service.Count("GETGROUPS"), 0);  // groups belong to the BRONTAL layout
    const TAccountSelection& s = f_.View().Selection();
    QCOMPARE(s.SelectedWSID, QStringLiteral("300002"));
    // 1610612736 is exactly 1.5 × 1073741824, which the usUsed label below shows as "1.50 Gt".
    QCOMPARE(s.WSUSEDQUOTA, 1610612736);
    QCOMPARE(Edit("edWSname")->text(), QStringLiteral("TYÖMAA-LT01"));
    const QStringList labels{Label("usUsed"),      Label("usVersion"),     Label("usStarted"),
                             Label("usCompleted"), Label("usFiles"),       Label("usSkipped"),
                             Label("usStatus"),    Label("usHiCompleted"), Label("usHiFailed")};
    QCOMPARE(labels, (QStringList{"1.50 Gt", "6.2.1.840", "14.03.2021 16:30:05", "14.03.2021 16:52:41",
                                  "48211", "312", "Epäonnistunut", "86", "9"}));
    // The record's address field has surrounding blanks and upper-case letters, but the editor
    // shows it trimmed and in lower case. The user name on the next line is trimmed in the same
    // way.
    QCOMPARE(Edit("lbWeekReportEmail")->text(), QStringLiteral("it@virtanen.fi;jorma@virtanen.fi"));
    QCOMPARE(Edit("lbUsername")->text(), QStringLiteral("Jorma Virtanen"));
    for (const char* name : {"lbWeekReportEmail", "lbUsername", "btFileCount"})
      QVERIFY2(f_.Find(name)->isEnabled(), name);
    // Filling the editors from the record does not count as an edit, so Save stays disabled until
    // the user changes something.
    QVERIFY(!Button("wsSaveBtn")->isEnabled());

    QCOMPARE(f_.Tabs()->currentWidget(), f_.Find("tabLog"));
    QVERIFY(!f_.TabShown("tabInfo"));
    QCOMPARE(LogRows()->RowCount(), 2);
    // 180 handled out of 200 files gives "90.0 %" in column 6. The second run has status 1, and
    // the same column shows "OK" for it instead of a percentage.
    QCOMPARE(Row(LogRows(), 0), (QStringList{"14.03.2021 16:30:05", "14.03.2021 16:52:41", "200", "180", "20",
                                             "300001014", "90.0 %", "Ajastettu"}));
    QCOMPARE(Row(LogRows(), 1).value(6), QStringLiteral("OK"));
    QVERIFY(f_.Dialogs->Records.isEmpty());

    // The next pick starts from empty details: a record that is not one leaves nothing behind.
    f_.Service.Replace("GetWs", QByteArray("0"));
    // Both answers are replaced so that neither the record nor the history of row 0 brings data.
    // Any text left on screen could then only come from the previous pick.
    f_.Service.Replace("GetWsStat", QByteArray("0"));
    f_.Pick(0);
    QCOMPARE(Label("usUsed"), QString());
    QCOMPARE(Label("usStatus"), QString());
    QCOMPARE(Edit("lbWeekReportEmail")->text(), QString());
    QCOMPARE(f_.View().Selection().WSUSEDQUOTA, 0);
    QCOMPARE(LogRows()->RowCount(), 0);
    // The name comes from the list row and not from the record, so it is still filled in.
    QCOMPARE(Edit("edWSname")->text(), QStringLiteral("TOIMISTO-PC01"));
    QVERIFY(Edit("lbUsername")->isEnabled());
  }

  // The record's failure is only logged; the log still loads.
  void recordFailureIsLogged() {
    TScriptedAnswer failure;
    // Only the record request fails here. The history request keeps the fixture's two runs.
    failure.Status = 503;
    f_.Service.Replace("GetWs", failure);
    f_.Pick(0);
    QVERIFY(f_.Dialogs->Records.isEmpty());
    QVERIFY(TWorkstationFixture::LogLines().contains("GetWsInfo failed: HTTP/1.1 503 Service Unavailable"));
    // The history still loads, and the editors are enabled even without a record.
    QCOMPARE(LogRows()->RowCount(), 2);
    QVERIFY(Edit("lbWeekReportEmail")->isEnabled());
  }

  // A failure while the log loads ends the show at the general error handling.
  void logFailureEndsTheShow() {
    TScriptedAnswer failure;
    failure.Status = 500;
    f_.Service.Replace("GetWsStat", failure);
    // Row 2 is clicked through the event loop, so the failure that escapes the handler reaches the
    // general error handling and is shown as one error dialog.
    f_.ClickRow(f_.List(), 2);
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"HTTP/1.1 500 Internal Server Error"});
    QCOMPARE(f_.Dialogs->Records[0].Kind, TDialogKind::Error);
    // The record arrived before the history failed, so its labels stay filled. The editors,
    // however, stay disabled, which shows they are enabled only once the history has loaded.
    QCOMPARE(Label("usVersion"), QStringLiteral("6.2.1.840"));
    QVERIFY(!Edit("lbWeekReportEmail")->isEnabled());
    QVERIFY(!Button("btFileCount")->isEnabled());
  }

  // The details are hidden and disabled whenever more than one row is selected across the main
  // list and the filtered list together; zero or one selected row shows them.
  void selectionCountRule() {
    QTabWidget* details = f_.Tabs();
    SelectRows(f_.List(), {0, 2});
    QVERIFY(details->isHidden());
    QVERIFY(!details->isEnabled());
    SelectRows(f_.List(), {1});
    QVERIFY(!details->isHidden());
    QVERIFY(details->isEnabled());

    // Either list counts, the filtered one too.
    f_.Pane()->FilteredRows()->AddRow(TListRow{"TYÖMAA-LT01", {"300002", "205012", "Kannettavat"}});
    f_.Pane()->FilteredRows()->AddRow(TListRow{"kirjanpito-lt", {"300004", "205012", "Kannettavat"}});
    // Row 1 is still selected in the main list, so picking two filtered rows makes three in all.
    // Clearing the filtered list leaves one, and the details come back.
    SelectRows(f_.Pane()->FilteredList(), {0, 1});
    QVERIFY(details->isHidden());
    SelectRows(f_.Pane()->FilteredList(), {});
    QVERIFY(!details->isHidden());

    // Picked by mouse, with Ctrl adding a row.
    f_.ClickRow(f_.List(), 0);
    QVERIFY(!details->isHidden());
    const QRect second = f_.List()->visualRect(f_.List()->model()->index(2, 0));
    // Ctrl adds row 2 to the row 0 picked above, which makes two selected rows.
    QTest::mouseClick(f_.List()->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    QCOMPARE(f_.List()->SelectedCount(), 2);
    QVERIFY(details->isHidden());
  }

  void deletingThreeAnsweringNoToTheSecond() {
    // Three rows are selected, and the confirmations are answered yes, no and yes in that order.
    SelectRows(f_.List(), {0, 1, 2});
    f_.Service.Answer("DELWS", QByteArray("1\r\n"));
    // After the deletions the reload returns only the workstation that was kept.
    f_.Service.Replace("AllWs", QByteArray("TYÖMAA-LT01\r\n300002\r\n205012\r\nKannettavat"));
    f_.Dialogs->Answer({true, false, true});
    f_.Pane()->DelWSClick();
    // One confirmation is shown per selected row, in list order, and each names the workstation
    // and its ID, including the row that was refused.
    QCOMPARE(f_.Dialogs->Texts(),
             (QStringList{"Oletko varma, että haluat poistaa asematunnuksen TOIMISTO-PC01 [ID 300001] ?",
                          "Oletko varma, että haluat poistaa asematunnuksen TYÖMAA-LT01 [ID 300002] ?",
                          "Oletko varma, että haluat poistaa asematunnuksen SRV-01 [ID 300003] ?"}));
    QCOMPARE(f_.Dialogs->Records[0].Kind, TDialogKind::ConfirmYesNo);
    QCOMPARE(f_.Dialogs->Records[0].Icon, TDialogIcon::Warning);
    QCOMPARE(f_.Dialogs->Records[0].DefaultButton, TDefaultButton::Refuse);  // Enter does not delete
    const QList<TRecordedRequest> deletions = f_.Service.Requests("DELWS");
    // Requests are sent only for the rows confirmed with yes, 300001 and 300003, and each carries
    // the ID and the name.
    QCOMPARE(deletions.size(), 2);
    QCOMPARE(deletions[0].Path, QStringLiteral("/Scripts2/VENKX20.dll/DELWS"));
    QCOMPARE(deletions[0].Body, "usr=testi\r\npwd=" + kHash + "\r\nwid=300001\r\nwname=TOIMISTO-PC01\r\n");
    QCOMPARE(deletions[1].Body, "usr=testi\r\npwd=" + kHash + "\r\nwid=300003\r\nwname=SRV-01\r\n");
    // The list is reloaded once after all deletions, not once per deletion, and the reload asks
    // with customer 20501 set by the fixture.
    QCOMPARE(f_.Service.Count("AllWs"), 1);
    QCOMPARE(f_.Service.Last("AllWs").Body, kCommon + "cid=20501\r\n");
    QCOMPARE(f_.Pane()->Rows()->RowCount(), 1);
    QCOMPARE(f_.Pane()->Rows()->Caption(0), QStringLiteral("TYÖMAA-LT01"));
  }

  // The deleted workstation was the one shown: nothing of it stays on screen or can be saved.
  void deletingTheShownWorkstation() {
    f_.Pick(1);
    QVERIFY(!f_.Find<QLabel>("usVersion")->text().isEmpty());
    QVERIFY(f_.Find<QLineEdit>("lbUsername")->isEnabled());
    QVERIFY(f_.View().Selection().WSUSEDQUOTA > 0);
    f_.Service.Answer("DELWS", QByteArray("1"));
    // The reload lists only 300001, so the shown workstation 300002 no longer exists in the list.
    f_.Service.Replace("AllWs", QByteArray("TOIMISTO-PC01\r\n300001\r\n0\r\n-"));
    f_.Pane()->DelWSClick();
    // Both the selected ID and the used quota are cleared, so nothing of the deleted workstation
    // remains to be saved.
    QVERIFY(f_.View().Selection().SelectedWSID.isEmpty());
    QCOMPARE(f_.View().Selection().WSUSEDQUOTA, 0);
    QVERIFY(f_.Find<QLabel>("usVersion")->text().isEmpty());
    QCOMPARE(LogRows()->RowCount(), 0);
    for (const char* name : {"lbWeekReportEmail", "lbUsername"}) {
      QVERIFY2(f_.Find<QLineEdit>(name)->text().isEmpty(), name);
      QVERIFY2(!f_.Find<QLineEdit>(name)->isEnabled(), name);
    }
    QVERIFY(!Button("wsSaveBtn")->isEnabled());
    QVERIFY(!Button("btFileCount")->isEnabled());
  }

  void deletionAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reloaded");
    const QString rights = "Asematunnuksen SRV-01 [ID 300003] poistoon ei ole riittäviä oikeuksia.";
    // Only answer 1 counts as success and reloads the list. Answers -1 and empty give the general
    // message, 0 names the workstation, and 2 reports missing rights.
    QTest::newRow("1") << QByteArray("1") << 200 << QString() << true;
    QTest::newRow("-1") << QByteArray("-1") << 200 << "Asematunnuksen poistossa tapahtui virhe." << false;
    QTest::newRow("empty") << QByteArray() << 200 << "Asematunnuksen poistossa tapahtui virhe." << false;
    QTest::newRow("0") << QByteArray("0\r\n") << 200 << "Asematunnusta SRV-01 [ID 300003] ei voitu poistaa."
                       << false;
    QTest::newRow("2") << QByteArray("2") << 200 << rights << false;
    QTest::newRow("transport failure is an error, not a missing right")
        << QByteArray() << 502 << "Asematunnuksen poistossa tapahtui virhe." << false;
  }
  void deletionAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, reloaded);
    TScriptedAnswer a;
    a.Body = answer;
    a.Status = status;
    f_.Service.Answer("DELWS", a);
    SelectRows(f_.List(), {2});
    f_.Pane()->DelWSClick();
    // The first dialog is the deletion confirmation, so only the dialogs after it are compared.
    QStringList shown = f_.Dialogs->Texts().mid(1);
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) QCOMPARE(f_.Dialogs->Records[1].Kind, TDialogKind::Message);
    QCOMPARE(f_.Service.Count("AllWs"), reloaded ? 1 : 0);
    if (status != 200)
      QVERIFY(TWorkstationFixture::LogLines().contains("Exception - WsRemove: HTTP/1.1 502 Bad Gateway"));
  }

  void popupMenu() {
    QMenu* menu = f_.Pane()->PopupMenu();
    QWidget* viewport = f_.List()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 3));  // nothing selected
    QCOMPARE(f_.List()->SelectedCount(), 0);
    // A context-menu request over empty space with nothing selected does not show the menu.
    ContextMenuAt(viewport, QPoint(10, viewport->height() - 3));
    QVERIFY(!menu->isVisible());

    const QPoint onRow = f_.List()->visualRect(f_.List()->model()->index(1, 0)).center();
    // The right press selects row 1 before the context-menu event arrives, in the order the window
    // system delivers them, so the menu opens with a row selected.
    QTest::mousePress(viewport, Qt::RightButton, {}, onRow);
    ContextMenuAt(viewport, onRow);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, onRow);
    // The menu may become visible only through the event loop, so the check is retried until it
    // does.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Poista asematunnus"));
    menu->hide();
    f_.Dialogs->Answer({false});
    // Triggering the single action starts the same deletion as the button. Answering no stops it
    // at the confirmation, which names the right-clicked row 1.
    menu->actions()[0]->trigger();
    QCOMPARE(f_.Dialogs->Texts(),
             QStringList{"Oletko varma, että haluat poistaa asematunnuksen TYÖMAA-LT01 [ID 300002] ?"});

    // The filtered list has no menu.
    QCOMPARE(f_.Pane()->FilteredList()->contextMenuPolicy(), Qt::DefaultContextMenu);
  }

  void savingTheWeeklyReport() {
    f_.Pick(1);
    // The name contains characters outside Latin-1. The body below is in Windows-1252: ä becomes
    // byte E4, € becomes byte 80, and Ω, which that code page lacks, becomes "?".
    Edit("lbUsername")->setText(QStringLiteral("Jorma Järvinen €Ω"));
    QVERIFY(Button("wsSaveBtn")->isEnabled());
    f_.Service.Answer("UPDWSINFO", QByteArray("-1"));
    // The answers are used in order. -1 makes the first save fail with an information dialog and
    // leaves Save enabled, while 0 lets the second save succeed and disable Save without a further
    // dialog.
    f_.Service.Answer("UPDWSINFO", QByteArray("0"));
    QTest::mouseClick(Button("wsSaveBtn"), Qt::LeftButton);
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"Tallennus epäonnistui."});
    QCOMPARE(f_.Dialogs->Records[0].Kind, TDialogKind::Information);
    QVERIFY(Button("wsSaveBtn")->isEnabled());
    QTest::mouseClick(Button("wsSaveBtn"), Qt::LeftButton);
    QCOMPARE(f_.Dialogs->Records.size(), 1);
    QVERIFY(!Button("wsSaveBtn")->isEnabled());
    // The unchanged address is sent with the name, in the lower case the editor shows.
    QCOMPARE(f_.Service.Last("UPDWSINFO").Body,
             UpdateBody("email=it@virtanen.fi;jorma@virtanen.fi\r\nusername=Jorma J\xE4rvinen \x80?\r\n"));
  }

  // Typed characters go through the address rule; so does a paste.
  void reportAddressTyping_data() {
    // The rows show the rule: Nordic letters and Ö/ü lose their marks, a comma becomes a
    // semicolon, blanks are dropped, upper case is lowered, and letters, digits, "-", "_", "@" and
    // "." are kept.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Ö, comma, ü") << QStringLiteral("Ö,ü") << QStringLiteral("o;u");
    QTest::newRow("blank dropped") << QStringLiteral("a b") << QStringLiteral("ab");
    QTest::newRow("Nordic letters") << QStringLiteral("Äijä@Åbo.fi") << QStringLiteral("aija@abo.fi");
    QTest::newRow("kept as lower case")
        << QStringLiteral("IT-tuki_2@x.FI") << QStringLiteral("it-tuki_2@x.fi");
    QTest::newRow("others dropped") << QStringLiteral("x!#%&*(y)") << QStringLiteral("xy");
  }
  void reportAddressTyping() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    f_.Pick(0);
    QLineEdit* edit = Edit("lbWeekReportEmail");
    edit->clear();
    for (const QChar c : typed) {  // keyClicks() takes ASCII only
      // The key code is taken from the upper-case letter, as a keyboard would send it, while the
      // event text carries the actual character.
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), shown);
    QVERIFY(Button("wsSaveBtn")->isEnabled());

    edit->clear();
    // The edit is empty, so the paste alone must produce "ab" followed by the filtered text. The
    // cursor then ends after the filtered text, for example at 4 for "abab" from "ab" plus "a b".
    QApplication::clipboard()->setText(QStringLiteral("ab") + typed);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("ab") + shown);
    QCOMPARE(edit->cursorPosition(), int(edit->text().size()));
  }

  void fileCount_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    // The trailing CRLF is dropped, and the count appears in the read-only field.
    QTest::newRow("count") << QByteArray("48211\r\n") << 200 << "48211" << QString();
    QTest::newRow("-2") << QByteArray("-2") << 200 << QString() << "Ei käyttöoikeutta.";
    QTest::newRow("-1") << QByteArray("-1") << 200 << QString() << "Toiminnossa tapahtui virhe.";
    QTest::newRow("empty") << QByteArray() << 200 << QString() << "Toiminnossa tapahtui virhe.";
    // A transport failure shows no dialog and leaves the count empty. It is only logged.
    QTest::newRow("transport failure") << QByteArray() << 503 << QString() << QString();
  }
  void fileCount() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, count);
    QFETCH(QString, message);
    f_.Pick(1);
    TScriptedAnswer a;
    a.Body = answer;
    a.Status = status;
    f_.Service.Answer("WSFICNT", a);
    QTest::mouseClick(Button("btFileCount"), Qt::LeftButton);
    const TRecordedRequest request = f_.Service.Last("WSFICNT");
    // The file count uses a different script path from the deletion request.
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/WSFICNT"));
    QCOMPARE(request.Body, "usr=testi\r\npwd=" + kHash + "\r\nwid=300002\r\n");
    QCOMPARE(Edit("lbeFileCount")->text(), count);
    QCOMPARE(f_.Dialogs->Texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (status != 200)
      QVERIFY(TWorkstationFixture::LogLines().contains("FileCount Error: HTTP/1.1 503 Service Unavailable"));
  }

  // A customer pick clears the pane and its editors; the picked workstation stays picked.
  void clearing() {
    f_.Pick(1);
    f_.Pane()->ClearPane();
    // ClearPane empties the list and the log, and ClearDetailEditors empties and disables the
    // editors. The account selection is kept until ClearDetails runs.
    f_.Pane()->ClearDetailEditors();
    QCOMPARE(f_.Pane()->Rows()->RowCount(), 0);
    QCOMPARE(LogRows()->RowCount(), 0);
    QCOMPARE(Label("usFiles"), QString());
    QCOMPARE(Edit("edWSname")->text(), QString());
    QCOMPARE(f_.View().Selection().WSUSEDQUOTA, 1610612736);  // the pane's clearing keeps it
    QCOMPARE(f_.View().Selection().SelectedWSID, QStringLiteral("300002"));
    for (const char* name : {"lbWeekReportEmail", "lbUsername", "wsSaveBtn", "btFileCount"}) {
      QVERIFY2(!f_.Find(name)->isEnabled(), name);
    }
    QCOMPARE(Edit("lbWeekReportEmail")->text(), QString());
    f_.Pane()->ClearDetails();
    QCOMPARE(f_.View().Selection().WSUSEDQUOTA, 0);
  }

  void failedFilesOfARun() {
    f_.Pick(1);
    f_.Service.Answer(
        "GetWsFailed2",
        QByteArray("C:\\Users\\jvirtanen\\NTUSER.DAT\r\nPääsy estetty.\r\nC:\\Users\\jvirtanen\\x.ost"));
    // Row 1 of the history is the second run, with ID 300001013 and start 13.03.2021. Its date is
    // sent as 2021-03-13.
    f_.ClickRow(f_.Find<TListView>("asLogListView"), 1);
    QCOMPARE(f_.Service.Last("GetWsFailed2").Body,
             kCommon + "wsid=300002\r\nsid=300001013\r\nstime=2021-03-13\r\n");
    // The three answer lines make one row, a path and its reason. The trailing path without a
    // reason adds no row.
    QCOMPARE(FileRows()->RowCount(), 1);
    QCOMPARE(Row(FileRows(), 0), (QStringList{"C:\\Users\\jvirtanen\\NTUSER.DAT", "Pääsy estetty."}));
    // Showing failed files switches to the files tab.
    QCOMPARE(f_.Tabs()->currentWidget(), f_.Find("tabFiles"));
    QVERIFY(f_.Dialogs->Records.isEmpty());
  }

  void failedFilesAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing") << QByteArray("0") << 200 << QStringList{};
    // A service error gives the text after the first line as the message. A transport failure
    // gives the status line under a connection-error prefix.
    QTest::newRow("service error") << QByteArray("55\r\nHuoltokatko") << 200
                                   << QStringList{"Palvelinvirhe : Huoltokatko"};
    QTest::newRow("transport failure")
        << QByteArray() << 503 << QStringList{"Yhteysvirhe: HTTP/1.1 503 Service Unavailable"};
  }
  void failedFilesAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    f_.Pick(1);
    TScriptedAnswer a;
    a.Body = answer;
    a.Status = status;
    f_.Service.Answer("GetWsFailed2", a);
    f_.ClickRow(f_.Find<TListView>("asLogListView"), 0);
    QCOMPARE(f_.Dialogs->Texts(), shown);
    if (!shown.isEmpty()) QCOMPARE(f_.Dialogs->Records[0].Kind, TDialogKind::Error);
    QCOMPARE(FileRows()->RowCount(), 0);
    // When no file rows arrive, the log tab stays current.
    QCOMPARE(f_.Tabs()->currentWidget(), f_.Find("tabLog"));
  }

  // A start time the service cannot be asked with is refused before anything is sent.
  void unreadableStartTime() {
    // The history of row 0 has a start time that cannot be read as a date.
    f_.Service.Replace("GetWsStat", QByteArray("ST1=eilen\r\nID1=7\r\nSTA1=1\r\nF1=1\r\nE1=0\r\nEND1=\r\n"));
    f_.Pick(0);
    f_.ClickRow(f_.Find<TListView>("asLogListView"), 0);
    // The parse error is shown under the connection-error prefix, and no failed-files request is
    // ever sent.
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"Yhteysvirhe: 'eilen' is not a valid date and time"});
    QCOMPARE(f_.Service.Count("GetWsFailed2"), 0);
  }
};

TALLIMO_GUI_TEST_MAIN(TestWorkstationsPane)
#include "test_workstations_pane.moc"
