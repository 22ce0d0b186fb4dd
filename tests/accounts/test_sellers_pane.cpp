// The seller pane against the scripted service: showing a seller, saving it, the default pick on
// activation, and what the service receives.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "accounts/customers_pane.h"
#include "service/list_rows_model.h"
#include "accounts/sellers_pane.h"
#include "app/admin_form.h"
#include "platform/list_view.h"
#include "service/session.h"
#include "support/console_fixture.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

const QByteArray kHash =
    "0E8E646B38387254E1F677D4DF3CA290B03318440B87F4D45D67FE7B7C76A6316CF616FB155A61BB489C8EAE829B837AE460421C31C4"
    "50BDDC02DAEE1EE3D609";
const QByteArray kCommon = "us=testi\r\npwd=" + kHash + "\r\npid=1\r\nseid=1001\r\n";

QByteArray SellerRecord(const QString& name) {
  return QStringLiteral("x\r\ny\r\n%1\r\nPL 120\r\nRuoholahdenkatu 21\r\n00180\r\nHelsinki\r\n09 4155 2000\r\n"
                        "09 4155 2001\r\nHanna Lindqvist\r\n040 718 2201\r\nmyynti@vendrel.fi\r\nVEN-1001\r\n2000\r\n23")
      .arg(name)
      .toUtf8();
}

}  // namespace

class TestSellersPane : public QObject {
  Q_OBJECT
 private:
  TScriptedService service_;
  std::unique_ptr<TDialogRecorder> dialogs_;
  std::unique_ptr<TAdminForm> form_;

