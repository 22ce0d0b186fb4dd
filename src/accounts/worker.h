#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <stdexcept>

#include "service/command_params.h"
#include "service/list_rows.h"
#include "service/requester.h"

namespace tallimo {

// The start time of a backup run could not be read; nothing was sent.
class EInvalidStartTime : public std::runtime_error {
 public:
  explicit EInvalidStartTime(const QString& text)
      : std::runtime_error(QStringLiteral("'%1' is not a valid date and time").arg(text).toStdString()) {}
};

// The directory commands: sellers, customers and workstations on the directory endpoint. Every
// command carries the signed-in user's credentials from the session. The three list commands add
// their rows to the given lists (after what the lists hold); the detail commands hand back the
// answer lines, which the panes read. Transport failures are thrown on (ETransportError) after
// the request layer has logged them; "55" answers of the list, update and removal commands are
// shown here as "Palvelinvirhe : " and the service's text.
class TWorker {
 public:
  TRequester Requester;

  // "AllS" / "AllSG": seller rows (caption name, sub-item identifier). False after a "55" answer.
  bool GetAllsellers(TListRows& Alistview);
  bool GetAllsellersFromGroup(TListRows& Alistview);

  // "GetS": the answer lines (a seller record) replace `Alist`.
  bool GetSeller(const QString& aseid, QStringList& Alist);

  // "US": true when the service answers "1".
  bool UpdateSeller(const QString& ASeid, const QString& SE_NAME, const QString& SE_ADDRESS,
                    const QString& SE_VISITADDRESS, const QString& SE_POSTALCODE, const QString& SE_CITY,
                    const QString& SE_PHONE, const QString& SE_FAX, const QString& SE_CONTACT,
                    const QString& SE_CONPHONE, const QString& SE_EMAIL, const QString& SE_BILLID,
                    const QString& SE_QUOTA);

  // "AllC2": customers in use into `Alistview`, the others into `Alistview2`. Returns the number
  // of customers as decimal text ("0" when there are none or the service failed).
  QString GetAllClients(const QString& aseid, TListRows& Alistview, TListRows& Alistview2);

  // "GetC2": the answer lines (a customer record) replace `Alist`.
  bool GetClient(const QString& acid, QStringList& Alist);

  // "UC2": every value, the credentials included, goes in the service's Base64 form. The texts
  // are single-byte: a character outside Windows-1252 arrives as "?". True on "1".
  bool UpdateClient(const QString& AUid, const QString& U_Company, const QString& U_ADDRESS,
                    const QString& U_POSTALCODE, const QString& U_CITY, const QString& U_PHONE,
                    const QString& U_CONTACT, const QString& U_SELLER, const QString& U_EMAIL,
                    const QString& U_LICTYPE, const QString& U_DISABLED, const QString& U_MEMO,
                    const QString& U_DEMO, const QString& U_CONTRACT, const QString& U_YTUNNUS);

  // "SUTR": true on "0".
  bool RemoveClient(const QString& aUid);

  // "AllWs": workstation rows (caption name; sub-items identifier, group identifier, group name).
  // Returns the number of workstations as decimal text.
  QString GetAllWs(const QString& aUid, TListRows& Alistview);

  // "GetWs": the answer lines (a workstation record) replace `Alist`. A failure is also logged
  // as "GetWs failed: ".
  bool GetWs(const QString& acid, QStringList& Alist);

  // "UPDWSINFO": the weekly-report address and the user's name. True on "0".
  bool UpdateWSinfo(const QString& wid, const QString& email, const QString& username);

  // "GetWsStat": the answer lines (backup history) replace `Alist`.
  bool GetAllWsStats(const QString& acid, QStringList& Alist);

  // "GetWsFailed2": the failed files of run `aSid` that started at `astime` (d.m.yyyy h:nn:ss).
  // Throws EInvalidStartTime, having logged it and sent nothing, when `astime` cannot be read.
  bool GetWsFailed(const QString& acid, const QString& aSid, const QString& astime, QStringList& Alist);

 private:
  QStringList Send(const QString& command, const QStringList& params);
  bool SellerList(const QString& command, TListRows& Alistview);
  bool UpdateResult(const QString& command, const QStringList& params, QStringView success);
};

// A start time as the failed-files command sends it: "d.m.yyyy h:nn:ss" (one or two digits for
// day, month and hour; seconds optional) becomes "yyyy-mm-dd hh:nn:ss", and exactly midnight the
// date alone. Nothing when the text is not such a time or names no real date and time.
std::optional<QString> ServiceStartTime(QStringView astime);

}  // namespace tallimo
