// The directory commands of the demo service: each authenticates its caller, reads or changes
// the directory and answers in the service's line grammar.
#include <optional>

#include "demo_directory.h"
#include "demo_server.h"
#include "demo_users.h"
#include "service/code_page.h"
#include "service/text_lines.h"

namespace tallimo::demo {
namespace {

using TLines = QStringList;

// Every line ends with CR LF, the last one too: an empty last field (a workstation without a
// group name, a record without a business identifier) is still a line of its own.
TDemoAnswer Answer(const TLines& lines) {
  return TDemoAnswer::Text(JoinLines(lines));
}
// Answers a single "0". Most commands use it both for nothing found and for a refusal, while SUTR
// and UPDWSINFO use it to mean success.
TDemoAnswer Zero() {
  return Answer({QStringLiteral("0")});
}
// Answers code 55 with the message as a second line. SUTR needs it because there a bare "0" would
// read as success.
TDemoAnswer ServiceError(const QString& text) {
  return Answer({QStringLiteral("55"), text});
}
// A list or record; nothing found is "0".
TDemoAnswer Lines(const TLines& lines) {
  return lines.isEmpty() ? Zero() : Answer(lines);
}

// The message SUTR sends with code 55 when the caller fails authentication.
const QString kBadCredentials = QStringLiteral("Virheellinen käyttäjätunnus tai salasana.");

// The service's Base64 form: alphabet "0-9A-Z a-z + /", no padding. Nothing for a text with any
// other character.
std::optional<QByteArray> DecodeBase64(QStringView text) {
  // The alphabet's order differs from standard Base64 because digits come first. For example, "1A"
  // gives the values 1 and 10, so acc becomes 1·64+10 = 74 over 12 bits, and one byte 74 >> 4 = 4
  // is written.
  QByteArray out;
  // acc holds only the bits not yet written. After each write it is masked back below 8 bits, so
  // it never holds more than 13 bits.
  quint32 acc = 0;
  int bits = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
      value = u - u'0';
    else if (u >= u'A' && u <= u'Z')
      value = u - u'A' + 10;
    else if (u >= u'a' && u <= u'z')
      value = u - u'a' + 36;
    else if (u == u'+')
      value = 62;
    else if (u == u'/')
      value = 63;
    // Any character outside the alphabet rejects the whole text, including '=' padding and
    // whitespace.
    if (value < 0) return std::nullopt;
    acc = (acc << 6) | quint32(value);
    bits += 6;
    // Writes the top 8 of the pending bits and keeps the remainder for the next characters.
    if (bits >= 8) {
      bits -= 8;
      out.append(char((acc >> bits) & 0xFF));
      acc &= (1u << bits) - 1;
    }
  }
  // Fewer than 8 bits left over at the end are dropped. An empty text gives an empty array, not
  // nothing.
  return out;
}

// The update's lines with their values decoded (Windows-1252 text); nothing when one is not
// in the Base64 form. Line breaks become blanks: a stored value must not split a record line.
std::optional<TLines> DecodeValues(const TLines& lines) {
  // Every value is decoded, the credentials and "uid" included, so a UC2 request must send all of
  // them in this form.
  TLines decoded;
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    // A line without '=' is dropped from the result, not passed through.
    if (eq < 0) continue;
    const std::optional<QByteArray> bytes = DecodeBase64(QStringView(line).mid(eq + 1));
    if (!bytes) return std::nullopt;
    QString value = FromWindows1252(*bytes);
    // CR LF is replaced first, so a Windows line break becomes one blank rather than two.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    // The key is kept exactly as sent, with its '='.
    decoded << line.left(eq + 1) + value;
  }
  return decoded;
}

// Gives 0 for a missing or non-numeric parameter.
int IdParam(const TLines& lines, const char* name) {
  bool ok = false;
  const int id = Param(lines, QString::fromLatin1(name)).toInt(&ok);
  return ok ? id : 0;
}

