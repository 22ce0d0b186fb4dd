#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <stdexcept>

namespace tallimo {

// The rules of the customer details that need no window: the status box, the capacity display,
// the licence-type items, and the note's stored form.

// The status box's items, rebuilt whenever a customer is shown. The last one is the removal.
enum TCustomerStatus { csDemo = 0, csInUse = 1, csOutOfUse = 2, csRemove = 3 };
QStringList CustomerStatusItems();

// What an update sends for the chosen status item ("1" or "0" each).
struct TStatusFlags {
  QString Disabled;  // "dis": out of use
  QString Demo;      // "demo"
};
TStatusFlags StatusFlags(int statusIndex);

// The demo flag of a customer record (field 17): "1", letter case aside.
bool IsDemoCustomer(const std::optional<QString>& demoField);

// A capacity figure that is not an integer. The message is the one the display shows.
class ECapacityFormat : public std::runtime_error {
 public:
  explicit ECapacityFormat(const QString& text)
      : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()) {}
};

// What the quota bar and its labels show for a capacity text ("n|used bytes") and a capacity in
// bytes. Nothing when the text is empty; then nothing at all is shown.
struct TCapacityDisplay {
  QString Hint;              // "Käytetty: " and the used space
  bool HasCapacity = false;  // false for a capacity of 0: only the hint is shown
  QString Text;              // space left
  int Percent = 0;           // used share, truncated
  QString PercentLeft;       // "37%"
  qint64 CapacityBytes = 0;
  int CapacityGB = 0;  // whole gigabytes, halves to even
};
// Throws ECapacityFormat when the capacity or the text's used bytes are not integers.
// Space left that does not fit in 64 bits, or a used share outside 0-100, shows as a capacity of 0.
std::optional<TCapacityDisplay> CapacityDisplay(QStringView capacityText, QStringView capacityBytes);

// Bytes in whole gigabytes, rounded to the nearest, halves to the even neighbour.
int WholeGigabytes(qint64 bytes);

// The licence-type items of a comma-separated list of types ("500M" becomes "500 Mt"). The
// customer's current type plays no part: it is only selected among them.
QStringList GetProfilelics(QString L);
// The item equal, letter case aside, to a stored type whose commas read as points; -1 for none.
int MatchingLicenceType(const QStringList& items, const QString& storedType);
// A type as the update sends it: "VD" types with commas for their points, others unchanged.
QString LicenceTypeToSend(const QString& type);

// The note's stored form: each line in the hexadecimal note form of its Windows-1252 bytes,
// ended by "¶". Lines are those of a plain text, a final line break adding no empty line.
QString NoteFromText(const QString& plainText);
// Back to lines: "?" counts as "¶" (the service may return either); a final separator adds no
// empty line.
QStringList NoteLines(const QString& note);

}  // namespace tallimo
