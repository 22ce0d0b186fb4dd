// The demo service's surveillance list: alerts on the directory's workstations and the commands
// of the surveillance panel and the alert window.
#include "demo_surveillance.h"

#include <QRegularExpression>
#include <random>

#include "demo_directory.h"
#include "demo_packets.h"
#include "demo_server.h"
#include "demo_users.h"
#include "service/text_lines.h"

namespace tallimo::demo {
namespace {

// The kinds the console explains to customers, and a few it only shows.
const QStringList kKinds = {QStringLiteral("LEVYTILA"),
                            QStringLiteral("VERKKOJAKO/KIRJAUTUMINEN"),
                            QStringLiteral("\"KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA\""),
                            QStringLiteral("VERKKOJAKO/YHTEYS"),
                            QStringLiteral("KÄYTTÖOIKEUS"),
                            QStringLiteral("VARMISTUS EPÄONNISTUI"),
                            QStringLiteral("EI VARMISTUSTA 7 VRK"),
                            QStringLiteral("VANHA VERSIO")};

// %1 is the alert's user name and %2 a year from 2020 to 2026. arg fills every %1, so the Outlook
// path names the user twice.
const QStringList kTargets = {QStringLiteral("C:\\Users\\%1\\Documents\\Kirjanpito\\tilinpäätös_%2.xlsx"),
                              QStringLiteral("C:\\Users\\%1\\AppData\\Local\\Microsoft\\Outlook\\%1.ost"),
                              QStringLiteral("\\\\PALVELIN\\Yhteiset\\Projektit\\%2\\piirustukset.dwg"),
                              QStringLiteral("D:\\Tietokannat\\asiakasrekisteri_%2.mdb"),
                              QStringLiteral("C:\\Users\\%1\\Pictures\\Työmaa %2\\IMG_%2.jpg"),
                              QStringLiteral("\\\\NAS\\varmistukset\\%2\\arkisto.zip")};
const QStringList kErrors = {
    QStringLiteral("Tiedosto on toisen prosessin käytössä (lukittu)."),
    QStringLiteral("Pääsy estetty: käyttäjällä ei ole lukuoikeutta kohteeseen."),
    QStringLiteral("Verkkopolkua ei löydy: verkkojako ei ollut käytettävissä."),
    QStringLiteral("Levytila loppui väliaikaiskansion asemalta pakkauksen aikana."),
    QStringLiteral("Kohdetta ei ole enää olemassa."),
};

// Alert ids count up from here in vector order, and Alert turns an id back into an index by
// subtracting this value.
constexpr int kFirstAlertId = 1001;

// Commands answer a plain "-1" on failure and "1" on success.
TDemoAnswer Value(const char* value) {
  return TDemoAnswer::Text(QString::fromLatin1(value));
}

// Unset times and empty texts go into the table as nulls rather than empty values.
QVariant OrNull(const QDateTime& time) {
  return time.isValid() ? QVariant(time) : QVariant();
}
QVariant OrNull(const QString& text) {
  return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace

QDateTime ParseBypassTime(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2})([.:])(\\d{2})\\5(\\d{2})\\.(\\d{3})$"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return {};
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const QTime time(m.captured(4).toInt(), m.captured(6).toInt(), m.captured(7).toInt(),
                   m.captured(8).toInt());
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time);
}

// A positive count builds that many generated alerts; zero or less builds the hand-made set.
TDemoSurveillance::TDemoSurveillance(const TDemoDirectory& directory, int alerts) : directory_(directory) {
  Seed(alerts);
}

