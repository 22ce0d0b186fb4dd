// The customer lists' rows model kept sorted by caption: the order of loads, of single rows added
// by a move, and after removals; the unsorted lists keep arrival order.
#include <QRandomGenerator>
#include <QTest>

#include "service/list_rows_model.h"

using namespace tallimo;

namespace {

QList<TListRow> Rows(const QStringList& captions, int firstId = 1) {
  QList<TListRow> rows;
  for (const QString& caption : captions) rows.append({caption, {QString::number(firstId++)}});
  return rows;
}

QStringList Captions(const TListRowsModel& model) {
  QStringList out;
  for (qsizetype i = 0; i < model.RowCount(); ++i) out << model.Caption(i);
  return out;
}

QStringList Ids(const TListRowsModel& model) {
  QStringList out;
  for (qsizetype i = 0; i < model.RowCount(); ++i) out << model.SubItem(i, 1);
  return out;
}

}  // namespace

class TestCustomerLists : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void loadIsSortedIgnoringCase() {
    TListRowsModel model({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    model.SetSortedByCaption(true);
    model.AppendRows(Rows({"beta Oy", "Alfa Oy", "öljy Oy", "ALFA OY", "Ääni Ky", "gamma"}));
    QCOMPARE(Captions(model), (QStringList{"Alfa Oy", "ALFA OY", "beta Oy", "gamma", "Ääni Ky", "öljy Oy"}));
    // Ties keep their arrival order, also against rows that were there before.
    model.AppendRows(Rows({"alfa oy", "Beta"}, 10));
    QCOMPARE(Captions(model), (QStringList{"Alfa Oy", "ALFA OY", "alfa oy", "Beta", "beta Oy", "gamma",
                                           "Ääni Ky", "öljy Oy"}));
    QCOMPARE(Ids(model), (QStringList{"2", "4", "10", "11", "1", "6", "5", "3"}));
    QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("Beta"));
    QCOMPARE(model.data(model.index(3, 1)).toString(), QStringLiteral("11"));
  }

