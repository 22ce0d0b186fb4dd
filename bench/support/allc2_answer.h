#pragma once

#include <QString>

#include "accounts/directory_lists.h"
#include "service/list_rows.h"
#include "service/text_lines.h"

namespace tallimo::bench {

inline constexpr int kAllC2Customers = 50000;

// A large seller's "AllC2" answer, roughly as the service sends it: 50,000 customers (150,000
// lines), one in eight out of use, realistic name lengths.
inline const QString& AllC2Answer() {
  static const QString text = [] {
    const char* names[] = {"Rakennus Virtanen Oy", "Tilitoimisto Nieminen Ky", "Kuljetus Mäkelä Oy",
                           "Hammaslääkäri Hämäläinen", "Lakiasiaintoimisto Koskinen & Co"};
    QString t;
    for (int i = 0; i < kAllC2Customers; ++i) {
      t += i % 8 == 7 ? QStringLiteral("True\r\n") : QStringLiteral("False\r\n");
      t += QString::fromUtf8(names[i % 5]) + QStringLiteral(" %1\r\n").arg(i);
      t += QString::number(1000000 + i) + QStringLiteral("\r\n");
    }
    return t;
  }();
  return text;
}

// Reading the answer into the in-use and out-of-use rows, as the directory command does; the
// number of customers read. The baseline of the customer-list benchmarks.
inline qsizetype ReadCustomerRows(const QString& answer) {
  const TCustomerRows rows = CustomerRows(SplitLines(answer));
  return rows.InUse.RowCount() + rows.OutOfUse.RowCount();
}

}  // namespace tallimo::bench
