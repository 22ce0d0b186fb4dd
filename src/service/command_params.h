#pragma once

#include <QString>
#include <QStringList>

namespace tallimo {

// The parameter lines of one service command, in the order they are added. Every command starts
// with the signed-in user's credentials, under the names that command knows them by:
//   Send(QStringLiteral("GetS"), TCommandParams::WithSeller(u"us").Add(u"vseid", id));
class TCommandParams {
 public:
  // How a command writes its values on their lines (a percent-encoding, say); null for as they are.
  using TValueForm = QString (*)(const QString& value);

  // The user name and the password hash.
  static TCommandParams Credentials(QStringView userParam, QStringView passwordParam = u"pwd");
  // The same for a command that takes every value, the credentials' too, in the form `form`.
  static TCommandParams Credentials(QStringView userParam, QStringView passwordParam, TValueForm form);
  // The same in the service Base64 form, the hash enciphered by the fixed-key cipher first.
  static TCommandParams CipheredCredentials(QStringView userParam, QStringView passwordParam);
  // The credentials, then the profile level ("pid") and the user's own seller ("seid").
  static TCommandParams WithSeller(QStringView userParam);

  // One "name=value" line, the value in the command's form; a line break inside the value
  // becomes a blank.
  TCommandParams& Add(QStringView name, const QString& value);
  // The last line of a command whose service reads that parameter to the end of the body: the
  // value keeps its line breaks, each written as CR LF.
  TCommandParams& AddLastText(QStringView name, const QString& value);

  const QStringList& Lines() const& { return lines_; }
  QStringList Lines() && { return std::move(lines_); }
  operator QStringList() const& { return lines_; }
  operator QStringList() && { return std::move(lines_); }

 private:
  QStringList lines_;
  TValueForm form_ = nullptr;
};

// A parameter value as it goes on its line. The service reads one parameter per line, so every
// line break (CR LF, CR or LF) becomes one blank rather than starting a line of its own.
QString SingleLineValue(const QString& value);

}  // namespace tallimo