  TSellersPane* Pane() { return form_->findChild<TSellersPane*>(); }
  TListView* List() { return Pane()->List(); }
  QLineEdit* Edit(const char* name) { return form_->findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QPushButton* Save() { return form_->findChild<QPushButton*>(QStringLiteral("jmSaveSettings")); }

  void Pick(int row) {
    List()->SelectRow(row);
    Pane()->jmListViewClick();
  }

 private Q_SLOTS:
  void init() {
    service_.Reset();
    service_.UseAsServiceHosts();
    Session() = TSession();
    service_.Answer(QStringLiteral("CP"), SignInAnswer(1));
    service_.Answer(QStringLiteral("AllS"),
                    QByteArray("Vendrel Oy\r\n1001\r\nx\r\nKallio Oy\r\n1005\r\nx\r\nKallio kopio\r\n1005\r\nx\r\n"
                               "Poistettu\r\n0\r\nx"));
    service_.Answer(QStringLiteral("GetS"), SellerRecord(QStringLiteral("Vendrel Oy")));
    service_.Answer(QStringLiteral("AllC2"), QByteArray("False\r\nAsiakas Oy\r\n20001\r\nTrue\r\nVanha Oy\r\n20002"));
    form_ = StartSignedIn(service_);
    QVERIFY(form_);
    dialogs_ = std::make_unique<TDialogRecorder>();
  }
  void cleanup() {
    form_.reset();
    dialogs_.reset();
  }

  void showingASeller() {
    Pick(0);
    QCOMPARE(service_.Last(QStringLiteral("GetS")).Body, kCommon + "vseid=1001\r\n");
    QCOMPARE(service_.Last(QStringLiteral("AllC2")).Body, kCommon + "vseid=1001\r\n");
    QCOMPARE(Edit("jmName")->text(), QStringLiteral("Vendrel Oy"));
    QCOMPARE(Edit("jmVisitAddress")->text(), QStringLiteral("Ruoholahdenkatu 21"));
    QCOMPARE(Edit("jmConphone")->text(), QStringLiteral("040 718 2201"));
    QCOMPARE(Edit("jmQuota")->text(), QStringLiteral("2000"));
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("jmAllocation"))->text(), QStringLiteral("23 \\ 2000 Gt"));
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("jmCustomers"))->text(), QStringLiteral("2"));
    QCOMPARE(form_->findChild<TCustomersPane*>()->InUseRows()->RowCount(), 1);
    QCOMPARE(form_->findChild<TCustomersPane*>()->NotInUseRows()->RowCount(), 1);
    QVERIFY(!Save()->isEnabled());
    const TAccountSelection& s = form_->AccountView().Selection();
    QCOMPARE(s.CurrentSellerID, QStringLiteral("1001"));
    QCOMPARE(s.CurrentSellerName, QStringLiteral("Vendrel Oy"));
    QVERIFY(s.CurrentCustomerID.isEmpty());
    QVERIFY(dialogs_->Records.isEmpty());
  }

  void answersThatAreNotARecord_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("customersLoaded");
    QTest::newRow("nothing found") << QByteArray("0") << QStringList{} << false;
    QTest::newRow("service error") << QByteArray("55\r\nEi yhteyttä kantaan") << QStringList{"Palvelinvirhe : Ei yhteyttä kantaan"}
                                   << true;
    QTest::newRow("short record") << QByteArray("a\r\nb\r\nc") << QStringList{} << true;
  }
  void answersThatAreNotARecord() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    QFETCH(bool, customersLoaded);
    Pick(0);  // a full record first
    service_.Replace(QStringLiteral("GetS"), answer);
    service_.ClearRequests();
    Pick(1);
    QCOMPARE(dialogs_->Texts(), shown);
    QCOMPARE(service_.Count(QStringLiteral("AllC2")), customersLoaded ? 1 : 0);
    if (!customersLoaded) QCOMPARE(form_->findChild<TCustomersPane*>()->InUseRows()->RowCount(), 0);
    // The previous seller's values are gone and cannot be saved under this seller.
    QCOMPARE(Edit("jmName")->text(), QString());
    QCOMPARE(form_->findChild<QLabel*>(QStringLiteral("jmAllocation"))->text(), QString());
    QTest::keyClicks(Edit("jmPhone"), "123");
    QVERIFY(!Save()->isEnabled());
    Pane()->jmSaveSettingsClick();
    QCOMPARE(service_.Count(QStringLiteral("US")), 0);
  }

  void transportFailureWhileShowing() {
    TScriptedAnswer failure;
    failure.Status = 503;
    service_.Replace(QStringLiteral("GetS"), failure);
    Pick(0);
    QCOMPARE(dialogs_->Texts(), QStringList{"Yhteysvirhe: HTTP/1.1 503 Service Unavailable"});
    QVERIFY(!Save()->isEnabled());
  }

  void clickOnEmptySpaceOnlyDisablesSave() {
    Pick(0);
    QTest::keyClicks(Edit("jmPhone"), "9");
    QVERIFY(Save()->isEnabled());
    service_.ClearRequests();
    QWidget* viewport = List()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 3));
    QVERIFY(!Save()->isEnabled());
    QVERIFY(service_.Requests().isEmpty());
  }

  void saving() {
    Pick(0);
    Edit("jmPhone")->setText(QStringLiteral("09 123 4567"));
    Edit("jmCity")->setText(QStringLiteral("Hämeenlinna"));
    Edit("jmQuota")->clear();
    QVERIFY(Save()->isEnabled());
    service_.Answer(QStringLiteral("US"), QByteArray("1"));
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(dialogs_->Texts(), (QStringList{"Haluatko varmasti päivittää myyjän?", "Päivitys onnistui."}));
    QCOMPARE(dialogs_->Records[0].Kind, TDialogKind::ConfirmOkCancel);
    QCOMPARE(dialogs_->Records[1].Kind, TDialogKind::Information);
    QCOMPARE(service_.Last(QStringLiteral("US")).Body,
             kCommon + "vseid=1001\r\nname=Vendrel Oy\r\naddr=PL 120\r\nvaddr=Ruoholahdenkatu 21\r\npc=00180\r\n"
                       "ci=H\xE4meenlinna\r\npuh=09 123 4567\r\nfax=09 4155 2001\r\ncon=Hanna Lindqvist\r\n"
                       "cpuh=040 718 2201\r\nem=myynti@vendrel.fi\r\nbid=VEN-1001\r\nsquo=0\r\n");
    QCOMPARE(Edit("jmQuota")->text(), QStringLiteral("0"));
    QVERIFY(!Save()->isEnabled());
    QCOMPARE(List()->model()->index(0, 0).data().toString(), QStringLiteral("Vendrel Oy"));
  }

  void savingRefusedOrCancelled() {
    Pick(0);
    Edit("jmFax")->setText(QStringLiteral("-"));
    dialogs_->Answer({false});
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(service_.Count(QStringLiteral("US")), 0);
    QVERIFY(Save()->isEnabled());

    service_.Answer(QStringLiteral("US"), QByteArray("0"));
    dialogs_->Clear();
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(dialogs_->Texts(), (QStringList{"Haluatko varmasti päivittää myyjän?", "Päivitys epäonnistui."}));
    QCOMPARE(dialogs_->Records[1].Kind, TDialogKind::Error);
    QVERIFY(Save()->isEnabled());
  }

  void sellerZeroIsNotSaved() {
    service_.Replace(QStringLiteral("GetS"), SellerRecord(QStringLiteral("Poistettu")));
    Pick(3);
    Edit("jmFax")->setText(QStringLiteral("1"));
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(dialogs_->Texts(), QStringList{"Haluatko varmasti päivittää myyjän?"});
    QCOMPARE(service_.Count(QStringLiteral("US")), 0);
  }

  // A failure while saving reaches the general error handler, which shows its own text.
  void transportFailureWhileSaving() {
    Pick(0);
    Edit("jmFax")->setText(QStringLiteral("1"));
    TScriptedAnswer failure;
    failure.Status = 500;
    service_.Answer(QStringLiteral("US"), failure);
    QTest::mouseClick(Save(), Qt::LeftButton);
    QCOMPARE(dialogs_->Texts(), (QStringList{"Haluatko varmasti päivittää myyjän?", "HTTP/1.1 500 Internal Server Error"}));
    QCOMPARE(dialogs_->Records[1].Kind, TDialogKind::Error);
    QVERIFY(Save()->isEnabled());
  }

  void defaultSellerOnActivation() {
    Session().Seid = QStringLiteral("1005");
    form_->FormActivate();
    QCOMPARE(List()->SelectedRow(), 1);  // the first of the two rows with this identifier
    QCOMPARE(service_.Last(QStringLiteral("GetS")).Body, QByteArray(kCommon).replace("seid=1001", "seid=1005") + "vseid=1005\r\n");
    QCOMPARE(service_.Count(QStringLiteral("AllC2")), 1);
    form_->FormActivate();  // every activation reloads
    QCOMPARE(service_.Count(QStringLiteral("AllC2")), 2);

    Session().Seid = QStringLiteral("999");
    service_.ClearRequests();
    form_->FormActivate();
    QVERIFY(service_.Requests().isEmpty());
  }

  // An activation that shows a message is echoed by the activation its own dialog causes when it
  // closes; that echo must not run the load again, or the messages would never end.
  void activationDoesNotLoopOnItsOwnMessages() {
    service_.Replace(QStringLiteral("GetS"), QByteArray("55\r\nHuolto"));
    form_->FormActivate();
    QCOMPARE(dialogs_->Texts(), QStringList{"Palvelinvirhe : Huolto"});
    form_->FormActivate();  // the echo of that dialog
    QCOMPARE(dialogs_->Records.size(), 1);
    form_->FormActivate();  // a real activation later
    QCOMPARE(dialogs_->Records.size(), 2);
  }
};

TALLIMO_GUI_TEST_MAIN(TestSellersPane)
#include "test_sellers_pane.moc"
