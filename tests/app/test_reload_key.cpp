// F5 in the main window: the panel shown fetches again what it shows, through the same requests
// as the user's own click or reload button, and never over edits that are not saved yet.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accounts/customers_pane.h"
#include "accounts/sellers_pane.h"
#include "app/admin_form.h"
#include "platform/list_view.h"
#include "service/list_rows_model.h"
#include "support/console_fixture.h"
#include "support/gui_test_main.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

QStringList Commands(const QList<TRecordedRequest>& requests) {
  QStringList lines;
  for (const TRecordedRequest& r : requests) lines << r.Command + u' ' + QString::fromUtf8(r.Body);
  return lines;
}

}  // namespace

class TestReloadKey : public QObject, public TSignedInConsole {
  Q_OBJECT
 private:
  void PressF5() { QTest::keyClick(Form.get(), Qt::Key_F5); }
  TSellersPane* Sellers() { return Form->findChild<TSellersPane*>(); }
  void PickSeller(int row) {
    Sellers()->List()->SelectRow(row);
    Sellers()->jmListViewClick();
  }

 private Q_SLOTS:
  void init() {
    Reset();
    AnswerSmallDirectory();
  }
  void cleanup() { Stop(); }

  // The seller list's selection: the seller's record and customers, as a click on it fetches them.
  void sellerListReloadsItsSelection() {
    QVERIFY(SignIn(1));
    PickSeller(1);
    const QStringList click = Commands(Service.Requests());
    QVERIFY(click.contains(QStringLiteral("AllC2 ") + QString::fromUtf8(kCommon) +
                           QStringLiteral("vseid=1005\r\n")));
    Service.ClearRequests();
    PressF5();
    QCOMPARE(Commands(Service.Requests()), click);
    QCOMPARE(Form->AccountView().Selection().CurrentSellerID, QStringLiteral("1005"));
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // Without a seller list (level 3) the customer list of the user's own seller is fetched again,
  // as at the start; any licence picked is let go.
  void customerListWhereThereIsNoSellerList() {
    QVERIFY(SignIn(3));
    auto* customers = Form->findChild<TCustomersPane*>();
    customers->InUseRows()->Clear();
    PressF5();
    QCOMPARE(Commands(Service.Requests()),
             QStringList{QStringLiteral("AllC2 ") + QString::fromUtf8(CommonLines(3)) +
                         QStringLiteral("vseid=1001\r\n")});
    QCOMPARE(customers->InUseRows()->RowCount(), 1);
    QCOMPARE(customers->NotInUseRows()->RowCount(), 1);
    QVERIFY(Form->AccountView().Selection().CurrentCustomerID.isEmpty());
  }

  void notOverUnsavedEdits() {
    QVERIFY(SignIn(1));
    PickSeller(1);
    auto* phone = Find<QLineEdit>(QStringLiteral("jmPhone"));
    QTest::keyClicks(phone, "9");
    const QString edited = phone->text();
    QVERIFY(Find<QPushButton>(QStringLiteral("jmSaveSettings"))->isEnabled());
    Service.ClearRequests();
    PressF5();
    QCOMPARE(Service.Requests().size(), 0);
    QCOMPARE(phone->text(), edited);
  }

  // The surveillance list: the same requests as its "Päivitä" button (the service is not scripted
  // for them here, so each load fails and lets go of the state, which is picked again).
  void surveillanceListAsItsButton() {
    QVERIFY(SignIn(1));
    Form->btnSURVEILLANCEClick();
    auto* state = Find<QComboBox>(QStringLiteral("cbSURVEILLANCESTATUS"));
    state->setCurrentIndex(1);
    Service.ClearRequests();
    Find<QPushButton>(QStringLiteral("btnReload"))->click();
    const QStringList button = Commands(Service.Requests());
    QVERIFY(!button.isEmpty());
    Service.ClearRequests();
    state->setCurrentIndex(1);
    PressF5();
    QCOMPARE(Commands(Service.Requests()), button);
  }
};

TALLIMO_GUI_TEST_MAIN(TestReloadKey)
#include "test_reload_key.moc"
