// The workstation pane in the BRONTAL layout: the group box, the "Käyttäjä" tab rule, the
// workstation quota bar and the backup log loaded on request.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "accounts/customers_pane.h"
#include "service/list_rows_model.h"
#include "statistics/backup_log_tabs.h"
#include "support/gui_test_main.h"
#include "workstation_fixture.h"

using namespace tallimo;
using namespace tallimo::test;

// init starts the fixture's pane in the BRONTAL layout before every slot and cleanup stops it
// after, so each slot scripts its own answers and picks from that start.
class TestWorkstationsBrontal : public QObject {
  Q_OBJECT
 private:
  TWorkstationFixture f_;

  QComboBox* Groups() { return f_.Find<QComboBox>("cbWSGroup"); }
  // Each item as its text and data joined by "=", the data being the group identifier the box
  // stores.
  QStringList GroupItems() {
    QStringList items;
    for (int i = 0; i < Groups()->count(); ++i)
      items << Groups()->itemText(i) + u'=' + Groups()->itemData(i).toString();
    return items;
  }
  QProgressBar* Bar() { return f_.Find<QProgressBar>("wsQuotaFill"); }
  QString Percent() { return f_.Find<QLabel>("wsQuotaPercent")->text(); }
  static QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  // The log tab's row model, found as a child of the pane.
  TListRowsModel* LogRows() { return f_.Pane()->findChild<TBackupLogTabs*>()->LogRows(); }

 private Q_SLOTS:
  void init() { QVERIFY(f_.Start(QStringLiteral("BRONTAL"))); }
  void cleanup() { f_.Stop(); }

  // At start the info tab is current, the group and quota panels show, "usUsed" is hidden, and the
  // join button stays off until the box is changed.
  void layout() {
    QVERIFY(f_.TabShown("tabInfo"));
    QCOMPARE(f_.Tabs()->currentWidget(), f_.Find("tabInfo"));
    QVERIFY(f_.Find("WSGroupPanel")->isVisibleTo(f_.Form.get()));
    QVERIFY(f_.Find("wsQuotaPanel")->isVisibleTo(f_.Form.get()));
    QVERIFY(!f_.Find("usUsed")->isVisibleTo(f_.Form.get()));
    QVERIFY(!f_.Find("btJoinGroup")->isEnabled());
  }

  void showingAMemberOfAGroup() {
    // Three groups as CRLF-separated triples of name, identifier and member flag; only Kannettavat
    // carries flag 1.
    f_.Service.Replace("GETGROUPS", QByteArray("Toimisto\r\n205013\r\n0\r\nKannettavat\r\n205012\r\n1\r\n"
                                               "Palvelimet\r\n205011\r\n0\r\n"));
    // A 1000-byte licence with 125 bytes used gives the 12.5 % share checked below.
    f_.View().EditSelection().LICQUOTA = 1000;
    f_.Service.Replace("GetWs", WorkstationRecord("125"));
    f_.Pick(1);
    const TRecordedRequest request = f_.Service.Last("GETGROUPS");
    // The body carries the user, the password hash and the picked workstation's identifier, one
    // key per CRLF line.
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/GETGROUPS"));
    QCOMPARE(request.Body, "sUsr=testi\r\nsPwd=" + kHash + "\r\nwid=300002\r\n");
    // "Ei ryhmää" with identifier 0 comes first, ahead of the answer's groups in their given
    // order.
    QCOMPARE(GroupItems(),
             (QStringList{"Ei ryhmää=0", "Toimisto=205013", "Kannettavat=205012", "Palvelimet=205011"}));
    QCOMPARE(Groups()->currentText(), QStringLiteral("Kannettavat"));
    QVERIFY(Groups()->isEnabled());
    QCOMPARE(f_.View().Selection().SelectedGroup, 205012);
    QVERIFY(!f_.TabShown("Tiedot"));  // a member's user details come from its group
    QCOMPARE(f_.Tabs()->currentWidget(), f_.Find("tabInfo"));
    QCOMPARE(f_.Service.Count("GetWsStat"), 0);  // the log waits for its tab
    QCOMPARE(LogRows()->RowCount(), 0);
    // 12.5 % sits on the bar at 12 (halves to even); the label shows the whole part.
    QCOMPARE(Bar()->value(), 12);
    QCOMPARE(Bar()->text(), QStringLiteral("125 tavua"));
    QCOMPARE(Percent(), QStringLiteral("12%"));
    QVERIFY(f_.Dialogs->Records.isEmpty());

    // A change of the box waits for its "Tallenna"; the next pick drops it.
    Groups()->activated(0);
    // Emitting activated acts as the user's choice of item 0 and turns the join button on.
    QVERIFY(f_.Find("btJoinGroup")->isEnabled());
    f_.Service.Replace("GETGROUPS", QByteArray("0"));
    // The next pick reloads the groups from a "0" answer: the button goes off, only "Ei ryhmää" is
    // left and the "Tiedot" tab returns.
    f_.Pick(0);
    QVERIFY(!f_.Find("btJoinGroup")->isEnabled());
    QCOMPARE(GroupItems(), QStringList{"Ei ryhmää=0"});
    QCOMPARE(f_.View().Selection().SelectedGroup, 0);
    QVERIFY(f_.TabShown("Tiedot"));
  }

