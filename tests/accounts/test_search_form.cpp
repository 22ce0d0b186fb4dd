// The search window on the real main window against the scripted service: the request with its
// encoded values, the result list, the refusal and a failed request, the double-click without a
// row, and a hit opened in all three panes through the search button and Ctrl+F.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "accounts/customers_pane.h"
#include "accounts/search_form.h"
#include "accounts/sellers_pane.h"
#include "accounts/workstations_pane.h"
#include "app/admin_form.h"
#include "platform/list_view.h"
#include "service/encodings.h"
#include "service/list_rows_model.h"
#include "service/local_log.h"
#include "service/session.h"
#include "support/console_fixture.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"
#include "support/log_lines.h"
#include "support/scripted_service.h"
#include "support/test_user.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// The service's Base64 answer of these lines.
QByteArray SearchAnswer(const QStringList& lines) {
  return Encode64(QString::fromLatin1((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
      .toLatin1();
}

// Three hits under seller 1005: a partner licence in use with its workstation 502, a demo
// licence out of use without a workstation, and a hit of status "2" with workstation 501.
const QStringList kHits = {
    "1005",
    "20001",
    "502",
    "Kallio Oy",
    "Asiakas Oy",
    "asiakas1",
    "0",
    "2",
    "Kallio Oy",
    "WS-2",
    "it@asiakas.fi",
    "1005",
    "20002",
    "",
    "Kallio Oy",
    "Vanha Oy",
    "vanha2",
    "1",
    "1",
    "Kallio Oy",
    "",
    "info@vanha.fi",
    "1005",
    "20001",
    "501",
    "Kallio Oy",
    "Asiakas Oy",
    "asiakas1",
    "2",
    "0",
    "Kallio Oy",
    "WS-1",
    "ws1@asiakas.fi",
};

QStringList Column(const TListRowsModel* rows, int column) {
  QStringList out;
  for (qsizetype r = 0; r < rows->RowCount(); ++r)
    out << (column == 0 ? rows->Caption(r) : rows->SubItem(r, column));
  return out;
}

QPoint RowCentre(TListView* list, int row) {
  return list->visualRect(list->model()->index(row, kColReseller)).center();
}

}  // namespace

class TestSearchForm : public QObject, public TSignedInConsole {
  Q_OBJECT
 private:
  TAccountView& View() { return Form->AccountView(); }
  QStringList Commands() {
    QStringList out;
    for (const TRecordedRequest& r : Service.Requests()) out << r.Command;
    return out;
  }

  // Runs `step` on the search window once it is shown modally; a window the step leaves open is
  // closed, so that a failing step cannot hang the test. Returns whether the window was seen.
  std::shared_ptr<bool> WhenSearchShown(std::function<void(TFormSearch*)> step) {
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer, step, seen] {
      auto* form = qobject_cast<TFormSearch*>(QApplication::activeModalWidget());
      if (!form || !form->isVisible()) return;
      timer->stop();
      timer->deleteLater();
      *seen = true;
      step(form);
      if (form->isVisible()) form->reject();
    });
    timer->start(10);
    return seen;
  }

  // Searches in the window and double-clicks hit `row`.
  static void SearchAndOpen(TFormSearch* form, int row) {
    tallimo::test::Find<QLineEdit>(form, QStringLiteral("edCustomer"))->setText(QStringLiteral("Oy"));
    tallimo::test::Find<QPushButton>(form, QStringLiteral("btnSearch"))->click();
    auto* list = tallimo::test::Find<TListView>(form, QStringLiteral("ResListView"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
  }

 private Q_SLOTS:
  void init() {
    Reset();
    AnswerSmallDirectory();
    Service.Answer(
        QStringLiteral("GetC2"),
        QStringLiteral("20001\r\nAsiakas Oy\r\nKatu 2\r\n00100\r\nHelsinki\r\n09 3\r\ninfo@asiakas.fi\r\n"
                       "Kallio Oy\r\nVeikko\r\n1.1.2020\r\n2|1073741824\r\n10737418240\r\n10 Gt\r\n1005\r\n"
                       "asiakas1\r\n10 Gt\r\n\r\n0\r\nsalainen\r\nSOP-2\r\n1234567-8")
            .toUtf8());
    Service.Answer(QStringLiteral("AllWs"),
                   QByteArray("WS-1\r\n501\r\n7\r\nToimisto\r\nWS-2\r\n502\r\n0\r\n-"));
    Service.Answer(QStringLiteral("GetWs"), QByteArray("0"));
    Service.Answer(QStringLiteral("GetWsStat"), QByteArray("0"));
    Service.Answer(QStringLiteral("SEARCH2"), SearchAnswer(kHits));
    QVERIFY(SignIn(1));
  }
  void cleanup() { Stop(); }

  // Enter in a field sends the three texts as typed, every value percent-encoded, and lists the
  // hits with their "Tila"; the identifier columns start closed but for "WID" at level 1.
  void searchRequestAndResults() {
    TFormSearch form(Form.get());
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Tallimo haku"));
    tallimo::test::Find<QLineEdit>(&form, QStringLiteral("edSeller"))
        ->setText(QStringLiteral(" Kallio & co"));
    tallimo::test::Find<QLineEdit>(&form, QStringLiteral("edWorkstation"))
        ->setText(QStringLiteral("it@x.fi"));
    auto* customer = tallimo::test::Find<QLineEdit>(&form, QStringLiteral("edCustomer"));
    customer->setText(QStringLiteral("Mäkelä=1+p5=x"));
    QTest::keyClick(customer, Qt::Key_Return);

    QCOMPARE(Service.Count(QStringLiteral("SEARCH2")), 1);
    const TRecordedRequest request = Service.Last(QStringLiteral("SEARCH2"));
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/SEARCH2"));
    QCOMPARE(request.Body, "usr=testi\r\npwd=" + kHash +
                               "\r\np1=%20Kallio%20%26%20co\r\np2=M%C3%A4kel%C3%A4%3D1%2Bp5%3Dx\r\n"
                               "p3=it%40x.fi\r\np4=empty\r\np5=empty\r\n");
    QVERIFY(form.isVisible());

    const TListRowsModel* rows = form.Results();
    QCOMPARE(Column(rows, kColSID), (QStringList{"1005", "1005", "1005"}));
    QCOMPARE(Column(rows, kColCustomer), (QStringList{"Asiakas Oy", "Vanha Oy", "Asiakas Oy"}));
    QCOMPARE(Column(rows, kColTila), (QStringList{"Kumppani", "Ei käytössä", "Ei käytössä"}));
    QCOMPARE(Column(rows, kColWID), (QStringList{"502", "", "501"}));
    QCOMPARE(tallimo::test::Find<QLabel>(&form, QStringLiteral("slbResults"))->text(),
             QStringLiteral(" Hakutuloksia 3 kpl."));
    auto* list = tallimo::test::Find<TListView>(&form, QStringLiteral("ResListView"));
    for (const int closed : {kColSID, kColUID, kColSTA}) QCOMPARE(list->columnWidth(closed), 0);
    QCOMPARE(list->columnWidth(kColWID), 50);
    QVERIFY(list->columnWidth(kColCustomer) > 50);
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // "WID" opens at level 1 only.
  void workstationColumnByLevel() {
    for (const int prf : {2, 3, 4, 5}) {
      Session().Prf = prf;
      TFormSearch form;
      QCOMPARE(tallimo::test::Find<TListView>(&form, QStringLiteral("ResListView"))->columnWidth(kColWID), 0);
    }
  }

  // "-1" is told as an error; a failed request is only logged. The window stays and searches again.
  void refusalAndFailure() {
    TFormSearch form(Form.get());
    form.show();
    auto* search = tallimo::test::Find<QPushButton>(&form, QStringLiteral("btnSearch"));
    auto* status = tallimo::test::Find<QLabel>(&form, QStringLiteral("slbResults"));
    search->click();
    QCOMPARE(form.Results()->RowCount(), 3);

    Service.Replace(QStringLiteral("SEARCH2"), QByteArray("-1"));
    search->click();
    QCOMPARE(Dialogs->Texts(), QStringList{"Haussa tapahtui virhe"});
    QCOMPARE(form.Results()->RowCount(), 0);
    QCOMPARE(status->text(), QStringLiteral(" Ei hakutuloksia."));

    Dialogs->Clear();
    Service.Replace(QStringLiteral("SEARCH2"), TScriptedAnswer{QByteArray("virhe"), 500});
    search->click();
    QVERIFY(Dialogs->Records.isEmpty());
    QCOMPARE(LogTexts().last(), QStringLiteral("Search error"));
    QCOMPARE(status->text(), QStringLiteral(" Ei hakutuloksia."));
    QVERIFY(form.isVisible());

    Service.Replace(QStringLiteral("SEARCH2"), SearchAnswer(kHits.mid(0, 22)));
    search->click();
    QCOMPARE(status->text(), QStringLiteral(" Hakutuloksia 2 kpl."));
  }

  // A double-click without a selected row neither closes the window nor picks a hit; Enter on a
  // selected row picks it as a double-click does.
  void doubleClickWithoutSelection() {
    TFormSearch form(Form.get());
    form.resize(900, 460);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    tallimo::test::Find<QPushButton>(&form, QStringLiteral("btnSearch"))->click();
    auto* list = tallimo::test::Find<TListView>(&form, QStringLiteral("ResListView"));
    QCOMPARE(list->SelectedRow(), -1);
    const QPoint below(RowCentre(list, 0).x(), list->viewport()->height() - 5);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(form.Hit().s_sid.isEmpty());

    list->SelectRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE((QStringList{form.Hit().s_sid, form.Hit().s_uid, form.Hit().s_wid, form.Hit().s_sta}),
             (QStringList{"1005", "20002", "", "1"}));
  }

  // The search button beside the customer lists: the double-clicked hit is opened in all three
  // panes by the requests clicks make, and stays shown once the main window is active again.
  void openHit_data() {
    QTest::addColumn<int>("hit");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("inUseRow");
    QTest::addColumn<int>("notInUseRow");
    QTest::addColumn<int>("workstationRow");
    QTest::newRow("in use, with its workstation")
        << 0 << QStringList{"SEARCH2", "GetS", "AllC2", "GetC2", "AllWs", "GetWs", "GetWsStat"} << 0 << -1
        << 1;
    QTest::newRow("out of use, without a workstation")
        << 1 << QStringList{"SEARCH2", "GetS", "AllC2", "GetC2", "AllWs"} << -1 << 0 << -1;
    QTest::newRow("status 2: the seller only")
        << 2 << QStringList{"SEARCH2", "GetS", "AllC2"} << -1 << -1 << -1;
  }
  void openHit() {
    QFETCH(int, hit);
    QFETCH(QStringList, commands);
    QFETCH(int, inUseRow);
    QFETCH(int, notInUseRow);
    QFETCH(int, workstationRow);
    const auto seen = WhenSearchShown([hit](TFormSearch* form) { SearchAndOpen(form, hit); });
    Find<QToolButton>(QStringLiteral("SpeedButton2"))->click();
    QVERIFY(*seen);
    QCOMPARE(Find<QToolButton>(QStringLiteral("SpeedButton2"))->toolTip(), QStringLiteral("Haku (Ctrl+F)"));

    const QString wid = kHits[hit * 11 + 2];
    QCOMPARE((QStringList{Form->SearchHit().s_sid, Form->SearchHit().s_uid, Form->SearchHit().s_wid,
                          Form->SearchHit().s_sta}),
             (QStringList{"1005", kHits[hit * 11 + 1], wid, kHits[hit * 11 + 6]}));
    QCOMPARE(Commands(), commands);
    QVERIFY(Service.Last(QStringLiteral("GetS")).Body.endsWith("vseid=1005\r\n"));
    auto* customers = Form->findChild<TCustomersPane*>();
    auto* workstations = Form->findChild<TWorkstationsPane*>();
    auto check = [&] {
      QCOMPARE(Form->findChild<TSellersPane*>()->List()->SelectedRow(), 1);
      QCOMPARE(customers->InUseList()->SelectedRow(), inUseRow);
      QCOMPARE(customers->NotInUseList()->SelectedRow(), notInUseRow);
      QCOMPARE(workstations->List()->SelectedRow(), workstationRow);
      QCOMPARE(View().Selection().SelectedWSID, workstationRow < 0 ? QString() : wid);
    };
    check();
    if (notInUseRow >= 0) QCOMPARE(Find<QTabWidget>(QStringLiteral("PageControl2"))->currentIndex(), 1);
    if (inUseRow < 0 && notInUseRow < 0) QCOMPARE(workstations->Rows()->RowCount(), 0);

    // The main window active again: no default selection over the opened hit.
    Service.ClearRequests();
    QApplication::setActiveWindow(Form.get());
    QTest::qWait(50);
    QVERIFY(Commands().isEmpty());
    check();
    QVERIFY(Dialogs->Records.isEmpty());
  }

  // Ctrl+F opens the search from another panel; a window closed without a hit opens nothing and
  // empties the last hit, a picked hit is shown on the users panel.
  void ctrlF() {
    Form->SelectPanel(QStringLiteral("REPORTS"));
    auto seen = WhenSearchShown([](TFormSearch* form) { SearchAndOpen(form, 0); });
    QTest::keyClick(Form.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(*seen);
    QVERIFY(Find(QStringLiteral("USERS"))->isVisible());
    QCOMPARE(View().Selection().SelectedWSID, QStringLiteral("502"));

    Form->SelectPanel(QStringLiteral("REPORTS"));
    QApplication::setActiveWindow(Form.get());  // as the window system does when the dialog closes
    Service.ClearRequests();
    seen = WhenSearchShown([](TFormSearch* form) { QTest::keyClick(form, Qt::Key_Escape); });
    QTest::keyClick(Find(QStringLiteral("REPORT")), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(*seen);
    QVERIFY(Commands().isEmpty());
    QVERIFY(Form->SearchHit().s_sid.isEmpty());
    QVERIFY(Find(QStringLiteral("REPORT"))->isVisible());
    QCOMPARE(View().Selection().SelectedWSID, QStringLiteral("502"));
  }
};

TALLIMO_GUI_TEST_MAIN(TestSearchForm)
#include "test_search_form.moc"
