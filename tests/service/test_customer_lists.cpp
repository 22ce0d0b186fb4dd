// The customer lists' rows model kept sorted by caption: the order of loads, of single rows added
// by a move, and after removals; the unsorted lists keep arrival order.
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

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

// A caption's sort key written out plainly, character by character: case-folded, a surrogate pair
// as one character, å and ä swapped. The lists must order their captions as these keys compare.
QString ReferenceKey(const QString& caption) {
  QString key;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i].isHighSurrogate() && i + 1 < caption.size() && caption[i + 1].isLowSurrogate()) {
      const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(caption[i], caption[i + 1]));
      key += QChar(QChar::highSurrogate(folded));
      key += QChar(QChar::lowSurrogate(folded));
      ++i;
      continue;
    }
    const QChar c = caption[i].toCaseFolded();
    key += c == u'\u00E4' ? QChar(u'\u00E5') : c == u'\u00E5' ? QChar(u'\u00E4') : c;
  }
  return key;
}

// A long caption beginning, cut to `length` units.
QString LongBeginning(qsizetype length) {
  return QStringLiteral("Lakiasiaintoimisto Koskinen & Kumppanit Oy, Hämeenlinnan toimipiste").left(length);
}

// The long beginning cut to each length from 36 to 52 units, as it stands and in capitals.
QStringList LongBeginnings() {
  QStringList beginnings;
  for (qsizetype length = 36; length <= 52; ++length)
    beginnings << LongBeginning(length) << LongBeginning(length).toUpper();
  return beginnings;
}

// The long beginning cut to `length` units, as it stands or in capitals, with endings that differ
// late or in their first unit, fold alike or not beyond U+FFFF, hold a lone surrogate or are empty;
// each ending twice, once in capitals.
QStringList SameBeginning(qsizetype length, bool capitals) {
  const QString deseret = QStringLiteral("\U00010400");       // folds to U+10428
  const QString deseretSmall = QStringLiteral("\U00010428");  // its high half is the same
  const QString deseretNext = QStringLiteral("\U00010401");   // folds to U+10429
  const QString beginning = capitals ? LongBeginning(length).toUpper() : LongBeginning(length);
  // First, endings that agree for a while, in the reverse of their order.
  const QStringList endings{"abcdefghijz",
                            "abcdefghija",
                            "zzzzzzzz",
                            "zzzzzzz",
                            "zzzzzz",
                            "zzzzz",
                            "zzzz",
                            "zzz",
                            "abcdef" + deseret + "z",
                            "abcdef" + deseretSmall + "a",
                            "",
                            "x",
                            "Xy",
                            "å",
                            "Ä",
                            "ö",
                            deseret + "b",
                            deseretSmall + "a",
                            deseretNext,
                            deseret,
                            QChar(0xD801) + QStringLiteral("a"),
                            QString(QChar(0xDC00)),
                            deseretSmall + "B",
                            "a" + deseret,
                            "zz",
                            " 1",
                            "ab" + deseretSmall + "c"};
  QStringList captions;
  for (const QString& ending : endings) captions << beginning + ending << beginning + ending.toUpper();
  return captions;
}

