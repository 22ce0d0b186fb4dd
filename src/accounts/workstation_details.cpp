/*
 * Turns directory records and typed text into what the workstation details show, without touching
 * any widget or keeping state. A GetWs record is read through ReadWorkstationRecord and formatted
 * field by field. Typed or pasted report addresses are filtered one character at a time. Used and
 * licensed bytes become the quota bar's position and texts. The rows of the workstation list
 * produce the items of its group filter and the rows each filter item shows. The pane calls these
 * functions and puts their results into its controls.
 */
#include "accounts/workstation_details.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "accounts/directory_records.h"
#include "service/byte_size_text.h"
#include "service/checked_numbers.h"
#include "service/text_lines.h"

namespace tallimo {

std::optional<TWorkstationDetails> WorkstationDetailsOf(const QStringList& record) {
  const std::optional<TWorkstationRecord> r = ReadWorkstationRecord(record);
  // The caller gets nothing back, so it keeps the fields it has already cleared.
  if (!r) return std::nullopt;
  TWorkstationDetails d;
  // "12345" sets UsedBytes to 12345 and Used to ByteSizeText's text for it; "abc" leaves UsedBytes
  // 0 and Used empty.
  if (ParseDecimalInt64(r->UsedBytes, d.UsedBytes)) d.Used = ByteSizeText(d.UsedBytes);
  d.Version = r->ClientVersion;
  d.Started = r->LastStarted;
  d.Completed = r->LastEnded;
  d.Files = r->Files;
  d.Skipped = r->SkippedFiles;
  d.Status = BackupStateText(r->LastState);
  d.HiCompleted = r->CompletedCount;
  d.HiFailed = r->FailedCount;
  // Fields the record lacks stay unset, so the pane leaves those editors as they are.
  if (r->ReportEmail) d.ReportEmail = r->ReportEmail->trimmed();
  if (r->UserName) d.UserName = r->UserName->trimmed();
  return d;
}

QString BackupStateText(QStringView state) {
  const std::optional<TBackupState> s = BackupStateOf(state);
  if (!s) return {};
  switch (*s) {
    case TBackupState::Ok:
      return QStringLiteral("OK");
    case TBackupState::Failed:
      return QStringLiteral("Epäonnistunut");
    case TBackupState::Interrupted:
      return QStringLiteral("Keskeytetty");
  }
  return {};
}

std::optional<QChar> ReportEmailChar(QChar typed) {
  // Letters are folded before the kept test below, so it sees their plain forms: 'Ö' becomes 'o'
  // and ',' becomes ';'.
  char16_t c = typed.unicode();
  switch (c) {
    case u'Ä':
    case u'Å':
    case u'ä':
    case u'å':
      c = u'a';
      break;
    case u'Ö':
    case u'ö':
      c = u'o';
      break;
    case u'ü':
      c = u'u';
      break;
    case u',':
      c = u';';
      break;
    default:
      break;
  }
  // Backspace, Tab, Escape and Delete are editing keys, never characters of the address.
  const bool kept = c == 8 || c == 9 || c == 27 || c == 127 || c == u'-' || c == u'.' || c == u';' ||
                    c == u'@' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                    (c >= u'a' && c <= u'z');
  if (!kept) return std::nullopt;
  return QChar(c);
}

QString ReportEmailText(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (QChar typed : text) {
    const std::optional<QChar> c = ReportEmailChar(typed);
    // Control codes that ReportEmailChar keeps as editing keys (codes below 32, and 127) are
    // dropped here. Each kept character is lower-cased, so "Äkä,X" gives "aka;x".
    if (c && c->unicode() > 31 && c->unicode() != 127) out += c->toLower();
  }
  return out;
}

TQuotaBar WorkstationQuotaBar(qint64 usedBytes, qint64 licenceBytes) {
  TQuotaBar bar;
  bar.Text = ByteSizeText(usedBytes);
  bar.PercentText = QStringLiteral("0%");
  // Returns before dividing when capacity is zero or negative, leaving Position 0 and "0%".
  if (licenceBytes <= 0) return bar;
  // 750 used of 1000 gives a share of 75.0; 1500 of 1000 gives 150.0.
  const double share = double(usedBytes) / double(licenceBytes) * 100.0;
  // Over 100 % is a real overrun; below 0 %, or a whole part no int holds, is no share at all.
  const std::optional<int> whole = share < 0 ? std::nullopt : TruncatedInt(share);
  if (!whole) return bar;
  // rint rounds halves to even in the default rounding mode. A workstation over the licence's
  // capacity fills the bar rather than leaving it empty.
  bar.Position = int(std::clamp(std::rint(share), 0.0, 100.0));
  bar.PercentText = QString::number(*whole) + u'%';
  return bar;
}

namespace {

// A workstation row's group identifier (the row's second sub-item).
QString GroupIdOf(const TListRow& row) {
  // A row with fewer sub-items counts as having no group.
  return row.SubItems.size() > 1 ? row.SubItems[1] : QString();
}

}  // namespace

QStringList GroupFilterItems(const QList<TListRow>& workstations) {
  QStringList items{QStringLiteral("Näytä kaikki"), QStringLiteral("Näytä ryhmättömät")};
  QSet<QString> seen;
  for (const TListRow& row : workstations) {
    const QString gid = GroupIdOf(row);
    // A blank identifier belongs to the without-group item. Repeats are skipped, so items keep the
    // order in which they first appear. The comparison uses the untrimmed text, so " 5" and "5"
    // become two items.
    if (gid.trimmed().isEmpty() || seen.contains(gid)) continue;
    seen.insert(gid);
    items.append(gid);
  }
  return items;
}

QList<TListRow> FilteredWorkstations(const QList<TListRow>& workstations, int index, const QString& text) {
  QList<TListRow> shown;
  // gfAll, and -1 for a box with no current item, give an empty list; the caller shows the full
  // list for these.
  if (index < gfWithoutGroup) return shown;
  for (const TListRow& row : workstations) {
    const QString gid = GroupIdOf(row);
    // Later items are matched by their text, not by their position in the box.
    if (index == gfWithoutGroup ? gid.trimmed().isEmpty() : gid == text) shown.append(row);
  }
  return shown;
}

}  // namespace tallimo
