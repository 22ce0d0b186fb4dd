// The seller pane against the scripted service: showing a seller, saving it, the default pick on
// activation, and what the service receives.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "accounts/customers_pane.h"
#include "accounts/sellers_pane.h"
#include "app/admin_form.h"
#include "platform/list_view.h"
#include "service/http_transfer.h"
#include "service/list_rows_model.h"
#include "service/session.h"
#include "support/console_fixture.h"
#include "support/desktop_double.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

QByteArray SellerRecord(const QString& name) {
  return QStringLiteral(
             "x\r\ny\r\n%1\r\nPL 120\r\nRuoholahdenkatu 21\r\n00180\r\nHelsinki\r\n09 4155 2000\r\n"
             "09 4155 2001\r\nHanna Lindqvist\r\n040 718 2201\r\nmyynti@vendrel.fi\r\nVEN-1001\r\n2000\r\n23")
      .arg(name)
      .toUtf8();
}

}  // namespace

// Each test starts from a freshly reset and signed-in console whose scripted service answers the
// seller list, the seller record and the customer list. Form, Service and Dialogs come from the
// console base.
class TestSellersPane : public QObject, public TSignedInConsole {
  Q_OBJECT
 private:
  // Looked up again on every call, so no widget pointer outlives the form between tests.
  TSellersPane* Pane() { return Form->findChild<TSellersPane*>(); }
  TListView* List() { return Pane()->List(); }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(QString::fromLatin1(name)); }
  QPushButton* Save() { return Find<QPushButton>(QStringLiteral("jmSaveSettings")); }

  // Selects the row, then calls the click handler directly, as a user's click on the list would.
  // For a row with a seller, this sends GetS and then AllC2.
  void Pick(int row) {
    List()->SelectRow(row);
    Pane()->jmListViewClick();
  }

 private Q_SLOTS:
  void init() {
    Reset();
    // Four sellers of three lines each: name, identifier and one more line. Rows 1 and 2 share
    // 1005, so the default pick must choose between them. Row 3 has identifier 0.
    Service.Answer(
        QStringLiteral("AllS"),
        QByteArray("Vendrel Oy\r\n1001\r\nx\r\nKallio Oy\r\n1005\r\nx\r\nKallio kopio\r\n1005\r\nx\r\n"
                   "Poistettu\r\n0\r\nx"));
    Service.Answer(QStringLiteral("GetS"), SellerRecord(QStringLiteral("Vendrel Oy")));
    // Two customers of three lines each. "False" marks one in use and "True" marks one out of use,
    // so each customer list gets one row.
    Service.Answer(QStringLiteral("AllC2"),
                   QByteArray("False\r\nAsiakas Oy\r\n20001\r\nTrue\r\nVanha Oy\r\n20002"));
    QVERIFY(SignIn(1));
  }
  void cleanup() { Stop(); }

  // Ctrl+C on the seller list copies the selected seller as a spreadsheet row: the shown column
  // only (the identifier column is hidden), no request.
  void copyKey() {
    // Collects what the pane copies; the copy is read back from desktop.Clipboard.
    TDesktopDouble desktop;
    Pick(1);
    Service.ClearRequests();
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    // A header row and then the selected row, with every cell followed by a tab.
    QCOMPARE(desktop.Clipboard, QStringLiteral("Nimi\t\r\nKallio Oy\t"));
    QVERIFY(Service.Requests().isEmpty());
  }

  void showingASeller() {
    Pick(0);
    // Both requests carry the picked seller's identifier after the common lines from sign-in.
    QCOMPARE(Service.Last(QStringLiteral("GetS")).Body, kCommon + "vseid=1001\r\n");
    QCOMPARE(Service.Last(QStringLiteral("AllC2")).Body, kCommon + "vseid=1001\r\n");
    QCOMPARE(Edit("jmName")->text(), QStringLiteral("Vendrel Oy"));
    QCOMPARE(Edit("jmVisitAddress")->text(), QStringLiteral("Ruoholahdenkatu 21"));
    QCOMPARE(Edit("jmConphone")->text(), QStringLiteral("040 718 2201"));
    QCOMPARE(Edit("jmQuota")->text(), QStringLiteral("2000"));
    // Combines the record's last line (23) with its quota (2000).
    QCOMPARE(Form->findChild<QLabel*>(QStringLiteral("jmAllocation"))->text(),
             QStringLiteral("23 \\ 2000 Gt"));
    QCOMPARE(Form->findChild<QLabel*>(QStringLiteral("jmCustomers"))->text(), QStringLiteral("2"));
    QCOMPARE(Form->findChild<TCustomersPane*>()->InUseRows()->RowCount(), 1);
    QCOMPARE(Form->findChild<TCustomersPane*>()->NotInUseRows()->RowCount(), 1);
    // Filling the fields from the record is no edit, so there is nothing to save.
    QVERIFY(!Save()->isEnabled());
    const TAccountSelection& s = Form->AccountView().Selection();
    QCOMPARE(s.CurrentSellerID, QStringLiteral("1001"));
    QCOMPARE(s.CurrentSellerName, QStringLiteral("Vendrel Oy"));
    QVERIFY(s.CurrentCustomerID.isEmpty());
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // GetS answers that are not a full record. A "0" shows nothing and loads no customers. A "55"
  // plus text shows a server error yet still loads customers. A three-line answer is silently
  // shown as empty.
  void answersThatAreNotARecord_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("customersLoaded");
    QTest::newRow("nothing found") << QByteArray("0") << QStringList{} << false;
    QTest::newRow("service error") << QByteArray("55\r\nEi yhteyttä kantaan")
                                   << QStringList{"Palvelinvirhe : Ei yhteyttä kantaan"} << true;
    QTest::newRow("short record") << QByteArray("a\r\nb\r\nc") << QStringList{} << true;
  }
  void answersThatAreNotARecord() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    QFETCH(bool, customersLoaded);
    // Filling the fields first shows that a bad answer clears them, rather than leaving them
    // unfilled.
    Pick(0);  // a full record first
    Service.Replace(QStringLiteral("GetS"), answer);
    Service.ClearRequests();
    Pick(1);
    QCOMPARE(Dialogs->Texts(), shown);
    QCOMPARE(Service.Count(QStringLiteral("AllC2")), customersLoaded ? 1 : 0);
    // Seller 0 left one row in this list, so an empty list proves it was cleared.
    if (!customersLoaded) QCOMPARE(Form->findChild<TCustomersPane*>()->InUseRows()->RowCount(), 0);
    // The previous seller's values are gone and cannot be saved under this seller.
    QCOMPARE(Edit("jmName")->text(), QString());
    QCOMPARE(Form->findChild<QLabel*>(QStringLiteral("jmAllocation"))->text(), QString());
    // Typing still enables nothing, and even calling the save handler directly sends no US.
    QTest::keyClicks(Edit("jmPhone"), "123");
    QVERIFY(!Save()->isEnabled());
    Pane()->jmSaveSettingsClick();
    QCOMPARE(Service.Count(QStringLiteral("US")), 0);
  }

  void transportFailureWhileShowing() {
    TScriptedAnswer failure;
    failure.Status = 503;
    Service.Replace(QStringLiteral("GetS"), failure);
    Pick(0);
    // A transport failure while showing gets the "Yhteysvirhe: " prefix plus the HTTP status line.
    QCOMPARE(Dialogs->Texts(), QStringList{"Yhteysvirhe: HTTP/1.1 503 Service Unavailable"});
    QVERIFY(!Save()->isEnabled());
  }

  void clickOnEmptySpaceOnlyDisablesSave() {
    Pick(0);
    QTest::keyClicks(Edit("jmPhone"), "9");
    QVERIFY(Save()->isEnabled());
    Service.ClearRequests();
    QWidget* viewport = List()->viewport();
    // A point near the bottom of the viewport, below the four rows. The pending edit is dropped
    // without asking and without reloading.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 3));
    QVERIFY(!Save()->isEnabled());
    QVERIFY(Service.Requests().isEmpty());
  }

  void saving() {
    Pick(0);
    Edit("jmPhone")->setText(QStringLiteral("09 123 4567"));
    Edit("jmCity")->setText(QStringLiteral("Hämeenlinna"));
    // An emptied quota is sent as squo=0 and shown as 0 after the save.
    Edit("jmQuota")->clear();
    QVERIFY(Save()->isEnabled());
    Service.Answer(QStringLiteral("US"), QByteArray("1"));
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(Dialogs->Texts(), (QStringList{"Haluatko varmasti päivittää myyjän?", "Päivitys onnistui."}));
    QCOMPARE(Dialogs->Records[0].Kind, TDialogKind::ConfirmOkCancel);
    QCOMPARE(Dialogs->Records[1].Kind, TDialogKind::Information);
    // Unedited values come straight from the record. The ä of the new city goes out as the single
    // Windows-1252 byte E4.
    QCOMPARE(Service.Last(QStringLiteral("US")).Body,
             kCommon +
                 "vseid=1001\r\nname=Vendrel Oy\r\naddr=PL 120\r\nvaddr=Ruoholahdenkatu 21\r\npc=00180\r\n"
                 "ci=H\xE4meenlinna\r\npuh=09 123 4567\r\nfax=09 4155 2001\r\ncon=Hanna Lindqvist\r\n"
                 "cpuh=040 718 2201\r\nem=myynti@vendrel.fi\r\nbid=VEN-1001\r\nsquo=0\r\n");
    QCOMPARE(Edit("jmQuota")->text(), QStringLiteral("0"));
    QVERIFY(!Save()->isEnabled());
    QCOMPARE(List()->model()->index(0, 0).data().toString(), QStringLiteral("Vendrel Oy"));
  }

  void savingRefusedOrCancelled() {
    Pick(0);
    Edit("jmFax")->setText(QStringLiteral("-"));
    // The confirmation answers Cancel: no US is sent, and Save stays enabled so the edit can be
    // retried.
    Dialogs->Answer({false});
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(Service.Count(QStringLiteral("US")), 0);
    QVERIFY(Save()->isEnabled());

    // A "0" answer means the service refused: the error dialog appears and the edit stays savable.
    Service.Answer(QStringLiteral("US"), QByteArray("0"));
    Dialogs->Clear();
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(Dialogs->Texts(), (QStringList{"Haluatko varmasti päivittää myyjän?", "Päivitys epäonnistui."}));
    QCOMPARE(Dialogs->Records[1].Kind, TDialogKind::Error);
    QVERIFY(Save()->isEnabled());
  }

  void sellerZeroIsNotSaved() {
    Service.Replace(QStringLiteral("GetS"), SellerRecord(QStringLiteral("Poistettu")));
    // Row 3 has seller identifier 0. The confirmation is still asked, but no US follows and no
    // result dialog appears.
    Pick(3);
    Edit("jmFax")->setText(QStringLiteral("1"));
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(Dialogs->Texts(), QStringList{"Haluatko varmasti päivittää myyjän?"});
    QCOMPARE(Service.Count(QStringLiteral("US")), 0);
  }

  // A failure while saving reaches the general error handler, which shows its own text.
  void transportFailureWhileSaving() {
    Pick(0);
    Edit("jmFax")->setText(QStringLiteral("1"));
    TScriptedAnswer failure;
    failure.Status = 500;
    Service.Answer(QStringLiteral("US"), failure);
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(Dialogs->Texts(),
             (QStringList{"Haluatko varmasti päivittää myyjän?", "HTTP/1.1 500 Internal Server Error"}));
    QCOMPARE(Dialogs->Records[1].Kind, TDialogKind::Error);
    QVERIFY(Save()->isEnabled());
  }

  void defaultSellerOnActivation() {
    // 1005 matches rows 1 and 2.
    Session().Seid = QStringLiteral("1005");
    Form->FormActivate();
    QCOMPARE(List()->SelectedRow(), 1);  // the first of the two rows with this identifier
    QCOMPARE(Service.Last(QStringLiteral("GetS")).Body,
             QByteArray(kCommon).replace("seid=1001", "seid=1005") + "vseid=1005\r\n");
    QCOMPARE(Service.Count(QStringLiteral("AllC2")), 1);
    Form->FormActivate();  // every activation reloads
    QCOMPARE(Service.Count(QStringLiteral("AllC2")), 2);

    // An identifier that matches no row selects nothing and sends no request.
    Session().Seid = QStringLiteral("999");
    Service.ClearRequests();
    Form->FormActivate();
    QVERIFY(Service.Requests().isEmpty());
  }

  // A show the user cancelled while it waited is no failure: no dialog, and nothing loaded.
  void cancelledShowIsNotAFailure() {
    TScriptedAnswer slow;
    slow.Body = SellerRecord(QStringLiteral("Kallio Oy"));
    // The answer waits 3000 ms, and the timer cancels at 300 ms while Pick is still waiting.
    slow.DelayMs = 3000;
    Service.Replace(QStringLiteral("GetS"), slow);
    Service.ClearRequests();
    QTimer::singleShot(300, this, [] { CancelRunningRequest(); });
    Pick(1);
    QVERIFY(Dialogs->Records.isEmpty());
    QCOMPARE(Service.Count(QStringLiteral("AllC2")), 0);
    QCOMPARE(Edit("jmName")->text(), QString());
  }

  // The default selection ran when the main window was first activated after the start-up.
  // Closing one of the console's own dialogs activates it again; that must not run the default
  // selection again (one failure, one dialog). The user's return from another program does.
  void activationByOwnDialogsDoesNotReselect() {
    // The start-up activation during sign-in already picked row 0, the session's seller.
    QCOMPARE(List()->SelectedRow(), 0);
    // A "55" answer would show a dialog if the default pick ran again, which makes any rerun
    // visible.
    Service.Replace(QStringLiteral("GetS"), QByteArray("55\r\nHuolto"));
    QEvent activate(QEvent::WindowActivate);
    // This bare WindowActivate stands for the close of one of the console's own dialogs.
    QApplication::sendEvent(Form.get(), &activate);
    QVERIFY(Service.Requests().isEmpty());
    Form->ApplicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(Service.Requests().isEmpty());
    Form->ApplicationStateChanged(Qt::ApplicationActive);  // back from another program
    QCOMPARE(Dialogs->Texts(), QStringList{"Palvelinvirhe : Huolto"});
    QApplication::sendEvent(Form.get(), &activate);  // that dialog closing
    QCOMPARE(Dialogs->Records.size(), 1);
    QCOMPARE(Service.Count(QStringLiteral("GetS")), 1);
  }

  // The default selection never throws away edits, nor runs while another panel is shown.
  void defaultSelectionKeepsEdits() {
    Pick(1);
    QTest::keyClicks(Edit("jmPhone"), "9");
    QVERIFY(Save()->isEnabled());
    Service.ClearRequests();
    // With an unsaved edit, activation neither reloads nor moves the selection. The typed 9 stays
    // in front of the phone number.
    Form->FormActivate();
    QVERIFY(Service.Requests().isEmpty());
    QCOMPARE(List()->SelectedRow(), 1);
    QCOMPARE(Edit("jmPhone")->text(), QStringLiteral("909 4155 2000"));

    // Reloading row 1 discards the edit.
    Pane()->jmListViewClick();  // shown again: nothing left to save
    QVERIFY(!Save()->isEnabled());
    Form->BtnReportsClick();
    Service.ClearRequests();
    // While the reports panel is shown, activation sends nothing.
    Form->FormActivate();
    QVERIFY(Service.Requests().isEmpty());
    Form->BtnUsersClick();
    Form->FormActivate();
    QCOMPARE(List()->SelectedRow(), 0);
    QCOMPARE(Service.Count(QStringLiteral("GetS")), 1);
  }
};

TALLIMO_GUI_TEST_MAIN(TestSellersPane)
#include "test_sellers_pane.moc"
