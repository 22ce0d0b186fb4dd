// The account view's layout on the offscreen platform: the workstation list stays put when a
// multi-selection hides the detail tabs.
#include <QTest>

#include "platform/list_view.h"
#include "support/console_fixture.h"
#include "support/gui_test_main.h"
#include "workstation_fixture.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

const QSize kDesigned(1018, 702);

const QByteArray kSellers = "Vendrel Oy\r\n1001\r\nx\r\nKallio Oy\r\n1005\r\nx";
const QByteArray kCustomers =
    "False\r\nKiinteistönvälitys Salonen Oy Ab\r\n20001\r\nTrue\r\nVanha Oy\r\n20003";

QByteArray SellerRecord() {
  return "x\r\ny\r\nVendrel Oy\r\nPL 120\r\nRuoholahdenkatu 21\r\n00180\r\nHelsinki\r\n09 4155 2000\r\n"
         "09 4155 2001\r\nHanna Lindqvist\r\n040 718 2201\r\nmyynti@vendrel.fi\r\nVEN-1001\r\n2000\r\n23";
}

QByteArray CustomerRecord() {
  return QStringList{"20001",
                     "Kiinteistönvälitys Salonen Oy Ab",
                     "Puistokatu 55",
                     "96160",
                     "Rovaniemi",
                     "016 123 456",
                     "info@kiinteistonvalitys-salonen.fi",
                     "Vendrel Oy",
                     "Pekka Salonen",
                     "1.1.2020",
                     "3|1073741824",
                     "10737418240",
                     "5 Gt",
                     "1001",
                     "kiinteisto20106",
                     "5 Gt",
                     "Muistio",
                     "0",
                     "salainen",
                     "SOP-1",
                     "1234567-8"}
      .join(QStringLiteral("\r\n"))
      .toUtf8();
}

// Lets the layouts follow a resize or a change of what is shown.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }
}

QPoint InWindow(const QWidget* w) {
  return w->mapTo(w->window(), QPoint(0, 0));
}

}  // namespace

class TestAccountLayout : public QObject, public TSignedInConsole {
  Q_OBJECT
 private:
  // Signs in as `prf` with `gui` and shows a seller (where the level has them), a customer and a
  // workstation with its log, as a user's clicks would.
  bool Start(int prf, const QString& gui = QString()) {
    Reset();
    Service.Answer(QStringLiteral("AllS"), kSellers);
    Service.Answer(QStringLiteral("AllSG"), kSellers);
    Service.Answer(QStringLiteral("GetS"), SellerRecord());
    Service.Answer(QStringLiteral("AllC2"), kCustomers);
    Service.Answer(QStringLiteral("GetC2"), CustomerRecord());
    Service.Answer(QStringLiteral("AllWs"), kWorkstations);
    Service.Answer(QStringLiteral("GetWs"), WorkstationRecord());
    Service.Answer(QStringLiteral("GetWsStat"), TwoRuns());
    Service.Answer(QStringLiteral("GETGROUPS"), QByteArray("0"));
    if (!SignIn(prf, gui)) return false;
    Form->AccountView().PickSeller(QStringLiteral("1001"));
    if (!Form->AccountView().PickCustomer(QStringLiteral("20001"))) return false;
    if (!Form->AccountView().PickWorkstation(QStringLiteral("300001"))) return false;
    Settle();
    return Form->size() == kDesigned;
  }

 private Q_SLOTS:
  void cleanup() { Stop(); }

  // A Ctrl+click that hides the detail tabs leaves the list and the panes above where they were:
  // the next click lands on the row it aims at.
  void multiSelectionKeepsTheListInPlace() {
    QVERIFY(Start(1));
    auto* list = Find<TListView>(QStringLiteral("usListView"));
    QWidget* company = Find(QStringLiteral("asCompany"));
    const QRect listBefore(InWindow(list), list->size());
    const QRect companyBefore(InWindow(company), company->size());
    const QPoint secondRow =
        list->viewport()->mapTo(Form.get(), list->visualRect(list->model()->index(1, 0)).center());
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
    Settle();
    QCOMPARE(list->SelectedCount(), 2);
    QVERIFY(Find(QStringLiteral("PageControl1"))->isHidden());
    QCOMPARE(QRect(InWindow(list), list->size()), listBefore);
    QCOMPARE(QRect(InWindow(company), company->size()), companyBefore);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->mapFrom(Form.get(), secondRow));
    QCOMPARE(list->SelectedRows(), QList<int>{1});
  }
};

TALLIMO_GUI_TEST_MAIN(TestAccountLayout)
#include "test_account_layout.moc"
