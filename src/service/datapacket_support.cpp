/*
 * Helpers shared by the packet readers and writers: a Windows-1252 byte-to-UTF-16 table, two
 * functions that throw EDataPacketError with worded messages, a row reservation capped by the
 * packet's size, and a check for duplicate field names. Only the table keeps state, and it is
 * built once.
 */
#include "service/datapacket_support.h"

#include <QSet>

#include "service/code_page.h"

namespace tallimo {

const std::array<char16_t, 256>& Windows1252Units() {
  // The table is built by decoding all 256 bytes in a single FromWindows1252 call and keeping each
  // byte's unit. As a function-local static, it is built on the first call only.
  static const std::array<char16_t, 256> units = [] {
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b) all[b] = char(b);
    const QString text = FromWindows1252(all);
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[std::size_t(b)] = text[b].unicode();
    return t;
  }();
  return units;
}

void ThrowBadValue(qsizetype row, const TFieldDef& field, const QString& value) {
  // Long values are cut to 40 characters and marked with "...", so one huge cell cannot swamp the
  // message.
  QString shown = value.left(40);
  if (shown.size() < value.size()) shown += QStringLiteral("...");
  throw EDataPacketError(QStringLiteral("Row %1: the value '%2' of the field '%3' is not a valid %4.")
                             .arg(row)
                             .arg(shown, field.Name, XmlTypeName(field.Type)));
}

void ThrowUnsupportedType(const QString& field, const QString& type) {
  throw EDataPacketError(
      QStringLiteral("The field '%1' has the type '%2', which this reader does not support.")
          .arg(field, type));
}

void ReserveEstimate(TDataTable& table, qsizetype moreRows, std::size_t packetSize) {
  const qsizetype rows = table.RowCount();
  if (rows == 0 || moreRows <= 0) return;
  const double perRow = double(table.UsedBytes()) / double(rows);
  // The reservation is skipped when the projected size exceeds three times the packet. Example:
  // 100 rows using 8,000 bytes plus 900 more project 80,000 bytes, so it is reserved only for a
  // packet of 26,667 bytes or more.
  if (perRow * double(rows + moreRows) > 3.0 * double(packetSize)) return;
  table.ReserveLike(rows + moreRows);
}

void CheckFieldNamesUnique(const TDataTable& table) {
  QSet<QString> names;
  for (const TFieldDef& f : table.Fields()) {
    if (names.contains(f.Name))
      throw EDataPacketError(QStringLiteral("Two fields are named '%1'.").arg(f.Name));
    names.insert(f.Name);
  }
}

}  // namespace tallimo
