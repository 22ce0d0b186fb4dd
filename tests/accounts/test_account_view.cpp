// The account view's picks against the scripted service: a pick takes the same path as a click on
// the row (the same requests, in the same order), clears the levels below it, and says so.
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "accounts/account_view.h"
#include "accounts/customers_pane.h"
#include "accounts/sellers_pane.h"
#include "accounts/workstations_pane.h"
#include "app/admin_form.h"
#include "platform/list_view.h"
#include "service/list_rows_model.h"
#include "support/console_fixture.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

// Each test starts from the signed-in console of TSignedInConsole. It checks picks by the requests
// the scripted service records and by the view's signals.
class TestAccountView : public QObject, public TSignedInConsole {
  Q_OBJECT
 private:
  TAccountView& View() { return Form->AccountView(); }
  // Gives the command names of the requests recorded since the last ClearRequests, in the order
  // they were sent.
  QStringList Commands() {
    QStringList out;
    for (const TRecordedRequest& r : Service.Requests()) out << r.Command;
    return out;
  }

 private Q_SLOTS:
  // Runs before every test. The scripted answers are set before SignIn, so the requests made while
  // signing in already find them.
  void init() {
    Reset();
    AnswerSmallDirectory();
    Service.Answer(
        QStringLiteral("GetC2"),
        QStringLiteral("20002\r\nVanha Oy\r\nKatu 2\r\n00100\r\nHelsinki\r\n09 3\r\ninfo@vanha.fi\r\n"
                       "Kallio Oy\r\nVeikko\r\n1.1.2020\r\n2|1073741824\r\n10737418240\r\n10 Gt\r\n1005\r\n"
                       "vanhalic\r\n10 Gt\r\n\r\n0\r\nsalainen\r\nSOP-2\r\n1234567-8")
            .toUtf8());
    // This answers two workstations, 501 and 502, for any customer. The seller-pick test later
    // expects two workstation rows.
    Service.Answer(QStringLiteral("AllWs"),
                   QByteArray("WS-1\r\n501\r\n7\r\nToimisto\r\nWS-2\r\n502\r\n0\r\n-"));
    Service.Answer(QStringLiteral("GetWs"), QByteArray("0"));
    Service.Answer(QStringLiteral("GetWsStat"), QByteArray("0"));
    QVERIFY(SignIn(1));
  }
  void cleanup() { Stop(); }

  void picksDrillDownAsClicksDo() {
    QSignalSpy licenceCleared(&View(), &TAccountView::LicenceCleared);
    QSignalSpy sellerChanged(&View(), &TAccountView::SellerChanged);
    // Seller 1005 is the second seller row, so it should be selected at row 1.
    QVERIFY(View().PickSeller(QStringLiteral("1005")));
    // A seller pick sends exactly GetS and then AllC2, and AllC2 names the seller.
    QCOMPARE(Commands(), (QStringList{"GetS", "AllC2"}));
    QVERIFY(Service.Last(QStringLiteral("AllC2")).Body.endsWith("vseid=1005\r\n"));
    QCOMPARE(Form->findChild<TSellersPane*>()->List()->SelectedRow(), 1);
    QCOMPARE(View().Selection().CurrentSellerID, QStringLiteral("1005"));
    // A seller pick clears the licence once and reports the new seller once, carrying its
    // identifier.
    QCOMPARE(licenceCleared.count(), 1);
    QCOMPARE(sellerChanged.count(), 1);
    QCOMPARE(sellerChanged.first().first().toString(), QStringLiteral("1005"));

    // A customer out of use: its list comes to the front.
    Service.ClearRequests();
    QSignalSpy licenceChanged(&View(), &TAccountView::LicenceChanged);
    // Customer 20002 is out of use. Its list's row 0 is selected, PageControl2 turns to index 1,
    // and Lastlist records 1.
    QVERIFY(View().PickCustomer(QStringLiteral("20002")));
    QCOMPARE(Commands(), (QStringList{"GetC2", "AllWs"}));
    QVERIFY(Service.Last(QStringLiteral("GetC2")).Body.endsWith("uid=20002\r\n"));
    auto* pane = Form->findChild<TCustomersPane*>();
    QCOMPARE(pane->NotInUseList()->SelectedRow(), 0);
    QCOMPARE(Form->findChild<QTabWidget*>(QStringLiteral("PageControl2"))->currentIndex(), 1);
    QCOMPARE(pane->Lastlist(), 1);
    QCOMPARE(View().Selection().CurrentCustomerID, QStringLiteral("20002"));
    QCOMPARE(licenceChanged.count(), 1);

    Service.ClearRequests();
    QSignalSpy workstationChanged(&View(), &TAccountView::WorkstationChanged);
    QVERIFY(View().PickWorkstation(QStringLiteral("502")));
    // A workstation pick sends GetWs, then GetWsStat, and nothing else.
    QCOMPARE(Commands(), (QStringList{"GetWs", "GetWsStat"}));
    QVERIFY(Service.Last(QStringLiteral("GetWs")).Body.endsWith("wsid=502\r\n"));
    QCOMPARE(View().Selection().SelectedWSID, QStringLiteral("502"));
    QCOMPARE(workstationChanged.count(), 1);
    // No dialog may appear anywhere in the drill-down.
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // An identifier that no list holds is no pick: nothing is sent and the selection stays.
  void unknownIdentifiersPickNothing() {
    // A real pick comes first, so the test can show that failed picks leave that selection in
    // place.
    QVERIFY(View().PickSeller(QStringLiteral("1001")));
    Service.ClearRequests();
    QVERIFY(!View().PickSeller(QStringLiteral("9999")));
    QVERIFY(!View().PickCustomer(QStringLiteral("99999")));
    QVERIFY(!View().PickWorkstation(QStringLiteral("999")));
    QVERIFY(Commands().isEmpty());
    QCOMPARE(View().Selection().CurrentSellerID, QStringLiteral("1001"));
  }

  // A seller pick empties the customer and workstation levels before it fills them again.
  void aSellerPickClearsTheLevelsBelow() {
    QVERIFY(View().PickSeller(QStringLiteral("1001")));
    QVERIFY(View().PickCustomer(QStringLiteral("20001")));
    // Picking customer 20001 fills the workstation list with the two rows answered in init.
    QCOMPARE(Form->findChild<TWorkstationsPane*>()->Rows()->RowCount(), 2);
    // The seller pick after this gets a different customer list answer. Zero rows afterwards show
    // that both levels were emptied, not kept from before.
    Service.Replace(QStringLiteral("AllC2"), QByteArray("0"));
    QVERIFY(View().PickSeller(QStringLiteral("1005")));
    QCOMPARE(Form->findChild<TWorkstationsPane*>()->Rows()->RowCount(), 0);
    QCOMPARE(Form->findChild<TCustomersPane*>()->InUseRows()->RowCount(), 0);
    QVERIFY(View().Selection().CurrentCustomerID.isEmpty());
  }
};

// Starts a QApplication for these widget tests.
TALLIMO_GUI_TEST_MAIN(TestAccountView)
#include "test_account_view.moc"
