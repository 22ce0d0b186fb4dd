#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "service/session.h"

namespace tallimo {

// SHA-512 of the password without surrounding blanks, as Windows-1252 bytes; 128 upper-case hex digits.
QString PasswordHash(const QString& password);

// The three lines of the sign-in request: "us=" and "pwd=" lines URI-encoded, "ver=" as it is.
QStringList LoginParams(const QString& userName, const QString& passwordHash, const QString& version);

enum class TLoginOutcome {
  Accepted,
  EmptyAnswer,         // error "Yhteysvirhe, ole hyvä ja yritä uudelleen."
  NoLines,             // nothing shown
  Refused,             // "Virheellinen käyttäjätunnus tai salasana!"
  BadProfile,          // "Prf" missing or not an integer: the same error as an empty answer
  ProfileNotPositive,  // nothing shown, the window stays open
  BadSellerId,         // "Seid" missing or not an integer: the same error as an empty answer
};

// Reads the sign-in answer into `session`, field by field in the service's order, so a refused
// attempt may leave some fields of its own behind (a later successful one replaces them all).
TLoginOutcome ApplyLoginAnswer(const QByteArray& answer, const QString& userName, const QString& passwordHash,
                               TSession& session);

}  // namespace tallimo
