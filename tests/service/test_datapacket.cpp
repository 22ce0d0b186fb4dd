// Dataset packets: reading both forms (by content), writing both forms, round trips, encodings,
// packets written by hand from the format notes, and clean failures on bad packets.
#include <QTest>

#include "packet_fixtures.h"
#include "service/datapacket.h"
#include "service/datapacket_values.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// The table's date-time scale, worked out with QDate rather than the code under test.
qint64 Ms(QDate d, QTime t = QTime(0, 0)) {
  // Days from BinaryDay times 86,400,000 ms a day, plus the time of day in ms. For 14:07:09 that
  // adds 50,829,000 ms, and a date alone gives its midnight.
  return BinaryDay(d) * 86400000LL + t.msecsSinceStartOfDay();
}

// Looks the field up by name on each call, so a test can read a cell without knowing the field's
// position.
QString Text(const TDataTable& t, qsizetype row, const char* field) {
  return t.Column(t.FieldIndex(QString::fromLatin1(field))).Text(row).toString();
}

// NULL as the column records it. For a text this differs from an empty value: an empty attribute
// stays a non-NULL empty text.
bool IsNull(const TDataTable& t, qsizetype row, const char* field) {
  return t.Column(t.FieldIndex(QString::fromLatin1(field))).IsNull(row);
}

// The column's integer form. The tests also read dates, times, booleans and fixed values through
// it, e.g. 1250 for a fixed 12.50 with two decimals.
qint64 Int(const TDataTable& t, qsizetype row, const char* field) {
  return t.Column(t.FieldIndex(QString::fromLatin1(field))).Int(row);
}

// A one-field, one-row packet in the XML form; `head` goes before <DATAPACKET>.
QByteArray OneValue(const QByteArray& head, const char* type, const QByteArray& value) {
  // The value and type go in unescaped, so callers can place raw bytes, entity references,
  // malformed numbers or unknown type names exactly as a packet would carry them.
  return head + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"V\" fieldtype=\"" + type +
         "\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW V=\"" + value + "\"/></ROWDATA></DATAPACKET>";
}

// A packet that declares `fields` i4 fields F0, F1, ... and sends `rows` rows without a value,
// then, with `fullLastRow`, one more row with a value in every field.
QByteArray ManyFieldsXml(int fields, int rows, bool fullLastRow) {
  // Two spaces between the declaration and DATAPACKET, the layout the writer itself emits (see
  // xmlFormDetails).
  QByteArray p = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
  for (int f = 0; f < fields; ++f)
    p += "<FIELD attrname=\"F" + QByteArray::number(f) + "\" fieldtype=\"i4\"/>";
  p += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
  // An empty ROW element has no attributes, so every field of that row reads as NULL.
  for (int r = 0; r < rows; ++r) p += "<ROW/>";
  if (fullLastRow) {
    p += "<ROW";
    // Field Fn gets the value n, so the test can check the first and last field by index.
    for (int f = 0; f < fields; ++f) p += " F" + QByteArray::number(f) + "=\"" + QByteArray::number(f) + '"';
    p += "/>";
  }
  return p + "</ROWDATA></DATAPACKET>";
}

// The same in the binary form, where every row carries two flag bits per field.
QByteArray ManyFieldsBinary(int fields, int rows, bool fullLastRow) {
  TBytes p;
  // Header as the tests build it: version 1 at bytes 4..5, the field count in 16 bits (hence the
  // 65,535 limit), and the row count at bytes 14..17, counting the full last row.
  p.U32(0xBDE01996).U16(1).U16(0).U32(24).U16(quint16(fields)).U32(quint32(rows + (fullLastRow ? 1 : 0)));
  // The 16-bit word at bytes 22..23 stays 0. The hand-written packets patch it with the first
  // row's offset, but 65,535 field entries of at least ten bytes each outgrow 16 bits, and the
  // test still expects this packet to read.
  p.U32(1).U16(0);
  // Each field: its name, the same type word for every i4 field in these tests, flags 0 and no
  // parameters.
  for (int f = 0; f < fields; ++f) p.Name("F" + QByteArray::number(f)).U32(0x00010004).U16(0).U16(0);
  // No table parameters.
  p.U16(0);
  // Two bits per field, four fields to a byte, rounded up: 65,535 fields take 16,384 bytes per
  // row. Each 0x55 byte sets one bit of every pair, the pattern the test expects to read as NULL.
  const QByteArray allNull((fields + 3) / 4, '\x55');
  // Each empty row is a status byte 0 and the flag bytes, with no values after them.
  for (int r = 0; r < rows; ++r) p.U8(0).Str(allNull);
  if (fullLastRow) {
    // Zero flag bytes mark every field present, so one 4-byte value per field follows in field
    // order.
    p.U8(0).Str(QByteArray((fields + 3) / 4, '\0'));
    for (int f = 0; f < fields; ++f) p.I32(f);
  }
  return p.b;
}

}  // namespace