// The console's date-time form, such as 05.03.2021 14:07:09.
QString Time(const QDateTime& time) {
  return time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// --- sellers ---------------------------------------------------------------------------------

TLines SellerList(const TDemoDirectory& d, const TDemoUser& user, bool groupOnly) {
  // The user's own seller comes from Seid and may be null.
  const TDemoSeller* own = d.Seller(user.Seid.toInt());
  TLines out;
  for (const auto& [id, s] : d.Sellers()) {
    if (!d.CanSeeSeller(user, id)) continue;
    // With groupOnly, only the own seller and sellers sharing its non-zero group remain. With own
    // GroupId 3, those are the own seller plus every seller of group 3. With GroupId 0, only the
    // own seller remains. If the own seller is unknown, nothing is listed.
    if (groupOnly && !(own && (id == own->Id || (own->GroupId != 0 && s.GroupId == own->GroupId)))) continue;
    // Three lines per seller: name, identifier and customer count.
    out << s.Name << QString::number(id) << QString::number(s.Customers.size());
  }
  return out;
}

TDemoAnswer AllS(TDemoDirectory& d, const TDemoRequest& request, bool groupOnly) {
  const TLines lines = request.SingleByteLines();
  // This command takes the user name under "username", not "us". A failed sign-in answers "0", the
  // same as an empty list.
  const TDemoUser* user = Authenticate(lines, QStringLiteral("username"), QStringLiteral("pwd"));
  return user ? Lines(SellerList(d, *user, groupOnly)) : Zero();
}

TDemoAnswer GetS(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const int id = IdParam(lines, "vseid");
  if (!user || !d.CanSeeSeller(*user, id)) return Zero();
  const TDemoSeller& s = *d.Seller(id);
  // Fifteen lines. ReservedGB is the stored text, while the last line is computed from the
  // customers' licences on each request.
  return Lines({QString::number(s.Id), QString::number(s.GroupId), s.Name, s.PostalAddress, s.VisitAddress,
                s.PostalCode, s.City, s.Phone, s.Fax, s.Contact, s.ContactPhone, s.Email, s.BillingId,
                s.ReservedGB, QString::number(d.AllocatedGB(s))});
}

TDemoAnswer US(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const int id = IdParam(lines, "vseid");
  if (!user || !d.CanChangeSeller(*user, id)) return Zero();
  bool quotaOk = false;
  const int quota = Param(lines, QStringLiteral("squo")).toInt(&quotaOk);
  const QString name = Param(lines, QStringLiteral("name")).trimmed();
  // Every check runs before any field changes, so a refused update leaves the seller untouched.
  if (name.isEmpty() || !quotaOk || quota < 0) return Zero();
  TDemoSeller& s = *d.Seller(id);
  s.Name = name;
  // Unlike UC2, each field is assigned whatever Param gives, whether or not the parameter was
  // sent.
  s.PostalAddress = Param(lines, QStringLiteral("addr"));
  s.VisitAddress = Param(lines, QStringLiteral("vaddr"));
  s.PostalCode = Param(lines, QStringLiteral("pc"));
  s.City = Param(lines, QStringLiteral("ci"));
  s.Phone = Param(lines, QStringLiteral("puh"));
  s.Fax = Param(lines, QStringLiteral("fax"));
  s.Contact = Param(lines, QStringLiteral("con"));
  s.ContactPhone = Param(lines, QStringLiteral("cpuh"));
  s.Email = Param(lines, QStringLiteral("em"));
  s.BillingId = Param(lines, QStringLiteral("bid"));
  // Stored in normalised form, so "0050" is kept as "50".
  s.ReservedGB = QString::number(quota);
  return Answer({QStringLiteral("1")});
}

// --- customers -------------------------------------------------------------------------------

TDemoAnswer AllC2(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const int sellerId = IdParam(lines, "vseid");
  if (!user || !d.CanSeeSeller(*user, sellerId)) return Zero();
  const TDemoSeller& seller = *d.Seller(sellerId);
  TLines out;
  // Three lines per customer.
  out.reserve(qsizetype(seller.Customers.size()) * 3);
  for (int id : seller.Customers) {
    const TDemoCustomer& c = *d.Customer(id);
    // Customers the user may not see are skipped one by one, even though their seller is visible.
    if (!d.CanSeeCustomer(*user, c)) continue;
    // Disabled flag as "True" or "False", then company, then identifier, in the seller's list
    // order.
    out << (c.Disabled ? QStringLiteral("True") : QStringLiteral("False")) << c.Company
        << QString::number(id);
  }
  return Lines(out);
}

TDemoAnswer GetC2(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const TDemoCustomer* c = d.Customer(IdParam(lines, "uid"));
  if (!user || !c || !d.CanSeeCustomer(*user, *c)) return Zero();
  // Fields 0 to 20; the console reads neither 9 (the licence's start date) nor 13 (the seller).
  return Lines({QString::number(c->Id),
                c->Company,
                c->PostalAddress,
                c->PostalCode,
                c->City,
                c->Phone,
                c->Email,
                c->SellerText,
                c->Contact,
                c->Created,
                QStringLiteral("%1|%2").arg(c->Workstations.size()).arg(d.UsedBytes(*c)),
                QString::number(c->CapacityBytes),
                c->LicenceType,
                QString::number(c->SellerId),
                c->LicenceUser,
                c->LicenceType,
                c->Note,
                c->Demo ? QStringLiteral("1") : QStringLiteral("0"),
                c->LicencePassword,
                c->Contract,
                c->BusinessId});
}

TDemoAnswer UC2(TDemoDirectory& d, const TDemoRequest& request) {
  // Decoding comes before authentication, so a malformed value answers "0" without checking who
  // asked.
  const std::optional<TLines> lines = DecodeValues(request.SingleByteLines());
  if (!lines) return Zero();
  const TDemoUser* user = Authenticate(*lines, QStringLiteral("us"), QStringLiteral("pwd"));
  TDemoCustomer* c = d.Customer(IdParam(*lines, "uid"));
  if (!user || !c || !d.CanChangeCustomer(*user, *c)) return Zero();
  // Only parameters that are present overwrite a field, so a partial update keeps the other
  // fields.
  auto take = [&lines](const char* name, QString& field) {
    if (HasParam(*lines, QString::fromLatin1(name))) field = Param(*lines, QString::fromLatin1(name));
  };
  // A missing or blank company refuses the update before any field changes.
  if (Param(*lines, QStringLiteral("comp")).trimmed().isEmpty()) return Zero();
  take("comp", c->Company);
  take("addr", c->PostalAddress);
  take("pc", c->PostalCode);
  take("ci", c->City);
  take("puh", c->Phone);
  take("con", c->Contact);
  take("sel", c->SellerText);
  take("em", c->Email);
  take("memo", c->Note);
  take("snro", c->Contract);
  take("ytunnus", c->BusinessId);
  if (HasParam(*lines, QStringLiteral("lic"))) {
    c->LicenceType = Param(*lines, QStringLiteral("lic"));
    // The capacity is replaced only when the display form names one. An unknown type such as "foo"
    // is stored, but the old capacity stays.
    if (const qint64 capacity = LicenceCapacity(c->LicenceType)) c->CapacityBytes = capacity;
  }
  // Any value other than "1" clears the flag, for example "true".
  if (HasParam(*lines, QStringLiteral("dis"))) c->Disabled = Param(*lines, QStringLiteral("dis")) == u"1";
  if (HasParam(*lines, QStringLiteral("demo"))) c->Demo = Param(*lines, QStringLiteral("demo")) == u"1";
  return Answer({QStringLiteral("1")});
}

// Success is "0" here, so a refusal must never read as one.
TDemoAnswer SUTR(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  // Checks run in order: credentials, then existence and visibility, then the right to change. A
  // hidden customer gets the same message as a missing one.
  if (!user) return ServiceError(kBadCredentials);
  const TDemoCustomer* c = d.Customer(IdParam(lines, "uid"));
  if (!c || !d.CanSeeCustomer(*user, *c)) return ServiceError(QStringLiteral("Asiakasta ei löydy."));
  if (!d.CanChangeCustomer(*user, *c)) return ServiceError(QStringLiteral("Ei oikeutta poistaa asiakasta."));
  // c is not used after the removal.
  d.RemoveCustomer(c->Id);
  return Zero();
}

// --- workstations ----------------------------------------------------------------------------

const TDemoWorkstation* VisibleWorkstation(const TDemoDirectory& d, const TDemoUser* user, int id) {
  // An unknown workstation, a missing owner or a null user all give null, which callers answer
  // with "0".
  const TDemoWorkstation* w = d.Workstation(id);
  const TDemoCustomer* owner = w ? d.Customer(w->CustomerId) : nullptr;
  return user && owner && d.CanSeeCustomer(*user, *owner) ? w : nullptr;
}

TDemoAnswer AllWs(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const TDemoCustomer* c = d.Customer(IdParam(lines, "cid"));
  if (!user || !c || !d.CanSeeCustomer(*user, *c)) return Zero();
  TLines out;
  for (int id : c->Workstations) {
    // Four lines per workstation, in the licence's order.
    const TDemoWorkstation& w = *d.Workstation(id);
    // A workstation in no group has neither a group identifier nor a group name.
    out << w.Name << QString::number(w.Id) << (w.GroupId ? QString::number(w.GroupId) : QString())
        << w.GroupName;
  }
  return Lines(out);
}

TDemoAnswer GetWs(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const TDemoWorkstation* w = VisibleWorkstation(d, user, IdParam(lines, "wsid"));
  if (!w) return Zero();
  const QList<TDemoRun> runs = d.Runs(*w);
  // Interrupted runs (state 2) count as neither completed nor failed.
  int completed = 0, failed = 0;
  for (const TDemoRun& run : runs) {
    completed += run.State == 1;
    failed += run.State == 0;
  }
  // Twelve lines: used bytes, version, system, the latest run's start, end, files, skipped and
  // state, then the completed and failed counts, report address and user name.
  TLines out{QString::number(w->UsedBytes), w->ClientVersion, w->System};
  if (runs.isEmpty()) {
    // With no runs, start, end and state are blank, and files and skipped are 0.
    out << QString() << QString() << QStringLiteral("0") << QStringLiteral("0") << QString();
  } else {
    // Runs lists the latest run first.
    const TDemoRun& latest = runs.first();
    out << Time(latest.Start) << Time(latest.End) << QString::number(latest.Files)
        << QString::number(latest.Skipped) << QString::number(latest.State);
  }
  out << QString::number(completed) << QString::number(failed) << w->ReportEmail << w->UserName;
  return Lines(out);
}

// Success is "0" here, so a refusal must never read as one.
TDemoAnswer UPDWSINFO(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  // The user name comes under "usr" here. A refusal is "-1" because "0" means success.
  const TDemoUser* user = Authenticate(lines, QStringLiteral("usr"), QStringLiteral("pwd"));
  TDemoWorkstation* w = d.Workstation(IdParam(lines, "wid"));
  if (!user || !w || !d.CanChangeWorkstation(*user, *w)) return Answer({QStringLiteral("-1")});
  // Both values are stored trimmed, and a blank value is accepted.
  w->ReportEmail = Param(lines, QStringLiteral("email")).trimmed();
  w->UserName = Param(lines, QStringLiteral("username")).trimmed();
  return Zero();
}

TDemoAnswer GetWsStat(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const TDemoWorkstation* w = VisibleWorkstation(d, user, IdParam(lines, "wsid"));
  if (!w) return Zero();
  TLines out;
  const QList<TDemoRun> runs = d.Runs(*w);
  for (int i = 0; i < runs.size(); ++i) {
    const TDemoRun& run = runs[i];
    // Keys are numbered from 1 for the latest run. Two runs give ST1 to TYP1 followed by ST2 to
    // TYP2, eight lines per run.
    const QString n = QString::number(i + 1);
    out << QStringLiteral("ST") + n + u'=' + Time(run.Start)
        << QStringLiteral("END") + n + u'=' + Time(run.End)
        << QStringLiteral("F") + n + u'=' + QString::number(run.Files)
        << QStringLiteral("HDL") + n + u'=' + QString::number(run.Handled)
        << QStringLiteral("E") + n + u'=' + QString::number(run.Skipped)
        << QStringLiteral("ID") + n + u'=' + QString::number(run.Id)
        << QStringLiteral("STA") + n + u'=' + QString::number(run.State)
        << QStringLiteral("TYP") + n + u'=' + run.Kind;
  }
  return Lines(out);
}

TDemoAnswer GetWsFailed2(TDemoDirectory& d, const TDemoRequest& request) {
  const TLines lines = request.SingleByteLines();
  const TDemoUser* user = Authenticate(lines, QStringLiteral("us"), QStringLiteral("pwd"));
  const TDemoWorkstation* w = VisibleWorkstation(d, user, IdParam(lines, "wsid"));
  if (!w) return Zero();
  const QString sid = Param(lines, QStringLiteral("sid"));
  const QString stime = Param(lines, QStringLiteral("stime"));
  for (const TDemoRun& run : d.Runs(*w)) {
    // The run is named by its identifier and its start time, both as the service wrote them.
    if (QString::number(run.Id) != sid || ServiceTimeText(run.Start) != stime) continue;
    TLines out;
    // Two lines per file: path, then error text. A run that went well has none and answers "0".
    for (const TDemoFailedFile& file : d.FailedFiles(*w, run)) out << file.first << file.second;
    return Lines(out);
  }
  // No run matches both the identifier and the start time.
  return Zero();
}

}  // namespace

