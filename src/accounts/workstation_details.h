#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "service/list_rows.h"

namespace tallimo {

// What the workstation details show of a "GetWs" record.
struct TWorkstationDetails {
  qint64 UsedBytes = 0;  // 0 when field 0 is not a number
  QString Used;          // byte-size text of the used space; empty when field 0 is not a number
  QString Version;
  QString Started;
  QString Completed;
  QString Files;
  QString Skipped;
  QString Status;  // "OK", "Epäonnistunut", "Keskeytetty" or empty
  QString HiCompleted;
  QString HiFailed;
  std::optional<QString> ReportEmail;  // trimmed, when the record has it
  std::optional<QString> UserName;     // trimmed, when the record has it
};

// Nothing for an answer of fewer than 10 fields ("0", "55" and a text, a cut-off record).
std::optional<TWorkstationDetails> WorkstationDetailsOf(const QStringList& record);

// The latest backup's state as the details show it: 1 "OK", 0 "Epäonnistunut", 2 "Keskeytetty",
// anything else empty.
QString BackupStateText(QStringView state);

// The weekly-report address takes only what an address list can hold: the Nordic letters become
// their plain forms, "," the list separator ";", and every other character outside A-Z, a-z,
// digits and "-", ".", ";", "@", "_" is dropped. Nothing for a dropped character.
std::optional<QChar> ReportEmailChar(QChar typed);
// The rule over a whole text (typed or pasted), in the lower case the field shows.
QString ReportEmailText(QStringView text);

// The workstation's share of the licence capacity on the quota bar (range 0 to 100).
struct TQuotaBar {
  int Position = 0;     // the share rounded half to even, kept inside the bar's range
  QString Text;         // byte-size text of the used space
  QString PercentText;  // the share's whole part and "%"
};
// A licence without capacity (0, or none shown yet) has no share to show: 0 %. Nor has a negative
// share or one whose whole part does not fit in an int.
TQuotaBar WorkstationQuotaBar(qint64 usedBytes, qint64 licenceBytes);

// The group filter of the workstation list. Its items: "Näytä kaikki", "Näytä ryhmättömät", then
// the distinct group identifiers that are not blank, in list order.
enum TGroupFilterItem { gfAll = 0, gfWithoutGroup = 1 };
QStringList GroupFilterItems(const QList<TListRow>& workstations);
// The workstations that a filter item shows: those without a group, or those whose group
// identifier is exactly the item's text. "Näytä kaikki" shows the whole list, not these.
QList<TListRow> FilteredWorkstations(const QList<TListRow>& workstations, int index, const QString& text);

}  // namespace tallimo
