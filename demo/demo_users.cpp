/*
 * Holds the fixed demo accounts and checks sign-ins against them. FindUser walks DemoUsers in
 * order, matching the name regardless of case and the password by its hash. Authenticate feeds
 * FindUser two named parameter lines, and the "CP" command answers the console's sign-in with the
 * matched user's profile fields.
 */
#include "demo_users.h"

#include <QCryptographicHash>

#include "demo_request.h"
#include "demo_server.h"

namespace tallimo::demo {
namespace {

const QString kLics = QStringLiteral("100M,500M,1G,5G,10G,50G,100G,VD2.5G");

// Upper-case hex of the SHA-512 of the password's Latin-1 bytes, 128 characters; the caller's hash
// must match it exactly, case included.
QString HashOf(const QString& password) {
  return QString::fromLatin1(
      QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Sha512).toHex().toUpper());
}

}  // namespace

const QList<TDemoUser>& DemoUsers() {
  // A function-local static, built on the first call, so the pointers FindUser returns stay valid
  // for the whole run.
  static const QList<TDemoUser> users = {
      {"palvelu", "demo", 1, "Vendrel Palvelu", "1001", "", kLics, ""},
      {"ryhma", "demo", 2, "Pohjolan IT-ryhmä", "1002", "GRPADMIN", kLics, ""},
      {"myyja", "demo", 2, "Tietoturva Kallio Oy", "1005", "", kLics, ""},
      {"jalleen", "demo", 3, "Savon Tietotekniikka", "1006", "", kLics, ""},
      {"asiakas", "demo", 4, "Rakennus Virtanen Oy", "1005", "", kLics, "20501"},
      {"raportti", "demo", 5, "Lapin Data Ky", "1007", "", kLics, ""},
      {"brontal", "demo", 1, "Kulvio Palvelu", "1001", "BRONTAL", kLics, ""},
  };
  return users;
}

const TDemoUser* FindUser(const QString& userName, const QString& passwordHash) {
  for (const TDemoUser& user : DemoUsers()) {
    if (user.UserName.compare(userName, Qt::CaseInsensitive) == 0 && HashOf(user.Password) == passwordHash) {
      return &user;
    }
  }
  return nullptr;
}

const TDemoUser* Authenticate(const QStringList& lines, const QString& userParam,
                              const QString& passwordParam) {
  return FindUser(Param(lines, userParam), Param(lines, passwordParam));
}

void RegisterSignIn(TDemoServer& server) {
  server.Register(TEndpoint::Directory, QStringLiteral("CP"), [](const TDemoRequest& request) {
    const QStringList lines = request.SingleByteLines();
    // The "us" and "pwd" lines arrive URI-encoded.
    const TDemoUser* user = FindUser(PercentDecode(Param(lines, QStringLiteral("us")), false),
                                     PercentDecode(Param(lines, QStringLiteral("pwd")), false));
    // Wrong credentials get the single line "0"; a match gets five key=value lines in a fixed
    // order.
    if (!user) return TDemoAnswer::Lines({QStringLiteral("0")});
    return TDemoAnswer::Lines({
        QStringLiteral("Prf=%1").arg(user->Prf),
        QStringLiteral("Prfname=") + user->Prfname,
        QStringLiteral("Seid=") + user->Seid,
        QStringLiteral("GUI=") + user->GUI,
        QStringLiteral("Lics=") + user->Lics,
    });
  });
}

}  // namespace tallimo::demo
