/*
 * Sends the workstation pane's own service requests and turns their raw answers into values and
 * user messages. Each request function builds its parameters with TCommandParams, posts them to
 * the admin or directory endpoint through a new TRequester, and decodes the answer as UTF-8. A
 * paired function then maps that answer to text: DeletionMessage, JoinGroupMessage and FileCountOf
 * each return empty text on success. Callers send the request first and pass its result to the
 * matching message function.
 */
#include "accounts/workstation_commands.h"

#include "service/command_params.h"
#include "service/endpoints.h"
#include "service/requester.h"
#include "service/text_lines.h"

namespace tallimo {
namespace {

QString AnswerText(const QByteArray& answer) {
  // Runs the decoded answer through WithoutLineEnd, so callers compare a bare code such as "1".
  return WithoutLineEnd(QString::fromUtf8(answer));
}

}  // namespace

TWorkstationGroups ReadWorkstationGroups(const QStringList& lines) {
  TWorkstationGroups result;
  // Checked first so the caller can tell a refusal from an empty group list.
  if (lines.size() == 1 && lines[0] == u"-1") {
    result.Refused = true;
    return result;
  }
  const QString joined = lines.join(u',');
  // Joining with commas catches both an empty answer and a lone "0"; either one leaves Refused
  // false, no groups and SelectedGroup 0.
  if (joined.isEmpty() || joined == u"0") return result;
  for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
    int id = 0;
    if (!ParseDecimalInt(lines[i + 1], id)) continue;
    const bool member = lines[i + 2] == u"1";
    result.Groups.append(TWorkstationGroup{lines[i], id, member});
    // Each member flag overwrites SelectedGroup, so when several groups are flagged the last one
    // wins.
    if (member) result.SelectedGroup = id;
  }
  return result;
}

TWorkstationGroups RequestWorkstationGroups(const QString& wid) {
  const QStringList params = TCommandParams::Credentials(u"sUsr", u"sPwd").Add(u"wid", wid);
  QByteArray answer;
  TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("GETGROUPS"), params, answer);
  // An answer of little else but line breaks is read as a refusal.
  const std::optional<QStringList> lines = BoundedLines(QString::fromUtf8(answer));
  // An answer that BoundedLines rejects is passed on as a lone "-1", so it becomes Refused through
  // the same path.
  return lines ? ReadWorkstationGroups(*lines) : ReadWorkstationGroups({QStringLiteral("-1")});
}

QString DeleteWorkstation(const QString& wid, const QString& wname) {
  const QStringList params = TCommandParams::Credentials(u"usr").Add(u"wid", wid).Add(u"wname", wname);
  QByteArray answer;
  TRequester().DoFileRequestV3(DirectoryEndpoint() + QStringLiteral("DELWS"), params, answer);
  const QString result = AnswerText(answer);
  // An empty answer is turned into "-1", so DeletionMessage shows the general error rather than
  // the missing-right text.
  return result.isEmpty() ? QStringLiteral("-1") : result;
}

QString DeletionQuestion(const QString& name, const QString& id) {
  return QStringLiteral("Oletko varma, että haluat poistaa asematunnuksen %1 [ID %2] ?").arg(name, id);
}

QString DeletionMessage(const QString& result, const QString& name, const QString& id) {
  if (result == u"1") return {};
  if (result == u"-1") return QStringLiteral("Asematunnuksen poistossa tapahtui virhe.");
  if (result == u"0") return QStringLiteral("Asematunnusta %1 [ID %2] ei voitu poistaa.").arg(name, id);
  return QStringLiteral("Asematunnuksen %1 [ID %2] poistoon ei ole riittäviä oikeuksia.").arg(name, id);
}

QString JoinWorkstationToGroup(const QString& wid, int gid, const QString& licence) {
  const QStringList params = TCommandParams::Credentials(u"sUsr", u"sPwd")
                                 .Add(u"wid", wid)
                                 .Add(u"gid", QString::number(gid))
                                 .Add(u"lic", licence);
  QByteArray answer;
  TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("KX_JOINTOGROUP"), params, answer);
  return AnswerText(answer);
}

QString JoinGroupMessage(const QString& answer) {
  // An empty answer is the admin endpoint's refusal: reading it as a join would report a failure
  // as done.
  if (answer.isEmpty() || answer == u"-1")
    return QStringLiteral("Työaseman liittäminen ryhmään ei onnistunut");
  if (answer == u"-2") return QStringLiteral("Työasemaa ei voitu liittää ryhmään jota ei ole olemassa");
  return {};
}

QString RequestFileCount(const QString& wid) {
  const QStringList params = TCommandParams::Credentials(u"usr").Add(u"wid", wid);
  QByteArray answer;
  TRequester().DoFileRequestV4(AdminEndpoint() + QStringLiteral("WSFICNT"), params, answer);
  return AnswerText(answer);
}

TFileCount FileCountOf(const QString& answer) {
  // An empty answer and "-1" share the error message. Any other answer except "-2" is shown
  // unchanged as the count.
  if (answer.isEmpty() || answer == u"-1") return {QString(), QStringLiteral("Toiminnossa tapahtui virhe.")};
  if (answer == u"-2") return {QString(), QStringLiteral("Ei käyttöoikeutta.")};
  return {answer, QString()};
}

}  // namespace tallimo
