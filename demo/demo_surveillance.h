#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <vector>

#include "service/datapacket.h"

namespace tallimo::demo {

class TDemoDirectory;
class TDemoServer;
struct TDemoUser;

// One monitoring alert raised by a workstation's backup client.
struct TDemoAlert {
  int Id = 0;
  int Status = 1;    // 1 unhandled, 2 solved, 3 waiting, 4 bypassed
  int Priority = 1;  // 1-2 errors, 3 warnings, above 3 other; 0 is never shown by the console
  QString ErrTypes;
  int Sid = 1;
  int CustomerId = 0;
  int WorkstationId = 0;
  QString Customer, UserName, Workstation;
  QDateTime Created, SolvedLast;
  int Count = 1;
  QString Setter;
  QString Info;  // the alert kinds, comma-separated, multi-word ones quoted
  QDateTime BypassStart, BypassEnd;
  quint32 Seed = 0;  // drives the failed files
};

// The surveillance list of the demo service: alerts on the directory's workstations, a believable
// hand-made set (every priority, state and kind, some with bypass periods) or as many as asked for.
class TDemoSurveillance {
 public:
  // `alerts`: 0 for the hand-made set.
  TDemoSurveillance(const TDemoDirectory& directory, int alerts);

  // "GETSURVEILLANCEDATA", "GETSURVEILLANCEDATASEL", "GETSURVEILLANCEDATAFAILEDFILESAID",
  // "GETSURVAILLANCEDATAEMAILAID" and "UPDSURVEILLANCEDATA" on the admin endpoint.
  void RegisterCommands(TDemoServer& server);

  // The form of every packet the commands answer with (XML unless told otherwise).
  void SetPacketForm(TPacketForm form) { form_ = form; }
  TPacketForm PacketForm() const { return form_; }

  const std::vector<TDemoAlert>& Alerts() const { return alerts_; }
  const TDemoAlert* Alert(int id) const;

  // The list as the service sends it to `user` for a state filter index (0 all, 1-4 one state).
  TDataTable ListTable(int sta, const TDemoUser& user) const;
  // The sellers whose customers have alerts the user may see.
  TDataTable SellerTable(const TDemoUser& user) const;
  // The files that failed in the alerting backup: target and error text.
  TDataTable FailedFilesTable(const TDemoAlert& alert) const;

 private:
  void Seed(int count);
  TDemoAlert* FindAlert(int id);

  const TDemoDirectory& directory_;
  std::vector<TDemoAlert> alerts_;
  TPacketForm form_ = TPacketForm::Xml;
};

// A bypass time as the console sends it: "yyyy-mm-dd hh.nn.ss.zzz", also with ":" as the time
// separator. Invalid when it is neither.
QDateTime ParseBypassTime(const QString& text);

}  // namespace tallimo::demo
