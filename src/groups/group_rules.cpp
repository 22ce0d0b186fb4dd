/*
 * Pure helpers for the group panel: they turn the decoded group-list answer into list rows, keep
 * only the allowed characters of a typed group name, format the capacity and removal texts, and
 * read a group's record and members from data packets through TMemTable. They keep no state
 * between calls; each takes its input and returns a new value.
 */
#include "groups/group_rules.h"

#include <algorithm>
#include <limits>

#include "service/mem_table.h"

namespace tallimo {
namespace {

// Each group in the list answer spans six lines, but a group is begun while four remain, so a tail
// of one to three lines is dropped without a failure.
constexpr qsizetype kGroupLines = 6;
constexpr qsizetype kStartedGroupLines = 4;

// A capacity from the service, held by a slider: negative figures read as none, and figures a
// slider cannot hold as its largest.
int SliderFigure(qint64 value) {
  // For example, -5 gives 0 and 3,000,000,000 gives 2,147,483,647.
  return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

QStringList GroupListColumns() {
  return {QStringLiteral("GNAME"),  QStringLiteral("GID"),    QStringLiteral("SID"), QStringLiteral("UID"),
          QStringLiteral("GQUOTA"), QStringLiteral("WQUOTA"), QStringLiteral("DESC")};
}

QString GroupDesc(const QString& groupQuota, const QString& workstationQuota) {
  return groupQuota + QStringLiteral(" Gt / ") + workstationQuota + QStringLiteral(" Gt");
}

TGroupListRead ReadGroupList(const QStringList& lines) {
  TGroupListRead read;
  // A refusal, or four lines or fewer, gives no rows and no failure. With ten lines, the group at
  // 0 is read; at 6, four lines remain, so a group starts but would need lines up to 11, and
  // Failure becomes "List index out of bounds (10)".
  if (lines.join(u',') == u"-1" || lines.size() <= kStartedGroupLines) return read;
  for (qsizetype start = 0; lines.size() - start >= kStartedGroupLines; start += kGroupLines) {
    if (start + kGroupLines > lines.size()) {
      read.Failure = QStringLiteral("List index out of bounds (%1)").arg(lines.size());
      break;
    }
    const QString& groupQuota = lines[start + 4];
    const QString& workstationQuota = lines[start + 5];
    // The name line becomes the row's caption, and the cells follow GroupListColumns after it:
    // GID, SID, UID, both quotas, then the joined description.
    read.Rows.emplaceBack(lines[start + 3],
                          QStringList{lines[start + 2], lines[start], lines[start + 1], groupQuota,
                                      workstationQuota, GroupDesc(groupQuota, workstationQuota)});
  }
  return read;
}

bool NewGroupNameAccepts(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'Ä' ||
         u == u'Ö' || u == u'ä' || u == u'ö';
}

// Filters character by character and keeps their order: "Ryhmä 1!" becomes "Ryhmä1".
QString NewGroupNameText(QStringView typed) {
  QString kept;
  kept.reserve(typed.size());
  for (const QChar c : typed) {
    if (NewGroupNameAccepts(c)) kept += c;
  }
  return kept;
}

QString RemoveGroupQuestion(const QString& name) {
  return QStringLiteral("Oletko varma, että haluat poistaa ryhmän %1?").arg(name);
}

QString CapacityText(int position, int of) {
  return QStringLiteral("%1 Gt / %2 Gt").arg(position).arg(of);
}

std::optional<TGroupRecord> ReadGroupRecord(const QString& packet) {
  TMemTable table;
  table.LoadText(packet);
  if (table.RowCount() < 1) return std::nullopt;
  TGroupRecord record;
  // Only row 0 is read; any further rows are ignored.
  record.Name = table.AsText(0, table.FieldByName(QStringLiteral("G_NAME")));
  record.LicenceQuotaGB = SliderFigure(table.AsInteger(0, table.FieldByName(QStringLiteral("L_QUOTA"))));
  record.GroupQuotaGB = SliderFigure(table.AsInteger(0, table.FieldByName(QStringLiteral("G_QUOTAMAX"))));
  return record;
}

QList<TGroupMember> ReadGroupMembers(const QString& packet) {
  TMemTable table;
  table.LoadText(packet);
  // The field indexes are looked up once, before the rows are walked.
  const int name = table.FieldByName(QStringLiteral("W_NAME"));
  const int id = table.FieldByName(QStringLiteral("W_ID"));
  const int quota = table.FieldByName(QStringLiteral("W_QUOTAMAX"));
  QList<TGroupMember> members;
  members.reserve(table.RowCount());
  for (qsizetype row = 0; row < table.RowCount(); ++row)
    members.append({table.AsText(row, name), table.AsText(row, id), table.AsText(row, quota)});
  return members;
}

}  // namespace tallimo
