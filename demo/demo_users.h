#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tallimo::demo {

class TDemoServer;

// One demo user per profile level and layout; every password is "demo".
struct TDemoUser {
  QString UserName;
  QString Password;
  int Prf = 0;
  QString Prfname;
  QString Seid;
  QString GUI;
  QString Lics;
  QString CustomerId;  // profile level 4: the one licence this user administers
};

const QList<TDemoUser>& DemoUsers();

// The user whose name and SHA-512 password hash these are; nullptr when none matches.
const TDemoUser* FindUser(const QString& userName, const QString& passwordHash);

// The user a command's parameter lines authenticate (`userParam` is "us", "username", "usr" or
// "sUsr"; the hash is in "pwd" or "sPwd"). nullptr when the credentials are wrong.
const TDemoUser* Authenticate(const QStringList& lines, const QString& userParam,
                              const QString& passwordParam);

// "CP": the sign-in command.
void RegisterSignIn(TDemoServer& server);

}  // namespace tallimo::demo