  // A "0" answer leaves only "Ei ryhmää" with the box on; "-1" leaves the box empty and off and
  // shows "Virhe yhteydessä"; a 503 does the same without a dialog and logs the status line.
  void groupAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("logged");
    QTest::newRow("0") << QByteArray("0\r\n") << 200 << QStringList{"Ei ryhmää=0"} << true << QStringList{}
                       << QString();
    QTest::newRow("-1") << QByteArray("-1") << 200 << QStringList{} << false
                        << QStringList{"Virhe yhteydessä"} << QString();
    QTest::newRow("transport failure") << QByteArray() << 503 << QStringList{} << false << QStringList{}
                                       << "LoadGroupSettings failed: HTTP/1.1 503 Service Unavailable";
  }
  void groupAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QStringList, items);
    QFETCH(bool, enabled);
    QFETCH(QStringList, shown);
    QFETCH(QString, logged);
    // A member first: its group must not hide the next workstation's "Käyttäjä" tab.
    f_.Service.Replace("GETGROUPS", QByteArray("Kannettavat\r\n205012\r\n1"));
    f_.Pick(1);
    QVERIFY(!f_.TabShown("Tiedot"));
    TScriptedAnswer a;
    a.Body = answer;
    a.Status = status;
    f_.Service.Answer("GETGROUPS", a);
    f_.Pick(0);
    QCOMPARE(GroupItems(), items);
    QCOMPARE(Groups()->isEnabled(), enabled);
    QCOMPARE(f_.Dialogs->Texts(), shown);
    if (!logged.isEmpty()) QVERIFY(TWorkstationFixture::LogLines().contains(logged));
    // Whatever the answer, the tab is back, SelectedGroup is 0 and the weekly report label is
    // enabled.
    QVERIFY(f_.TabShown("Tiedot"));
    QCOMPARE(f_.View().Selection().SelectedGroup, 0);
    QVERIFY(f_.Find("lbWeekReportEmail")->isEnabled());
  }

  // A licence without capacity has no share to show and nothing to divide by.
  void quotaBar_data() {
    QTest::addColumn<qint64>("licence");
    QTest::addColumn<QByteArray>("used");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("percent");
    QTest::newRow("no capacity") << qint64(0) << QByteArray("1610612736") << 0 << "0%";
    // 135 of 1000 is 13.5 %: the bar rounds half to even to 14 while the label keeps the whole 13.
    QTest::newRow("13.5 % rounds up to even") << qint64(1000) << QByteArray("135") << 14 << "13%";
    // 2500 of 1000 fills the bar to 100 and the label shows the full 250%.
    QTest::newRow("over the capacity") << qint64(1000) << QByteArray("2500") << 100 << "250%";
  }
  void quotaBar() {
    QFETCH(qint64, licence);
    QFETCH(QByteArray, used);
    QFETCH(int, position);
    QFETCH(QString, percent);
    f_.View().EditSelection().LICQUOTA = licence;
    f_.Service.Replace("GetWs", WorkstationRecord(used));
    f_.Pick(0);
    QCOMPARE(Bar()->value(), position);
    QCOMPARE(Percent(), percent);

    // Clearing the details empties the bar and its text, while the percent label reads "100%".
    f_.Pane()->ClearDetails();
    QCOMPARE(Bar()->value(), 0);
    QCOMPARE(Bar()->text(), QString());
    QCOMPARE(Percent(), QStringLiteral("100%"));
  }

  // The join sends the picked item's group (0 for "Ei ryhmää") and shows the in-use list's
  // customer again, whatever the answer.
  void joiningAGroup_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("logged");
    QTest::newRow("joined") << QByteArray("1") << 200 << QStringList{} << QString();
    QTest::newRow("-1") << QByteArray("-1") << 200
                        << QStringList{"Työaseman liittäminen ryhmään ei onnistunut"} << QString();
    QTest::newRow("empty is a refusal")
        << QByteArray() << 200 << QStringList{"Työaseman liittäminen ryhmään ei onnistunut"} << QString();
    QTest::newRow("-2") << QByteArray("-2\r\n") << 200
                        << QStringList{"Työasemaa ei voitu liittää ryhmään jota ei ole olemassa"}
                        << QString();
    QTest::newRow("transport failure")
        << QByteArray() << 502 << QStringList{} << "JoinToGroup: HTTP/1.1 502 Bad Gateway";
  }
  void joiningAGroup() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    QFETCH(QString, logged);
    // The in-use customer list gets one row whose first sub-item, 20501, is the uid sent when the
    // customer is shown again.
    auto* customers = f_.Form->findChild<TCustomersPane*>();
    customers->InUseRows()->AppendRows({TListRow(QStringLiteral("Virtanen Oy"), {QStringLiteral("20501")})});
    customers->InUseList()->SelectRow(0);
    f_.View().EditSelection().CurrentLicenceNumber = QStringLiteral("virtanen01");
    // The workstation starts as a member of Kannettavat, and choosing item 0 below moves it to "Ei
    // ryhmää", so gid=0 is sent.
    f_.Service.Replace("GETGROUPS", QByteArray("Kannettavat\r\n205012\r\n1\r\nToimisto\r\n205013\r\n0\r\n"));
    f_.Service.Replace("GetC2", QByteArray("0"));
    f_.Service.Answer("KX_JOINTOGROUP", TScriptedAnswer{answer, status});
    f_.Pick(1);
    Groups()->setCurrentIndex(0);
    emit Groups()->activated(0);
    // Clearing the recorded requests leaves only those the click causes, so Last checks the join
    // and the reload it brings.
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("btJoinGroup")->click();

    const TRecordedRequest request = f_.Service.Last("KX_JOINTOGROUP");
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/KX_JOINTOGROUP"));
    // lic is the CurrentLicenceNumber set above.
    QCOMPARE(request.Body, "sUsr=testi\r\nsPwd=" + kHash + "\r\nwid=300002\r\ngid=0\r\nlic=virtanen01\r\n");
    QCOMPARE(f_.Dialogs->Texts(), shown);
    if (!logged.isEmpty()) QVERIFY(TWorkstationFixture::LogLines().contains(logged));
    // The customer is read again by its uid in every data row, refused and failed joins included.
    QCOMPARE(f_.Service.Last("GetC2").Body, kCommon + "uid=20501\r\n");
  }

  void groupFilter() {
    auto* filter = f_.Find<QComboBox>("cbGroupFilter");
    QVERIFY(filter->isVisibleTo(f_.Form.get()));
    const auto enter = [filter] {
      QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
      QApplication::sendEvent(filter, &in);
    };
    const auto choose = [filter](int index) {
      filter->setCurrentIndex(index);
      emit filter->activated(index);
    };
    // Reads the captions of whichever model the page control shows: the filtered one on
    // TabFiltered, the full one otherwise.
    const auto shown = [this] {
      const bool filtered = f_.Find<QTabWidget>("WS_PageControl")->currentWidget() == f_.Find("TabFiltered");
      TListRowsModel* rows = filtered ? f_.Pane()->FilteredRows() : f_.Pane()->Rows();
      QStringList names;
      for (qsizetype r = 0; r < rows->RowCount(); ++r) names << rows->Caption(r);
      return names;
    };
    enter();
    // Entering the box builds its items: the two fixed filters, then each group identifier found
    // among the workstations, here 205012.
    QCOMPARE(Items(filter), (QStringList{"Näytä kaikki", "Näytä ryhmättömät", "205012"}));
    QCOMPARE(filter->currentIndex(), 0);

    f_.Pick(0);
    // Item 1 keeps only the workstations without a group.
    choose(1);
    QCOMPARE(shown(), (QStringList{"TOIMISTO-PC01", "SRV-01"}));
    // The details of the workstation shown before are gone, and so is its selection.
    QCOMPARE(f_.Find<QLineEdit>("edWSname")->text(), QString());
    QCOMPARE(f_.List()->SelectedCount(), 0);
    QVERIFY(!f_.Find("lbWeekReportEmail")->isEnabled());
    choose(2);
    QCOMPARE(shown(), QStringList{"TYÖMAA-LT01"});
    // The filtered row keeps the workstation's identifier, group identifier and group name.
    QCOMPARE(f_.Pane()->FilteredRows()->Row(0).SubItems, (QStringList{"300002", "205012", "Kannettavat"}));
    choose(0);
    QCOMPARE(shown(), (QStringList{"TOIMISTO-PC01", "TYÖMAA-LT01", "SRV-01"}));
    // Back at "Näytä kaikki", the full list shows again and the filtered model is emptied.
    QCOMPARE(f_.Pane()->FilteredRows()->RowCount(), 0);

    // Entering the box again rebuilds it at "Näytä kaikki", and the list follows it.
    choose(2);
    enter();
    QCOMPARE(filter->currentIndex(), 0);
    QCOMPARE(shown().size(), 3);

    // The next licence's list starts unfiltered; an empty list has the two fixed items only.
    choose(2);
    // ClearPane resets the filter to its first item and the page control to TabWorkstations.
    f_.Pane()->ClearPane();
    QCOMPARE(filter->currentIndex(), 0);
    QCOMPARE(f_.Find<QTabWidget>("WS_PageControl")->currentWidget(), f_.Find("TabWorkstations"));
    enter();
    QCOMPARE(Items(filter), (QStringList{"Näytä kaikki", "Näytä ryhmättömät"}));
  }

  void logLoadsOnRequest() {
    f_.Pick(1);
    // The first question is answered Cancel: the tab falls back to info and nothing is fetched.
    f_.Dialogs->Answer({false});
    f_.Tabs()->setCurrentWidget(f_.Find("tabLog"));
    QCOMPARE(f_.Dialogs->Texts(),
             QStringList{"Statistiikan lataaminen voi kestää jonkin aikaa. Haluatko jatkaa?"});
    // The question is an OK/Cancel box with the information icon and the application's caption.
    const TDialogRequest& question = f_.Dialogs->Records[0];
    QCOMPARE(question.Kind, TDialogKind::ConfirmOkCancel);
    QCOMPARE(question.Caption, QStringLiteral("Vendrel Tallimo"));
    QCOMPARE(question.Icon, TDialogIcon::Information);
    QCOMPARE(f_.Tabs()->currentWidget(), f_.Find("tabInfo"));
    QCOMPARE(LogRows()->RowCount(), 0);
    QCOMPARE(f_.Service.Count("GetWsStat"), 0);

    // Asked again, and loaded on OK; once loaded, the tab opens without a question.
    f_.Tabs()->setCurrentWidget(f_.Find("tabLog"));
    QCOMPARE(f_.Dialogs->Records.size(), 2);
    // The request names the workstation by wsid, its identifier 300002.
    QCOMPARE(f_.Service.Last("GetWsStat").Body, kCommon + "wsid=300002\r\n");
    QCOMPARE(LogRows()->RowCount(), 2);
    QCOMPARE(f_.Tabs()->currentWidget(), f_.Find("tabLog"));
    // Leaving and entering the tab again asks nothing and fetches nothing more.
    f_.Tabs()->setCurrentWidget(f_.Find("tabActions"));
    f_.Tabs()->setCurrentWidget(f_.Find("tabLog"));
    QCOMPARE(f_.Dialogs->Records.size(), 2);
    QCOMPARE(f_.Service.Count("GetWsStat"), 1);

    // After a customer pick no workstation is shown: the last picked one's history stays away.
    f_.Pane()->ClearPane();
    f_.Tabs()->setCurrentWidget(f_.Find("tabLog"));
    QCOMPARE(f_.Dialogs->Records.size(), 2);
    QCOMPARE(f_.Service.Count("GetWsStat"), 1);
  }

  void logFailureOnRequest() {
    f_.Pick(1);
    TScriptedAnswer failure;
    failure.Status = 500;
    // A 500 status on the statistics request, after the question, is shown as an error dialog with
    // the status line.
    f_.Service.Replace("GetWsStat", failure);
    f_.Tabs()->setCurrentWidget(f_.Find("tabLog"));
    QCOMPARE(f_.Dialogs->Texts(),
             (QStringList{"Statistiikan lataaminen voi kestää jonkin aikaa. Haluatko jatkaa?",
                          "HTTP/1.1 500 Internal Server Error"}));
    QCOMPARE(f_.Dialogs->Records[1].Kind, TDialogKind::Error);
  }
};

TALLIMO_GUI_TEST_MAIN(TestWorkstationsBrontal)
#include "test_workstations_brontal.moc"
