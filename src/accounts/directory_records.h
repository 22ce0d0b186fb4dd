#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace tallimo {

// Readers of the directory's detail records: the answer lines of "GetS", "GetC2", "GetWs",
// "GetWsStat" and "GetWsFailed2", indexed from 0. Fields stay text as received; what to show and
// how is the panes' business. Answers that are not records ("0", "55" and a text) read as none.

// "GetS": exactly 15 fields; 0 and 1 are not read.
struct TSellerRecord {
  QString Name;           // 2
  QString PostalAddress;  // 3
  QString VisitAddress;   // 4
  QString PostalCode;     // 5
  QString City;           // 6
  QString Phone;          // 7
  QString Fax;            // 8
  QString Contact;        // 9
  QString ContactPhone;   // 10
  QString Email;          // 11
  QString BillingId;      // 12
  QString ReservedGB;     // 13: space reserved for the seller, gigabytes
  QString AllocatedGB;    // 14: space allocated to its customers
};
std::optional<TSellerRecord> ReadSellerRecord(const QStringList& fields);

// "GetC2": fields 0 to 12 always, 13 to 20 when present. The customer pane reads any answer of
// 13 or more fields as a record, so fields past 20 are ignored rather than refused.
struct TCustomerRecord {
  QString Company;                         // 1
  QString PostalAddress;                   // 2
  QString PostalCode;                      // 3
  QString City;                            // 4
  QString Phone;                           // 5
  QString Email;                           // 6
  QString Seller;                          // 7
  QString Contact;                         // 8
  QString CapacityText;                    // 10: "n|used bytes"
  QString CapacityBytes;                   // 11: licence capacity, 64-bit
  QString LicenceType;                     // 12
  std::optional<QString> LicenceNumber;    // 14: the licence's user name
  std::optional<QString> Allocated;        // 15
  std::optional<QString> Note;             // 16: note form, lines ended by "¶" (or "?")
  std::optional<QString> DemoFlag;         // 17: "1" for a demo customer
  std::optional<QString> LicencePassword;  // 18
  std::optional<QString> Contract;         // 19
  std::optional<QString> BusinessId;       // 20
  qsizetype FieldCount = 0;
};
std::optional<TCustomerRecord> ReadCustomerRecord(const QStringList& fields);

// The used bytes of a capacity text: the integer after the first "|", when both sides of it
// are decimal integers.
std::optional<qint64> UsedBytesOf(QStringView capacityText);

// "GetWs": fields 0 to 9 always, 10 and 11 when present; fields past 11 are ignored.
struct TWorkstationRecord {
  QString UsedBytes;                   // 0
  QString ClientVersion;               // 1
  QString LastStarted;                 // 3
  QString LastEnded;                   // 4
  QString Files;                       // 5
  QString SkippedFiles;                // 6
  QString LastState;                   // 7: see TBackupState
  QString CompletedCount;              // 8
  QString FailedCount;                 // 9
  std::optional<QString> ReportEmail;  // 10: ";"-separated
  std::optional<QString> UserName;     // 11
};
std::optional<TWorkstationRecord> ReadWorkstationRecord(const QStringList& fields);

enum class TBackupState { Failed = 0, Ok = 1, Interrupted = 2 };
// A state field: the integers 0, 1 and 2; anything else is none.
std::optional<TBackupState> BackupStateOf(QStringView text);

// "GetWsStat": name=value lines, keys "ST1", "END1", ... per run, counted from 1. A key is
// matched ignoring letter case and its first line wins; a missing key reads as empty.
struct TBackupRun {
  QString Start;    // ST: dd.mm.yyyy hh:nn:ss
  QString End;      // END
  QString Files;    // F
  QString Handled;  // HDL
  QString Skipped;  // E
  QString Id;       // ID: the run identifier
  QString State;    // STA: as a workstation record's state
  QString Kind;     // TYP
};

class TBackupHistory {
 public:
  explicit TBackupHistory(const QStringList& lines);
  QString Value(QStringView key, int run) const;
  TBackupRun Run(int run) const;

 private:
  QHash<QString, QString> values_;  // lower-case key -> value of its first line
};

// "GetWsFailed2": file name and error text pairs; an odd last line is ignored.
struct TFailedFile {
  QString FileName;
  QString Error;
};
QList<TFailedFile> ReadFailedFiles(const QStringList& lines);

}  // namespace tallimo
