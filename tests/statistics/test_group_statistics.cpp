// The analysis panel's rules without a window: the kinds, the period cut-offs and filter, the
// points drawn from the filtered rows, the value marks, and the statistics request against the
// demo service (every value in the service Base64 form, a refusal as a failure).
#include <QTest>

#include "demo_packets.h"
#include "service/clock.h"
#include "service/mem_table.h"
#include "service/session.h"
#include "statistics/group_statistics.h"
#include "support/demo_fixture.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// One row a day from `first` to `last`, Y the day of the month.
QByteArray DailyPacket(const QDate& first, const QDate& last) {
  demo::TDemoPacket p;
  p.Field(QStringLiteral("X"), TFieldType::DateTime)
      .Field(QStringLiteral("XL"), TFieldType::String, 10)
      .Field(QStringLiteral("Y"), TFieldType::Float);
  for (QDate d = first; d <= last; d = d.addDays(1))
    p.Row({QDateTime(d, QTime(12, 30)), d.toString(QStringLiteral("d.M.")), d.day()});
  return p.Xml();
}

}  // namespace

class TestGroupStatistics : public QObject, public TDemoConsole {
  Q_OBJECT
 private Q_SLOTS:
  void kinds() {
    QCOMPARE(
        (QStringList{CapacityKind(0), CapacityKind(1), CapacityKind(2), CapacityKind(3), CapacityKind(4)}),
        (QStringList{"CAP1", "CAP2", "CAP3", "CAP4", "CAP5c"}));
    QCOMPARE((QStringList{LogKind(0), LogKind(1)}), (QStringList{"LOG1", "LOG2"}));
    QCOMPARE(CapacitySubtitle(2), QStringLiteral("Ryhmittäinen"));
  }

  void cutOffs_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("cutOff");
    QTest::newRow("week") << int(TChartPeriod::Week) << QDate(2024, 3, 5) << QDate(2024, 2, 27);
    QTest::newRow("month, end of March")
        << int(TChartPeriod::Month) << QDate(2023, 3, 31) << QDate(2023, 2, 28);
    QTest::newRow("year, leap day") << int(TChartPeriod::Year) << QDate(2024, 2, 29) << QDate(2023, 2, 28);
    QTest::newRow("none is a year") << int(TChartPeriod::None) << QDate(2024, 6, 1) << QDate(2023, 6, 1);
  }
  void cutOffs() {
    QFETCH(int, period);
    QFETCH(QDate, today);
    QFETCH(QDate, cutOff);
    QCOMPARE(PeriodCutOff(TChartPeriod(period), today), cutOff);
  }

  // The filter keeps the rows on or after the cut-off day, whatever their time of day, and the
  // points are those rows.
  void periodFilterAndPoints() {
    TFixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    SetClock(&clock);
    TMemTable table;
    table.Load(DailyPacket(QDate(2024, 3, 1), QDate(2024, 3, 20)));
    ApplyPeriodFilter(table, TChartPeriod::Week);
    SetClock(nullptr);
    QCOMPARE(table.Filter(), QStringLiteral("X >=2024-03-13"));
    const QList<TChartPoint> points = ChartPoints(table, true);
    QCOMPARE(points.size(), 8);  // the 13th to the 20th
    QCOMPARE(points.first().Label, QStringLiteral("13.3."));
    QCOMPARE(points.first().Y, 13.0);
    QCOMPARE(points.first().X, double(QDateTime(QDate(2024, 3, 13), QTime(12, 30)).toMSecsSinceEpoch()));
    QCOMPARE(points.last().Y2, 0.0);  // a field the table lacks
  }

  void valueMarks_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("angle");
    QTest::newRow("growth, year") << 1 << int(TChartPeriod::Year) << false << 0;
    QTest::newRow("growth, month") << 1 << int(TChartPeriod::Month) << true << 90;
    QTest::newRow("growth, week") << 1 << int(TChartPeriod::Week) << true << 0;
    QTest::newRow("top 10, year") << 3 << int(TChartPeriod::Year) << true << 0;
  }
  void valueMarks() {
    QFETCH(int, item);
    QFETCH(int, period);
    QFETCH(bool, visible);
    QFETCH(int, angle);
    const TValueMarks marks = CapacityValueMarks(item, TChartPeriod(period));
    QCOMPARE(marks.Visible, visible);
    QCOMPARE(marks.Angle, angle);
    QCOMPARE(LogValueMarks(liByGroup).Angle, 90);
    QCOMPARE(LogValueMarks(liTotal).Angle, 0);
  }

  // The demo reads every value with its own Base64 code; a licence the user may not see, or a
  // kind it does not know, is no data.
  void demoStatistics() {
    QVERIFY(Start());
    TMemTable table;
    const QString licence = QStringLiteral("rakvirtanen");
    for (const char* kind : {"EVE1", "CAP1", "CAP2", "CAP3", "CAP4", "CAP5c", "LOG1", "LOG2", "USER1"}) {
      QVERIFY2(RequestGroupStatistics(QString::fromLatin1(kind), licence, table, QStringLiteral("x: ")),
               kind);
      QVERIFY2(table.RowCount() > 0, kind);
    }
    QCOMPARE(table.AsText(0, QStringLiteral("XL")), QStringLiteral("Ei ryhmää"));
    QVERIFY(!RequestGroupStatistics(QStringLiteral("CAP9"), licence, table, QStringLiteral("x: ")));
    QVERIFY(!table.IsOpen());
    QVERIFY(!RequestGroupStatistics(QStringLiteral("EVE1"), QStringLiteral("nobody"), table,
                                    QStringLiteral("x: ")));
    Stop();
  }
};

QTEST_GUILESS_MAIN(TestGroupStatistics)
#include "test_group_statistics.moc"
