#include "service/checked_numbers.h"

#include <QtNumeric>
#include <cmath>
#include <limits>

namespace tallimo {

std::optional<qint64> CheckedSubtract(qint64 a, qint64 b) {
  qint64 difference = 0;
  if (qSubOverflow(a, b, &difference)) return std::nullopt;
  return difference;
}

std::optional<int> TruncatedInt(double x) {
  const double whole = std::trunc(x);
  // Both limits are exact in a double; written this way round, NaN fails too.
  if (!(whole >= double(std::numeric_limits<int>::min()) && whole <= double(std::numeric_limits<int>::max())))
    return std::nullopt;
  return int(whole);
}

std::optional<double> PercentWithin100(double percent) {
  if (!(percent >= 0 && percent <= 100)) return std::nullopt;
  return percent;
}

}  // namespace tallimo
