// Code page, line splitting, parameter lists and the two URL-style encodings.
#include <QTest>

#include "service/code_page.h"
#include "service/form_encoding.h"
#include "service/text_lines.h"

using namespace tallimo;

// Each test with a _data partner runs once per row of the table that partner fills, and QFETCH
// reads that row's columns by name.
class TestTextForms : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void windows1252_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("abc=1") << QByteArray("abc=1");
    QTest::newRow("finnish") << QStringLiteral("äöåÄÖÅ") << QByteArray("\xE4\xF6\xE5\xC4\xD6\xC5");
    // These three characters lie in the 0x80–0x9F range, where Windows-1252 places printable
    // characters instead of control codes.
    QTest::newRow("euro and quotes") << QStringLiteral("€“”") << QByteArray("\x80\x93\x94");
    QTest::newRow("not in code page") << QStringLiteral("a☃b") << QByteArray("a?b");
    // The emoji is two UTF-16 units but still yields a single '?', so the conversion has to work
    // on whole code points.
    QTest::newRow("outside basic plane is one ?") << QStringLiteral("x😀y") << QByteArray("x?y");
  }
  void windows1252() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ToWindows1252(text), bytes);
  }

  void windows1252RoundTripsEveryByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    // The round trip must hold for all 256 byte values, including the few that Windows-1252 leaves
    // undefined, so decoding cannot lose or merge any of them.
    QCOMPARE(ToWindows1252(FromWindows1252(all)), all);
  }

  void splitLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Empty text gives no lines. A final break adds no trailing empty line, but an empty line
    // between two breaks is kept, and "\r\n" counts as one break rather than two.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("zero and break") << QStringLiteral("0\r\n") << QStringList{"0"};
    QTest::newRow("mixed breaks") << QStringLiteral("a\rb\nc\r\nd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\nb\n") << QStringList{"a", "", "b"};
    QTest::newRow("lone break") << QStringLiteral("\n") << QStringList{""};
  }
  void splitLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitLines(text), lines);
    // CountLines has to agree with the number of lines SplitLines gives for the same text.
    QCOMPARE(CountLines(text), lines.size());
  }

  // An answer may have 65,536 lines, and one more per eight characters; beyond that its lines
  // would cost far more than its bytes and it is not read.
  void boundedLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::newRow("a record") << QStringLiteral("a\r\nb\r\nc") << true;
    // Here 65,536 lines in 65,536 characters is within 65,536 + 65,536/8 = 73,728, so the text is
    // read.
    QTest::newRow("65,536 empty lines") << QString(65536, u'\n') << true;
    // Here 100,000 lines is more than 65,536 + 100,000/8 = 78,036, so the result is empty.
    QTest::newRow("100,000 empty lines") << QString(100000, u'\n') << false;
    // Here 700,000 characters allow 65,536 + 87,500 = 153,036 lines, which covers the 100,000.
    QTest::newRow("100,000 lines of 7 characters") << QStringLiteral("abcdef\n").repeated(100000) << true;
  }
  void boundedLines() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    const std::optional<QStringList> lines = BoundedLines(text);
    QCOMPARE(lines.has_value(), read);
    // A text that is accepted must give exactly what SplitLines gives.
    if (read) QCOMPARE(*lines, SplitLines(text));
  }

  void joinLinesEndsEveryLine() {
    // The last line also gets its "\r\n", while an empty list gives empty text rather than a lone
    // break.
    QCOMPARE(JoinLines({"a=1", "b=2"}), QStringLiteral("a=1\r\nb=2\r\n"));
    QCOMPARE(JoinLines({}), QString());
  }

  void valueOfFirstMatchIgnoringCase() {
    const QStringList lines{"Prfname=Anna", "prf=2", "PRF=3", "x"};
    // The key must match the whole part before '=' with case ignored, so "Prfname" does not match
    // "Prf". The first match wins, so "prf=2" is chosen over "PRF=3".
    QCOMPARE(ValueOf(lines, u"Prf"), QStringLiteral("2"));
    QCOMPARE(ValueOf(lines, u"prfname"), QStringLiteral("Anna"));
    QCOMPARE(ValueOf(lines, u"Seid"), QString());
  }

  void decimalInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("negative") << "-3" << true << -3;
    // Only an optional minus followed by decimal digits is accepted, so surrounding blanks, a hex
    // prefix, a lone sign and values beyond int all fail. Each failing row expects the output to
    // read 0 afterwards.
    QTest::newRow("blank around") << " 4" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("too large") << "99999999999999999999" << false << 0;
  }
  void decimalInt() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int parsed = 0;
    QCOMPARE(ParseDecimalInt(text, parsed), ok);
    QCOMPARE(parsed, value);
  }

  void formEncoding_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("body");
    // Key and value are encoded separately and the lines are joined by '&'. A blank becomes '+'
    // and non-ASCII text becomes percent-encoded UTF-8.
    QTest::newRow("blank, ampersand, umlaut") << QStringList{"a=b c&d ä"} << QByteArray("a=b+c%26d+%C3%A4");
    // Only letters, digits and "*-._" pass through unchanged.
    QTest::newRow("kept characters") << QStringList{"k=*-._Az09"} << QByteArray("k=*-._Az09");
    QTest::newRow("several lines") << QStringList{"a=1", "b=2"} << QByteArray("a=1&b=2");
    QTest::newRow("line without equals") << QStringList{"x y"} << QByteArray("x+y");
    // Only the first '=' separates key from value, so a later '=' is escaped. A line with no '='
    // is encoded as a whole.
    QTest::newRow("equals in value") << QStringList{"a=b=c"} << QByteArray("a=b%3Dc");
    QTest::newRow("empty list") << QStringList{} << QByteArray();
  }
  void formEncoding() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, body);
    QCOMPARE(FormEncode(lines), body);
  }

  void uriParamEncoding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    // Unlike the form encoding, a blank becomes "%20" rather than '+'.
    QTest::newRow("blank and umlaut") << "us=Matti Meikäläinen"
                                      << "us=Matti%20Meik%C3%A4l%C3%A4inen";
    QTest::newRow("kept") << "=&+/?:;$@,'!()~"
                          << "=&+/?:;$@,'!()~";
    // '*' is escaped here even though the form encoding keeps it, and the escapes use upper-case
    // hex digits.
    QTest::newRow("escaped") << "*<>#%{}|\\^[]\"`"
                             << "%2A%3C%3E%23%25%7B%7D%7C%5C%5E%5B%5D%22%60";
    QTest::newRow("controls") << "a\tb\r\n"
                              << "a%09b%0D%0A";
  }
  void uriParamEncoding() {
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(UriParamEncode(text), encoded);
  }
};

// QTEST_GUILESS_MAIN starts the tests under a QCoreApplication, so no GUI is created.
QTEST_GUILESS_MAIN(TestTextForms)
#include "test_text_forms.moc"