void TDemoDirectory::RegisterCommands(TDemoServer& server) {
  using THandler = TDemoAnswer (*)(TDemoDirectory&, const TDemoRequest&);
  // The AllS and AllSG lambdas capture nothing, so they convert to the plain function pointer
  // type.
  const std::pair<const char*, THandler> commands[] = {
      {"AllS", [](TDemoDirectory& d, const TDemoRequest& r) { return AllS(d, r, false); }},
      {"AllSG", [](TDemoDirectory& d, const TDemoRequest& r) { return AllS(d, r, true); }},
      {"GetS", GetS},
      {"US", US},
      {"AllC2", AllC2},
      {"GetC2", GetC2},
      {"UC2", UC2},
      {"SUTR", SUTR},
      {"AllWs", AllWs},
      {"GetWs", GetWs},
      {"UPDWSINFO", UPDWSINFO},
      {"GetWsStat", GetWsStat},
      {"GetWsFailed2", GetWsFailed2},
  };
  for (const auto& [command, handler] : commands) {
    // The handler is copied into the capture because a C++17 lambda cannot capture a structured
    // binding. The server keeps a pointer to this directory, which must outlive those handlers.
    server.Register(
        TEndpoint::Directory, QString::fromLatin1(command),
        [this, handler = handler](const TDemoRequest& request) { return handler(*this, request); });
  }
}

}  // namespace tallimo::demo
