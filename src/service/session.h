#pragma once

#include <QString>

namespace tallimo {

// Who is signed in: filled by the sign-in window, unchanged for the rest of the run (but for
// GroupAdmin, which the start-up derives from it). Texts are stored as received.
struct TSession {
  int Prf = 0;              // profile level 1..5
  QString Prfname;          // display name
  QString Seid;             // own seller identifier (decimal text)
  QString GUI;              // feature flags, tested as case-insensitive substrings
  QString Lics;             // licence types the user may give, comma-separated
  QString UserName;         // without surrounding blanks
  QString PasswordHash;     // SHA-512 of the password, 128 upper-case hex digits
  bool GroupAdmin = false;  // profile level 2 with "GRPADMIN"

  bool HasFlag(const QString& flag) const { return GUI.contains(flag, Qt::CaseInsensitive); }
};

TSession& Session();

}  // namespace tallimo