// Reads and writes packets through ReadDataPacket, the two XML writers and WriteBinaryDataPacket,
// and checks tables, bytes and error messages against expectations built by hand.
class TestDataPacket : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The three forms a packet can take: XML in Windows-1252, XML in UTF-8, binary.
  void roundTrip_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("xml windows-1252") << "ansi";
    QTest::newRow("xml utf-8") << "utf8";
    QTest::newRow("binary") << "binary";
  }
  void roundTrip() {
    QFETCH(QString, form);
    const bool binary = form == QLatin1String("binary");
    const TDataTable table = AllTypesTable(binary);
    const QByteArray packet =
        binary ? WriteBinaryDataPacket(table)
               : WriteXmlDataPacket(
                     table, form == QLatin1String("utf8") ? TXmlEncoding::Utf8 : TXmlEncoding::Windows1252);
    // The reader picks its form by content, so the packet must be recognised as binary exactly
    // when the binary writer made it.
    QCOMPARE(IsBinaryDataPacket(packet), binary);
    const TDataTable back = ReadDataPacket(packet);
    // FirstDifference names the first differing cell for a readable failure; the equality check
    // then covers the whole table.
    QCOMPARE(FirstDifference(back, table), QString());
    QVERIFY(back == table);
  }

  void largeTableRoundTrip_data() { roundTrip_data(); }
  void largeTableRoundTrip() {
    // Enough rows for the readers to size their columns from the first ones.
    QFETCH(QString, form);
    TDataTable t;
    t.AddField(Def("ID", TFieldType::Int32));
    t.AddField(Def("NAME", TFieldType::String, 300));
    t.AddField(Def("WIDE", TFieldType::WideString, 20));
    t.AddField(Def("WHEN", TFieldType::DateTime));
    t.AddField(Def("PIC", TFieldType::Blob));
    // 3,000 rows. NAME grows to 299 characters, WIDE is NULL whenever i is a multiple of 7, WHEN
    // steps by 977 seconds and PIC holds 1 to 50 bytes.
    for (int i = 0; i < 3000; ++i) {
      // Rows grow longer as they go, so the first rows underestimate the rest.
      t.AppendRow({i, QString(i / 10, QChar(u'a' + i % 26)),
                   i % 7 ? QVariant(QStringLiteral("ä%1").arg(i)) : QVariant(),
                   QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(i * 977),
                   QByteArray(i % 50 + 1, char(i))});
    }
    const QByteArray packet =
        form == QLatin1String("binary")
            ? WriteBinaryDataPacket(t)
            : WriteXmlDataPacket(
                  t, form == QLatin1String("utf8") ? TXmlEncoding::Utf8 : TXmlEncoding::Windows1252);
    const TDataTable back = ReadDataPacket(packet);
    QCOMPARE(FirstDifference(back, t), QString());
    // Bounds the table's memory at three times the packet's bytes, so columns sized from the short
    // first rows must still end near the size of the data.
    QVERIFY(back.MemoryUsage() < 3 * packet.size());
  }

  void manyFieldsFewValues_data() {
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fullLastRow");
    // 100,000 declared fields and 3,000 rows without values: 4.1 MB of XML. The binary form
    // holds at most 65,535 fields.
    constexpr int kRows = 3000;
    // Each form with and without the full last row: four cases.
    for (const bool full : {false, true}) {
      const char* rows = full ? ", a last row with every value" : "";
      QTest::addRow("xml%s", rows) << ManyFieldsXml(100'000, kRows, full) << 100'000 << kRows << full;
      QTest::addRow("binary%s", rows) << ManyFieldsBinary(65'535, kRows, full) << 65'535 << kRows << full;
    }
  }
  void manyFieldsFewValues() {
    // What a table costs follows the values a packet carries, not its rows times its fields.
    QFETCH(QByteArray, packet);
    QFETCH(int, fields);
    QFETCH(int, rows);
    QFETCH(bool, fullLastRow);
    const TDataTable t = ReadDataPacket(packet);
    // Every declared field is kept even though no row gives most of them a value.
    QCOMPARE(t.FieldCount(), fields);
    QCOMPARE(t.RowCount(), rows + (fullLastRow ? 1 : 0));
    // rows - 1 is the last empty row; the full row, if any, sits at index rows.
    QVERIFY(t.Column(0).IsNull(0) && t.Column(fields - 1).IsNull(rows - 1));
    if (fullLastRow) {
      QCOMPARE(Int(t, rows, "F0"), 0);
      QCOMPARE(t.Column(fields - 1).Int(rows), fields - 1);
    }
    // The XML case holds 100,000 × 3,000 = 300 million cells. Even one bit each would be 37.5 MB,
    // above eight times its roughly 4.1 MB packet, so the table cannot store a flag for every
    // cell.
    QVERIFY2(
        t.MemoryUsage() < 8 * packet.size(),
        qPrintable(QStringLiteral("%1 bytes for a packet of %2").arg(t.MemoryUsage()).arg(packet.size())));
  }

  void nullPatterns_data() {
    // A character per row: 'v' a value, '.' NULL. Columns change their layout as the share of
    // NULLs changes; every pattern must read back the same from the table and both forms.
    QTest::addColumn<QByteArray>("pattern");
    QTest::newRow("every row") << QByteArray(300, 'v');
    QTest::newRow("no row") << QByteArray(300, '.');
    // Ten characters repeated 30 times: 300 rows, with values at rows 0, 10, 20 and so on.
    QTest::newRow("every tenth row") << QByteArray("v.........").repeated(30);
    QTest::newRow("values, a long NULL run, values")
        << QByteArray(100, 'v') + QByteArray(500, '.') + QByteArray(700, 'v');
    QTest::newRow("a NULL run first") << QByteArray(200, '.') + QByteArray(100, 'v');
    QTest::newRow("runs of both") << (QByteArray(30, 'v') + QByteArray(150, '.')).repeated(4);
    QTest::newRow("a value last") << QByteArray(299, '.') + 'v';
  }
  void nullPatterns() {
    QFETCH(QByteArray, pattern);
    TDataTable t;
    t.AddField(Def("I", TFieldType::Int64));
    t.AddField(Def("R", TFieldType::Float));
    t.AddField(Def("S", TFieldType::String, 20));
    t.AddField(Def("B", TFieldType::Blob));
    // A row's values depend only on r, so they can be rebuilt for comparison. When r is a multiple
    // of 7, S holds a null QString, yet IsNull must be false in a 'v' row: such a value is kept as
    // an empty text.
    auto expected = [](qsizetype r) {
      return QVariantList{QVariant::fromValue(qint64(r) * 1000003), double(r) + 0.5,
                          r % 7 ? QStringLiteral("t%1").arg(r) : QString(),
                          QByteArray(int(r % 5 + 1), char(r))};
    };
    for (qsizetype r = 0; r < pattern.size(); ++r)
      t.AppendRow(pattern[r] == 'v' ? expected(r)
                                    : QVariantList{QVariant(), QVariant(), QVariant(), QVariant()});
    // The built table and what each form brings back all face the same expectations.
    const QList<TDataTable> tables = {t, ReadDataPacket(WriteXmlDataPacket(t)),
                                      ReadDataPacket(WriteBinaryDataPacket(t))};
    for (const TDataTable& back : tables) {
      QCOMPARE(back.RowCount(), pattern.size());
      for (qsizetype r = 0; r < pattern.size(); ++r) {
        const QVariantList values = expected(r);
        for (int f = 0; f < 4; ++f) {
          QCOMPARE(back.Column(f).IsNull(r), pattern[r] == '.');
          // Values are compared only in value rows; NULL rows are checked by IsNull alone.
          if (pattern[r] == 'v') QCOMPARE(CellValue(back, r, f), values[f]);
        }
      }
      QVERIFY(back == t);
    }
  }

  void writesTheEnginesXmlForm() {
    // The notes' example read and written again is the example itself, without line breaks.
    const TDataTable t = ReadXmlDataPacket(kNotesExample);
    // The writer emits no line breaks, so the notes' example, read and written again, matches
    // itself byte for byte once its own line breaks are removed.
    QCOMPARE(WriteXmlDataPacket(t), QByteArray(kNotesExample).replace('\n', ""));
  }

  void xmlFormDetails() {
    TDataTable t;
    t.AddField(Def("S", TFieldType::String, 10));
    t.AddField(Def("W", TFieldType::WideString, 10));
    t.AddField(Def("R", TFieldType::Float));
    t.AddField(Def("P", TFieldType::Fixed, 8, 2));
    t.AddField(Def("T", TFieldType::Time));
    t.AddField(Def("B", TFieldType::Blob));
    // The trailing 8 becomes RowState="8"; the second row, appended without one, gets no RowState
    // attribute.
    t.AppendRow(
        {QStringLiteral("ä☃\r"), QStringLiteral("ä€"), 0.1, 12.5, QTime(9, 5, 7, 30), QByteArray("hi")}, 8);
    t.AppendRow({QStringLiteral(""), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    // In Windows-1252, ä is the raw byte E4, the snowman U+2603 is &#9731; and CR is &#013;,
    // padded to three digits. Wide texts are references throughout. The time's 30 ms follow the
    // seconds as three digits, "hi" is Base64, and in the second row only the empty text is
    // written.
    const QByteArray rows =
        "<ROWDATA><ROW RowState=\"8\" S=\"\xE4&#9731;&#013;\" W=\"&#228;&#8364;\" R=\"0.1\" P=\"12.50\" "
        "T=\"09:05:07030\" B=\"aGk=\"/><ROW S=\"\"/></ROWDATA></DATAPACKET>";
    // W's WIDTH is 20 for a size of 10, two bytes per character. The blob becomes bin.hex with
    // SUBTYPE Binary.
    const QByteArray fields =
        "<FIELDS><FIELD attrname=\"S\" fieldtype=\"string\" WIDTH=\"10\"/><FIELD attrname=\"W\" "
        "fieldtype=\"string.uni\" "
        "WIDTH=\"20\"/><FIELD attrname=\"R\" fieldtype=\"r8\"/><FIELD attrname=\"P\" fieldtype=\"fixed\" "
        "DECIMALS=\"2\" "
        "WIDTH=\"8\"/><FIELD attrname=\"T\" fieldtype=\"time\"/><FIELD attrname=\"B\" fieldtype=\"bin.hex\" "
        "SUBTYPE=\"Binary\"/></FIELDS>";
    const QByteArray ansi = WriteXmlDataPacket(t);
    // No encoding is declared for the Windows-1252 form.
    QVERIFY(ansi.startsWith(
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA>"));
    QVERIFY2(ansi.contains(fields), ansi.constData());
    QVERIFY2(ansi.endsWith(rows), ansi.constData());
    // The UTF-8 variant declares itself and writes 8-bit texts as UTF-8; wide texts stay references.
    const QByteArray utf8 = WriteXmlDataPacket(t, TXmlEncoding::Utf8);
    QVERIFY(utf8.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  <DATAPACKET"));
    // ä and ☃ become their UTF-8 bytes C3 A4 and E2 98 83, while CR stays a reference.
    QVERIFY2(utf8.contains("S=\"\xC3\xA4\xE2\x98\x83&#013;\" W=\"&#228;&#8364;\""), utf8.constData());
  }

  void nulInATextReadFromABinaryPacket() {
    const TDataTable t = ReadDataPacket(NulTextPacket());
    // The binary form carries a text with a NUL inside, and it reads back as three characters.
    QCOMPARE(Text(t, 0, "NAME"), QStringView(u"a\0b", 3).toString());
    // Both XML encodings refuse such a text.
    QVERIFY_THROWS_EXCEPTION(EXmlCharacterError, WriteXmlDataPacket(t, TXmlEncoding::Utf8));
    try {
      WriteXmlDataPacket(t);
      QFAIL("the XML form was written");
    } catch (const EXmlCharacterError& e) {
      // The message names the field in single quotes; UserMessage gives a fixed Finnish sentence
      // for the alert window.
      QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("'NAME'")), e.what());
      // What the alert window shows when it cannot save the table as .xml.
      QCOMPARE(e.UserMessage(),
               QStringLiteral(
                   "Taulukkoa ei voi tallentaa XML-muodossa: se sisältää merkkejä, joita XML ei salli."));
    }
    // The binary form still round-trips the NUL.
    QCOMPARE(FirstDifference(ReadDataPacket(WriteBinaryDataPacket(t)), t), QString());
  }

  void emptyBlobIsNullInBothForms() {
    TBytes p;
    // Header with one field and two rows.
    p.U32(0xBDE01996).U16(1).U16(0).U32(24).U16(1).U32(2).U32(1).U16(0);
    p.Name("PIC").U32(0x004B0004).U16(0).U16(0);
    p.U16(0);
    // Row 1: status 0, flag byte 0 (present), then length 0 and no bytes. It reads as NULL, not as
    // an empty blob.
    p.U8(0).U8(0).U32(0);
    p.U8(0).U8(0).U32(1).Str("x");
    const TDataTable binary = ReadDataPacket(p.b);
    QVERIFY(binary.Column(0).IsNull(0));
    QCOMPARE(binary.Column(0).Bytes(1), QByteArrayView("x"));
    // An empty bin.hex attribute is NULL too, unlike an empty string attribute.
    QVERIFY(ReadDataPacket(OneValue("", "bin.hex", "")).Column(0).IsNull(0));
  }

  // The refused cases are characters XML 1.0 does not permit: controls below U+0020 other than
  // tab, LF and CR, unpaired surrogates, U+FFFE and U+FFFF. The accepted ones sit just beside
  // them.
  void charactersXmlCannotCarry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("writable");
    QTest::newRow("NUL") << QStringView(u"a\0b", 3).toString() << false;
    QTest::newRow("U+0001") << QStringLiteral("\x01") << false;
    QTest::newRow("U+000B") << QStringLiteral("a\x0B") << false;
    QTest::newRow("U+001F") << QStringLiteral("\x1F") << false;
    QTest::newRow("a lone high surrogate") << QString(QChar(0xD83D)) << false;
    QTest::newRow("a high surrogate before a letter") << QString(QChar(0xD83D)) + u'x' << false;
    QTest::newRow("a lone low surrogate") << u'x' + QString(QChar(0xDE00)) << false;
    QTest::newRow("U+FFFE") << QString(QChar(0xFFFE)) << false;
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << false;
    QTest::newRow("tab and line breaks") << QStringLiteral("\t\n\r") << true;
    QTest::newRow("U+007F to U+009F") << QStringLiteral("\x7F\u0080\u0081\u009F") << true;
    QTest::newRow("a surrogate pair") << QStringLiteral("😀") << true;
    QTest::newRow("U+E000 and U+FFFD") << QStringLiteral("\uE000\uFFFD") << true;
  }
  void charactersXmlCannotCarry() {
    // Such a character refuses the XML form, whatever the kind of text and the encoding;
    // anything else round-trips.
    QFETCH(QString, text);
    QFETCH(bool, writable);
    // Each text kind in both encodings, so the refusal cannot depend on how a kind is written.
    for (const TFieldType type : {TFieldType::String, TFieldType::WideString, TFieldType::Memo}) {
      TDataTable t;
      t.AddField(Def("ID", TFieldType::Int32));
      t.AddField(Def("TXT", type));
      t.AppendRow({1, QStringLiteral("ok")});
      t.AppendRow({2, text});
      for (const TXmlEncoding encoding : {TXmlEncoding::Windows1252, TXmlEncoding::Utf8}) {
        if (writable) {
          QCOMPARE(FirstDifference(ReadDataPacket(WriteXmlDataPacket(t, encoding)), t), QString());
          continue;
        }
        try {
          WriteXmlDataPacket(t, encoding);
          QFAIL("the XML form was written");
        } catch (const EXmlCharacterError& e) {
          const QString message = QString::fromUtf8(e.what());
          // The message names the field in quotes and counts rows from 1: the bad value is in the
          // second appended row, index 1.
          QVERIFY2(message.contains(QLatin1String("'TXT'")) && message.contains(QLatin1String("row 2")),
                   e.what());
        }
      }
    }
    // A subtype too: a binary packet may carry any bytes there.
    TDataTable blob;
    // The subtype is metadata, not a cell, yet the XML writer checks it the same way.
    TFieldDef pic = Def("PIC", TFieldType::Blob);
    pic.SubType = text;
    blob.AddField(pic);
    if (writable)
      QCOMPARE(FirstDifference(ReadDataPacket(WriteXmlDataPacket(blob)), blob), QString());
    else
      QVERIFY_THROWS_EXCEPTION(EXmlCharacterError, WriteXmlDataPacket(blob));
  }

  void readsTheNotesExample() {
    // No form is named; ReadDataPacket recognises the XML from content.
    const TDataTable t = ReadDataPacket(kNotesExample);
    QCOMPARE(t.FieldCount(), 4);
    QCOMPARE(t.Fields()[0].Name, QStringLiteral("ID"));
    QCOMPARE(t.Fields()[0].Type, TFieldType::Int32);
    QVERIFY(t.Fields()[0].Has(TFieldFlag::Required));
    QCOMPARE(t.Fields()[1].Type, TFieldType::String);
    QCOMPARE(t.Fields()[1].Size, 60);
    QCOMPARE(t.Fields()[2].Type, TFieldType::DateTime);
    QCOMPARE(t.Fields()[3].Type, TFieldType::Boolean);
    QCOMPARE(t.RowCount(), 2);
    QCOMPARE(Int(t, 0, "ID"), 1);
    QCOMPARE(Text(t, 0, "NAME"), QStringLiteral("a&b"));
    QCOMPARE(Int(t, 0, "WHEN"), Ms(QDate(2024, 5, 1), QTime(14, 7, 9)));
    QCOMPARE(Int(t, 0, "OK"), 1);
    QCOMPARE(Int(t, 1, "ID"), 2);
    // An empty attribute of a text field gives an empty text, not NULL.
    QVERIFY(!IsNull(t, 1, "NAME"));  // "" is an empty text, not NULL
    QCOMPARE(Text(t, 1, "NAME"), QString());
    QCOMPARE(Int(t, 1, "WHEN"), Ms(QDate(2024, 5, 1)));
    QVERIFY(IsNull(t, 1, "OK"));  // absent attribute
  }

  void readsAHandWrittenXmlPacket() {
    // CRLF line ends, a comment, indentation and a WIDTH given as a PARAM child are all accepted.
    // No encoding is declared, so the E4 bytes in CITY read as Windows-1252 ä.
    const QByteArray packet =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
        "<!-- written by hand from the format notes -->\r\n"
        "<DATAPACKET Version=\"2.0\">\n"
        "  <METADATA>\n"
        "    <FIELDS>\n"
        "      <FIELD attrname=\"N\" fieldtype=\"ui2\"/>\n"
        "      <FIELD attrname=\"AMOUNT\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>\n"
        "      <FIELD attrname=\"RATIO\" fieldtype=\"r4\"/>\n"
        "      <FIELD attrname=\"PRICE\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"10\"/>\n"
        "      <FIELD attrname=\"FLAG\" fieldtype=\"Boolean\"/>\n"
        "      <FIELD attrname=\"DAY\" fieldtype=\"date\"/>\n"
        "      <FIELD attrname=\"AT\" fieldtype=\"time\"/>\n"
        "      <FIELD attrname=\"STAMP\" fieldtype=\"SQLdateTime\"/>\n"
        "      <FIELD attrname=\"CITY\" fieldtype=\"string\"><PARAM Name=\"WIDTH\" Value=\"30\" Type=\"i4\"/>"
        "<PARAM Name=\"ORIGIN\" Value=\"x\"/></FIELD>\n"
        "      <FIELD attrname=\"WIDE\" fieldtype=\"string.uni\" WIDTH=\"100\"/>\n"
        "      <FIELD attrname=\"NOTE\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>\n"
        "      <FIELD attrname=\"WNOTE\" fieldtype=\"bin.hex\" SUBTYPE=\"WideText\"/>\n"
        "      <FIELD attrname=\"DATA\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>\n"
        "    </FIELDS>\n"
        "    <PARAMS LCID=\"1035\" CHANGE_LOG=\"1 0 4 2 0 4\"/>\n"
        "  </METADATA>\n"
        "  <ROWDATA>\n"
        "    <ROW RowState=\"4\" N=\"65535\" AMOUNT=\"12.5\" RATIO=\"0.25\" PRICE=\"12.50\" FLAG=\"true\" "
        "DAY=\"20240229\" AT=\"14:07:09\" STAMP=\"20240501T14:07:09123\" "
        "CITY=\"Jyv\xE4skyl\xE4&#013;&#010;&#009;x\" "
        "WIDE=\"&#228;&#8364;&#55357;&#56832;\" NOTE=\"a\nb\" WNOTE=\"&#20013;\" DATA=\"AAH/\"/>\n"
        "    <ROW RowState=\"1\" N=\"7\"/>\n"
        "    <ROW N=\"0\" FLAG=\"f\" AT=\"00:00:00001\" STAMP=\"20240501\" CITY=\"\" WIDE=\"\" DAY=\"\"/>\n"
        "  </ROWDATA>\n"
        "</DATAPACKET>\n";
    const TDataTable t = ReadDataPacket(packet);
    QCOMPARE(t.FieldCount(), 13);
    // An r8 with SUBTYPE Money is read as Currency.
    QCOMPARE(t.Fields()[1].Type, TFieldType::Currency);
    QCOMPARE(t.Fields()[3].Size, 10);
    QCOMPARE(t.Fields()[3].Decimals, 2);
    QCOMPARE(t.Fields()[8].Size, 30);  // WIDTH given as a PARAM child
    QCOMPARE(t.Fields()[9].Size, 50);  // string.uni counts bytes
    QCOMPARE(t.Fields()[10].Type, TFieldType::Memo);
    QCOMPARE(t.Fields()[11].Type, TFieldType::WideMemo);
    // Three ROW elements arrive, but the one with RowState="1" is not counted, so row 1 of the
    // table is the third element (FLAG="f").
    QCOMPARE(t.RowCount(), 2);  // the original row of the change log is not a row
    QCOMPARE(t.RowState(0), quint8(4));
    QCOMPARE(Int(t, 0, "N"), 65535);
    QCOMPARE(t.Column(1).Float(0), 12.5);
    QCOMPARE(t.Column(2).Float(0), 0.25);
    // Fixed values are scaled by ten to the power DECIMALS: 12.50 with two decimals is 1250.
    QCOMPARE(Int(t, 0, "PRICE"), 1250);
    // "true" reads as 1 and "f" as 0.
    QCOMPARE(Int(t, 0, "FLAG"), 1);
    QCOMPARE(Int(t, 0, "DAY"), Ms(QDate(2024, 2, 29)));
    QCOMPARE(Int(t, 0, "AT"), QTime(14, 7, 9).msecsSinceStartOfDay());  // "09" is 9 000 ms
    // SQLdateTime uses the dateTime text: the date, T, then the time with 123 ms straight after
    // the seconds.
    QCOMPARE(Int(t, 0, "STAMP"), Ms(QDate(2024, 5, 1), QTime(14, 7, 9, 123)));
    QCOMPARE(Text(t, 0, "CITY"), QStringLiteral("Jyväskylä\r\n\tx"));
    QCOMPARE(Text(t, 0, "WIDE"), QStringLiteral("ä€😀"));  // surrogate references joined
    QCOMPARE(Text(t, 0, "NOTE"), QStringLiteral("a b"));  // a raw line break in a value is a blank
    QCOMPARE(Text(t, 0, "WNOTE"), QStringLiteral("中"));
    // "AAH/" is the Base64 of the three bytes 00 01 FF.
    QCOMPARE(t.Column(12).Bytes(0), QByteArrayView("\x00\x01\xFF", 3));
    QCOMPARE(Int(t, 1, "FLAG"), 0);
    // "00:00:00001": the milliseconds group 001 gives 1 ms.
    QCOMPARE(Int(t, 1, "AT"), 1);
    QCOMPARE(Int(t, 1, "STAMP"), Ms(QDate(2024, 5, 1)));
    QVERIFY(!IsNull(t, 1, "CITY"));
    QVERIFY(IsNull(t, 1, "DAY"));  // "" of a non-text type
    QVERIFY(IsNull(t, 1, "AMOUNT"));
  }

  void readsAHandWrittenBinaryPacket() {
    const QDateTime when(QDate(2024, 5, 1), QTime(14, 7, 9, 250));
    // Same millisecond scale as Ms, as a double because WHEN is written with F64 below.
    const double whenMs = BinaryDay(when.date()) * 86400000.0 + when.time().msecsSinceStartOfDay();
    TBytes p;
    // Header: 8 fields and 4 rows, one of them deleted. The 16-bit zero at bytes 22..23 is patched
    // below.
    p.U32(0xBDE01996).U16(1).U16(0).U32(24).U16(8).U32(4).U32(3).U16(0);
    // After the type word come the field's flags (4 here reads back as Required; WIDE's 2 as
    // ReadOnly), then how many parameters follow.
    p.Name("ID").U32(0x00010004).U16(4).U16(0);
    // NAME's WIDTH is given in two bytes; the writer uses four, and the reader takes either.
    p.Name("NAME").U32(0x00490001).U16(0).U16(1).Name("WIDTH").U32(0x00010002).U16(60);
    p.Name("WHEN").U32(0x00080008).U16(0).U16(0);
    p.Name("OK").U32(0x00030002).U16(0).U16(0);
    // WIDE's WIDTH counts bytes: 200 gives a size of 100 characters.
    p.Name("WIDE").U32(0x004A0002).U16(2).U16(1).Name("WIDTH").U32(0x00010004).I32(200);
    p.Name("DATA")
        .U32(0x004B0004)
        .U16(0)
        .U16(1)
        .Name("SUBTYPE")
        .U32(0x00490002)
        .U16(7)
        .Str(QByteArray("Binary\0", 7));
    p.Name("DAY").U32(0x00060004).U16(0).U16(0);
    p.Name("AT").U32(0x00070004).U16(0).U16(0);
    // Two table parameters, LCID and PRIMARY_KEY, end the metadata.
    p.U16(2).Name("LCID").U32(0x00010004).I32(1035).Name("PRIMARY_KEY").U32(0x00810004).U32(1).I32(0);
    // The first row's offset, stored little-endian in bytes 22..23. As a quint16 it must stay
    // below 65,536.
    const auto firstRow = quint16(p.b.size());
    p.b[22] = char(firstRow & 0xFF);
    p.b[23] = char(firstRow >> 8);
    // Row 1: every value.
    p.U8(0).U8(0).U8(0).I32(1).U8(5).Str("J\xE4rvi").F64(whenMs).U16(1);
    // WIDE with a two-byte length and six UTF-16 bytes: ä, then a surrogate pair. DATA with a
    // four-byte length.
    p.U16(6).Str(QByteArray("\xE4\x00\x3D\xD8\x00\xDE", 6)).U32(3).Str(QByteArray("\x00\x01\xFF", 3));
    // DAY as a day number. AT as 3,723,004 ms, that is 01:02:03.004.
    p.I32(BinaryDay(QDate(2024, 2, 29))).I32(3723004);
    // Row 2: NAME, OK, DATA and AT NULL; WIDE empty.
    p.U8(0).U8(0x44).U8(0x44).I32(2).F64(whenMs).U16(0).I32(BinaryDay(QDate(1, 1, 1)));
    // Row 3: deleted, read past.
    p.U8(2).U8(0x54).U8(0x55).I32(99);
    // Row 4: NAME unchanged, the blob not fetched, the rest NULL.
    p.U8(0).U8(0x58).U8(0x51).I32(4).U32(0x80000000);

    const TDataTable t = ReadDataPacket(p.b);
    QCOMPARE(t.FieldCount(), 8);
    QVERIFY(t.Fields()[0].Has(TFieldFlag::Required));
    QVERIFY(t.Fields()[4].Has(TFieldFlag::ReadOnly));
    QCOMPARE(t.Fields()[1].Size, 60);
    QCOMPARE(t.Fields()[4].Type, TFieldType::WideString);
    QCOMPARE(t.Fields()[4].Size, 100);
    QCOMPARE(t.Fields()[5].Type, TFieldType::Blob);
    QCOMPARE(t.Fields()[5].SubType, QStringLiteral("Binary"));
    QCOMPARE(t.RowCount(), 3);
    QCOMPARE(Int(t, 0, "ID"), 1);
    QCOMPARE(Text(t, 0, "NAME"), QStringLiteral("Järvi"));
    QCOMPARE(Int(t, 0, "WHEN"), Ms(when.date(), when.time()));
    QCOMPARE(Int(t, 0, "OK"), 1);
    QCOMPARE(Text(t, 0, "WIDE"), QStringLiteral("ä😀"));
    QCOMPARE(t.Column(5).Bytes(0), QByteArrayView("\x00\x01\xFF", 3));
    QCOMPARE(Int(t, 0, "DAY"), Ms(QDate(2024, 2, 29)));
    QCOMPARE(Int(t, 0, "AT"), 3723004);
    QVERIFY(IsNull(t, 1, "NAME") && IsNull(t, 1, "OK") && IsNull(t, 1, "DATA") && IsNull(t, 1, "AT"));
    QVERIFY(!IsNull(t, 1, "WIDE"));
    QCOMPARE(Int(t, 1, "DAY"), Ms(QDate(1, 1, 1)));
    QCOMPARE(Int(t, 2, "ID"), 4);
    QVERIFY(IsNull(t, 2, "NAME") && IsNull(t, 2, "DATA") && IsNull(t, 2, "WHEN"));
  }

  void writesTheBinaryFormAsTheNotesSay() {
    TDataTable t;
    TFieldDef id = Def("ID", TFieldType::Int32);
    id.Flags = quint16(TFieldFlag::Required);
    t.AddField(id);
    t.AddField(Def("NAME", TFieldType::String, 60));
    t.AddField(Def("OK", TFieldType::Boolean));
    t.AddField(Def("WHEN", TFieldType::DateTime));
    const QDateTime when(QDate(2024, 5, 1), QTime(14, 7, 9));
    t.AppendRow({1, QStringLiteral("a&b"), true, when});
    t.AppendRow({2, QVariant(), QVariant(), when.date()});

    TBytes p;
    // The expected bytes built by hand: the same header layout with 4 fields and 2 rows.
    p.U32(0xBDE01996).U16(1).U16(0).U32(24).U16(4).U32(2).U32(3).U16(0);
    p.Name("ID").U32(0x00010004).U16(4).U16(0);
    // The writer gives WIDTH as a four-byte integer.
    p.Name("NAME").U32(0x00490001).U16(0).U16(1).Name("WIDTH").U32(0x00010004).I32(60);
    p.Name("OK").U32(0x00030002).U16(0).U16(0);
    p.Name("WHEN").U32(0x00080008).U16(0).U16(0);
    p.U16(0);
    const auto firstRow = quint16(p.b.size());
    p.b[22] = char(firstRow & 0xFF);
    p.b[23] = char(firstRow >> 8);
    const double day = BinaryDay(when.date()) * 86400000.0;
    // Row 1: status, one flag byte for four fields, ID, the text with a one-byte length 3, the
    // boolean as 1 in two bytes, and the date-time in ms.
    p.U8(0).U8(0).I32(1).U8(3).Str("a&b").U16(1).F64(day + when.time().msecsSinceStartOfDay());
    // 0x14 marks fields 1 and 2, NAME and OK, as NULL. The QDate given to the date-time field is
    // written as its midnight.
    p.U8(0).U8(0x14).I32(2).F64(day);
    // Comparing spaced hex makes a mismatch show the differing bytes.
    QCOMPARE(WriteBinaryDataPacket(t).toHex(' '), p.b.toHex(' '));
  }

  void binaryFormLimits() {
    TDataTable fixed;
    fixed.AddField(Def("PRICE", TFieldType::Fixed, 10, 2));
    try {
      WriteBinaryDataPacket(fixed);
      QFAIL("a fixed field was written in the binary form");
    } catch (const EDataPacketError& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String("PRICE")), e.what());
    }
    // SQLdateTime has no binary encoding of its own here: it travels as a date-time.
    TDataTable sql;
    sql.AddField(Def("STAMP", TFieldType::SqlDateTime));
    sql.AppendRow({QDateTime(QDate(2024, 5, 1), QTime(1, 2, 3, 4))});
    // The type comes back as DateTime, holding the same milliseconds.
    const TDataTable back = ReadDataPacket(WriteBinaryDataPacket(sql));
    QCOMPARE(back.Fields()[0].Type, TFieldType::DateTime);
    QCOMPARE(back.Column(0).Int(0), sql.Column(0).Int(0));
    // Field names longer than 31 bytes are cut and kept whole in a parameter.
    TDataTable longName;
    // 41 bytes, beyond the 31 a binary field name holds.
    longName.AddField(Def("A_FIELD_NAME_THAT_IS_LONGER_THAN_31_BYTES", TFieldType::Int32));
    QCOMPARE(ReadDataPacket(WriteBinaryDataPacket(longName)).Fields()[0].Name, longName.Fields()[0].Name);
    // What Windows-1252 cannot hold is refused, not turned into '?'; wide texts take anything.
    TDataTable snowman;
    snowman.AddField(Def("W", TFieldType::WideString));
    snowman.AddField(Def("S", TFieldType::String));
    // € has a Windows-1252 byte, and the literal ? shows nothing is turned into one.
    snowman.AppendRow({QStringLiteral("☃"), QStringLiteral("€?")});
    QCOMPARE(FirstDifference(ReadDataPacket(WriteBinaryDataPacket(snowman)), snowman), QString());
    snowman.AppendRow({QStringLiteral("☃"), QStringLiteral("☃")});
    // The snowman in an 8-bit text has no Windows-1252 byte, so the whole write fails.
    QVERIFY_THROWS_EXCEPTION(EDataPacketError, WriteBinaryDataPacket(snowman));
    TDataTable snowmanName;
    snowmanName.AddField(Def("☃", TFieldType::Int32));
    // Field names are held to Windows-1252 as well.
    QVERIFY_THROWS_EXCEPTION(EDataPacketError, WriteBinaryDataPacket(snowmanName));
  }

  void emptyPacket_data() {
    QTest::addColumn<QByteArray>("packet");
    const QByteArray head =
        "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD "
        "attrname=\"A\" "
        "fieldtype=\"i4\"/><FIELD attrname=\"B\" fieldtype=\"string\" "
        "WIDTH=\"5\"/></FIELDS><PARAMS/></METADATA>";
    // Three ways the XML form carries no rows, then the binary writer's output for an empty table;
    // each keeps both fields.
    QTest::newRow("xml, open and closed ROWDATA") << head + "<ROWDATA></ROWDATA></DATAPACKET>";
    QTest::newRow("xml, empty ROWDATA element") << head + "<ROWDATA/></DATAPACKET>";
    QTest::newRow("xml, no ROWDATA") << head + "</DATAPACKET>";
    TDataTable t;
    t.AddField(Def("A", TFieldType::Int32));
    t.AddField(Def("B", TFieldType::String, 5));
    QTest::newRow("binary") << WriteBinaryDataPacket(t);
  }
  void emptyPacket() {
    QFETCH(QByteArray, packet);
    const TDataTable t = ReadDataPacket(packet);
    QCOMPARE(t.FieldCount(), 2);
    QCOMPARE(t.Fields()[1].Name, QStringLiteral("B"));
    QCOMPARE(t.RowCount(), 0);
  }

  void encodings_data() {
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("value");
    const QByteArray decl = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";
    const QByteArray utf8Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  ";
    // E4, 80 and 9C are ä, € and œ in Windows-1252.
    QTest::newRow("no declared encoding: Windows-1252")
        << OneValue(decl, "string", "\xE4\x80\x9C") << QStringLiteral("ä€œ");
    // Without a mark or a declaration, the two UTF-8 bytes of ä read as two Windows-1252
    // characters.
    QTest::newRow("UTF-8 bytes without a mark read as Windows-1252")
        << OneValue(decl, "string", "\xC3\xA4") << QStringLiteral("Ã¤");
    QTest::newRow("byte-order mark: UTF-8")
        << OneValue("\xEF\xBB\xBF" + decl, "string", "\xC3\xA4\xE2\x82\xAC") << QStringLiteral("ä€");
    QTest::newRow("declared UTF-8") << OneValue(utf8Decl, "string", "\xF0\x9F\x98\x80")
                                    << QStringLiteral("😀");
    // A declared UTF-8 that does not decode falls back to Windows-1252; after a byte-order mark
    // the same bytes fail instead (see failures).
    QTest::newRow("declared UTF-8 that is not: Windows-1252")
        << OneValue(utf8Decl, "string", "\xE4") << QStringLiteral("ä");
    QTest::newRow("no declaration at all") << OneValue("", "string", "\xE4") << QStringLiteral("ä");
    QTest::newRow("wide references") << OneValue(decl, "string.uni", "&#228;&#8364;") << QStringLiteral("ä€");
    // 55357 and 56832 are the two halves of U+1F600, joined into one character.
    QTest::newRow("surrogate references joined")
        << OneValue(utf8Decl, "string.uni", "x&#55357;&#56832;y") << QStringLiteral("x😀y");
    QTest::newRow("hexadecimal reference") << OneValue(decl, "string", "&#xE4;") << QStringLiteral("ä");
    QTest::newRow("escapes") << OneValue(decl, "string", "&lt;&gt;&amp;&quot;&apos;&#013;&#010;&#009;")
                             << QStringLiteral("<>&\"'\r\n\t");
    QTest::newRow("single-quoted attribute")
        << QByteArray(OneValue(decl, "string", "a").replace("V=\"a\"", "V='a\"b'")) << QStringLiteral("a\"b");
    const QString doc = QString::fromUtf8(OneValue(decl, "string", "\xC3\xA4"));
    QByteArray utf16("\xFF\xFE", 2);
    // Each UTF-16 unit goes out low byte first after the FF FE mark. doc was decoded from UTF-8,
    // so ä is one unit.
    for (QChar c : doc) utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16 with a byte-order mark") << utf16 << QStringLiteral("ä");
  }
  void encodings() {
    QFETCH(QByteArray, packet);
    QFETCH(QString, value);
    const TDataTable t = ReadDataPacket(packet);
    QCOMPARE(t.RowCount(), 1);
    QCOMPARE(t.Column(0).Text(0).toString(), value);
  }

  void timeAndDateTexts_data() {
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<QByteArray>("written");
    const QDate day0(1, 1, 1);
    // A time without a milliseconds group reads as whole seconds and is written back with 000.
    QTest::newRow("seconds group padded on the right")
        << QByteArray("time") << QByteArray("14:07:09") << QDateTime(day0, QTime(14, 7, 9))
        << QByteArray("14:07:09000");
    QTest::newRow("seconds and milliseconds")
        << QByteArray("time") << QByteArray("14:07:09123") << QDateTime(day0, QTime(14, 7, 9, 123))
        << QByteArray("14:07:09123");
    // A short group is padded on the right: "12" is 120 ms, not 12.
    QTest::newRow("short milliseconds group")
        << QByteArray("time") << QByteArray("14:07:0912") << QDateTime(day0, QTime(14, 7, 9, 120))
        << QByteArray("14:07:09120");
    // A date-time holding only a date is written back without a time part.
    QTest::newRow("date alone in a date-time")
        << QByteArray("dateTime") << QByteArray("20240501") << QDateTime(QDate(2024, 5, 1), QTime(0, 0))
        << QByteArray("20240501");
    QTest::newRow("time alone carries 1899-12-30")
        << QByteArray("dateTime") << QByteArray("18991230T08:00:00000")
        << QDateTime(QDate(1899, 12, 30), QTime(8, 0)) << QByteArray("18991230T08:00:00000");
    QTest::newRow("leap day") << QByteArray("date") << QByteArray("20000229")
                              << QDateTime(QDate(2000, 2, 29), QTime(0, 0)) << QByteArray("20000229");
  }
  void timeAndDateTexts() {
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, text);
    QFETCH(QDateTime, expected);
    QFETCH(QByteArray, written);
    const TDataTable t = ReadDataPacket(OneValue("", type.constData(), text));
    const qint64 ms = t.Column(0).Int(0);
    // A time is compared as ms since midnight, without a date; the other types use the full scale
    // of Ms.
    if (type == "time")
      QCOMPARE(ms, qint64(expected.time().msecsSinceStartOfDay()));
    else
      QCOMPARE(ms, Ms(expected.date(), expected.time()));
    const QByteArray out = WriteXmlDataPacket(t);
    QVERIFY2(out.contains("<ROW V=\"" + written + "\"/>"), out.constData());
  }

  void failures_data() {
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("message");
    const QByteArray decl = "<?xml version=\"1.0\" standalone=\"yes\"?>  ";
    // The notes' example as the writer puts it, on one line, so the replacements below find its
    // attributes in that exact form.
    const QByteArray good = WriteXmlDataPacket(ReadXmlDataPacket(kNotesExample));
    QTest::newRow("not a packet") << QByteArray("-1") << "not a data packet";
    QTest::newRow("empty answer") << QByteArray() << "not a data packet";
    QTest::newRow("another XML document") << QByteArray("<html><body/></html>") << "DATAPACKET expected";
    // Dropping the last 30 bytes cuts off closing tags.
    QTest::newRow("cut short") << good.left(good.size() - 30) << "Malformed XML";
    QTest::newRow("mismatched end tag")
        << QByteArray(good).replace("</ROWDATA>", "</ROWDATAX>") << "mismatched end tag";
    QTest::newRow("unquoted value") << QByteArray(good).replace("ID=\"1\"", "ID=1")
                                    << "quoted value expected";
    QTest::newRow("unknown entity") << QByteArray(good).replace("&amp;", "&nbsp;") << "unknown reference";
    QTest::newRow("attribute given twice")
        << QByteArray(good).replace("ID=\"2\"", "ID=\"2\" ID=\"3\"") << "twice";
    // ROWDATA must follow METADATA, since rows cannot be read before their fields are known.
    QTest::newRow("rows before fields")
        << decl + "<DATAPACKET><ROWDATA/><METADATA><FIELDS/></METADATA></DATAPACKET>"
        << "ROWDATA before METADATA";
    QTest::newRow("no field definitions") << decl + "<DATAPACKET Version=\"2.0\"></DATAPACKET>"
                                          << "no field definitions";
    QTest::newRow("text content") << QByteArray(good).replace("<ROWDATA>", "<ROWDATA>x") << "text content";
    QTest::newRow("content after the packet") << good + "<DATAPACKET/>"
                                              << "after the packet";
    QTest::newRow("nested field type") << OneValue(decl, "nested", "1") << "'nested'";
    QTest::newRow("unknown field type") << OneValue(decl, "i16", "1") << "'i16'";
    // i1 runs from -128 to 127, so 128 is refused.
    QTest::newRow("i1 out of range") << OneValue(decl, "i1", "128") << "is not a valid i1";
    QTest::newRow("ui4 negative") << OneValue(decl, "ui4", "-1") << "is not a valid ui4";
    QTest::newRow("i4 not a number") << OneValue(decl, "i4", "12a")
                                     << "'12a' of the field 'V' is not a valid i4";
    QTest::newRow("r8 with a comma") << OneValue(decl, "r8", "1,5") << "is not a valid r8";
    // 1e999 overflows a double, and 1e39 is beyond the largest float.
    QTest::newRow("r8 infinite") << OneValue(decl, "r8", "1e999") << "is not a valid r8";
    QTest::newRow("r4 too large") << OneValue(decl, "r4", "1e39") << "is not a valid r4";
    QTest::newRow("boolean") << OneValue(decl, "boolean", "maybe") << "is not a valid boolean";
    QTest::newRow("date month 13") << OneValue(decl, "date", "20241301") << "is not a valid date";
    // February 2024 has 29 days, so the 30th is refused while 20240229 reads (see
    // timeAndDateTexts).
    QTest::newRow("date 30 February") << OneValue(decl, "date", "20240230") << "is not a valid date";
    QTest::newRow("time hour 24") << OneValue(decl, "time", "24:00:00000") << "is not a valid time";
    // Only T may separate date and time.
    QTest::newRow("dateTime separator")
        << OneValue(decl, "dateTime", "20240501 14:00:00000") << "is not a valid dateTime";
    QTest::newRow("fixed text") << OneValue(decl, "fixed", "1.2.3") << "is not a valid fixed";
    QTest::newRow("bin.hex not Base64") << OneValue(decl, "bin.hex", "***") << "is not a valid bin.hex";
    QTest::newRow("broken UTF-8 after a byte-order mark")
        << OneValue("\xEF\xBB\xBF" + decl, "string", "\xE4") << "not valid UTF-8";

    TDataTable t;
    t.AddField(Def("A", TFieldType::Int32));
    t.AppendRow({1});
    const QByteArray bin = WriteBinaryDataPacket(t);
    QTest::newRow("binary cut in the header") << bin.left(10) << "truncated";
    QTest::newRow("binary cut in a value") << bin.left(bin.size() - 1) << "truncated";
    // Bytes 4..5 hold the version.
    QTest::newRow("binary version 9")
        << QByteArray(bin).replace(4, 2, QByteArray("\x09\x00", 2)) << "version 9";
    QByteArray bcd = bin;
    bcd[28] = 5;  // the type-code byte of the field's type word (name "A" at 24..25)
    QTest::newRow("binary BCD field") << bcd << "BCD (type code 5)";
    QByteArray big = bin;
    // Byte 14 is the low byte of the row count: 255 rows claimed, one present.
    big[14] = char(0xFF);  // row count far beyond the bytes
    QTest::newRow("binary row count beyond the data") << big << "truncated";
  }
  void failures() {
    QFETCH(QByteArray, packet);
    QFETCH(QString, message);
    try {
      ReadDataPacket(packet);
      QFAIL("the packet was read");
    } catch (const EDataPacketError& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
  }

  void everyCutOfABinaryPacketFails() {
    // The notes' example in binary form, two rows.
    const QByteArray full = WriteBinaryDataPacket(ReadXmlDataPacket(kNotesExample));
    // Every prefix, from empty to one byte short, must throw EDataPacketError. A cut at a row
    // boundary counts too, since the header's row count is then not met.
    for (qsizetype n = 0; n < full.size(); ++n) {
      bool failed = false;
      try {
        ReadDataPacket(full.left(n));
      } catch (const EDataPacketError&) {
        failed = true;
      }
      QVERIFY2(failed, qPrintable(QStringLiteral("a packet cut to %1 bytes was read").arg(n)));
    }
    // The full packet still reads, so each failure comes from the cut alone.
    QCOMPARE(ReadDataPacket(full).RowCount(), 2);
  }
};

// Runs the slots with a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestDataPacket)
#include "test_datapacket.moc"
