#pragma once

// The user the GUI tests sign in as, and what the console then sends with every directory command.
// Needs only QtCore, so core tests can use it too.
#include <QByteArray>
#include <QString>

namespace tallimo::test {

inline const QString kUserName = QStringLiteral("testi");
inline const QString kPassword = QStringLiteral("salasana");
// SHA-512 of kPassword in upper-case hex, as the sign-in sends it (test_login checks the hashing).
inline const QByteArray kHash =
    "0E8E646B38387254E1F677D4DF3CA290B03318440B87F4D45D67FE7B7C76A6316CF616FB155A61BB489C8EAE829B837AE460421C"
    "31C450BDDC02DAEE1EE3D609";

// The first lines of every directory command after signing in as kUserName with profile level
// `prf` (the sign-in answer's default seller id, 1001).
inline QByteArray CommonLines(int prf) {
  return "us=testi\r\npwd=" + kHash + "\r\npid=" + QByteArray::number(prf) + "\r\nseid=1001\r\n";
}
// The same for a level-1 user.
inline const QByteArray kCommon = CommonLines(1);

}  // namespace tallimo::test