// Captions from a fixed seed: some with a long shared beginning, letters in both cases, å ä ö and a
// character beyond U+FFFF among them.
QStringList RandomCaptions(int count, quint32 seed,
                           const QStringList& beginnings = {"", "Oy ", "Rakennus Virtanen Oy ",
                                                            "RAKENNUS virtanen OY 1"}) {
  const QStringList letters{"a",
                            "A",
                            "b",
                            "B",
                            "z",
                            "Z",
                            "å",
                            "Å",
                            "ä",
                            "Ä",
                            "ö",
                            "Ö",
                            " ",
                            "1",
                            "9",
                            QStringLiteral("\U00010400"),
                            QStringLiteral("\U00010428")};
  QRandomGenerator random(seed);
  QStringList captions;
  for (int i = 0; i < count; ++i) {
    QString caption = beginnings[random.bounded(int(beginnings.size()))];
    for (int n = random.bounded(0, 9); n > 0; --n) caption += letters[random.bounded(int(letters.size()))];
    captions << caption;
  }
  return captions;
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

  // A list kept sorted while two batches and single rows come in, and a list sorted only once it
  // holds them all, both order the rows as their reference keys compare, ties in arrival order.
  void orderMatchesReferenceKeys_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("added");
    const QString deseret = QStringLiteral("\U00010400");  // folds to U+10428
    const QString deseretSmall = QStringLiteral("\U00010428");
    QTest::newRow("equal keys") << QStringList{"b", "B", "a", "b", "A", "b"} << QStringList{"b", "a"}
                                << QStringList{"B"};
    QTest::newRow("prefixes and empty captions")
        << QStringList{"abcdefgh", "abcd", "", "abc", "abcde", "ABCDEFG", "ABCD", ""}
        << QStringList{"abcdefghi", ""} << QStringList{"abcd", ""};
    QTest::newRow("letter case") << QStringList{"Alfa", "ALFA", "alfa", "aLFA", "Beta", "BETA", "bETA"}
                                 << QStringList{"alfA"} << QStringList{"ALFA"};
    QTest::newRow("å ä ö") << QStringList{"Öljy", "ärrä",  "Åke",  "åke", "ÄRRÄ",
                                          "zeta", "Aalto", "öljy", "Zoo"}
                           << QStringList{"Ärrä", "ÅKE"} << QStringList{"Ö"};
    QTest::newRow("beyond U+FFFF") << QStringList{deseret + "x",
                                                  deseretSmall + "x",
                                                  deseret,
                                                  "a",
                                                  QStringLiteral("\uFFFF"),
                                                  deseretSmall,
                                                  "abc" + deseret,
                                                  "abc" + deseretSmall + "y",
                                                  QStringLiteral("abc") + QChar(0xD801) + QStringLiteral("d"),
                                                  QChar(0xDC00) + QStringLiteral("a"),
                                                  QStringLiteral("\U0001F600"),
                                                  "abc"}
                                   << QStringList{"ABC" + deseret + "Y"} << QStringList{deseret};
    QTest::newRow("long common beginnings")
        << QStringList{"Rakennus Virtanen Oy 12",   "rakennus virtanen oy 1",   "Rakennus Virtanen Oy 12345",
                       "RAKENNUS VIRTANEN OY 123",  "Rakennus Virtanen Ox",     "Rakennus Virtanen Oy 12",
                       "Rakennus Virtanen Oy 12 Ä", "Rakennus Virtanen Oy 12 Å"}
        << QStringList{"RAKENNUS VIRTANEN OY 12"} << QStringList{"rakennus virtanen oy 1234"};
    QTest::newRow("second batch merged")
        << QStringList{"b", "d", "f", "D"} << QStringList{"a", "D", "d", "g", "B", "e"}
        << QStringList{"d", "c"};
    QStringList ties;
    for (int i = 0; i < 200; ++i) ties << QStringList{"abcd", "ABCD", "abcde", "abc", "Abcd"}[i % 5];
    QTest::newRow("many ties") << ties << ties.mid(0, 50) << QStringList{"abcd"};
    QStringList ascending;
    for (int i = 0; i < 300; ++i) ascending << QStringLiteral("Asiakas %1").arg(i, 4, 10, QChar(u'0'));
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QTest::newRow("in order and reversed") << ascending << descending << QStringList{"asiakas 0150"};
    QTest::newRow("random") << RandomCaptions(3000, 20) << RandomCaptions(1000, 21) << RandomCaptions(20, 22);
    // Long captions that agree over a beginning of each length from 36 to 52 units, then end, or
    // go on and differ at once or late, beyond U+FFFF or with a lone surrogate, so that the point
    // where they part falls at every place within a word and wherever a sort might keep only a
    // caption's beginning at hand. Batches of many rows (sorted by passes over all their rows, the
    // shared beginning stepped over at once), and of few rows (compared pairwise).
    for (const qsizetype length : {36, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52}) {
      QTest::addRow("%d units alike, many rows", int(length))
          << SameBeginning(length, false) << SameBeginning(length, true)
          << QStringList{LongBeginning(length)};
    }
    for (const qsizetype length : {42, 44, 45, 46, 47}) {
      QTest::addRow("%d units alike, few rows", int(length))
          << SameBeginning(length, false).mid(0, 30) << SameBeginning(length, true).mid(30)
          << SameBeginning(length, true).mid(5, 3);
    }
    // Batches large enough that the sort guesses their shared beginning from a few rows spread
    // over them: rows that part earlier than those few (by a letter, by ending, inside a pair
    // beyond U+FFFF) stand where no guess looks.
    // (The second beginning is "Rakennus ", two pairs beyond U+FFFF, " Oy ": its first 11 units end
    // inside the second pair, whose high half U+10402 shares.)
    for (const auto& [name, beginning] :
         {std::pair{"latin", QStringLiteral("Rakennus Virtanen Oy ")},
          std::pair{"beyond U+FFFF", QStringLiteral("Rakennus \U00010400\U00010401 Oy ")}}) {
      QStringList many;
      for (int i = 0; i < 400; ++i)
        many << beginning + QStringLiteral("%1").arg(i % 97, 3, 10, QLatin1Char('0'));
      many[3] = beginning.left(beginning.size() - 3) + QStringLiteral("Ab");
      many[201] = beginning.left(beginning.size() - 4);
      many[302] = beginning.left(11) + QStringLiteral("\U00010402 Oy");
      QTest::addRow("%s: rows parting before the guess", name)
          << many << QStringList{beginning + QStringLiteral("050")} << QStringList{many[3], many[201]};
      QStringList alike;
      for (int i = 0; i < 300; ++i) alike << beginning + QStringLiteral("%1").arg(i % 7);
      QTest::addRow("%s: a guess every row bears out", name)
          << alike << QStringList{} << QStringList{beginning};
    }
    // A large seller's list: a few names numbered on. The first letters part the rows (more of them
    // than a sort parts first) into large groups, some with more than one name, each name with a
    // long shared beginning; numbers that agree in their first four digits come in twos and tens
    // (compared at once, or as a range of their own).
    QStringList numbered;
    const QStringList names{
        "Rakennus Virtanen Oy", "TILITOIMISTO NIEMINEN KY", "Kuljetus Mäkelä Oy", "hammaslääkäri hämäläinen",
        "Rakennus Virtanen Oy", "RAUTAKAUPPA OY",           "Kultaseppä Ky"};
    for (int i = 0; i < 20000; ++i)
      numbered << names[i % 7] + QStringLiteral(" %1").arg(i % 3 ? 100000 + 3 * i : 100000 + i / 10);
    QTest::newRow("names numbered on")
        << numbered.mid(0, 17000) << numbered.mid(17000) << QStringList{names[2] + QStringLiteral(" 1234")};
    QTest::newRow("long captions, random endings")
        << RandomCaptions(2000, 23, LongBeginnings()) << RandomCaptions(30, 24, LongBeginnings())
        << RandomCaptions(10, 25, LongBeginnings());
  }

  void orderMatchesReferenceKeys() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, added);
    const QStringList all = first + second + added;
    QStringList keys;
    for (const QString& caption : all) keys << ReferenceKey(caption);
    std::vector<int> expected(size_t(all.size()));
    std::iota(expected.begin(), expected.end(), 1);
    std::stable_sort(expected.begin(), expected.end(),
                     [&keys](int a, int b) { return keys[a - 1] < keys[b - 1]; });
    QStringList expectedIds;
    for (const int id : expected) expectedIds << QString::number(id);

    TListRowsModel sorted({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    TListRowsModel sortedLater({QStringLiteral("Asiakas"), QStringLiteral("Id")});
    sorted.SetSortedByCaption(true);
    for (TListRowsModel* model : {&sorted, &sortedLater}) {
      model->AppendRows(Rows(first));
      model->AppendRows(Rows(second, int(first.size()) + 1));
      for (const TListRow& row : Rows(added, int(first.size() + second.size()) + 1)) model->AddRow(row);
    }
    sortedLater.SetSortedByCaption(true);
    QCOMPARE(Ids(sorted), expectedIds);
    QCOMPARE(Ids(sortedLater), expectedIds);
  }
};

QTEST_GUILESS_MAIN(TestCustomerLists)
#include "test_customer_lists.moc"
