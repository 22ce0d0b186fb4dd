/*
 * Builds the sign-in request lines and reads the service's line-based answer into the session.
 * PasswordHash and LoginParams produce what is sent. ApplyLoginAnswer turns the answer into one
 * outcome, writing session fields as each check passes.
 */
#include "app/login.h"

#include <QCryptographicHash>

#include "service/code_page.h"
#include "service/form_encoding.h"
#include "service/text_lines.h"

namespace tallimo {

QString PasswordHash(const QString& password) {
  // The password is trimmed before encoding, so "pw " and "pw" hash alike. The 64-byte digest
  // becomes 128 hex characters.
  const QByteArray digest =
      QCryptographicHash::hash(ToWindows1252(password.trimmed()), QCryptographicHash::Sha512);
  return QString::fromLatin1(digest.toHex().toUpper());
}

QStringList LoginParams(const QString& userName, const QString& passwordHash, const QString& version) {
  // The user name is trimmed here as it is in the session. Only the "ver=" line goes out
  // unencoded.
  return {UriParamEncode(QStringLiteral("us=") + userName.trimmed()),
          UriParamEncode(QStringLiteral("pwd=") + passwordHash), QStringLiteral("ver=") + version};
}

TLoginOutcome ApplyLoginAnswer(const QByteArray& answer, const QString& userName, const QString& passwordHash,
                               TSession& session) {
  if (answer.isEmpty()) return TLoginOutcome::EmptyAnswer;
  // An answer of little else but line breaks is no sign-in answer: read as a failed connection.
  const std::optional<QStringList> bounded = BoundedLines(QString::fromUtf8(answer));
  if (!bounded) return TLoginOutcome::EmptyAnswer;
  const QStringList& lines = *bounded;
  if (lines.isEmpty()) return TLoginOutcome::NoLines;
  // A first line of "0" or "55" is a refusal, checked before any field is read.
  if (lines.first() == u"0" || lines.first() == u"55") return TLoginOutcome::Refused;

  int prf = 0;
  if (!ParseDecimalInt(ValueOf(lines, u"Prf"), prf)) return TLoginOutcome::BadProfile;
  // Prf is stored before the sign check, so a profile of 0 or below still lands in the session.
  session.Prf = prf;
  if (prf <= 0) return TLoginOutcome::ProfileNotPositive;
  session.Prfname = ValueOf(lines, u"Prfname");
  session.Seid = ValueOf(lines, u"Seid");
  session.GUI = ValueOf(lines, u"GUI");
  qint64 seid = 0;
  // The seller id is only checked as a number; the session keeps its text.
  if (!ParseDecimalInt64(session.Seid, seid)) return TLoginOutcome::BadSellerId;
  session.Lics = ValueOf(lines, u"Lics");
  session.UserName = userName.trimmed();
  session.PasswordHash = passwordHash;
  return TLoginOutcome::Accepted;
}

}  // namespace tallimo
