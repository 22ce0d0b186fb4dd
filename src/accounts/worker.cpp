/*
 * Runs the directory commands. Each one goes through Send to the directory endpoint with
 * parameters built from TCommandParams, mostly starting from UsParams. List commands check for an
 * empty, nothing-found or "55" answer, then convert the answer into rows appended after what the
 * caller's lists already hold. Update and removal commands go through UpdateResult, which compares
 * the first answer line with that command's success token. Detail commands hand the raw answer
 * lines back. ServiceStartTime converts the start time GetWsFailed needs before anything is sent.
 */
#include "accounts/worker.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include "accounts/directory_lists.h"
#include "platform/dialogs.h"
#include "service/command_params.h"
#include "service/encodings.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/transport_error.h"
#include "service/wait_cursor.h"

namespace tallimo {
namespace {

// The user under "us", then "pwd", "pid" and "seid": the start of every command but the seller
// lists and the workstation update.
TCommandParams UsParams() {
  return TCommandParams::WithSeller(u"us");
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

void AppendIfAny(TListRows& list, TListFields&& fields) {
  if (!fields.IsEmpty()) list.AppendFields(std::move(fields));
}

}  // namespace

std::optional<QString> ServiceStartTime(QStringView astime) {
  // Anchored: day and month take one or two digits and the year four; an optional time takes a
  // one- or two-digit hour, two-digit minutes and optional seconds, after one or more spaces.
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})(?: +(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  const QRegularExpressionMatch m = pattern.match(astime.trimmed().toString());
  if (!m.hasMatch()) return std::nullopt;
  // Groups that did not match give empty views, which toInt reads as 0, so a date alone yields
  // 00:00:00 and then the date-only form.
  const QDate date(m.capturedView(3).toInt(), m.capturedView(2).toInt(), m.capturedView(1).toInt());
  const QTime time(m.capturedView(4).toInt(), m.capturedView(5).toInt(), m.capturedView(6).toInt());
  // A day 31 in a thirty-day month, or hour 25, matches the pattern but fails isValid here.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
  // An explicit "0:00" is midnight too and also sends the date alone; "7:05" becomes "07:05:00".
  if (time == QTime(0, 0)) return day;
  return day + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QStringList TWorker::Send(const QString& command, const QStringList& params) {
  QStringList answer;
  Requester.DoRequest(command, DirectoryEndpoint(), params, answer);
  return answer;
}

bool TWorker::SellerList(const QString& command, TListRows& Alistview) {
  QStringList answer = Send(command, TCommandParams::WithSeller(u"username"));
  // A single-line answer counts as success with no rows, and this is checked before the "55" test.
  if (answer.size() == 1) return true;
  if (ShowIfServiceError(answer)) return false;
  AppendIfAny(Alistview, SellerRows(std::move(answer)));
  return true;
}

bool TWorker::UpdateResult(const QString& command, const QStringList& params, QStringView success) {
  const QStringList answer = Send(command, params);
  // A "55" answer needs a second line to be shown; any other failing answer returns false without
  // a message.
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
  // Always true: whatever the answer holds replaces Alist for the pane to interpret.
  Alist = Send(QStringLiteral("GetS"), UsParams().Add(u"vseid", aseid));
  return true;
}

bool TWorker::UpdateSeller(const QString& ASeid, const QString& SE_NAME, const QString& SE_ADDRESS,
                           const QString& SE_VISITADDRESS, const QString& SE_POSTALCODE,
                           const QString& SE_CITY, const QString& SE_PHONE, const QString& SE_FAX,
                           const QString& SE_CONTACT, const QString& SE_CONPHONE, const QString& SE_EMAIL,
                           const QString& SE_BILLID, const QString& SE_QUOTA) {
  TCommandParams params = UsParams();
  params.Add(u"vseid", ASeid).Add(u"name", SE_NAME).Add(u"addr", SE_ADDRESS).Add(u"vaddr", SE_VISITADDRESS);
  params.Add(u"pc", SE_POSTALCODE).Add(u"ci", SE_CITY).Add(u"puh", SE_PHONE).Add(u"fax", SE_FAX);
  params.Add(u"con", SE_CONTACT).Add(u"cpuh", SE_CONPHONE).Add(u"em", SE_EMAIL).Add(u"bid", SE_BILLID);
  params.Add(u"squo", SE_QUOTA);
  return UpdateResult(QStringLiteral("US"), params, u"1");
}

QString TWorker::GetAllClients(const QString& aseid, TListRows& Alistview, TListRows& Alistview2) {
  QStringList answer = Send(QStringLiteral("AllC2"), UsParams().Add(u"vseid", aseid));
  // An empty or nothing-found answer returns "0" without a message and leaves both lists
  // untouched.
  if (answer.isEmpty() || IsNothingFound(answer)) return QStringLiteral("0");
  if (ShowIfServiceError(answer)) return QStringLiteral("0");
  TWaitCursor wait;  // a large seller's list takes a moment to fill
  // Counted before the answer is moved into CustomerRows, since the moved-from list can no longer
  // be sized.
  const QString count = QString::number(GroupCount(answer.size(), 3));
  TCustomerRows rows = CustomerRows(std::move(answer));
  AppendIfAny(Alistview, std::move(rows.InUse));
  AppendIfAny(Alistview2, std::move(rows.OutOfUse));
  return count;
}

bool TWorker::GetClient(const QString& acid, QStringList& Alist) {
  Alist = Send(QStringLiteral("GetC2"), UsParams().Add(u"uid", acid));
  return true;
}

bool TWorker::UpdateClient(const QString& AUid, const QString& U_Company, const QString& U_ADDRESS,
                           const QString& U_POSTALCODE, const QString& U_CITY, const QString& U_PHONE,
                           const QString& U_CONTACT, const QString& U_SELLER, const QString& U_EMAIL,
                           const QString& U_LICTYPE, const QString& U_DISABLED, const QString& U_MEMO,
                           const QString& U_DEMO, const QString& U_CONTRACT, const QString& U_YTUNNUS) {
  // The plain lines first, then every value in the Base64 form (line breaks already gone, so
  // the service never stores a value that would split a record line when read back).
  TCommandParams lines = UsParams();
  lines.Add(u"uid", AUid).Add(u"comp", U_Company).Add(u"addr", U_ADDRESS).Add(u"pc", U_POSTALCODE);
  lines.Add(u"ci", U_CITY).Add(u"puh", U_PHONE).Add(u"con", U_CONTACT).Add(u"sel", U_SELLER);
  lines.Add(u"em", U_EMAIL).Add(u"dis", U_DISABLED).Add(u"lic", U_LICTYPE).Add(u"memo", U_MEMO);
  lines.Add(u"demo", U_DEMO).Add(u"snro", U_CONTRACT).Add(u"ytunnus", U_YTUNNUS);
  QStringList params = std::move(lines);
  // Each "key=value" line keeps its key and gets a Base64 value, e.g. "uid=7" becomes "uid="
  // followed by Encode64("7"); a line without "=" gives indexOf -1 and is encoded whole.
  for (QString& line : params) {
    const qsizetype eq = line.indexOf(u'=');
    line = line.left(eq + 1) + Encode64(line.mid(eq + 1));
  }
  return UpdateResult(QStringLiteral("UC2"), params, u"1");
}

bool TWorker::RemoveClient(const QString& aUid) {
  // For "SUTR" the success token is "0", unlike the "1" of the seller and customer updates.
  return UpdateResult(QStringLiteral("SUTR"), UsParams().Add(u"uid", aUid), u"0");
}

QString TWorker::GetAllWs(const QString& aUid, TListRows& Alistview) {
  QStringList answer = Send(QStringLiteral("AllWs"), UsParams().Add(u"cid", aUid));
  if (answer.isEmpty() || IsNothingFound(answer)) return QStringLiteral("0");
  if (ShowIfServiceError(answer)) return QStringLiteral("0");
  // Counted before the move, as in GetAllClients.
  const QString count = QString::number(GroupCount(answer.size(), 4));
  AppendIfAny(Alistview, WorkstationRows(std::move(answer)));
  return count;
}

bool TWorker::GetWs(const QString& acid, QStringList& Alist) {
  try {
    Alist = Send(QStringLiteral("GetWs"), UsParams().Add(u"wsid", acid));
  } catch (const std::exception& e) {
    WriteLog(QStringLiteral("GetWs failed: ") + ExceptionText(e));
    // Rethrown after logging, so the caller still handles the failure.
    throw;
  }
  return true;
}

bool TWorker::UpdateWSinfo(const QString& wid, const QString& email, const QString& username) {
  // Starts from the credentials under "usr" only, not from UsParams.
  TCommandParams params = TCommandParams::Credentials(u"usr");
  params.Add(u"wid", wid).Add(u"email", email).Add(u"username", username);
  return UpdateResult(QStringLiteral("UPDWSINFO"), params, u"0");
}

bool TWorker::GetAllWsStats(const QString& acid, QStringList& Alist) {
  Alist = Send(QStringLiteral("GetWsStat"), UsParams().Add(u"wsid", acid));
  return true;
}

bool TWorker::GetWsFailed(const QString& acid, const QString& aSid, const QString& astime,
                          QStringList& Alist) {
  const std::optional<QString> stime = ServiceStartTime(astime);
  // An unreadable time is logged and thrown before any request, so the service never sees it.
  if (!stime) {
    WriteLog(QStringLiteral("Worker.GetWsFailed: ") + SingleLineValue(astime));  // one log line per entry
    throw EInvalidStartTime(astime);
  }
  TCommandParams params = UsParams();
  params.Add(u"wsid", acid).Add(u"sid", aSid).Add(u"stime", *stime);
  try {
    Alist = Send(QStringLiteral("GetWsFailed2"), params);
  } catch (const std::exception& e) {
    // The log line carries the converted time, which is the form the service received.
    WriteLog(QStringLiteral("Worker.GetWsFailed Req (stime=") + *stime + QStringLiteral("): ") +
             ExceptionText(e));
    throw;
  }
  return true;
}

}  // namespace tallimo
