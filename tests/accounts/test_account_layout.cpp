// The account view's layout on the offscreen platform: at the main window's designed size every
// field and save button shows whole without scrolling, a grown window gives its width to the lists
// and forms, a small one keeps the fields readable, and the workstation list stays put when a
// multi-selection hides the detail tabs.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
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

// The first widget between `w` and its window that cuts part of `w` off (a scroll area's
// viewport, a splitter's pane, the window itself); null when all of `w` shows.
QWidget* ClippedBy(const QWidget* w) {
  QRect rect = w->rect();
  for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget()) {
    rect.translate(p->pos());
    if (!p->parentWidget()->rect().contains(rect)) return p->parentWidget();
  }
  return nullptr;
}

bool IsField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QPushButton*>(w);
}

// The shown fields, buttons and captions inside `root` that are cut off or squeezed below their
// font's height, each as "name (by what)", and the shown scroll areas there that offer to scroll;
// `checked` counts what was looked at.
QStringList Hidden(QWidget* root, int& checked) {
  QStringList out;
  for (QScrollArea* area : root->findChildren<QScrollArea*>()) {
    if (area->isVisible() && area->verticalScrollBar()->isVisible())
      out << QStringLiteral("%1 (scrolls)").arg(area->objectName());
  }
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")) continue;
    if (!IsField(w) && !qobject_cast<QLabel*>(w)) continue;
    ++checked;
    if (const QWidget* by = ClippedBy(w)) {
      out << QStringLiteral("%1 (by %2)").arg(w->objectName(), by->objectName());
    } else if (w->height() < w->fontMetrics().height()) {
      out << QStringLiteral("%1 (%2 px high)").arg(w->objectName()).arg(w->height());
    }
  }
  return out;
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

// The nearest scroll area around `w`, or null.
QScrollArea* ScrollerOf(const QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
  }
  return nullptr;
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

  void formsFitTheDesignedSize_data() {
    QTest::addColumn<int>("prf");
    QTest::addColumn<QString>("gui");
    QTest::newRow("1") << 1 << "";
    QTest::newRow("2 GRPADMIN") << 2 << "GRPADMIN";
    QTest::newRow("3") << 3 << "";
    QTest::newRow("4") << 4 << "";
    QTest::newRow("5") << 5 << "";
    QTest::newRow("1 BRONTAL") << 1 << "BRONTAL";
  }
  void formsFitTheDesignedSize() {
    QFETCH(int, prf);
    QFETCH(QString, gui);
    QVERIFY(Start(prf, gui));
    QStringList hidden;
    auto* tabs = Find<QTabWidget>(QStringLiteral("CustomerTabs"));
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      Settle();
      int checked = 0;
      hidden << Hidden(tabs->widget(i), checked);
      // Level 4 sees nothing of the extra tab but the tab itself.
      if (prf != 4 || i == 0) QVERIFY2(checked > 0, qPrintable(tabs->tabText(i)));
    }
    int checked = 0;
    QWidget* sellers = Find(QStringLiteral("SellerPane"));
    if (sellers->isVisible()) hidden << Hidden(sellers, checked);
    hidden << Hidden(Find(QStringLiteral("WorkstationInfoBox")), checked);
    QVERIFY(checked > 0);
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u", ")));
  }

  // A grown window's width goes to the lists and forms, the backup log's last column takes what
  // its columns leave, the information column keeps its width and can be dragged wider, and its
  // bars stay level with the panes' bars.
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
    const auto barY = [this](const char* name) {
      return InWindow(Find<QSplitter>(QString::fromLatin1(name))->handle(1)).y();
    };
    QVERIFY(qAbs(barY("MainSplitterPanel") - barY("RP_SplitterPanel")) <= 1);
    QVERIFY(qAbs(barY("UPPERSplitterPanel") - barY("RP_UPPER_LMDSplitterPanel")) <= 1);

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

  // Below the forms' size the fields keep their height and the forms scroll.
  void smallWindowKeepsFieldsReadable() {
    QVERIFY(Start(1));
    Form->resize(800, 500);
    Settle();
    QCOMPARE(Form->size(), QSize(800, 500));
    auto* tabs = Find<QTabWidget>(QStringLiteral("CustomerTabs"));
    QStringList unreadable;
    int checked = 0;
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      Settle();
      for (QWidget* root : {Find(QStringLiteral("SellerPane")), tabs->widget(i)}) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
          if (!w->isVisible() || !IsField(w)) continue;
          ++checked;
          if (w->height() < w->fontMetrics().height()) {
            unreadable << QStringLiteral("%1 (%2 px high)").arg(w->objectName()).arg(w->height());
          } else if (ClippedBy(w)) {
            const QScrollArea* area = ScrollerOf(w);
            if (!area || area->verticalScrollBar()->maximum() == 0)
              unreadable << QStringLiteral("%1 (cut off, no scrolling)").arg(w->objectName());
          }
        }
      }
    }
    QVERIFY(checked > 20);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u", ")));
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
