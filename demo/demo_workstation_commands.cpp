// The workstation commands of the demo service: a workstation's groups, its deletion and its
// file count, answered from the directory's state.
#include "demo_workstation_commands.h"

#include "demo_directory.h"
#include "demo_server.h"
#include "demo_users.h"
#include "service/text_lines.h"

namespace tallimo::demo {
namespace {

TDemoAnswer Answer(const QStringList& lines) {
  return TDemoAnswer::Text(JoinLines(lines));
}
TDemoAnswer Value(const char* value) {
  return Answer({QString::fromLatin1(value)});
}

TDemoWorkstation* VisibleWorkstation(TDemoDirectory& d, const TDemoUser& user, const QString& wid) {
  bool ok = false;
  TDemoWorkstation* w = d.Workstation(wid.toInt(&ok));
  const TDemoCustomer* owner = ok && w ? d.Customer(w->CustomerId) : nullptr;
  return owner && d.CanSeeCustomer(user, *owner) ? w : nullptr;
}

// The licence's groups: name, identifier and "1" for the workstation's own group, "0" for the
// others. "0" alone when the licence has none; "-1" when the caller may not see the workstation.
TDemoAnswer GETGROUPS(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("sUsr"), QStringLiteral("sPwd"));
  const TDemoWorkstation* w =
      user ? VisibleWorkstation(d, *user, Param(lines, QStringLiteral("wid"))) : nullptr;
  if (!w) return Value("-1");
  QStringList out;
  for (const TDemoGroup& group : d.Groups(*d.Customer(w->CustomerId))) {
    out << group.Name << QString::number(group.Id)
        << (group.Id == w->GroupId ? QStringLiteral("1") : QStringLiteral("0"));
  }
  return out.isEmpty() ? Value("0") : Answer(out);
}

// "1" deleted; "0" when no such workstation goes by that name (already deleted, or renamed);
// "2" for a user who may only look; "-1" for wrong credentials.
TDemoAnswer DELWS(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("usr"), QStringLiteral("pwd"));
  if (!user) return Value("-1");
  TDemoWorkstation* w = VisibleWorkstation(d, *user, Param(lines, QStringLiteral("wid")));
  if (!w || w->Name != Param(lines, QStringLiteral("wname"))) return Value("0");
  if (!d.CanChangeWorkstation(*user, *w)) return Value("2");
  d.RemoveWorkstation(w->Id);
  return Value("1");
}

// The files the workstation has stored: those of its latest complete backup, else what its latest
// run got through. "-2" for the profile level that may not count them.
TDemoAnswer WSFICNT(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.Utf8Lines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("usr"), QStringLiteral("pwd"));
  const TDemoWorkstation* w =
      user ? VisibleWorkstation(d, *user, Param(lines, QStringLiteral("wid"))) : nullptr;
  if (!w) return Value("-1");
  if (user->Prf == 5) return Value("-2");
  const QList<TDemoRun> runs = d.Runs(*w);
  int files = runs.isEmpty() ? 0 : runs.first().Handled;
  for (const TDemoRun& run : runs) {
    if (run.State != 1) continue;
    files = run.Files;
    break;
  }
  return Answer({QString::number(files)});
}

}  // namespace

void RegisterWorkstationCommands(TDemoServer& server, TDemoDirectory& directory) {
  TDemoDirectory* d = &directory;
  server.Register(TEndpoint::Admin, QStringLiteral("GETGROUPS"),
                  [d](const TDemoRequest& r) { return GETGROUPS(*d, r); });
  server.Register(TEndpoint::Directory, QStringLiteral("DELWS"),
                  [d](const TDemoRequest& r) { return DELWS(*d, r); });
  server.Register(TEndpoint::Admin, QStringLiteral("WSFICNT"),
                  [d](const TDemoRequest& r) { return WSFICNT(*d, r); });
}

}  // namespace tallimo::demo