// Alerts go round the directory's workstations; the hand-made set gives each of the first ones
// one or two, the large set as many as asked for.
void TDemoSurveillance::Seed(int count) {
  // Workstations are collected by going through each seller's customers; a customer or workstation
  // id that the directory cannot resolve is skipped.
  std::vector<const TDemoWorkstation*> workstations;
  for (const auto& [sellerId, seller] : directory_.Sellers()) {
    for (int customerId : seller.Customers) {
      const TDemoCustomer* customer = directory_.Customer(customerId);
      if (!customer) continue;
      for (int wid : customer->Workstations) {
        if (const TDemoWorkstation* w = directory_.Workstation(wid)) workstations.push_back(w);
      }
    }
  }
  // With no workstations there is nothing to attach alerts to, and the modulo below would divide
  // by zero.
  if (workstations.empty()) return;
  // The fixed seed gives the same alerts on every run over the same directory; only the times
  // move, since they count back from 08:00 today.
  std::mt19937 rng(20261212);
  const QDateTime now(QDate::currentDate(), QTime(8, 0));
  auto add = [&](const TDemoWorkstation& w, int status, int priority, QStringList kinds) {
    const TDemoCustomer& customer = *directory_.Customer(w.CustomerId);
    TDemoAlert a;
    // Taking the id from the current size keeps ids contiguous, which Alert relies on.
    a.Id = kFirstAlertId + int(alerts_.size());
    // A seed of its own lets FailedFilesTable build the same file list each time this alert is
    // asked for.
    a.Seed = rng();
    a.Status = status;
    a.Priority = priority;
    a.Sid = int(1 + rng() % 3);
    a.CustomerId = customer.Id;
    a.WorkstationId = w.Id;
    a.Customer = customer.Company.left(100);
    a.UserName = (w.UserName.isEmpty() ? w.Name.toLower() : w.UserName).left(50);
    a.Workstation = w.Name.left(50);
    // Created falls somewhere in the 21 days before 08:00 today.
    a.Created = now.addSecs(-qint64(rng() % (21u * 86400u)));
    // Without given kinds, one random kind is used, and one alert in three gets a second.
    if (kinds.isEmpty()) {
      kinds << kKinds[int(rng() % kKinds.size())];
      if (rng() % 3 == 0) kinds << kKinds[int(rng() % kKinds.size())];
    }
    a.Info = kinds.join(u',');
    a.ErrTypes = QString::number(kinds.size()) + u',' + QString::number(rng() % 20);
    a.Count = int(1 + rng() % 30);
    // Any state other than 1 counts as handled, with the service as setter, solved 1 to 40 hours
    // after creation.
    if (a.Status != 1) {
      a.Setter = QStringLiteral("palvelu");
      a.SolvedLast = a.Created.addSecs(3600 * qint64(1 + rng() % 40));
    }
    // State 4 is bypassed: from 09:30 on the day created, for fourteen days.
    if (a.Status == 4) {
      a.BypassStart = QDateTime(a.Created.date(), QTime(9, 30));
      a.BypassEnd = a.BypassStart.addDays(14);
    }
    alerts_.push_back(std::move(a));
  };

  if (count > 0) {
    alerts_.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
      // Stepping by 7 through the workstations spreads neighbouring alerts over different
      // machines; states run 1 to 4 and priorities 0 to 6.
      add(*workstations[std::size_t(i) * 7 % workstations.size()], int(1 + rng() % 4), int(rng() % 7), {});
    }
    return;
  }
  // The hand-made set runs through every state, priority and kind; most of a day's alerts are
  // still unhandled.
  for (int i = 0; i < 64; ++i) {
    // Two alerts in three are in state 1; each third one cycles through 1 to 4 (i = 3 gives 2, 6
    // gives 3, 9 gives 4, 12 gives 1). The first eight alerts each take one kind, in list order.
    const int status = i % 3 != 0 ? 1 : 1 + (i / 3) % 4;
    add(*workstations[std::size_t(i) * 7 % workstations.size()], status, i % 7,
        i < kKinds.size() ? QStringList{kKinds[i]} : QStringList{});
  }
  // Every licence administered by a level-4 demo user has a few alerts of its own.
  for (const TDemoUser& user : DemoUsers()) {
    // Users with no customer id, or one the directory does not know, are skipped.
    const TDemoCustomer* customer =
        user.CustomerId.isEmpty() ? nullptr : directory_.Customer(user.CustomerId.toInt());
    if (!customer) continue;
    int k = 0;
    for (int wid : customer->Workstations) {
      // Workstations go in pairs through states 1 and 2 (1, 1, 2, 2, 1, …) with priorities 1 to 4;
      // k counts unresolved ids too, so the pattern keeps its place.
      if (const TDemoWorkstation* w = directory_.Workstation(wid)) add(*w, 1 + (k / 2) % 2, 1 + k % 4, {});
      ++k;
    }
  }
}

const TDemoAlert* TDemoSurveillance::Alert(int id) const {
  const int index = id - kFirstAlertId;
  // Ids below 1001 or past the last alert give null.
  if (index < 0 || index >= int(alerts_.size())) return nullptr;
  return &alerts_[std::size_t(index)];
}

TDemoAlert* TDemoSurveillance::FindAlert(int id) {
  // This is reached only through a non-const object, whose alerts may be changed, so removing the
  // const here is sound.
  return const_cast<TDemoAlert*>(Alert(id));
}

