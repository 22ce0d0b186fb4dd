#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "groups/group_member.h"
#include "service/list_rows.h"

namespace tallimo {

// The group panel's rules that need no window.

// The group list's columns: caption, then GID, SID, UID, GQUOTA, WQUOTA, DESC.
enum TGroupColumn { gcGid = 1, gcSid, gcUid, gcGQuota, gcWQuota, gcDesc };
QStringList GroupListColumns();

// "50 Gt / 5 Gt": the group's reservation and the per-workstation one.
QString GroupDesc(const QString& groupQuota, const QString& workstationQuota);

// The decoded "GRPLIST" answer: six lines per group (seller, licence, group identifier, name,
// group quota, workstation quota). A group is started while four of its lines remain; one that
// lacks its fifth or sixth line ends the reading with `Failure` set, the groups before it kept.
struct TGroupListRead {
  QList<TListRow> Rows;
  QString Failure;
};
TGroupListRead ReadGroupList(const QStringList& lines);

// The new group's name takes letters A-Z and a-z, Ä, Ö, ä, ö and digits only.
bool NewGroupNameAccepts(QChar c);
QString NewGroupNameText(QStringView typed);  // what is kept of a typed or pasted text

QString RemoveGroupQuestion(const QString& name);

// The "Tiedot" tab's capacity labels: "20 Gt / 500 Gt".
QString CapacityText(int position, int of);

// The group record of a group's settings ("VENGRPINFO1_XML", a data packet): the first row only.
struct TGroupRecord {
  QString Name;
  int LicenceQuotaGB = 0;  // the licence's capacity: the sliders' upper limit
  int GroupQuotaGB = 0;    // the group's reservation
};
// Nothing when the packet has no rows; throws (EDataPacketError, EFieldError) when it cannot be read.
std::optional<TGroupRecord> ReadGroupRecord(const QString& packet);
// The members ("VENGRPINFO2_XML"), in packet order; throws when the packet cannot be read.
QList<TGroupMember> ReadGroupMembers(const QString& packet);

}  // namespace tallimo
