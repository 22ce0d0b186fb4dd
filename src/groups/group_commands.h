#pragma once

#include <QString>
#include <QStringList>

#include "groups/group_sections.h"

namespace tallimo {

// The group commands of the admin endpoint. Each carries the signed-in user's credentials;
// transport failures are thrown on (ETransportError) after the request layer has logged them,
// but by PostGroupSections, which reports every failure as false.

// "GRPLIST": the groups of a licence. The raw answer "-1" is a refusal; otherwise the answer is
// decoded from the service Base64 form and read as lines.
struct TGroupListAnswer {
  bool Refused = false;
  QStringList Lines;
};
TGroupListAnswer RequestGroupList(const QString& licence);

// "NEWGROUP": creates a group. The answer's lines.
QStringList RequestNewGroup(const QString& licence, const QString& name);
// What the user is told of a creation's answer; an empty text shows nothing.
struct TGroupCommandMessage {
  enum TKind { None, Information, Error } Kind = None;
  QString Text;
};
TGroupCommandMessage NewGroupMessage(const QStringList& answer);

// "REMGRP": removes a group. The answer's lines; "1" removed.
QStringList RequestRemoveGroup(const QString& licence, const QString& groupId);
TGroupCommandMessage RemoveGroupMessage(const QStringList& answer);

// "GetGrpXML": the settings sections of a group into `sections` (the fetched ones; the others are
// left as they are). False, with the fetched sections emptied, when the service has none to give.
bool RequestGroupSections(const QString& groupId, const QString& licence, TGroupSections& sections);

// "SETGRPXML": posts every sent section. True only when the service accepted them.
bool PostGroupSections(const QString& groupId, const QString& licence, const TGroupSections& sections);

}  // namespace tallimo