TDataTable TDemoSurveillance::ListTable(int sta, const TDemoUser& user) const {
  TDataTable t;
  t.AddField(FieldOf("ID", TFieldType::Int32));
  t.AddField(FieldOf("STATUS", TFieldType::Int32));
  t.AddField(FieldOf("PRIORITY", TFieldType::Int32));
  t.AddField(FieldOf("ERRTYPES", TFieldType::String, 50));
  t.AddField(FieldOf("SID", TFieldType::Int32));
  t.AddField(FieldOf("CUSTOMER", TFieldType::String, 100));
  t.AddField(FieldOf("USERNAME", TFieldType::String, 50));
  t.AddField(FieldOf("WORKSTATION", TFieldType::String, 50));
  t.AddField(FieldOf("CREATED", TFieldType::DateTime));
  t.AddField(FieldOf("SOLVEDLAST", TFieldType::DateTime));
  t.AddField(FieldOf("COUNT", TFieldType::Int32));
  t.AddField(FieldOf("SETTER", TFieldType::String, 20));
  t.AddField(FieldOf("INFO", TFieldType::String, 1000));
  t.AddField(FieldOf("BYPASSSTART", TFieldType::DateTime));
  t.AddField(FieldOf("BYPASSEND", TFieldType::DateTime));
  // Profile 1 sees every alert; any other user only alerts of customers the directory lets them
  // see.
  const bool everyone = user.Prf == 1;
  for (const TDemoAlert& a : alerts_) {
    // A sta of 0 lists every state; 1 to 4 list only that state.
    if (sta != 0 && a.Status != sta) continue;
    if (!everyone) {
      const TDemoCustomer* customer = directory_.Customer(a.CustomerId);
      if (!customer || !directory_.CanSeeCustomer(user, *customer)) continue;
    }
    // The values follow the column order declared above, so a new column needs a value at the same
    // position.
    t.AppendRow({a.Id, a.Status, a.Priority, a.ErrTypes, a.Sid, a.Customer, a.UserName, a.Workstation,
                 a.Created, OrNull(a.SolvedLast), a.Count, OrNull(a.Setter), a.Info, OrNull(a.BypassStart),
                 OrNull(a.BypassEnd)});
  }
  return t;
}

TDataTable TDemoSurveillance::SellerTable(const TDemoUser& user) const {
  TDataTable t;
  t.AddField(FieldOf("SE_ID", TFieldType::Int32));
  t.AddField(FieldOf("SELLER", TFieldType::String, 50));
  for (const auto& [id, seller] : directory_.Sellers()) {
    // The same rule as the list: profile 1 sees every seller, others only those the directory
    // allows.
    if (user.Prf != 1 && !directory_.CanSeeSeller(user, id)) continue;
    t.AppendRow({id, seller.Name.left(50)});
  }
  return t;
}

TDataTable TDemoSurveillance::FailedFilesTable(const TDemoAlert& alert) const {
  TDataTable t;
  t.AddField(FieldOf("TARGET", TFieldType::String, 260));
  t.AddField(FieldOf("ERROR", TFieldType::String, 250));
  std::mt19937 rng(alert.Seed);
  // A disk-space alert has nothing to list; the others a handful of targets.
  const int files = alert.Info.startsWith(QStringLiteral("LEVYTILA")) ? 0 : int(1 + rng() % 9);
  for (int i = 0; i < files; ++i) {
    // Drawing from the alert's own seed in the same order on every call keeps targets and errors
    // stable between requests.
    const QString target = kTargets[int(rng() % kTargets.size())].arg(alert.UserName).arg(2020 + rng() % 7);
    t.AppendRow({target, kErrors[int(rng() % kErrors.size())]});
  }
  return t;
}

