// The in-memory table and its grid model: loading, reading fields as the console's types,
// filters, the editable Boolean field, saving, and the model following all of it.
#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

#include "demo_packets.h"
#include "packet_fixtures.h"
#include "service/mem_table.h"
#include "service/mem_table_model.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// Alerts-like rows for the filter cases.
QByteArray AlertPacket() {
  // Exercises TMemTable, the loaded table that views read through, and TMemTableModel, the item
  // model that mirrors it. Packets are built with TDataTable or the demo packet writer and handed
  // to Load in XML or binary form. The tests read cells through the As* readers, turn a filter
  // text on with SetFiltered, edit the one chosen Boolean field, and save and reload files. A Load
  // or SetFilter that throws must leave the earlier fields, rows, filter and visible rows
  // unchanged. The model tests count modelReset signals and run QAbstractItemModelTester so the
  // model stays consistent through loads, filtering, edits, Close and the table's deletion.
  TDataTable t;
  t.AddField(Def("ID", TFieldType::Int32));
  t.AddField(Def("PRIORITY", TFieldType::Int32));
  t.AddField(Def("CUSTOMER", TFieldType::String, 50));
  t.AddField(Def("X", TFieldType::DateTime));
  t.AddField(Def("SCORE", TFieldType::Float));
  auto at = [](int y, int m, int d, int h = 0, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
  };
  // Each row serves the filter cases. Row 1 is a minute before the day the date filters use. Row 3
  // has a NULL SCORE, row 4 a quote and a percent sign, row 5 non-ASCII capitals, priority 0 and a
  // NULL date, and row 6 a NULL PRIORITY.
  t.AppendRow({1, 1, QStringLiteral("Acme Oy"), at(2024, 4, 30, 23, 59), 1.5});
  t.AppendRow({2, 2, QStringLiteral("acme ab"), at(2024, 5, 1), 2.5});
  t.AppendRow({3, 3, QStringLiteral("Beta Oy"), at(2024, 5, 1, 12), QVariant()});
  t.AppendRow({4, 5, QStringLiteral("O'Brien 50% Ltd"), at(2024, 6, 1), -1.0});
  t.AppendRow({5, 0, QStringLiteral("ÄÄNI Oy"), QVariant(), 0.0});
  t.AppendRow({6, QVariant(), QStringLiteral("Gamma"), at(2024, 5, 2), 3.0});
  // Written in binary form. Load takes it as well as the XML packets used elsewhere.
  return WriteBinaryDataPacket(t);
}

QList<qint64> VisibleIds(const TMemTable& table) {
  QList<qint64> ids;
  // Row indexes here are visible rows, so the list holds the IDs the current filter lets through,
  // in order.
  for (qsizetype r = 0; r < table.RowCount(); ++r) ids << table.AsInteger(r, "ID");
  return ids;
}

// A licence-upgrade-like table with a Boolean to approve, built as the demo service builds answers.
QByteArray ApprovalPacket() {
  demo::TDemoPacket p;
  p.Field("ID", TFieldType::Int32).Field("APPROVED", TFieldType::Boolean).Field("DONE", TFieldType::Boolean);
  // Row 2 starts with APPROVED NULL, for the NULL-to-value edit.
  p.Row({1, false, true}).Row({2, QVariant(), false}).Row({3, true, false});
  return p.Xml();
}

}  // namespace

