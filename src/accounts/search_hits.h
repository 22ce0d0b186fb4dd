#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "service/list_rows.h"

namespace tallimo {

class TAccountView;

// One hit of "SEARCH2", the answer's eleven lines in their order.
struct TSearchResult {
  QString SellerId;       // "SID"
  QString CustomerId;     // "UID"
  QString WorkstationId;  // "WID"
  QString ResellerName;
  QString CustomerName;
  QString LicenceUser;
  QString Status;  // "STA": "0" in use, anything else out of use
  QString Kind;    // "1" demo, "2" partner
  QString Seller;
  QString WorkstationName;
  QString Email;
};

inline constexpr int kSearchResultLines = 11;

// The hit the user opens from the search window: seller, customer and workstation identifiers
// and the customer's status.
struct TSearchHit {
  QString s_sid;
  QString s_uid;
  QString s_wid;
  QString s_sta;
};

// The result list's columns, in order; "SID" is the row caption.
QStringList SearchColumnTitles();
enum TSearchColumn {
  kColSID = 0,
  kColUID,
  kColSTA,
  kColReseller,
  kColCustomer,
  kColLicenceUser,
  kColTila,
  kColSeller,
  kColWID,
  kColWorkstation,
  kColEmail,
};

// "SEARCH2"'s lines: the credentials and the three texts as typed, then "empty" twice, every
// value percent-encoded.
QStringList SearchParams(const QString& seller, const QString& customer, const QString& workstation);

// The answer: nothing for "-1" (the search failed); otherwise the hits of the Base64 text, one
// per complete group of eleven lines, in answer order. The decoded text is UTF-8, or the
// single-byte code page when it is not valid UTF-8.
std::optional<QList<TSearchResult>> ReadSearchAnswer(const QByteArray& answer);

// The "Tila" column.
QString SearchStatusText(const QString& status, const QString& kind);
// The status line below the list.
QString SearchCountText(qsizetype rows);
// A hit as a row of the result list.
TListRow SearchListRow(const TSearchResult& result);
// The hit a result opens.
TSearchHit SearchHitOf(const TSearchResult& result);

// Runs "SEARCH2" on the admin endpoint. Throws a transport failure on, and an answer too big to
// read as one.
std::optional<QList<TSearchResult>> Search2(const QString& seller, const QString& customer,
                                            const QString& workstation);

// Opens a hit in the account view the way clicks do: the seller, then the customer in the list
// of its status, then the workstation; a level its list does not hold is skipped. Nothing happens
// without a seller. A failure on the way ends it with a message.
void OpenSearchResult(TAccountView& view, const TSearchHit& hit);

}  // namespace tallimo
