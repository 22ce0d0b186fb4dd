#include "accounts/worker.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include "accounts/directory_lists.h"
#include "platform/dialogs.h"
#include "service/session.h"
#include "service/encodings.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/transport_error.h"
#include "service/wait_cursor.h"

namespace tallimo {
namespace {

QString Line(const QString& name, const QString& value) {
  return name + u'=' + SingleLineValue(value);
}

// The user under `userParam`, then "pwd", "pid" and "seid": the start of every command but the
// workstation update.
QStringList CommonParams(const QString& userParam) {
  const TSession& s = Session();
  return {Line(userParam, s.UserName), Line(QStringLiteral("pwd"), s.PasswordHash),
          Line(QStringLiteral("pid"), QString::number(s.Prf)), Line(QStringLiteral("seid"), s.Seid)};
}

QStringList UsParams() {
  return CommonParams(QStringLiteral("us"));
}

// Shows a "55" answer; true when it was one.
bool ShowIfServiceError(const QStringList& answer) {
  if (!IsServiceError(answer)) return false;
  ShowError(ServiceErrorText(answer));
  return true;
}

void AppendIfAny(TListRows& list, QList<TListRow>&& rows) {
  if (!rows.isEmpty()) list.AppendRows(std::move(rows));
}

}  // namespace

QString SingleLineValue(const QString& value) {
  if (!value.contains(u'\r') && !value.contains(u'\n')) return value;
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == u'\r' || c == u'\n') {
      out += u' ';
      if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<QString> ServiceStartTime(QStringView astime) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})(?: +(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  const QRegularExpressionMatch m = pattern.match(astime.trimmed().toString());
  if (!m.hasMatch()) return std::nullopt;
  const QDate date(m.capturedView(3).toInt(), m.capturedView(2).toInt(), m.capturedView(1).toInt());
  const QTime time(m.capturedView(4).toInt(), m.capturedView(5).toInt(), m.capturedView(6).toInt());
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
  if (time == QTime(0, 0)) return day;
  return day + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QStringList TWorker::Send(const QString& command, const QStringList& params) {
  QStringList answer;
  Requester.DoRequest(command, DirectoryEndpoint(), params, answer);
  return answer;
}

bool TWorker::SellerList(const QString& command, TListRows& Alistview) {
  QStringList answer = Send(command, CommonParams(QStringLiteral("username")));
  if (answer.size() == 1) return true;
  if (ShowIfServiceError(answer)) return false;
  AppendIfAny(Alistview, SellerRows(std::move(answer)));
  return true;
}

bool TWorker::UpdateResult(const QString& command, const QStringList& params, QStringView success) {
  const QStringList answer = Send(command, params);
  if (!answer.isEmpty() && answer[0] == success) return true;
  if (answer.size() >= 2 && answer[0] == u"55") ShowError(ServiceErrorText(answer));
  return false;
}

bool TWorker::GetAllsellers(TListRows& Alistview) {
  return SellerList(QStringLiteral("AllS"), Alistview);
}

bool TWorker::GetAllsellersFromGroup(TListRows& Alistview) {
  return SellerList(QStringLiteral("AllSG"), Alistview);
}

bool TWorker::GetSeller(const QString& aseid, QStringList& Alist) {
  Alist = Send(QStringLiteral("GetS"), UsParams() << Line(QStringLiteral("vseid"), aseid));
  return true;
}

bool TWorker::UpdateSeller(const QString& ASeid, const QString& SE_NAME, const QString& SE_ADDRESS,
                           const QString& SE_VISITADDRESS, const QString& SE_POSTALCODE,
                           const QString& SE_CITY, const QString& SE_PHONE, const QString& SE_FAX,
                           const QString& SE_CONTACT, const QString& SE_CONPHONE, const QString& SE_EMAIL,
                           const QString& SE_BILLID, const QString& SE_QUOTA) {
  QStringList params = UsParams();
  params << Line(QStringLiteral("vseid"), ASeid) << Line(QStringLiteral("name"), SE_NAME)
         << Line(QStringLiteral("addr"), SE_ADDRESS) << Line(QStringLiteral("vaddr"), SE_VISITADDRESS)
         << Line(QStringLiteral("pc"), SE_POSTALCODE) << Line(QStringLiteral("ci"), SE_CITY)
         << Line(QStringLiteral("puh"), SE_PHONE) << Line(QStringLiteral("fax"), SE_FAX)
         << Line(QStringLiteral("con"), SE_CONTACT) << Line(QStringLiteral("cpuh"), SE_CONPHONE)
         << Line(QStringLiteral("em"), SE_EMAIL) << Line(QStringLiteral("bid"), SE_BILLID)
         << Line(QStringLiteral("squo"), SE_QUOTA);
  return UpdateResult(QStringLiteral("US"), params, u"1");
}

QString TWorker::GetAllClients(const QString& aseid, TListRows& Alistview, TListRows& Alistview2) {
  QStringList answer = Send(QStringLiteral("AllC2"), UsParams() << Line(QStringLiteral("vseid"), aseid));
  if (answer.isEmpty() || IsNothingFound(answer)) return QStringLiteral("0");
  if (ShowIfServiceError(answer)) return QStringLiteral("0");
  TWaitCursor wait;  // a large seller's list takes a moment to fill
  const QString count = QString::number(GroupCount(answer.size(), 3));
  TCustomerRows rows = CustomerRows(std::move(answer));
  AppendIfAny(Alistview, std::move(rows.InUse));
  AppendIfAny(Alistview2, std::move(rows.OutOfUse));
  return count;
}

bool TWorker::GetClient(const QString& acid, QStringList& Alist) {
  Alist = Send(QStringLiteral("GetC2"), UsParams() << Line(QStringLiteral("uid"), acid));
  return true;
}

bool TWorker::UpdateClient(const QString& AUid, const QString& U_Company, const QString& U_ADDRESS,
                           const QString& U_POSTALCODE, const QString& U_CITY, const QString& U_PHONE,
                           const QString& U_CONTACT, const QString& U_SELLER, const QString& U_EMAIL,
                           const QString& U_LICTYPE, const QString& U_DISABLED, const QString& U_MEMO,
                           const QString& U_DEMO, const QString& U_CONTRACT, const QString& U_YTUNNUS) {
  // The plain lines first, then every value in the Base64 form (line breaks already gone, so
  // the service never stores a value that would split a record line when read back).
  QStringList params = UsParams();
  params << Line(QStringLiteral("uid"), AUid) << Line(QStringLiteral("comp"), U_Company)
         << Line(QStringLiteral("addr"), U_ADDRESS) << Line(QStringLiteral("pc"), U_POSTALCODE)
         << Line(QStringLiteral("ci"), U_CITY) << Line(QStringLiteral("puh"), U_PHONE)
         << Line(QStringLiteral("con"), U_CONTACT) << Line(QStringLiteral("sel"), U_SELLER)
         << Line(QStringLiteral("em"), U_EMAIL) << Line(QStringLiteral("dis"), U_DISABLED)
         << Line(QStringLiteral("lic"), U_LICTYPE) << Line(QStringLiteral("memo"), U_MEMO)
         << Line(QStringLiteral("demo"), U_DEMO) << Line(QStringLiteral("snro"), U_CONTRACT)
         << Line(QStringLiteral("ytunnus"), U_YTUNNUS);
  for (QString& line : params) {
    const qsizetype eq = line.indexOf(u'=');
    line = line.left(eq + 1) + Encode64(line.mid(eq + 1));
  }
  return UpdateResult(QStringLiteral("UC2"), params, u"1");
}

bool TWorker::RemoveClient(const QString& aUid) {
  return UpdateResult(QStringLiteral("SUTR"), UsParams() << Line(QStringLiteral("uid"), aUid), u"0");
}

QString TWorker::GetAllWs(const QString& aUid, TListRows& Alistview) {
  QStringList answer = Send(QStringLiteral("AllWs"), UsParams() << Line(QStringLiteral("cid"), aUid));
  if (answer.isEmpty() || IsNothingFound(answer)) return QStringLiteral("0");
  if (ShowIfServiceError(answer)) return QStringLiteral("0");
  const QString count = QString::number(GroupCount(answer.size(), 4));
  AppendIfAny(Alistview, WorkstationRows(std::move(answer)));
  return count;
}

bool TWorker::GetWs(const QString& acid, QStringList& Alist) {
  try {
    Alist = Send(QStringLiteral("GetWs"), UsParams() << Line(QStringLiteral("wsid"), acid));
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("GetWs failed: ") + ExceptionText(e));
    throw;
  }
  return true;
}

bool TWorker::UpdateWSinfo(const QString& wid, const QString& email, const QString& username) {
  const TSession& s = Session();
  const QStringList params{Line(QStringLiteral("usr"), s.UserName),
                           Line(QStringLiteral("pwd"), s.PasswordHash), Line(QStringLiteral("wid"), wid),
                           Line(QStringLiteral("email"), email), Line(QStringLiteral("username"), username)};
  return UpdateResult(QStringLiteral("UPDWSINFO"), params, u"0");
}

bool TWorker::GetAllWsStats(const QString& acid, QStringList& Alist) {
  Alist = Send(QStringLiteral("GetWsStat"), UsParams() << Line(QStringLiteral("wsid"), acid));
  return true;
}

bool TWorker::GetWsFailed(const QString& acid, const QString& aSid, const QString& astime,
                          QStringList& Alist) {
  const std::optional<QString> stime = ServiceStartTime(astime);
  if (!stime) {
    WriteLog(QStringLiteral("Worker.GetWsFailed: ") + SingleLineValue(astime));  // one log line per entry
    throw EInvalidStartTime(astime);
  }
  QStringList params = UsParams();
  params << Line(QStringLiteral("wsid"), acid) << Line(QStringLiteral("sid"), aSid)
         << Line(QStringLiteral("stime"), *stime);
  try {
    Alist = Send(QStringLiteral("GetWsFailed2"), params);
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("Worker.GetWsFailed Req (stime=") + *stime + QStringLiteral("): ") +
             ExceptionText(e));
    throw;
  }
  return true;
}

}  // namespace tallimo