class TestMemTable : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void loadReplacesFieldsAndRows() {
    TMemTable table;
    QVERIFY(!table.IsOpen());
    // The notes example from the fixtures has four fields and two rows.
    table.Load(kNotesExample);
    QVERIFY(table.IsOpen());
    QCOMPARE(table.FieldCount(), 4);
    QCOMPARE(table.RowCount(), 2);
    // The next packet has its fields in another order and one more: positions follow it.
    TDataTable other;
    other.AddField(Def("WHEN", TFieldType::Date));
    other.AddField(Def("EXTRA", TFieldType::String, 5));
    other.AddField(Def("ID", TFieldType::Int16));
    other.AppendRow({QDate(2020, 1, 2), QStringLiteral("x"), 7});
    // A second Load replaces fields and rows completely, so field positions now follow the new
    // packet and ID is at index 2.
    table.Load(WriteXmlDataPacket(other));
    QCOMPARE(table.FieldCount(), 3);
    QCOMPARE(table.Fields()[0].Name, QStringLiteral("WHEN"));
    QCOMPARE(table.Fields()[2].Name, QStringLiteral("ID"));
    QCOMPARE(table.RowCount(), 1);
    QCOMPARE(table.AsInteger(0, 2), 7);
    QCOMPARE(table.AsInteger(0, "ID"), 7);
    // A name from the earlier packet is simply not found (-1) rather than throwing.
    QCOMPARE(table.FieldIndex("NAME"), -1);
  }

  void failedLoadKeepsTheTable_data() {
    QTest::addColumn<QByteArray>("packet");
    QTest::newRow("refusal") << QByteArray("-1");
    QTest::newRow("bad value") << QByteArray(kNotesExample).replace("ID=\"2\"", "ID=\"two\"");
    // The binary form of the notes example with its last three bytes cut off.
    QTest::newRow("truncated binary") << WriteBinaryDataPacket(ReadDataPacket(kNotesExample)).chopped(3);
  }
  void failedLoadKeepsTheTable() {
    QFETCH(QByteArray, packet);
    TMemTable table;
    table.Load(kNotesExample);
    // The spy is attached before the failing load, so any Reset that load emitted would be
    // counted.
    QSignalSpy resets(&table, &TMemTable::Reset);
    QVERIFY_THROWS_EXCEPTION(EDataPacketError, table.Load(packet));
    // No Reset, so a model on this table is never told of a change that did not happen.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(table.RowCount(), 2);
    // The notes example's escaped 'a&amp;b' reads back as 'a&b', so the old rows are the ones
    // still in place.
    QCOMPARE(table.AsText(0, "NAME"), QStringLiteral("a&b"));
  }

  void loadsXmlThatIsAlreadyText() {
    // Characters beyond Windows-1252 survive, though the declaration names no encoding.
    TMemTable table;
    // LoadText takes text that is already decoded, so characters outside a single-byte code page
    // reach the table unchanged.
    table.LoadText(
        QString::fromLatin1(kNotesExample).replace(QStringLiteral("a&amp;b"), QStringLiteral("ä☃")));
    QCOMPARE(table.AsText(0, "NAME"), QStringLiteral("ä☃"));
  }

  void emptyPacketIsAnEmptyTable() {
    TMemTable table;
    table.Load(kNotesExample);
    TDataTable empty;
    empty.AddField(Def("SE_ID", TFieldType::Int32));
    empty.AddField(Def("SELLER", TFieldType::String, 50));
    // A packet with fields and no rows still opens the table.
    table.Load(WriteXmlDataPacket(empty));
    QVERIFY(table.IsOpen());
    QCOMPARE(table.FieldCount(), 2);
    QCOMPARE(table.RowCount(), 0);
  }

  void readsFieldsAsTheConsolesTypes() {
    TDataTable t;
    t.AddField(Def("ID", TFieldType::Int32));
    t.AddField(Def("TXT", TFieldType::String, 20));
    t.AddField(Def("NUM", TFieldType::Float));
    t.AddField(Def("PRICE", TFieldType::Fixed, 10, 2));
    t.AddField(Def("OK", TFieldType::Boolean));
    t.AddField(Def("WHEN", TFieldType::DateTime));
    t.AddField(Def("DAY", TFieldType::Date));
    // ' 17 ' is padded with blanks for the integer read of a text field.
    t.AppendRow({42, QStringLiteral(" 17 "), 2.5, 3.5, true, QDateTime(QDate(2024, 5, 1), QTime(14, 7, 9)),
                 QDate(2024, 5, 1)});
    t.AppendRow({QVariant(), QStringLiteral("abc"), 1e20, QVariant(), false,
                 QDateTime(QDate(2024, 5, 1), QTime(0, 0)), QVariant()});
    TMemTable table;
    table.Load(WriteXmlDataPacket(t));

    QCOMPARE(table.AsText(0, "ID"), QStringLiteral("42"));
    // The blanks around the number are ignored.
    QCOMPARE(table.AsInteger(0, "TXT"), 17);  // a text that holds an integer
    // Floating and fixed values are shown with a decimal comma.
    QCOMPARE(table.AsText(0, "NUM"), QStringLiteral("2,5"));
    QCOMPARE(table.AsFloat(0, "NUM"), 2.5);
    QCOMPARE(table.AsInteger(0, "NUM"), 2);  // rounds half to even
    QCOMPARE(table.AsText(0, "PRICE"), QStringLiteral("3,50"));
    QCOMPARE(table.AsFloat(0, "PRICE"), 3.5);
    QCOMPARE(table.AsText(0, "OK"), QStringLiteral("True"));
    QVERIFY(table.AsBoolean(0, "OK"));
    QCOMPARE(table.AsDateTime(0, "WHEN"), QDateTime(QDate(2024, 5, 1), QTime(14, 7, 9)));
    QCOMPARE(table.AsText(0, "WHEN"), QStringLiteral("1.5.2024 14:07:09"));
    QCOMPARE(table.AsText(0, "DAY"), QStringLiteral("1.5.2024"));
    QCOMPARE(table.AsFloat(0, "DAY"), 45413.0);  // the Windows date serial
    QCOMPARE(table.Value(0, 2), QVariant(2.5));

    // NULL reads as nothing, and a field name in any letter case finds the field.
    QVERIFY(table.IsNull(1, "id"));
    QCOMPARE(table.AsText(1, "ID"), QString());
    QCOMPARE(table.AsInteger(1, "ID"), 0);
    QVERIFY(!table.AsDateTime(1, "DAY").isValid());
    // A large float is shown in exponent form.
    QCOMPARE(table.AsText(1, "NUM"), QStringLiteral("1E20"));
    QCOMPARE(table.AsText(1, "WHEN"), QStringLiteral("1.5.2024"));  // no time at midnight

    // 'abc' holds no integer, so the read throws instead of returning 0.
    QVERIFY_THROWS_EXCEPTION(EFieldError, table.AsInteger(1, "TXT"));
    // A Boolean has no date-time reading.
    QVERIFY_THROWS_EXCEPTION(EFieldError, table.AsDateTime(0, "OK"));
    QVERIFY_THROWS_EXCEPTION(EFieldError, table.AsText(0, "NOSUCH"));
    // Row 2 is past the two loaded rows.
    QVERIFY_THROWS_EXCEPTION(EFieldError, table.AsText(2, 0));
    // Column 7 is past the seven fields, which are numbered 0 to 6.
    QVERIFY_THROWS_EXCEPTION(EFieldError, table.AsText(0, 7));
  }

  void filterForms_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<QList<qint64>>("ids");
    using L = QList<qint64>;
    QTest::newRow("equal") << "PRIORITY=1" << false << L{1};
    QTest::newRow("greater, spaced") << "PRIORITY > 3" << false << L{4};
    QTest::newRow("less than zero") << "PRIORITY < 0" << false << L{};
    // ID 6, whose PRIORITY is NULL, is left out even by '<>'.
    QTest::newRow("not equal leaves NULL out") << "PRIORITY <> 2" << false << L{1, 3, 4, 5};
    // ID 5 with priority 0 is included.
    QTest::newRow("at most") << "PRIORITY<=2" << false << L{1, 2, 5};
    QTest::newRow("at least") << "PRIORITY >= 3" << false << L{3, 4};
    // ID 1 (1.5) fails the strict comparison, and ID 3's NULL score matches nothing.
    QTest::newRow("float field") << "SCORE > 1.5" << false << L{2, 6};
    QTest::newRow("negative number") << "SCORE < -0.5" << false << L{4};
    QTest::newRow("the console's priority groups")
        << "((PRIORITY=1 OR PRIORITY=2)  OR (PRIORITY=3)  OR (PRIORITY > 3))" << false << L{1, 2, 3, 4};
    // With case ignored, '%oy%' finds 'Acme Oy' and 'Beta Oy'. 'ÄÄNI Oy' has priority 0, outside
    // the groups. With case kept, nothing matches, because every customer writes 'Oy'.
    QTest::newRow("groups and customer, case ignored")
        << "((PRIORITY=1 OR PRIORITY=2)  OR (PRIORITY=3) ) AND (CUSTOMER LIKE '%oy%')" << true << L{1, 3};
    QTest::newRow("groups and customer, case kept")
        << "((PRIORITY=1 OR PRIORITY=2)  OR (PRIORITY=3) ) AND (CUSTOMER LIKE '%oy%')" << false << L{};
    // 'ä' matches 'Ä' only because case is ignored.
    QTest::newRow("like, non-ASCII letters folded") << "CUSTOMER LIKE '%äänI%'" << true << L{5};
    QTest::newRow("like, doubled quote") << "CUSTOMER LIKE '%O''Brien%'" << false << L{4};
    // Only ID 4's customer contains '50'.
    QTest::newRow("like, percent inside is literal") << "CUSTOMER LIKE '%50%%'" << false << L{4};
    QTest::newRow("like, starts with") << "CUSTOMER LIKE 'acme%'" << true << L{1, 2};
    QTest::newRow("like, whole text") << "CUSTOMER LIKE 'gamma'" << true << L{6};
    // '%%' matches every customer text, and no customer here is NULL.
    QTest::newRow("like, empty text") << "CUSTOMER LIKE '%%'" << false << L{1, 2, 3, 4, 5, 6};
    // ID 2 at midnight on the given day is included. ID 1 a minute before it is not, nor ID 5 with
    // a NULL date.
    QTest::newRow("date right after the operator") << "X >=2024-05-01" << false << L{2, 3, 4, 6};
    QTest::newRow("date with a blank") << "X >= 2024-05-01" << false << L{2, 3, 4, 6};
    QTest::newRow("date, before") << "X < 2024-05-01" << false << L{1};
    QTest::newRow("lower-case keywords") << "priority = 1 or priority = 5" << false << L{1, 4};
    // Read as PRIORITY=1 OR (PRIORITY=2 AND ...). ID 2 is 'acme ab', so only ID 1 remains.
    QTest::newRow("AND binds tighter than OR")
        << "PRIORITY=1 OR PRIORITY=2 AND CUSTOMER LIKE '%Beta%'" << false << L{1};
    QTest::newRow("empty expression admits all") << "  " << false << L{1, 2, 3, 4, 5, 6};
    QString chain;
    // Nesting depth is limited (see 'nested too deep' below), but a flat chain of 200001
    // comparisons must still be accepted and evaluated.
    for (int i = 0; i < 200000; ++i) chain += QStringLiteral("PRIORITY=9 OR ");
    QTest::newRow("a very long chain") << chain + "PRIORITY=5" << false << L{4};
  }
  void filterForms() {
    QFETCH(QString, filter);
    QFETCH(bool, caseInsensitive);
    QFETCH(QList<qint64>, ids);
    TMemTable table;
    table.Load(AlertPacket());
    table.SetCaseInsensitive(caseInsensitive);
    table.SetFilter(filter);
    // SetFilter only stores the text; rows are hidden only once SetFiltered(true) is called.
    QCOMPARE(VisibleIds(table), (QList<qint64>{1, 2, 3, 4, 5, 6}));  // filtering is still off
    table.SetFiltered(true);
    QCOMPARE(VisibleIds(table), ids);
  }

  void likeFoldsBeyondTheBasicPlane() {
    // U+10400 and U+10428 are a letter pair outside the basic plane (two UTF-16 units each).
    TDataTable t;
    t.AddField(Def("ID", TFieldType::Int32));
    t.AddField(Def("CUSTOMER", TFieldType::WideString, 20));
    t.AppendRow({1, QStringLiteral("\U00010400bc")});
    t.AppendRow({2, QStringLiteral("x\U00010428")});
    t.AppendRow({3, QStringLiteral("Abc")});
    TMemTable table;
    table.Load(WriteXmlDataPacket(t));
    table.SetFiltered(true);
    // The pattern has U+10428 followed by 'B', and row 1 has U+10400 followed by 'bc', so they
    // match only when case is ignored.
    table.SetFilter(QStringLiteral("CUSTOMER LIKE '%\U00010428B%'"));
    QCOMPARE(VisibleIds(table), QList<qint64>{});
    table.SetCaseInsensitive(true);
    QCOMPARE(VisibleIds(table), QList<qint64>{1});
    table.SetFilter("CUSTOMER LIKE '%BC%'");
    QCOMPARE(VisibleIds(table), (QList<qint64>{1, 3}));
    table.SetFilter(QStringLiteral("CUSTOMER LIKE '%X\U00010400%'"));
    // 'X' and U+10400 match row 2's 'x' and U+10428 when both are folded.
    QCOMPARE(VisibleIds(table), QList<qint64>{2});
  }

  void malformedFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("message");
    QTest::newRow("no value") << "PRIORITY ="
                              << "a number or a date";
    QTest::newRow("a word for a number") << "PRIORITY = abc"
                                         << "a number or a date";
    QTest::newRow("double equals") << "PRIORITY == 1"
                                   << "a number or a date";
    QTest::newRow("no operator") << "PRIORITY 1"
                                 << "a comparison";
    QTest::newRow("unclosed parenthesis") << "(PRIORITY=1"
                                          << "')' expected";
    QTest::newRow("stray parenthesis") << "PRIORITY=1)"
                                       << "AND, OR or the end expected";
    QTest::newRow("keyword alone") << "AND"
                                   << "a comparison";
    QTest::newRow("dangling OR") << "PRIORITY=1 OR"
                                 << "a field name or '('";
    QTest::newRow("unterminated pattern") << "CUSTOMER LIKE '%abc"
                                          << "unterminated quoted text";
    QTest::newRow("unquoted pattern") << "CUSTOMER LIKE abc"
                                      << "quoted pattern expected";
    // The unpaired quote ends the pattern after 'O', leaving 'Brien%'' unparsed, and the message
    // names where parsing stopped.
    QTest::newRow("quote in a pattern not doubled") << "(CUSTOMER LIKE '%O'Brien%')"
                                                    << "position";
    QTest::newRow("month 13") << "X >= 2024-13-01"
                              << "valid date";
    // 1000 nested parentheses exceed the depth limit. The error is a message, not a stack
    // overflow.
    QTest::newRow("nested too deep") << QString(1000, u'(') + "PRIORITY=1" + QString(1000, u')')
                                     << "too deep";
    // The message names the unknown field.
    QTest::newRow("unknown field") << "NOSUCH=1"
                                   << "NOSUCH";
  }
  void malformedFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, message);
    TMemTable table;
    table.Load(AlertPacket());
    table.SetFilter("PRIORITY=1");
    // A working filter is turned on first, so the test can show that the bad one leaves it in
    // force.
    table.SetFiltered(true);
    try {
      table.SetFilter(filter);
      // Reached only if SetFilter took the malformed text without throwing.
      QFAIL("the filter was taken");
    } catch (const EFilterError& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
    // The rejected text did not replace the stored filter, and the visible rows are still those of
    // PRIORITY=1.
    QCOMPARE(table.Filter(), QStringLiteral("PRIORITY=1"));
    QCOMPARE(VisibleIds(table), QList<qint64>{1});
  }

  void filterLivesAcrossLoads() {
    TMemTable table;
    table.SetCaseInsensitive(true);
    table.SetFilter("CUSTOMER LIKE '%OY%'");
    table.SetFiltered(true);  // nothing loaded yet: taken as it is
    table.Load(AlertPacket());
    // With case ignored, '%OY%' finds 'Acme Oy', 'Beta Oy' and 'ÄÄNI Oy'.
    QCOMPARE(VisibleIds(table), (QList<qint64>{1, 3, 5}));
    // SourceRow maps visible row 1 back to loaded row 2, which holds ID 3.
    QCOMPARE(table.SourceRow(1), 2);
    table.SetFiltered(false);
    QCOMPARE(table.RowCount(), 6);
    table.SetFiltered(true);
    // A packet without the filter's field fails the load while filtering is on.
    QVERIFY_THROWS_EXCEPTION(EDataPacketError, table.Load(kNotesExample));
    // The failed load left the earlier rows and the filter in force.
    QCOMPARE(VisibleIds(table), (QList<qint64>{1, 3, 5}));
    table.SetFiltered(false);
    table.Load(kNotesExample);
    QCOMPARE(table.RowCount(), 2);
    // The notes example has no CUSTOMER field, so turning filtering on fails, and Filtered stays
    // false.
    QVERIFY_THROWS_EXCEPTION(EFilterError, table.SetFiltered(true));
    QVERIFY(!table.Filtered());
    table.Close();
    QVERIFY(!table.IsOpen());
    QCOMPARE(table.FieldCount(), 0);
    // Close clears the filter text as well as fields and rows.
    QCOMPARE(table.Filter(), QString());
  }

  void editableBoolean() {
    TMemTable table;
    table.Load(ApprovalPacket());
    // No field is editable until one is chosen, and SetBoolean refuses every field.
    QVERIFY(!table.IsEditable(1));
    QVERIFY_THROWS_EXCEPTION(EFieldError, table.SetBoolean(0, 1, true));
    // The name is found in any letter case.
    table.SetEditableField("approved");
    QVERIFY(table.IsEditable(1));
    QVERIFY(!table.IsEditable(2));
    // Only the chosen field takes edits. DONE is also Boolean but stays read-only.
    QVERIFY_THROWS_EXCEPTION(EFieldError, table.SetBoolean(0, 2, true));
    QSignalSpy changed(&table, &TMemTable::ValueChanged);
    table.SetBoolean(1, 1, true);  // a NULL becomes a value
    QCOMPARE(changed.count(), 1);
    QVERIFY(table.AsBoolean(1, "APPROVED"));
    QVERIFY(!table.IsNull(1, "APPROVED"));
    // An edit that decides visibility shows at once.
    table.SetFilter("APPROVED = 1");
    table.SetFiltered(true);
    // ID 2, just set, and ID 3 pass the filter.
    QCOMPARE(VisibleIds(table), (QList<qint64>{2, 3}));
    // SetBoolean's row is a visible row. Row 0 is now ID 2, so clearing it hides ID 2 at once and
    // only ID 3 is left.
    table.SetBoolean(0, 1, false);
    QCOMPARE(VisibleIds(table), QList<qint64>{3});
    // The choice outlives a reload; the edited value does not.
    table.SetFiltered(false);
    table.Load(ApprovalPacket());
    QVERIFY(table.IsEditable(1));
    // The reload brings the packet's own false for ID 1 back, while APPROVED is still the editable
    // field.
    QVERIFY(!table.AsBoolean(0, "APPROVED"));
  }

  void editsABooleanOfFewValues() {
    // Values arrive among the NULLs in every position until the column is half full and beyond.
    TDataTable t;
    t.AddField(Def("ID", TFieldType::Int32));
    t.AddField(Def("APPROVED", TFieldType::Boolean));
    constexpr int kRows = 40;
    // Only row 5 starts with a value. Every other APPROVED is NULL.
    for (int r = 0; r < kRows; ++r) t.AppendRow({r, r == 5 ? QVariant(true) : QVariant()});
    TMemTable table;
    table.Load(WriteBinaryDataPacket(t));
    table.SetEditableField("APPROVED");
    // The expected column: rows absent from the map must read as NULL and false.
    QMap<int, bool> set{{5, true}};
    for (int i = 0; i < kRows; ++i) {
      // 7 and 40 have no common factor, so i * 7 % 40 visits every row exactly once: 0, 7, 14, 21,
      // 28, 35, 2, 9, and so on.
      const int row = i * 7 % kRows;
      table.SetBoolean(row, 1, i % 3 == 0);
      set[row] = i % 3 == 0;
      for (int r = 0; r < kRows; ++r) {
        // After each write the whole column is checked, so no other row's value or NULL may have
        // moved.
        QCOMPARE(table.IsNull(r, 1), !set.contains(r));
        QCOMPARE(table.AsBoolean(r, 1), set.value(r, false));
      }
    }
  }

  void savesInBothForms_data() {
    QTest::addColumn<bool>("binary");
    QTest::newRow("xml") << false;
    QTest::newRow("binary") << true;
  }
  void savesInBothForms() {
    QFETCH(bool, binary);
    QTemporaryDir dir;
    TMemTable table;
    // The fixture table is loaded from its XML packet whichever form is saved.
    table.Load(WriteXmlDataPacket(AllTypesTable(binary)));
    table.SetFilter("ID = 1");
    table.SetFiltered(true);  // the filter hides rows from views, not from the file
    const QString path = dir.filePath(binary ? "alerts.dat" : "alerts.xml");
    table.SaveToFile(path, binary ? TPacketForm::Binary : TPacketForm::Xml);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first bytes tell the forms apart: the binary header's four bytes, or the XML
    // declaration.
    QCOMPARE(file.read(5).left(binary ? 4 : 5),
             binary ? QByteArray("\x96\x19\xE0\xBD") : QByteArray("<?xml"));
    TMemTable again;
    again.LoadFromFile(path);
    // An empty difference means the saved file holds every row, including those the filter hid.
    QCOMPARE(FirstDifference(again.Data(), AllTypesTable(binary)), QString());
    // Saving into a folder that does not exist, and loading a missing file, both throw
    // EDataPacketError.
    QVERIFY_THROWS_EXCEPTION(EDataPacketError,
                             table.SaveToFile(dir.filePath("no/such/dir/x.xml"), TPacketForm::Xml));
    QVERIFY_THROWS_EXCEPTION(EDataPacketError, again.LoadFromFile(dir.filePath("missing.xml")));
  }

  void unsavableTableLeavesFilesAlone() {
    // A NUL read from a binary packet has no XML form: saving as .xml fails before any file is
    // touched, and the binary form still saves it.
    QTemporaryDir dir;
    TMemTable table;
    table.Load(NulTextPacket());
    const QString earlier = dir.filePath("earlier.xml");
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    // The existing file keeps its content: the XML form is refused before it is opened.
    QVERIFY_THROWS_EXCEPTION(EXmlCharacterError, table.SaveToFile(earlier, TPacketForm::Xml));
    // No new file is created either, as the directory listing below shows.
    QVERIFY_THROWS_EXCEPTION(EXmlCharacterError, table.SaveToFile(dir.filePath("new.xml"), TPacketForm::Xml));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"earlier.xml"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
    table.SaveToFile(dir.filePath("nul.dat"), TPacketForm::Binary);
    TMemTable again;
    again.LoadFromFile(dir.filePath("nul.dat"));
    // The length 3 is needed because the literal would otherwise end at the NUL. The binary round
    // trip keeps the NUL.
    QCOMPARE(again.AsText(0, "NAME"), QStringView(u"a\0b", 3).toString());
  }

  void modelFollowsTheTable() {
    TMemTable table;
    TMemTableModel model(&table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // With nothing loaded, the model has no columns.
    QCOMPARE(model.columnCount(), 0);

    table.Load(AlertPacket());
    // Each Load resets the model once.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("CUSTOMER"));
    // The display role gives the shown text with a decimal comma. The edit role gives the raw
    // double.
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("1,5"));
    QCOMPARE(model.data(model.index(0, 4), Qt::EditRole), QVariant(1.5));
    // Row 3's NULL score is an invalid QVariant in the edit role.
    QVERIFY(!model.data(model.index(2, 4), Qt::EditRole).isValid());  // NULL
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    // With no editable field, the cell is not editable and setData is refused.
    QVERIFY(!model.setData(model.index(0, 1), 9));

    table.SetCaseInsensitive(true);
    table.SetFilter("CUSTOMER LIKE '%oy%'");
    table.SetFiltered(true);
    QCOMPARE(model.rowCount(), 3);
    // Visible row 1 is ID 3's customer, so the model shows filtered rows.
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("Beta Oy"));

    table.SetFiltered(false);
    QCOMPARE(model.rowCount(), 6);
    table.Load(kNotesExample);
    QCOMPARE(resets.count(), 5);  // load, filter, on, off, load (the case rule alone changes no rows)
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 4);
    table.Close();
    // After Close the model is empty in both directions.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
  }

  // The text a grid shows, written without a QString (TextView) and as a QString (AsText).
  void cellTextsOfEveryType_data() {
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    const auto when = [](int y, int m, int d, int h, int min, int sec, int ms = 0) {
      return QVariant(QDateTime(QDate(y, m, d), QTime(h, min, sec, ms)));
    };
    // Written as -2147483647 - 1 because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    QTest::newRow("integer") << int(TFieldType::Int32) << QVariant(-2147483647 - 1) << "-2147483648";
    QTest::newRow("zero") << int(TFieldType::Int16) << QVariant(0) << "0";
    QTest::newRow("smallest 64-bit") << int(TFieldType::Int64) << QVariant(std::numeric_limits<qint64>::min())
                                     << "-9223372036854775808";
    QTest::newRow("largest unsigned")
        << int(TFieldType::UInt64) << QVariant(std::numeric_limits<quint64>::max()) << "18446744073709551615";
    QTest::newRow("Boolean") << int(TFieldType::Boolean) << QVariant(false) << "False";
    QTest::newRow("date-time") << int(TFieldType::DateTime) << when(2024, 12, 9, 7, 5, 3)
                               << "9.12.2024 7:05:03";
    // Milliseconds are dropped, not rounded up into the next day.
    QTest::newRow("last millisecond")
        << int(TFieldType::DateTime) << when(9999, 12, 31, 23, 59, 59, 999) << "31.12.9999 23:59:59";
    // The time is left out at midnight for the SQL date-time type as well.
    QTest::newRow("midnight leaves the time out")
        << int(TFieldType::SqlDateTime) << when(2024, 2, 29, 0, 0, 0) << "29.2.2024";
    // The year is padded to four digits, while day, month and hour are not padded.
    QTest::newRow("year below 1000") << int(TFieldType::DateTime) << when(5, 1, 1, 0, 0, 1)
                                     << "1.1.0005 0:00:01";
    QTest::newRow("date") << int(TFieldType::Date) << QVariant(QDate(2023, 10, 31)) << "31.10.2023";
    QTest::newRow("time") << int(TFieldType::Time) << QVariant(QTime(9, 0, 7)) << "9:00:07";
    QTest::newRow("float") << int(TFieldType::Float) << QVariant(-0.25) << "-0,25";
    QTest::newRow("text") << int(TFieldType::String) << QVariant(QStringLiteral("Åke")) << "Åke";
    QTest::newRow("NULL") << int(TFieldType::DateTime) << QVariant() << QString();
  }
  void cellTextsOfEveryType() {
    QFETCH(int, typeNumber);
    const auto type = TFieldType(typeNumber);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    TDataTable t;
    // A size is given only to the string field.
    t.AddField(Def("V", type, type == TFieldType::String ? 10 : 0));
    t.AppendRow({value});
    TMemTable table;
    table.Load(WriteBinaryDataPacket(t));
    TCellTextBuffer scratch;
    // TextView may write its text into scratch, so the view is read while scratch is still in
    // scope.
    QCOMPARE(table.TextView(0, 0, scratch).toString(), expected);
    QCOMPARE(table.AsText(0, 0), expected);
    // NULL gives a null QString, not just an empty one.
    QCOMPARE(table.AsText(0, 0).isNull(), expected.isNull());
  }

  // A date-time is shown with the packet's own wall-clock figures: a time in the hour that the
  // local zone skips in spring (alerts raised then) is shown as it is, not left empty.
  void dateTimeTextIgnoresTheLocalZone() {
    // The caller's TZ is saved so it can be restored afterwards, including when it was unset.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Helsinki");
    // tzset makes the C library's local-time functions use the new TZ.
    tzset();
    qint64 ms = 0;
    QVERIFY(ParsePacketDateTime("20240331T03:30:00000", ms));
    TDataTable t;
    t.AddField(Def("WHEN", TFieldType::DateTime));
    // The millisecond count goes into the column directly, not through a QDateTime in local time.
    t.Column(0).AppendInt(ms);
    t.FinishRow();
    TMemTable table;
    table.Load(std::move(t));
    const QString text = table.AsText(0, 0);
    // Restored before the QCOMPARE, because a failed QCOMPARE returns at once and would leave the
    // zone changed for later tests.
    if (zone.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", zone);
    tzset();
    QCOMPARE(text, QStringLiteral("31.3.2024 3:30:00"));
  }

  // The model writes display texts into strings it reuses: a text the caller keeps is not
  // written over by later ones, nor lost when the table loads other rows.
  void keptDisplayTextsStayAsTheyWere() {
    TMemTable table;
    table.Load(AlertPacket());
    TMemTableModel model(&table);
    QStringList kept, expected;
    for (int row = 0; row < model.rowCount(); ++row) {
      for (int column = 0; column < model.columnCount(); ++column) {
        // Display texts kept from the model for every cell of the six alert rows.
        kept << model.data(model.index(row, column)).toString();
        expected << table.AsText(row, column);
      }
    }
    QCOMPARE(kept, expected);
    // A text let go at once is taken back: many cells later the kept ones are still right.
    for (int i = 0; i < 100; ++i)
      QCOMPARE(model.data(model.index(i % 6, 2)).toString(), table.AsText(i % 6, 2));
    table.Load(kNotesExample);
    // Loading another packet changes rows and columns, but the texts taken earlier stay as they
    // were.
    QCOMPARE(kept, expected);
  }

  void modelEditsTheEditableBoolean() {
    TMemTable table;
    table.Load(ApprovalPacket());
    TMemTableModel model(&table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex approved = model.index(0, 1);
    // ID 1's false reads as Unchecked even before the field is editable.
    QCOMPARE(model.data(approved, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    // A non-Boolean column has no check state.
    QVERIFY(!model.data(model.index(0, 0), Qt::CheckStateRole).isValid());
    QVERIFY(!(model.flags(approved) & Qt::ItemIsUserCheckable));
    // Until a field is chosen the cell cannot be checked, and setData refuses.
    QVERIFY(!model.setData(approved, Qt::Checked, Qt::CheckStateRole));

    table.SetEditableField("APPROVED");
    QVERIFY(model.flags(approved) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(model.index(0, 2)) & Qt::ItemIsUserCheckable));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(approved, Qt::Checked, Qt::CheckStateRole));
    // One edit gives one dataChanged.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.data(approved, Qt::CheckStateRole), QVariant(Qt::Checked));
    QVERIFY(table.AsBoolean(0, "APPROVED"));
    // The edit role with a plain bool edits the field as well.
    QVERIFY(model.setData(model.index(2, 1), false, Qt::EditRole));
    QVERIFY(!table.AsBoolean(2, "APPROVED"));
  }

  void modelOutlivesItsTable() {
    auto* table = new TMemTable;
    table->Load(kNotesExample);
    TMemTableModel model(table);
    QCOMPARE(model.rowCount(), 2);
    delete table;
    // After the table is deleted, the model reports no rows and no columns.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
  }
};

QTEST_GUILESS_MAIN(TestMemTable)
#include "test_mem_table.moc"
