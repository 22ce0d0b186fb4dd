/*
 * Wraps the admin endpoint's group commands: listing, creating and removing groups, and reading
 * and writing a group's configuration sections. Each request builds its parameter lines through
 * TCommandParams with the session's credentials, sends them through a fresh TRequester and reads
 * the text answer. The create and remove helpers turn an answer into a message, or into none.
 * Values are encoded per command: Base64, the entity form, or with the hash enciphered.
 */
#include "groups/group_commands.h"

#include "service/command_params.h"
#include "service/encodings.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/session.h"
#include "service/text_lines.h"
#include "service/transport_error.h"

namespace tallimo {
namespace {

QString Command(const char16_t* name) {
  // The command name is appended directly to the admin endpoint's address.
  return AdminEndpoint() + QString::fromUtf16(name);
}

// An answer of little else but line breaks is not the service's: it is read as a refusal.
QStringList AnswerLines(const QString& text) {
  const std::optional<QStringList> lines = BoundedLines(text);
  // When BoundedLines rejects the text, callers get the single line "-1", the same as the
  // service's own refusal.
  return lines ? *lines : QStringList{QStringLiteral("-1")};
}

QString AnswerText(const QByteArray& answer) {
  // The answer is read as Latin-1, so each byte becomes one character, and the line end is dropped
  // so that "-1" with a trailing break still compares equal.
  return WithoutLineEnd(QString::fromLatin1(answer));
}

}  // namespace

TGroupListAnswer RequestGroupList(const QString& licence) {
  const QStringList params = TCommandParams::Credentials(u"sUsr", u"sPwd")
                                 .Add(u"sid", Encode64(Session().Seid))
                                 .Add(u"usr", Encode64(licence));
  QByteArray answer;
  TRequester().DoFileRequestV3(Command(u"GRPLIST"), params, answer);
  const QString text = AnswerText(answer);
  // A bare "-1" gives the first flag set and no lines. Any other answer is Base64-decoded and then
  // split into lines.
  if (text == u"-1") return {true, {}};
  return {false, AnswerLines(Decode64(text))};
}

QStringList RequestNewGroup(const QString& licence, const QString& name) {
  const QStringList params = TCommandParams::Credentials(u"sUsr", u"sPwd")
                                 .Add(u"Lic", Encode64(licence))
                                 .Add(u"Gname", Encode64(name));
  QStringList answer;
  TRequester().DoFileRequestV2(Command(u"NEWGROUP"), QStringLiteral("no64decode"), params, answer);
  return answer;
}

TGroupCommandMessage NewGroupMessage(const QStringList& answer) {
  // Lines are joined with commas, so only a one-line answer can match. For example, {"0"} gives
  // "0", but {"0",""} gives "0," and matches nothing.
  const QString joined = answer.join(u',');
  if (joined == u"-1")
    return {TGroupCommandMessage::Error,
            QStringLiteral("Uutta ryhmää ei voitu luoda. Tarkista internet-yhteys.")};
  if (joined == u"0") return {TGroupCommandMessage::Information, QStringLiteral("Ryhmä on jo olemassa.")};
  // Any other answer, success included, yields the default-constructed message.
  return {};
}

QStringList RequestRemoveGroup(const QString& licence, const QString& groupId) {
  // Every value in the service Base64 form, the hash enciphered first.
  const QStringList params =
      TCommandParams::CipheredCredentials(u"sUsr", u"sPwd").Add(u"Lic", licence).Add(u"Gid", groupId);
  QStringList answer;
  TRequester().DoFileRequestV2(Command(u"REMGRP"), QStringLiteral("no64decode"), params, answer);
  return answer;
}

TGroupCommandMessage RemoveGroupMessage(const QStringList& answer) {
  const QString joined = answer.join(u',');
  if (joined == u"-1") return {TGroupCommandMessage::Error, QStringLiteral("Ryhmää ei voitu poistaa.")};
  if (joined == u"1") return {TGroupCommandMessage::Information, QStringLiteral("Ryhmä on poistettu.")};
  return {};
}

bool RequestGroupSections(const QString& groupId, const QString& licence, TGroupSections& sections) {
  // A blank id returns false with no request sent, leaving the sections untouched.
  if (groupId.trimmed().isEmpty()) return false;
  try {
    const QStringList params = TCommandParams::Credentials(u"sUsr", u"sPwd")
                                   .Add(u"Gid", EntityParam(groupId))
                                   .Add(u"Lic", EntityParam(licence));
    QByteArray answer;
    TRequester().DoFileRequestV4(Command(u"GetGrpXML"), params, answer);
    const QStringList lines = AnswerLines(QString::fromUtf8(answer));
    const QString joined = lines.join(u',');
    // The group counts as found unless the joined answer is empty, "-1" or "0".
    const bool found = !(joined.isEmpty() || joined == u"-1" || joined == u"0");
    // Each fetched section is filled through its member pointer. When nothing is found, every one
    // of them is cleared, so stale text from an earlier group never remains.
    for (const TSectionName& section : kFetchedSections)
      sections.*section.Buffer = found ? EntityDecode(ValueOf(lines, QStringView(section.Name))) : QString();
    return found;
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("RequestGroupSetting: ") + ExceptionText(e));
    return false;
  }
}

bool PostGroupSections(const QString& groupId, const QString& licence, const TGroupSections& s) {
  // Every value in the entity form, the credentials' too.
  const QStringList params = TCommandParams::Credentials(u"sUsr", u"sPwd", &EntityParam)
                                 .Add(u"Gid", groupId)
                                 .Add(u"Lic", licence)
                                 .Add(u"VENFILTER_XML", s.VENFILTER_XML)
                                 .Add(u"VDDELTA_XML", s.VDDELTA_XML)
                                 .Add(u"VDDATANET_XML", s.VDDATANET_XML)
                                 .Add(u"VENGRPINFO_XML", s.VENGRPINFO_XML)
                                 .Add(u"VENCONF_XML", s.VENCONF_XML)
                                 .Add(u"VENALERT_XML", s.VENALERT_XML)
                                 .Add(u"VENDEL_XML", s.VENDEL_XML)
                                 .Add(u"VENVERDEL_XML", s.VENVERDEL_XML)
                                 .Add(u"VENTF_XML", s.VENTF_XML);
  QByteArray answer;
  // A request that reports failure ends here, without reading the answer.
  if (!TRequester().DoFileRequestV20(Command(u"SETGRPXML"), params, answer)) return false;
  // An empty answer is the admin endpoint's refusal, never an acceptance.
  const QString text = QString::fromUtf8(answer);
  // The check is a substring search. An answer containing "-1" or "False" anywhere is refused, and
  // so is an empty or blank one.
  return !text.trimmed().isEmpty() && !text.contains(QStringLiteral("-1")) &&
         !text.contains(QStringLiteral("False"));
}

}  // namespace tallimo
