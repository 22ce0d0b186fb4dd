/*
 * Reads the directory's answer lines into typed records by fixed field positions, each reader
 * checking the field count first and giving none when it does not fit. Backup history lines go
 * into a lower-case key table, from which runs are read by key and run number.
 */
#include "accounts/directory_records.h"

#include "service/text_lines.h"

namespace tallimo {
namespace {

// A field past the answer's end reads as none.
std::optional<QString> Optional(const QStringList& fields, qsizetype index) {
  if (index < fields.size()) return fields[index];
  return std::nullopt;
}

}  // namespace

std::optional<TSellerRecord> ReadSellerRecord(const QStringList& fields) {
  if (fields.size() != 15) return std::nullopt;
  return TSellerRecord{fields[2], fields[3],  fields[4],  fields[5],  fields[6],  fields[7], fields[8],
                       fields[9], fields[10], fields[11], fields[12], fields[13], fields[14]};
}

std::optional<TCustomerRecord> ReadCustomerRecord(const QStringList& fields) {
  if (fields.size() < 13) return std::nullopt;
  TCustomerRecord r;
  r.Company = fields[1];
  r.PostalAddress = fields[2];
  r.PostalCode = fields[3];
  r.City = fields[4];
  r.Phone = fields[5];
  r.Email = fields[6];
  r.Seller = fields[7];
  r.Contact = fields[8];
  // Fields 0, 9 and 13 are not read.
  r.CapacityText = fields[10];
  r.CapacityBytes = fields[11];
  r.LicenceType = fields[12];
  r.LicenceNumber = Optional(fields, 14);
  r.Allocated = Optional(fields, 15);
  r.Note = Optional(fields, 16);
  r.DemoFlag = Optional(fields, 17);
  r.LicencePassword = Optional(fields, 18);
  r.Contract = Optional(fields, 19);
  r.BusinessId = Optional(fields, 20);
  // The count as received, the optional fields included.
  r.FieldCount = fields.size();
  return r;
}

std::optional<qint64> UsedBytesOf(QStringView capacityText) {
  const qsizetype bar = capacityText.indexOf(u'|');
  if (bar < 0) return std::nullopt;
  qint64 first = 0;
  qint64 used = 0;
  // The number before the bar must parse but is dropped: "3|1024" gives 1024.
  if (!ParseDecimalInt64(capacityText.left(bar), first) ||
      !ParseDecimalInt64(capacityText.mid(bar + 1), used)) {
    return std::nullopt;
  }
  return used;
}

std::optional<TWorkstationRecord> ReadWorkstationRecord(const QStringList& fields) {
  if (fields.size() < 10) return std::nullopt;
  return TWorkstationRecord{fields[0],           fields[1], fields[3], fields[4], fields[5],
                            fields[6],           fields[7], fields[8], fields[9], Optional(fields, 10),
                            Optional(fields, 11)};
}

std::optional<TBackupState> BackupStateOf(QStringView text) {
  int value = -1;
  // Only 0, 1 and 2 reach the cast, and they are the enum's three values.
  if (!ParseDecimalInt(text, value) || value < 0 || value > 2) return std::nullopt;
  return static_cast<TBackupState>(value);
}

TBackupHistory::TBackupHistory(const QStringList& lines) {
  values_.reserve(lines.size());
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    // Lines without "=" are skipped; the value is everything after the first "=", any further
    // signs included.
    if (eq < 0) continue;
    QString key = line.left(eq).toLower();
    // The first line of a key wins, even over a later line whose key differs only in letter case.
    if (!values_.contains(key)) values_.insert(std::move(key), line.mid(eq + 1));
  }
}

QString TBackupHistory::Value(QStringView key, int run) const {
  // The key is lowered and the run number appended: ("ST", 2) looks up "st2", and a missing key
  // gives an empty text.
  return values_.value(key.toString().toLower() + QString::number(run));
}

TBackupRun TBackupHistory::Run(int run) const {
  return TBackupRun{Value(u"ST", run), Value(u"END", run), Value(u"F", run),   Value(u"HDL", run),
                    Value(u"E", run),  Value(u"ID", run),  Value(u"STA", run), Value(u"TYP", run)};
}

QList<TFailedFile> ReadFailedFiles(const QStringList& lines) {
  QList<TFailedFile> files;
  files.reserve(lines.size() / 2);
  // An odd last line never starts a pair.
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) files.append(TFailedFile{lines[i], lines[i + 1]});
  return files;
}

}  // namespace tallimo
