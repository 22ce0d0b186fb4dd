// The statistics of the demo service: events, capacity, logs and workstation counts of one
// licence, computed from the directory (its workstations, their groups, used space and backup
// runs) and sent as data packets with the fields X, XL, Y, Y2 and Y3.
#include "demo_statistics_commands.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "demo_directory.h"
#include "demo_packets.h"
#include "demo_server.h"
#include "demo_service_forms.h"
#include "demo_users.h"
#include "service/clock.h"

namespace tallimo::demo {
namespace {

constexpr double kGB = 1024.0 * 1024.0 * 1024.0;

TDemoPacket Fields(bool dateX) {
  TDemoPacket p;
  p.Field(QStringLiteral("X"), dateX ? TFieldType::DateTime : TFieldType::Int32)
      .Field(QStringLiteral("XL"), TFieldType::String, 40)
      .Field(QStringLiteral("Y"), TFieldType::Float)
      .Field(QStringLiteral("Y2"), TFieldType::Float)
      .Field(QStringLiteral("Y3"), TFieldType::Float);
  return p;
}

double Rounded(double gb) {
  return std::round(gb * 100) / 100;
}

QList<const TDemoWorkstation*> WorkstationsOf(const TDemoDirectory& d, const TDemoCustomer& c) {
  QList<const TDemoWorkstation*> list;
  for (int id : c.Workstations) {
    if (const TDemoWorkstation* w = d.Workstation(id)) list.append(w);
  }
  return list;
}

QString GroupOf(const TDemoWorkstation& w) {
  return w.GroupId ? w.GroupName : QStringLiteral("Ei ryhmää");
}

// The last year day by day, ending today: the backups run (weekends quieter), or the used space
// growing towards today's.
TDemoPacket Daily(const TDemoDirectory& d, const TDemoCustomer& c, bool capacity) {
  TDemoPacket p = Fields(true);
  const QDate today = Now().date();
  const QList<const TDemoWorkstation*> workstations = WorkstationsOf(d, c);
  const double usedGB = double(d.UsedBytes(c)) / kGB;
  for (int back = 365; back >= 0; --back) {
    const QDate day = today.addDays(-back);
    const QDateTime at(day, QTime(0, 0));
    const QString label = day.toString(QStringLiteral("d.M."));
    if (capacity) {
      // Growth slows towards today, with a clean-up now and then.
      const double share = 0.55 + 0.45 * std::sqrt(double(365 - back) / 365.0) - (back % 97 == 50 ? 0.03 : 0);
      p.Row({at, label, Rounded(usedGB * share), QVariant(), QVariant()});
    } else {
      // Every workstation about twice a working day, a few at weekends, some days more or less.
      const int count = int(workstations.size());
      const bool weekend = day.dayOfWeek() >= 6;
      const quint64 noise = (quint64(day.toJulianDay()) * 2654435761u) >> 7;
      const int runs = (weekend ? count / 2 : count * 2) + int(noise % quint64(count + 2)) - count / 2;
      p.Row({at, label, std::max(0, runs), QVariant(), QVariant()});
    }
  }
  return p;
}

// Per group, in name order: the used space (and what of it is replicated), or the workstations.
TDemoPacket PerGroup(const TDemoDirectory& d, const TDemoCustomer& c, bool counts, bool replication) {
  std::map<QString, std::pair<double, int>> groups;
  for (const TDemoGroup& g : d.Groups(c)) groups[g.Name];
  for (const TDemoWorkstation* w : WorkstationsOf(d, c)) {
    auto& [used, members] = groups[GroupOf(*w)];
    used += double(w->UsedBytes) / kGB;
    ++members;
  }
  TDemoPacket p = Fields(false);
  int x = 0;
  for (const auto& [name, figures] : groups) {
    const auto& [used, members] = figures;
    if (counts) {
      p.Row({++x, name, members, QVariant(), QVariant()});
    } else {
      p.Row({++x, name, Rounded(used), replication ? QVariant(Rounded(used * 0.8)) : QVariant(), QVariant()});
    }
  }
  return p;
}

TDemoPacket Total(const TDemoDirectory& d, const TDemoCustomer& c) {
  TDemoPacket p = Fields(false);
  p.Row({1, QStringLiteral("Käytetty"), Rounded(double(d.UsedBytes(c)) / kGB), QVariant(), QVariant()});
  p.Row({2, QStringLiteral("Lisenssi"), Rounded(double(c.CapacityBytes) / kGB), QVariant(), QVariant()});
  return p;
}

TDemoPacket Top10(const TDemoDirectory& d, const TDemoCustomer& c) {
  QList<const TDemoWorkstation*> list = WorkstationsOf(d, c);
  std::sort(list.begin(), list.end(),
            [](const TDemoWorkstation* a, const TDemoWorkstation* b) { return a->UsedBytes > b->UsedBytes; });
  TDemoPacket p = Fields(false);
  for (int i = 0; i < std::min<int>(10, int(list.size())); ++i)
    p.Row({i + 1, list[i]->Name, Rounded(double(list[i]->UsedBytes) / kGB), QVariant(), QVariant()});
  return p;
}

// The backup runs kept in the histories: all, those that went well, those that failed.
TDemoPacket Logs(const TDemoDirectory& d, const TDemoCustomer& c, bool perGroup) {
  std::map<QString, std::array<int, 3>> totals;
  if (!perGroup) totals[QStringLiteral("Kaikki")];
  for (const TDemoWorkstation* w : WorkstationsOf(d, c)) {
    std::array<int, 3>& t = totals[perGroup ? GroupOf(*w) : QStringLiteral("Kaikki")];
    for (const TDemoRun& run : d.Runs(*w)) {
      ++t[0];
      if (run.State == 1) ++t[1];
      if (run.State == 0) ++t[2];
    }
  }
  TDemoPacket p = Fields(false);
  int x = 0;
  for (const auto& [name, t] : totals) p.Row({++x, name, t[0], t[1], t[2]});
  return p;
}

// Every value comes in the service Base64 form; wrong credentials or a licence the user may not
// see get "-1", an unknown kind an empty answer.
TDemoAnswer GETGRPSTATS(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.SingleByteLines();
  const TDemoUser* user = FindUser(FromService64(Param(lines, QStringLiteral("sUsr"))),
                                   FromService64(Param(lines, QStringLiteral("sPwd"))));
  const TDemoCustomer* customer =
      user ? d.CustomerByLicence(*user, FromService64(Param(lines, QStringLiteral("Lic")))) : nullptr;
  if (!customer) return TDemoAnswer::Text(QStringLiteral("-1"));
  const QString kind = FromService64(Param(lines, QStringLiteral("Stat")));
  TDemoPacket packet;
  if (kind == u"EVE1") {
    packet = Daily(d, *customer, false);
  } else if (kind == u"CAP1") {
    packet = Total(d, *customer);
  } else if (kind == u"CAP2") {
    packet = Daily(d, *customer, true);
  } else if (kind == u"CAP3") {
    packet = PerGroup(d, *customer, false, false);
  } else if (kind == u"CAP4") {
    packet = Top10(d, *customer);
  } else if (kind == u"CAP5c") {
    packet = PerGroup(d, *customer, false, true);
  } else if (kind == u"LOG1" || kind == u"LOG2") {
    packet = Logs(d, *customer, kind == u"LOG2");
  } else if (kind == u"USER1") {
    packet = PerGroup(d, *customer, true, false);
  } else {
    return TDemoAnswer::Text(QString());
  }
  return TDemoAnswer::Bytes(packet.Xml(), "text/xml");
}

}  // namespace

void RegisterStatisticsCommands(TDemoServer& server, TDemoDirectory& directory) {
  TDemoDirectory* d = &directory;
  server.Register(TEndpoint::Admin, QStringLiteral("GETGRPSTATS"),
                  [d](const TDemoRequest& r) { return GETGRPSTATS(*d, r); });
}

}  // namespace tallimo::demo