  void singleRowsFindTheirPlace() {
    TListRowsModel model({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    model.SetSortedByCaption(true);
    model.AppendRows(Rows({"b", "d", "f"}));
    QCOMPARE(model.AddRow({QStringLiteral("E"), {QStringLiteral("9")}}), 2);
    QCOMPARE(model.AddRow({QStringLiteral("D"), {QStringLiteral("8")}}), 2);  // after the equal "d"
    model.RemoveRowAt(0);
    model.RemoveRowAt(99);  // no such row: nothing happens
    QCOMPARE(model.AddRow({QStringLiteral("c"), {QStringLiteral("7")}}), 0);
    QCOMPARE(model.AddRow({QStringLiteral("z"), {QStringLiteral("6")}}), 5);
    QCOMPARE(Captions(model), (QStringList{"c", "d", "D", "E", "f", "z"}));
    model.Clear();
    QCOMPARE(model.AddRow({QStringLiteral("x"), {}}), 0);
    QCOMPARE(model.RowCount(), 1);
  }

  void sortingLaterSortsWhatIsThere() {
    TListRowsModel model({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    model.AppendRows(Rows({"c", "A", "b"}));
    QCOMPARE(Captions(model), (QStringList{"c", "A", "b"}));  // unsorted: arrival order
    QCOMPARE(model.AddRow({QStringLiteral("a"), {}}), 3);
    model.SetSortedByCaption(true);
    QCOMPARE(Captions(model), (QStringList{"A", "a", "b", "c"}));
    QCOMPARE(model.AddRow({QStringLiteral("B"), {}}), 3);
    model.SetSortedByCaption(false);
    QCOMPARE(model.AddRow({QStringLiteral("0"), {}}), 5);
  }

  // The rows share one store of fields as wide as the widest row: each row still gives back its
  // own sub-items, whichever way it came in, and keeps them through sorting, widening and removals.
  void rowsKeepTheirOwnSubItems() {
    TListRowsModel model({QStringLiteral("Nimi"), QStringLiteral("Id")});
    model.SetSortedByCaption(true);
    TListFields fields(2);
    fields.AppendRow(QStringLiteral("delta"), QStringLiteral("4"));
    fields.AppendRow(QStringLiteral("Beta"), QStringLiteral("2"));
    model.AppendFields(std::move(fields));
    QVERIFY(fields.IsEmpty());  // the store moved into the list
    model.AppendRows({{QStringLiteral("alfa"), {}}, {QStringLiteral("gamma"), {"3", "x", "y"}}});
    const auto row = [&model](qsizetype i) { return QStringList{model.Caption(i)} + model.Row(i).SubItems; };
    QCOMPARE(row(0), QStringList{"alfa"});
    QCOMPARE(row(1), (QStringList{"Beta", "2"}));
    QCOMPARE(row(2), (QStringList{"delta", "4"}));
    QCOMPARE(row(3), (QStringList{"gamma", "3", "x", "y"}));
    QCOMPARE(model.SubItem(1, 2), QString());  // beyond the row's own sub-items
    QCOMPARE(model.FindBySubItem(1, QStringLiteral("4")), 2);
    QCOMPARE(model.FindBySubItem(3, QStringLiteral("y")), 3);
    QCOMPARE(model.FindBySubItem(1, QStringLiteral("9")), -1);

    model.SetSubItem(0, 5, QStringLiteral("e"));  // wider than any row so far
    QCOMPARE(row(0), (QStringList{"alfa", "", "", "", "", "e"}));
    QCOMPARE(row(3), (QStringList{"gamma", "3", "x", "y"}));
    model.RemoveRowAt(1);
    QCOMPARE(model.AddRow({QStringLiteral("BETA"), {QStringLiteral("5")}}), 1);
    QCOMPARE(model.AddRow({QStringLiteral("epsilon"), {"6", "a", "b", "c", "d", "f"}}), 3);
    QCOMPARE(Captions(model), (QStringList{"alfa", "BETA", "delta", "epsilon", "gamma"}));
    QCOMPARE(row(1), (QStringList{"BETA", "5"}));
    QCOMPARE(row(3), (QStringList{"epsilon", "6", "a", "b", "c", "d", "f"}));
    QCOMPARE(model.data(model.index(4, 1)).toString(), QStringLiteral("3"));
    QCOMPARE(model.Rows().size(), 5);
    QCOMPARE(model.Rows()[2].SubItems, QStringList{"4"});

    // Unsorted, a narrower batch after wider rows keeps arrival order and its own widths.
    TListRowsModel plain({QStringLiteral("Nimi")});
    plain.AppendRows({{QStringLiteral("b"), {"1", "2"}}});
    TListFields more(2);
    more.AppendRow(QStringLiteral("a"), QStringLiteral("3"));
    plain.AppendFields(std::move(more));
    QCOMPARE(plain.Row(1).Caption, QStringLiteral("a"));
    QCOMPARE(plain.Row(1).SubItems, QStringList{"3"});
    QCOMPARE(plain.Row(0).SubItems, (QStringList{"1", "2"}));
  }

  void finnishAlphabetEndsWithAaAeOe() {
    TListRowsModel model({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    model.SetSortedByCaption(true);
    model.AppendRows(
        Rows({QStringLiteral("Öljy Oy"), QStringLiteral("ärrä Ky"), QStringLiteral("Zeta Oy"),
              QStringLiteral("Åström Oy"), QStringLiteral("Aalto Oy"), QStringLiteral("åkeri Ab")}));
    QCOMPARE(Captions(model), (QStringList{QStringLiteral("Aalto Oy"), QStringLiteral("Zeta Oy"),
                                           QStringLiteral("åkeri Ab"), QStringLiteral("Åström Oy"),
                                           QStringLiteral("ärrä Ky"), QStringLiteral("Öljy Oy")}));
  }

  // Apart from å before ä, the order is the one of a case-insensitive comparison of the captions,
  // whatever they hold.
  void orderMatchesCaseInsensitiveComparison() {
    const QString alphabet = QStringLiteral("aAbBzZäÄöÖåÅéÉßüÜ 0-9&.ΣσςİıǅǆÆæ");
    QRandomGenerator random(20240611);
    QStringList captions;
    for (int i = 0; i < 2000; ++i) {
      QString caption;
      const int length = random.bounded(1, 6);
      for (int j = 0; j < length; ++j) caption += alphabet[random.bounded(int(alphabet.size()))];
      captions << caption;
    }
    TListRowsModel model({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    model.SetSortedByCaption(true);
    model.AppendRows(Rows(captions.mid(0, 1500)));
    for (const QString& caption : captions.mid(1500)) model.AddRow({caption, {}});
    const QStringList sorted = Captions(model);
    const auto finnish = [](QString text) {
      text = text.toCaseFolded();
      for (QChar& c : text) {
        if (c == u'\u00E4')
          c = u'\u00E5';
        else if (c == u'\u00E5')
          c = u'\u00E4';
      }
      return text;
    };
    for (qsizetype i = 1; i < sorted.size(); ++i) {
      QVERIFY2(finnish(sorted[i - 1]).compare(finnish(sorted[i]), Qt::CaseInsensitive) <= 0,
               qPrintable(sorted[i - 1] + QStringLiteral(" > ") + sorted[i]));
    }
    QCOMPARE(sorted.size(), captions.size());
  }
};

QTEST_GUILESS_MAIN(TestCustomerLists)
#include "test_customer_lists.moc"
