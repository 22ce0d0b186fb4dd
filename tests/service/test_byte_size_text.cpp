// The byte-size text shared by the customer and workstation panes.
#include <QTest>

#include "service/byte_size_text.h"

using namespace tallimo;

// Counts below 1024 print as a whole number right-aligned to two characters plus "tavua", so 5
// gains a leading space while -3 and 1023 fill or exceed that width.
class TestByteSizeText : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void text_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit padded") << qint64(5) << " 5 tavua";
    QTest::newRow("zero") << qint64(0) << " 0 tavua";
    QTest::newRow("negative") << qint64(-3) << "-3 tavua";
    QTest::newRow("just below a kilobyte") << qint64(1023) << "1023 tavua";
    QTest::newRow("one kilobyte") << qint64(1024) << "1.00 kt";
    QTest::newRow("kilobytes") << qint64(1536) << "1.50 kt";
    QTest::newRow("megabytes") << qint64(5 * 1024 * 1024 + 512 * 1024) << "5.50 Mt";
    // 1073741823 bytes is 1023.999999 Mt, which prints as 1024.00 yet stays in Mt, because the
    // unit follows the byte count rather than the rounded figure.
    QTest::newRow("just below a gigabyte") << qint64(1024LL * 1024 * 1024 - 1) << "1024.00 Mt";
    QTest::newRow("gigabytes") << qint64(1024LL * 1024 * 1024 * 3 / 2) << "1.50 Gt";
    // Gt is the largest unit, so 2 TiB divided by 1 GiB shows as 2048.00 Gt.
    QTest::newRow("terabytes stay in gigabytes") << qint64(2LL * 1024 * 1024 * 1024 * 1024) << "2048.00 Gt";
  }
  void text() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ByteSizeText(bytes), text);
  }
};

QTEST_GUILESS_MAIN(TestByteSizeText)
#include "test_byte_size_text.moc"
