// The checked arithmetic the capacity display, the workstation's quota bar and the backup history
// do on service figures: the answers that overflowed or gave impossible shares, and ordinary ones
// that must come through unchanged.
#include <QTest>
#include <cmath>
#include <limits>

#include "service/checked_numbers.h"

using namespace tallimo;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kGiB = 1024LL * 1024 * 1024;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The used share as the capacity display and the quota bar work it out.
double Share(qint64 used, qint64 capacity) {
  // Divides in double before scaling by 100, so figures out of range give huge doubles rather than
  // integer overflow: kMax over 1 is about 9.2e20, far beyond int.
  return double(used) / double(capacity) * 100;
}

// The stored share of a history run.
double Stored(double files, double skipped) {
  // Skipped over files, taken from one: a negative skipped or files count pushes the share above
  // 100, and infinite counts give inf/inf, which is NaN.
  return (1 - skipped / files) * 100;
}

}  // namespace

class TestCheckedNumbers : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Space left: capacity minus used.
  void subtract_data() {
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("difference");
    // -1 minus -9e18 gives 8999999999999999999, which qint64 holds, so two negative figures still
    // yield a value; only overflow is refused, not a sign.
    QTest::newRow("GetC2 -1 and -9e18")
        << qint64(-1) << qint64(-9000000000000000000) << true << qint64(8999999999999999999);
    // kMax minus -1 is one past qint64's largest, so no value comes back; the difference column is
    // read only when fits is true.
    QTest::newRow("capacity INT64_MAX, used -1") << kMax << qint64(-1) << false << qint64(0);
    QTest::newRow("capacity 1, used INT64_MIN") << qint64(1) << kMin << false << qint64(0);
    QTest::newRow("capacity INT64_MIN, used 1") << kMin << qint64(1) << false << qint64(0);
    // -1 minus kMax is exactly kMin, and -1 minus kMin exactly kMax: the two boundaries that still
    // fit.
    QTest::newRow("down to INT64_MIN") << qint64(-1) << kMax << true << kMin;
    QTest::newRow("up to INT64_MAX") << qint64(-1) << kMin << true << kMax;
    QTest::newRow("a tenth of 10 GiB used") << 10 * kGiB << kGiB << true << 9 * kGiB;
    QTest::newRow("all used") << qint64(1000) << qint64(1000) << true << qint64(0);
  }
  void subtract() {
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(bool, fits);
    QFETCH(qint64, difference);
    // An empty optional marks a difference that overflowed.
    const std::optional<qint64> d = CheckedSubtract(a, b);
    QCOMPARE(d.has_value(), fits);
    if (fits) QCOMPARE(*d, difference);
  }

  // The quota bar's and the capacity display's whole percent.
  void truncatedInt_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("whole");
    QTest::newRow("INT64_MAX of a 1-byte licence") << Share(kMax, 1) << false << 0;
    // -9e18 over -1, times 100, is 9e20: positive but well beyond int.
    QTest::newRow("GetC2 -1 and -9e18") << Share(-9000000000000000000, -1) << false << 0;
    QTest::newRow("INT64_MIN of a 1-byte licence") << Share(kMin, 1) << false << 0;
    QTest::newRow("12.6 %") << Share(126, 1000) << true << 12;
    // 66.67 becomes 66 because the conversion truncates towards zero, which also turns -0.5 into 0
    // and kIntMax plus a half back into kIntMax.
    QTest::newRow("two thirds") << Share(2, 3) << true << 66;
    QTest::newRow("over the capacity") << Share(5000, 1000) << true << 500;
    QTest::newRow("towards zero from below") << -0.5 << true << 0;
    QTest::newRow("int's largest") << double(kIntMax) << true << kIntMax;
    QTest::newRow("int's largest and a half") << double(kIntMax) + 0.5 << true << kIntMax;
    // 2147483648.0 lies past int's range and is refused, while a half below kIntMin still
    // truncates into it.
    QTest::newRow("one past int") << double(kIntMax) + 1 << false << 0;
    QTest::newRow("int's smallest") << double(kIntMin) << true << kIntMin;
    QTest::newRow("int's smallest less a half") << double(kIntMin) - 0.5 << true << kIntMin;
    QTest::newRow("one below int") << double(kIntMin) - 1 << false << 0;
    QTest::newRow("NaN") << kNaN << false << 0;
    QTest::newRow("infinity") << kInf << false << 0;
    QTest::newRow("minus infinity") << -kInf << false << 0;
  }
  void truncatedInt() {
    QFETCH(double, x);
    QFETCH(bool, fits);
    QFETCH(int, whole);
    const std::optional<int> n = TruncatedInt(x);
    QCOMPARE(n.has_value(), fits);
    if (fits) QCOMPARE(*n, whole);
  }

  // Shares that a used space or a history run can really have.
  void percent_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("within");
    // -100 skipped of 1 gives (1 + 100) * 100 = 10100, as does 100 skipped of -1; both lie above
    // 100.
    QTest::newRow("history, skipped -100 of 1") << Stored(1, -100) << false;
    QTest::newRow("history, 100 skipped of -1") << Stored(-1, 100) << false;
    QTest::newRow("history, infinite counts") << Stored(kInf, kInf) << false;
    QTest::newRow("history, 20 skipped of 200") << Stored(200, 20) << true;
    QTest::newRow("history, nothing skipped") << Stored(200, 0) << true;
    QTest::newRow("capacity, GetC2 -1 and -9e18") << Share(-9000000000000000000, -1) << false;
    QTest::newRow("capacity, -3 used of 1000") << Share(-3, 1000) << false;
    QTest::newRow("capacity, all used") << Share(1000, 1000) << true;
    QTest::newRow("capacity, nothing used") << Share(0, 1000) << true;
    // The smallest double above 100 and the smallest below 0 are both refused, so the range is
    // exactly 0 to 100 inclusive, with no tolerance.
    QTest::newRow("just over 100") << std::nextafter(100.0, 200.0) << false;
    QTest::newRow("just below 0") << -std::numeric_limits<double>::denorm_min() << false;
    QTest::newRow("NaN") << kNaN << false;
  }
  void percent() {
    QFETCH(double, percent);
    QFETCH(bool, within);
    const std::optional<double> p = PercentWithin100(percent);
    QCOMPARE(p.has_value(), within);
    // An accepted share comes back unchanged, neither clamped nor rounded.
    if (within) QCOMPARE(*p, percent);
  }
};

QTEST_GUILESS_MAIN(TestCheckedNumbers)
#include "test_checked_numbers.moc"
