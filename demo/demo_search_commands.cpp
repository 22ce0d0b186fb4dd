// The search of the demo service: sellers, customers and workstations found by free text in the
// directory, answered in the service's Base64 form.
#include "demo_search_commands.h"

#include "demo_directory.h"
#include "demo_server.h"
#include "demo_users.h"
#include "service/encodings.h"
#include "service/text_lines.h"

namespace tallimo::demo {
namespace {

// The service stops listing there; a search that broad is narrowed by the user.
constexpr int kMaxHits = 500;

bool Matches(const QString& text, const QString& wanted) {
  return wanted.isEmpty() || text.contains(wanted, Qt::CaseInsensitive);
}

// The reseller a seller sells under: the administrator of its seller group, or itself.
const TDemoSeller& ResellerOf(const TDemoDirectory& d, const TDemoSeller& seller) {
  const TDemoSeller* admin = seller.GroupId != 0 ? d.Seller(seller.GroupId) : nullptr;
  return admin ? *admin : seller;
}

QString KindOf(const TDemoCustomer& c) {
  return c.Demo ? QStringLiteral("1") : c.Partner ? QStringLiteral("2") : QStringLiteral("0");
}

// "usr", "pwd", "p1" (seller), "p2" (customer name or licence user name) and "p3" (workstation
// name or report e-mail), each percent-encoded. Customers of the matching sellers are hits; with
// a workstation text their matching workstations are. Eleven lines per hit, the whole Base64;
// "-1" for wrong credentials. Nothing to search for finds nothing.
TDemoAnswer SEARCH2(TDemoDirectory& d, const TDemoRequest& request) {
  const QStringList lines = request.SingleByteLines();
  auto value = [&lines](const char* name) {
    return PercentDecode(Param(lines, QString::fromLatin1(name)), false);
  };
  const TDemoUser* user = FindUser(value("usr"), value("pwd"));
  if (!user) return TDemoAnswer::Text(QStringLiteral("-1"));
  const QString sellerText = value("p1").trimmed();
  const QString customerText = value("p2").trimmed();
  const QString workstationText = value("p3").trimmed();

  QStringList out;
  int hits = 0;
  auto add = [&](const TDemoSeller& seller, const TDemoCustomer& c, const TDemoWorkstation* w) {
    out << QString::number(seller.Id) << QString::number(c.Id) << (w ? QString::number(w->Id) : QString())
        << ResellerOf(d, seller).Name << c.Company << c.LicenceUser
        << (c.Disabled ? QStringLiteral("1") : QStringLiteral("0")) << KindOf(c) << seller.Name
        << (w ? w->Name : QString()) << (w && !w->ReportEmail.isEmpty() ? w->ReportEmail : c.Email);
    ++hits;
  };
  if (!sellerText.isEmpty() || !customerText.isEmpty() || !workstationText.isEmpty()) {
    for (const auto& [sellerId, seller] : d.Sellers()) {
      if (!Matches(seller.Name, sellerText) && !Matches(ResellerOf(d, seller).Name, sellerText)) continue;
      for (int customerId : seller.Customers) {
        const TDemoCustomer* c = d.Customer(customerId);
        if (!c || !d.CanSeeCustomer(*user, *c)) continue;
        if (!Matches(c->Company, customerText) && !Matches(c->LicenceUser, customerText)) continue;
        if (workstationText.isEmpty()) {
          if (hits < kMaxHits) add(seller, *c, nullptr);
          continue;
        }
        for (int workstationId : c->Workstations) {
          const TDemoWorkstation* w = d.Workstation(workstationId);
          if (!w || hits >= kMaxHits) continue;
          if (Matches(w->Name, workstationText) || Matches(w->ReportEmail, workstationText))
            add(seller, *c, w);
        }
      }
    }
  }
  return TDemoAnswer::Text(Encode64(QString::fromLatin1(JoinLines(out).toUtf8())));
}

}  // namespace

void RegisterSearchCommands(TDemoServer& server, TDemoDirectory& directory) {
  TDemoDirectory* d = &directory;
  server.Register(TEndpoint::Admin, QStringLiteral("SEARCH2"),
                  [d](const TDemoRequest& r) { return SEARCH2(*d, r); });
}

}  // namespace tallimo::demo
