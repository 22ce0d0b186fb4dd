// The account view's layout on the offscreen platform: a grown window gives its width to the lists
// and forms, and the workstation list stays put when a multi-selection hides the detail tabs.
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabWidget>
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

// A press, a move by `dx` and a release of the left button on a splitter's bar.
void DragBar(QSplitterHandle* bar, int dx) {
  const QPoint from(bar->width() / 2, bar->height() / 2);
  const QPoint to = from + QPoint(dx, 0);
  QMouseEvent press(QEvent::MouseButtonPress, from, bar->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(bar, &press);
  QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, bar->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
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

  // A grown window's width goes to the lists and forms, the backup log's last column takes what
  // its columns leave, and the information column keeps its width and can be dragged wider.
  void grownWindowWidensTheLeftPart() {
    QVERIFY(Start(1));
    Service.Answer(QStringLiteral("GetWsFailed2"), QByteArray("C:\\Users\\NTUSER.DAT\r\nPääsy estetty."));
    auto* details = Find<QTabWidget>(QStringLiteral("PageControl1"));
    auto* log = Find<TListView>(QStringLiteral("asLogListView"));
    auto* files = Find<TListView>(QStringLiteral("usFileListView"));
    log->SelectRow(0);
    Q_EMIT log->Click();  // the run's failed files
    QCOMPARE(files->model()->rowCount(), 1);
    details->setCurrentWidget(Find(QStringLiteral("tabLog")));
    Settle();
    QWidget* left = Find(QStringLiteral("MainSplitterPanel"));
    QWidget* info = Find(QStringLiteral("RP_SplitterPanel"));
    QWidget* company = Find(QStringLiteral("asCompany"));
    const int leftBefore = left->width();
    const int infoBefore = info->width();
    const int companyBefore = company->width();
    const int logBefore = log->width();

    Form->resize(1400, 900);
    Settle();
    const int grown = 1400 - kDesigned.width();
    QVERIFY2(left->width() >= leftBefore + grown - 1, qPrintable(QString::number(left->width())));
    QCOMPARE(info->width(), infoBefore);
    QVERIFY(company->width() >= companyBefore + grown / 3);
    QVERIFY(log->width() >= logBefore + grown - 1);
    for (TListView* list : {log, files}) {
      details->setCurrentWidget(list->parentWidget());
      Settle();
      QHeaderView* header = list->header();
      const int last = header->logicalIndex(header->count() - 1);
      QCOMPARE(header->sectionViewportPosition(last) + header->sectionSize(last), list->viewport()->width());
      QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }
    // The boundary is a splitter's bar.
    QSplitter* columns = nullptr;
    for (QWidget* p = info->parentWidget(); p && !columns; p = p->parentWidget()) {
      auto* splitter = qobject_cast<QSplitter*>(p);
      if (splitter && splitter->orientation() == Qt::Horizontal && splitter->isAncestorOf(left))
        columns = splitter;
    }
    QVERIFY(columns);
    DragBar(columns->handle(1), -100);
    Settle();
    QCOMPARE(info->width(), infoBefore + 100);
    QVERIFY(left->width() <= leftBefore + grown - 99);
  }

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
