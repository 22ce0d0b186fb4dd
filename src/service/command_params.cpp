/*
 * Builds the "name=value" lines of one service command. The static factories start a list with the
 * credentials from Session() and set the value form. Add and AddLastText then append lines in call
 * order. Add passes each value through that form first and SingleLineValue second, so a form
 * cannot bring a line break back.
 */
#include "service/command_params.h"

#include "service/encodings.h"
#include "service/session.h"

namespace tallimo {

TCommandParams TCommandParams::Credentials(QStringView userParam, QStringView passwordParam) {
  return Credentials(userParam, passwordParam, nullptr);
}

TCommandParams TCommandParams::Credentials(QStringView userParam, QStringView passwordParam,
                                           TValueForm form) {
  const TSession& s = Session();
  TCommandParams params;
  params.form_ = form;
  params.Add(userParam, s.UserName).Add(passwordParam, s.PasswordHash);
  return params;
}

TCommandParams TCommandParams::CipheredCredentials(QStringView userParam, QStringView passwordParam) {
  const TSession& s = Session();
  TCommandParams params;
  // Set before the two Adds below, so the user name and the enciphered hash both come out in
  // Base64.
  params.form_ = &Encode64;
  params.Add(userParam, s.UserName).Add(passwordParam, FixedKeyCipher(s.PasswordHash));
  return params;
}

TCommandParams TCommandParams::WithSeller(QStringView userParam) {
  const TSession& s = Session();
  // The plain credentials with no value form, so "pid" and "seid" are also written as they are.
  TCommandParams params = Credentials(userParam);
  params.Add(u"pid", QString::number(s.Prf)).Add(u"seid", s.Seid);
  return params;
}

TCommandParams& TCommandParams::Add(QStringView name, const QString& value) {
  lines_.append(name.toString() + u'=' + SingleLineValue(form_ ? form_(value) : value));
  return *this;
}

TCommandParams& TCommandParams::AddLastText(QStringView name, const QString& value) {
  QString text = value;
  // Every break becomes LF first, so the next replace cannot double an existing CR LF: "a\r\nb\rc"
  // becomes "a\nb\nc", then "a\r\nb\r\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  text.replace(u'\n', QStringLiteral("\r\n"));
  // Unlike Add, the command's value form is not applied here.
  lines_.append(name.toString() + u'=' + text);
  return *this;
}

QString SingleLineValue(const QString& value) {
  if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == u'\r' || c == u'\n') {
      out += u' ';
      // A CR LF pair gives one blank, so "a\r\nb" becomes "a b", not "a  b".
      if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace tallimo
