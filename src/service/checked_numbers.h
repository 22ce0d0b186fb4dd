#pragma once

#include <QtGlobal>
#include <optional>

namespace tallimo {

// Arithmetic on figures the service sends. Any of them may be hostile: a result that does not fit
// its type, or a share no account can have, is nothing, and the reader shows it as it shows a
// missing figure.

// a - b; nothing when the difference does not fit in 64 bits.
std::optional<qint64> CheckedSubtract(qint64 a, qint64 b);

// The whole part of x, truncated towards zero; nothing for NaN, the infinities and whole parts
// outside int.
std::optional<int> TruncatedInt(double x);

// A share in percent, as it is, when it lies within 0 to 100; nothing otherwise, NaN included.
std::optional<double> PercentWithin100(double percent);

}  // namespace tallimo