void TDemoSurveillance::RegisterCommands(TDemoServer& server) {
  auto packet = [this](const TDataTable& table) {
    // form_ picks XML or the binary packet, and the content type follows the same choice.
    return TDemoAnswer::Bytes(WriteDataPacket(table, form_), form_ == TPacketForm::Xml
                                                                 ? QByteArray("text/xml")
                                                                 : QByteArray("application/octet-stream"));
  };
  auto alertOf = [this](const QStringList& lines, const QString& param,
                        const TDemoUser& user) -> TDemoAlert* {
    int id = 0;
    // An id that does not parse as a decimal number, an unknown id, and an alert the user may not
    // see all give null, so each caller answers a uniform "-1".
    if (!ParseDecimalInt(Param(lines, param).trimmed(), id)) return nullptr;
    TDemoAlert* a = FindAlert(id);
    const TDemoCustomer* customer = a ? directory_.Customer(a->CustomerId) : nullptr;
    if (!a || (user.Prf != 1 && (!customer || !directory_.CanSeeCustomer(user, *customer)))) return nullptr;
    return a;
  };
  const QString usr = QStringLiteral("usr"), pwd = QStringLiteral("pwd");

  server.Register(TEndpoint::Admin, QStringLiteral("GETSURVEILLANCEDATA"), [=, this](const TDemoRequest& r) {
    const QStringList lines = r.SingleByteLines();
    const TDemoUser* user = Authenticate(lines, usr, pwd);
    int sta = -1;
    // A sta that is missing, not a number, or outside 0 to 4 is refused like failed credentials.
    if (!user || !ParseDecimalInt(Param(lines, QStringLiteral("sta")), sta) || sta < 0 || sta > 4)
      return Value("-1");
    return packet(ListTable(sta, *user));
  });
  server.Register(TEndpoint::Admin, QStringLiteral("GETSURVEILLANCEDATASEL"),
                  [=, this](const TDemoRequest& r) {
                    const TDemoUser* user = Authenticate(r.SingleByteLines(), usr, pwd);
                    return user ? packet(SellerTable(*user)) : Value("-1");
                  });
  server.Register(TEndpoint::Admin, QStringLiteral("GETSURVEILLANCEDATAFAILEDFILESAID"),
                  [=, this](const TDemoRequest& r) {
                    const QStringList lines = r.SingleByteLines();
                    const TDemoUser* user = Authenticate(lines, usr, pwd);
                    const TDemoAlert* a = user ? alertOf(lines, QStringLiteral("aid"), *user) : nullptr;
                    return a ? packet(FailedFilesTable(*a)) : Value("-1");
                  });
  server.Register(TEndpoint::Admin, QStringLiteral("GETSURVAILLANCEDATAEMAILAID"),
                  [=, this](const TDemoRequest& r) {
                    const QStringList lines = r.SingleByteLines();
                    const TDemoUser* user = Authenticate(lines, usr, pwd);
                    const TDemoAlert* a = user ? alertOf(lines, QStringLiteral("aid"), *user) : nullptr;
                    const TDemoCustomer* customer = a ? directory_.Customer(a->CustomerId) : nullptr;
                    // An alert without a customer, or a customer with no e-mail address, also gets
                    // "-1".
                    if (!customer || customer->Email.isEmpty()) return Value("-1");
                    return TDemoAnswer::Text(customer->Email);
                  });
  // The state, the bypass period (kept only for a bypassed alert) and the info text, which runs
  // to the end of the body.
  server.Register(TEndpoint::Admin, QStringLiteral("UPDSURVEILLANCEDATA"), [=](const TDemoRequest& r) {
    const QStringList lines = r.SingleByteLines();
    const TDemoUser* user = Authenticate(lines, usr, pwd);
    TDemoAlert* a = user ? alertOf(lines, QStringLiteral("id"), *user) : nullptr;
    int status = 0;
    // The new state must be 1 to 4.
    if (!a || !ParseDecimalInt(Param(lines, QStringLiteral("status")), status) || status < 1 || status > 4)
      return Value("-1");
    QDateTime start, end;
    if (status == 4) {
      start = ParseBypassTime(Param(lines, QStringLiteral("BYPASSSTART")));
      end = ParseBypassTime(Param(lines, QStringLiteral("BYPASSEND")));
      // Only a bypass needs both times, and the end may equal the start but not come before it.
      if (!start.isValid() || !end.isValid() || end < start) return Value("-1");
    }
    qsizetype infoLine = -1;
    // The first INFO= line and every line after it form the text, so INFO must come last in the
    // body.
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (lines[i].startsWith(QStringLiteral("INFO="))) {
        infoLine = i;
        break;
      }
    }
    if (infoLine >= 0) {
      QStringList info = lines.mid(infoLine);
      info[0] = info[0].mid(5);
      // Lines are joined again with CRLF: a body of "INFO=a" then "b" stores "a\r\nb".
      a->Info = info.join(QStringLiteral("\r\n"));
    }
    // The solve time is set only on a move into state 2, so saving a solved alert again keeps its
    // first time.
    if (status == 2 && a->Status != 2) a->SolvedLast = QDateTime::currentDateTime();
    a->Status = status;
    a->Setter = user->UserName.left(20);
    // For any state other than 4, start and end are still invalid here, so an earlier bypass
    // period is cleared.
    a->BypassStart = start;
    a->BypassEnd = end;
    return Value("1");
  });
}

}  // namespace tallimo::demo
