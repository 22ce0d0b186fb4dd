// The service's Base64 form, the fixed-key cipher, the note form and the entity form.
#include <QTest>

#include "service/encodings.h"

using namespace tallimo;

namespace {
// Builds a QString with each int as one UTF-16 code unit, so codes 0 to 255 can stand for single
// bytes, including zero and control values that string literals handle badly.
QString Bytes(std::initializer_list<int> codes) {
  QString s;
  for (int c : codes) s += QChar(char16_t(c));
  return s;
}
}  // namespace

// QTest runs every private slot as a test; each slot with a matching _data slot runs once per row
// that the _data slot adds.
class TestEncodings : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void encode64_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("abc") << "abc"
                         << "OM9Z";
    // One 8-bit character gives (8 + 5) / 6 = 2 output characters with no padding; the four
    // leftover bits are filled out to a sixth character.
    QTest::newRow("single character, no padding") << "a"
                                                  << "OG";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("latin-1 byte") << QStringLiteral("ä") << "v0";
    // Ten characters, each one byte, are 80 bits, so the output has (80 + 5) / 6 = 14 characters.
    QTest::newRow("sentence") << QStringLiteral("Hyvä päivä") << "I7bsv21mv6bsv0";
    // The euro sign is taken as its single code-page byte, the same byte 0x80 that the cipher test
    // below expects.
    QTest::newRow("euro as its code-page byte") << QStringLiteral("€") << "W0";
    QTest::newRow("no code-page byte becomes ?") << QStringLiteral("☃") << "Fm";
  }
  void encode64() {
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(Encode64(text), encoded);
  }

  void decode64_data() {
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("text");
    QTest::newRow("abc") << "OM9Z"
                         << "abc";
    // Decoding ends at the first line break, so the "OG" after it is not read.
    QTest::newRow("stops at line break") << "OM9Z\r\nOG"
                                         << "abc";
    QTest::newRow("empty") << ""
                           << "";
    // A leading "=" ends the data before any character is decoded.
    QTest::newRow("starts with =") << "=OM9Z"
                                   << "";
    // "OG" carries 12 bits; only 8 make a whole byte, so the last 4 are dropped.
    QTest::newRow("leftover bits dropped") << "OG"
                                           << "a";
    QTest::newRow("high byte") << "v0" << QStringLiteral("ä");
  }
  void decode64() {
    QFETCH(QString, encoded);
    QFETCH(QString, text);
    QCOMPARE(Decode64(encoded), text);
  }

  // All 256 byte values are 2048 bits, which gives (2048 + 5) / 6 = 342 characters, and decoding
  // must return each byte unchanged.
  void encode64RoundTripsEveryByte() {
    QString all;
    for (int b = 0; b < 256; ++b) all += QChar(char16_t(b));
    const QString encoded = Encode64(all);
    QCOMPARE(encoded.size(), (256 * 8 + 5) / 6);
    QCOMPARE(Decode64(encoded), all);
  }

  void cipher_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("ciphered");
    // Known RC4 keystream of the fixed key.
    QTest::newRow("abc") << "abc" << Bytes({0x4C, 0x25, 0x54});
    // XOR with zero leaves the keystream itself; the "abc" row agrees, since 0x61 ^ 0x2D = 0x4C,
    // 0x62 ^ 0x47 = 0x25 and 0x63 ^ 0x37 = 0x54.
    QTest::newRow("zeros show the keystream")
        << Bytes({0, 0, 0, 0, 0, 0, 0, 0}) << Bytes({0x2D, 0x47, 0x37, 0xB9, 0xE0, 0x0D, 0x2E, 0xD3});
    QTest::newRow("empty") << ""
                           << "";
  }
  void cipher() {
    QFETCH(QString, plain);
    QFETCH(QString, ciphered);
    QCOMPARE(FixedKeyCipher(plain), ciphered);
    // Every call starts at the beginning of the keystream, so twice gives the text back.
    QCOMPARE(FixedKeyCipher(FixedKeyCipher(plain)), plain);
  }

  // The output has one character per input character, so a 128-character value stays 128
  // characters long.
  void cipherOfHashKeepsLength() {
    const QString hash(128, u'A');
    QCOMPARE(FixedKeyCipher(hash).size(), 128);
    QCOMPARE(FixedKeyCipher(FixedKeyCipher(hash)), hash);
  }

  void cipherCharacterAbove255UsesCodePageByte() {
    QCOMPARE(FixedKeyCipher(QStringLiteral("€")), FixedKeyCipher(Bytes({0x80})));
  }

  void stringToHex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    QTest::newRow("Ab") << "Ab"
                        << " 41 62";
    QTest::newRow("empty") << ""
                           << "";
    // Each code is written as a blank and then upper-case hex with at least two digits, so 9 gives
    // " 09".
    QTest::newRow("low code padded") << Bytes({0x09}) << " 09";
    QTest::newRow("latin-1") << QStringLiteral("ä") << " E4";
    QTest::newRow("above 255 takes more digits") << QStringLiteral("€") << " 20AC";
  }
  void stringToHex() {
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(StringToHex(text), hex);
  }

  void hexToString_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ab") << " 41 62"
                        << "Ab";
    // A "00" token yields no character.
    QTest::newRow("00 skipped") << " 41 00 62"
                                << "Ab";
    // Only upper-case hex is accepted, so the whole "6a" token is dropped.
    QTest::newRow("lower case skipped") << " 41 6a 62"
                                        << "Ab";
    QTest::newRow("several blanks") << "41   62  "
                                    << "Ab";
    QTest::newRow("empty") << ""
                           << "";
    // An all-hex token longer than two digits gives only its first two digits.
    QTest::newRow("first two digits of a long token") << " 4142"
                                                      << "A";
    // Blanks alone split tokens, so "41,62" is one token, and the comma drops all of it.
    QTest::newRow("comma makes token invalid") << " 41,62"
                                               << "";
  }
  void hexToString() {
    QFETCH(QString, hex);
    QFETCH(QString, text);
    QCOMPARE(HexToString(hex), text);
  }

  void entities_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    // Entities here start with "%" instead of "&", and a blank becomes %nbsp;.
    QTest::newRow("blank and ampersand") << "a b&c"
                                         << "a%nbsp;b%amp;c";
    QTest::newRow("all characters") << QStringLiteral("€<>×÷\"") << "%euro;%lt;%gt;%times;%divide;%quot;";
    // Only the "&" is encoded and the rest stays literal, so decoding gives "&lt;" back and not
    // "<".
    QTest::newRow("ampersand not re-encoded") << "&lt;"
                                              << "%amp;lt;";
    QTest::newRow("plain") << "C:\\Data"
                           << "C:\\Data";
  }
  // Each row is checked both ways, so encoding and decoding must be exact inverses on these
  // inputs.
  void entities() {
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(EntityEncode(text), encoded);
    QCOMPARE(EntityDecode(encoded), text);
  }

  void entityDecodeIgnoresCase() {
    QCOMPARE(EntityDecode(QStringLiteral("%EURO;%Nbsp;")), QStringLiteral("€ "));
  }

  // Each row is entity-encoded and then percent-encoded: the entity's "%" becomes %25, and ä
  // becomes its UTF-8 bytes %C3%A4.
  void entityParam_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("param");
    QTest::newRow("ampersand") << "&"
                               << "%25amp;";
    QTest::newRow("blank") << "a b"
                           << "a%25nbsp;b";
    QTest::newRow("umlaut") << QStringLiteral("ä") << "%C3%A4";
  }
  void entityParam() {
    QFETCH(QString, text);
    QFETCH(QString, param);
    QCOMPARE(EntityParam(text), param);
  }
};

QTEST_GUILESS_MAIN(TestEncodings)
#include "test_encodings.moc"
