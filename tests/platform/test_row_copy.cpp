// Ctrl+C on a list or grid puts its selected rows on the clipboard: the shown columns' titles,
// then the rows top to bottom, each field followed by a tab, CR LF between lines.
#include <QHeaderView>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "platform/list_view.h"
#include "platform/row_copy.h"
#include "service/list_rows_model.h"
#include "support/desktop_double.h"
#include "support/gui_test_main.h"

using namespace tallimo;
using namespace tallimo::test;

// Checks the text that Ctrl+C writes to desktop.Clipboard for a TListView and for a QTableView
// given InstallRowCopy.
class TestRowCopy : public QObject {
  Q_OBJECT
 private:
  // Focus is set before the key so that Ctrl+C reaches this view and not another widget.
  static void Press(QWidget* view) {
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  }

 private Q_SLOTS:
  // select lists model rows in the order they are picked. expected is the whole clipboard text, or
  // the pre-filled marker when nothing may be written.
  void listCopiesSelectedRows_data() {
    QTest::addColumn<QList<int>>("select");
    QTest::addColumn<QString>("expected");
    // Row 1 gives the title line "Nimi\tTunnus\t", CR LF, then "Kallio Oy\t1005\t". The last field
    // of each line also ends in a tab.
    QTest::newRow("one row") << QList<int>{1} << "Nimi\tTunnus\t\r\nKallio Oy\t1005\t";
    QTest::newRow("rows top to bottom whatever the picking order")
        << QList<int>{2, 0} << "Nimi\tTunnus\t\r\nVendrel Oy\t1001\t\r\nÄänekoski Oy\t1009\t";
    // With no selection even the title line is not written, so the marker put in at 182 survives.
    QTest::newRow("nothing selected copies nothing") << QList<int>{} << "(untouched)";
  }
  void listCopiesSelectedRows() {
    QFETCH(QList<int>, select);
    QFETCH(QString, expected);
    // The Clipboard field of desktop is what every comparison below reads after the key press.
    TDesktopDouble desktop;
    desktop.Clipboard = QStringLiteral("(untouched)");
    QWidget window;
    auto* view = new TListView(&window);
    TListRowsModel model({QStringLiteral("Nimi"), QStringLiteral("Tunnus")});
    model.AppendRows({{QStringLiteral("Vendrel Oy"), {QStringLiteral("1001")}},
                      {QStringLiteral("Kallio Oy"), {QStringLiteral("1005")}},
                      {QStringLiteral("Äänekoski Oy"), {QStringLiteral("1009")}}});
    view->SetRowsModel(&model);
    // MultiSelection makes each select() call add a row instead of replacing the earlier one.
    view->setSelectionMode(QAbstractItemView::MultiSelection);
    // With {2, 0}, Äänekoski Oy is picked first, yet the expected text lists Vendrel Oy first,
    // because rows are copied in row order.
    for (int row : select)
      view->selectionModel()->select(model.index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Press(view);
    QCOMPARE(desktop.Clipboard, expected);
  }

  // A grid copies the columns the user sees, in the order shown, and never a hidden one; the
  // key does not reach the window's own shortcuts.
  void gridCopiesShownColumnsInShownOrder() {
    TDesktopDouble desktop;
    QWidget window;
    // A plain QTableView only gets the copy behaviour from InstallRowCopy below.
    auto* grid = new QTableView(&window);
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("AID"), QStringLiteral("Asiakas"), QStringLiteral("Tila")});
    const char* cells[2][3] = {{"7", "Kallio Oy", "Uusi"}, {"8", "Vendrel Oy", "Käsitelty"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) model.setItem(r, c, new QStandardItem(QString::fromUtf8(cells[r][c])));
    grid->setModel(&model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AID is hidden, so it must not appear in either line.
    grid->setColumnHidden(0, true);
    // moveSection moves Tila from visual position 2 to 1. With AID hidden, the shown order becomes
    // Tila, then Asiakas.
    grid->horizontalHeader()->moveSection(2, 1);
    InstallRowCopy(grid);
    int windowShortcut = 0;
    // A window-level Copy shortcut also matches Ctrl+C. Its count staying 0 shows that the grid
    // consumed the key.
    auto* shortcut = new QShortcut(QKeySequence::Copy, &window);
    connect(shortcut, &QShortcut::activated, [&] { ++windowShortcut; });
    // Row 1 holds 8, Vendrel Oy, Käsitelty. Its shown fields in shown order give
    // "Käsitelty\tVendrel Oy\t".
    grid->selectRow(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Press(grid);
    QCOMPARE(desktop.Clipboard, QStringLiteral("Tila\tAsiakas\t\r\nKäsitelty\tVendrel Oy\t"));
    QCOMPARE(windowShortcut, 0);
  }
};

TALLIMO_GUI_TEST_MAIN(TestRowCopy)
#include "test_row_copy.moc"
