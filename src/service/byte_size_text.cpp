/*
 * Formats a byte count in Finnish units, dividing by powers of 1024.
 */
#include "service/byte_size_text.h"

namespace tallimo {

QString ByteSizeText(qint64 bytes) {
  constexpr double kKilo = 1024.0;
  // Field width 2 pads with a space: 5 becomes " 5 tavua".
  if (bytes < 1024) return QStringLiteral("%1 tavua").arg(bytes, 2);
  const double n = static_cast<double>(bytes);
  // Example: 1536 bytes gives 1.5, shown as "1.50 kt".
  if (bytes < 1024LL * 1024) return QString::number(n / kKilo, 'f', 2) + QStringLiteral(" kt");
  if (bytes < 1024LL * 1024 * 1024)
    return QString::number(n / (kKilo * kKilo), 'f', 2) + QStringLiteral(" Mt");
  return QString::number(n / (kKilo * kKilo * kKilo), 'f', 2) + QStringLiteral(" Gt");
}

}  // namespace tallimo
