#include "accounts/customer_details.h"

#include <cmath>
#include <limits>

#include "accounts/directory_records.h"
#include "service/byte_size_text.h"
#include "service/checked_numbers.h"
#include "service/code_page.h"
#include "service/encodings.h"
#include "service/text_lines.h"

namespace tallimo {
namespace {

constexpr char16_t kPilcrow = u'\u00B6';

// The part of a capacity text that is not an integer, for the error message.
QString UnreadablePart(QStringView capacityText) {
  const qsizetype bar = capacityText.indexOf(u'|');
  if (bar < 0) return capacityText.toString();
  qint64 count = 0;
  if (!ParseDecimalInt64(capacityText.left(bar), count)) return capacityText.left(bar).toString();
  return capacityText.mid(bar + 1).toString();
}

}  // namespace

QStringList CustomerStatusItems() {
  return {QStringLiteral("Demo"), QStringLiteral("Käytössä"), QStringLiteral("Ei käytössä"),
          QStringLiteral("Poista asiakas")};
}

TStatusFlags StatusFlags(int statusIndex) {
  const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  return {flag(statusIndex == csOutOfUse), flag(statusIndex == csDemo)};
}

bool IsDemoCustomer(const std::optional<QString>& demoField) {
  return demoField && demoField->toUpper() == u"1";
}

int WholeGigabytes(qint64 bytes) {
  const double gb = double(bytes) / 1024 / 1024 / 1024;
  double whole = std::floor(gb);
  const double fraction = gb - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  // Capacities beyond what the field can hold stop at its limit rather than wrap around.
  if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(whole);
}

std::optional<TCapacityDisplay> CapacityDisplay(QStringView capacityText, QStringView capacityBytes) {
  qint64 capacity = 0;
  if (!ParseDecimalInt64(capacityBytes, capacity)) throw ECapacityFormat(capacityBytes.toString());
  if (capacityText.isEmpty()) return std::nullopt;
  const std::optional<qint64> usedBytes = UsedBytesOf(capacityText);
  if (!usedBytes) throw ECapacityFormat(UnreadablePart(capacityText));

  TCapacityDisplay d;
  qint64 used = *usedBytes;
  d.Hint = QStringLiteral("Käytetty: ") + ByteSizeText(used);
  if (used > capacity) used = capacity;
  if (capacity == 0) return d;
  // Space left beyond 64 bits, or a share outside 0-100, is no capacity an account can have: it
  // shows as a capacity of 0 does.
  const std::optional<qint64> left = CheckedSubtract(capacity, used);
  const std::optional<double> share = PercentWithin100(double(used) / double(capacity) * 100);
  if (!left || !share) return d;
  d.HasCapacity = true;
  d.Text = ByteSizeText(*left);
  d.CapacityBytes = capacity;
  d.Percent = int(*share);  // truncated; the share is within 0-100
  d.PercentLeft = QString::number(100 - d.Percent) + u'%';
  d.CapacityGB = WholeGigabytes(capacity);
  return d;
}

QStringList GetProfilelics(QString L) {
  QStringList items;
  while (!L.trimmed().isEmpty()) {
    const qsizetype comma = L.indexOf(u',');
    QString piece = comma < 0 ? L : L.left(comma);
    L = comma < 0 ? QString() : L.mid(comma + 1);
    // In this order, each on the previous one's result: "1GB" ends as "1  Gt".
    piece.replace(QStringLiteral("MB"), QStringLiteral(" M"));
    piece.replace(QStringLiteral("GB"), QStringLiteral(" G"));
    piece.replace(QStringLiteral("M"), QStringLiteral(" Mt"));
    piece.replace(QStringLiteral("G"), QStringLiteral(" Gt"));
    items << piece.trimmed();
  }
  return items;
}

int MatchingLicenceType(const QStringList& items, const QString& storedType) {
  const QString wanted = QString(storedType).replace(u',', u'.');
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items[i].compare(wanted, Qt::CaseInsensitive) == 0) return int(i);
  }
  return -1;
}

QString LicenceTypeToSend(const QString& type) {
  if (!type.startsWith(QStringLiteral("VD"))) return type;
  return QString(type).replace(u'.', u',');
}

QString NoteFromText(const QString& plainText) {
  QStringList lines = plainText.split(u'\n');
  if (lines.last().isEmpty()) lines.removeLast();
  QString note;
  for (const QString& line : lines) {
    // The bytes the service stores, so that a euro sign comes back as one and a character
    // outside the code page as "?", never as some other character.
    note += StringToHex(QString::fromLatin1(ToWindows1252(line)));
    note += kPilcrow;
  }
  return note;
}

QStringList NoteLines(const QString& note) {
  QStringList pieces = QString(note).replace(u'?', kPilcrow).split(kPilcrow);
  if (pieces.last().isEmpty()) pieces.removeLast();
  QStringList lines;
  lines.reserve(pieces.size());
  for (const QString& piece : pieces) lines << FromWindows1252(HexToString(piece).toLatin1());
  return lines;
}

}  // namespace tallimo
