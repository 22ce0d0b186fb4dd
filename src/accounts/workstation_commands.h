#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tallimo {

// The workstation pane's own commands, beside the directory commands of TWorker: the groups a
// workstation may join, its deletion and its file count. Each carries the signed-in user's
// credentials; transport failures are thrown on (ETransportError) after the request layer has
// logged them.

// A group of the workstation's licence, as the group box lists it.
struct TWorkstationGroup {
  QString Name;
  int Id = 0;
  bool Member = false;  // the workstation is in this group
};

struct TWorkstationGroups {
  bool Refused = false;             // the service answered "-1"
  QList<TWorkstationGroup> Groups;  // in the answer's order
  int SelectedGroup = 0;            // the group the workstation is in (the last one flagged); 0 for none
};

// A "GETGROUPS" answer: group name, identifier and membership flag ("1" = member) per group, or
// "0" for none. A group whose identifier is not a number cannot be joined and is left out; so is
// an incomplete last group.
TWorkstationGroups ReadWorkstationGroups(const QStringList& lines);

// "GETGROUPS" on the admin endpoint for workstation `wid`.
TWorkstationGroups RequestWorkstationGroups(const QString& wid);

// "DELWS" on the directory endpoint. Returns the service's result: "1" deleted, "0" not
// deletable, "-1" failed (an empty answer too), anything else a missing right.
QString DeleteWorkstation(const QString& wid, const QString& wname);

QString DeletionQuestion(const QString& name, const QString& id);
// What the user is told of a deletion's result; empty when the workstation was deleted.
QString DeletionMessage(const QString& result, const QString& name, const QString& id);

// "KX_JOINTOGROUP" on the admin endpoint: puts workstation `wid` of licence `licence` into group
// `gid` (0 takes it out of every group). Returns the answer's text.
QString JoinWorkstationToGroup(const QString& wid, int gid, const QString& licence);
// What the user is told of a join's answer; empty when the workstation joined.
QString JoinGroupMessage(const QString& answer);

// "WSFICNT" on the admin endpoint: the workstation's stored files, counted on demand.
QString RequestFileCount(const QString& wid);

// A file-count answer: the count to show, or the message that tells why there is none.
struct TFileCount {
  QString Count;
  QString Message;
};
TFileCount FileCountOf(const QString& answer);

}  // namespace tallimo
