/*
 * Builds the "SEARCH2" request and turns its answer into result records, then maps each record to
 * a list row, a status text and an openable hit. Search2 sends the percent-encoded parameters and
 * passes the raw answer to ReadSearchAnswer, which decodes it and groups its lines by eleven into
 * TSearchResult. OpenSearchResult then replays a hit on the account view as the seller, customer
 * and workstation clicks would.
 */
#include "accounts/search_hits.h"

#include <QStringDecoder>

#include "accounts/account_view.h"
#include "platform/dialogs.h"
#include "service/code_page.h"
#include "service/command_params.h"
#include "service/encodings.h"
#include "service/endpoints.h"
#include "service/form_encoding.h"
#include "service/requester.h"
#include "service/text_lines.h"
#include "service/transport_error.h"

namespace tallimo {
namespace {

QString DecodedText(const QString& base64) {
  // The decoded Base64 is turned back into bytes one per character and tried as UTF-8 first; the
  // stateless decoder lets hasError reflect only this input.
  const QByteArray bytes = Decode64(base64).toLatin1();
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = FromWindows1252(bytes);
  return text;
}

}  // namespace

QStringList SearchColumnTitles() {
  return {QStringLiteral("SID"),          QStringLiteral("UID"),       QStringLiteral("STA"),
          QStringLiteral("Jälleenmyyjä"), QStringLiteral("Asiakas"),   QStringLiteral("Käyttäjätunnus"),
          QStringLiteral("Tila"),         QStringLiteral("Myyjä"),     QStringLiteral("WID"),
          QStringLiteral("Työasema"),     QStringLiteral("Sähköposti")};
}

QStringList SearchParams(const QString& seller, const QString& customer, const QString& workstation) {
  return TCommandParams::Credentials(u"usr", u"pwd", PercentEncode)
      .Add(u"p1", seller)
      .Add(u"p2", customer)
      .Add(u"p3", workstation)
      .Add(u"p4", QStringLiteral("empty"))
      .Add(u"p5", QStringLiteral("empty"));
}

std::optional<QList<TSearchResult>> ReadSearchAnswer(const QByteArray& answer) {
  const QString text = QString::fromLatin1(answer);
  // Trimmed, so a "-1" that is followed by a line break still counts as a failed search.
  if (text.trimmed() == u"-1") return std::nullopt;
  const std::optional<QStringList> lines = BoundedLines(DecodedText(text));
  // BoundedLines gives nothing for an answer with too many lines, and that case is raised as a
  // transport failure rather than read.
  if (!lines) throw ETransportError(QStringLiteral("The search answer has too many lines"));
  QList<TSearchResult> results;
  results.reserve(lines->size() / kSearchResultLines);
  for (qsizetype i = 0; i + kSearchResultLines <= lines->size(); i += kSearchResultLines) {
    const QStringList& l = *lines;
    // Aggregate order follows the struct, so the answer's lines must come as SID, UID, WID, then
    // the names, status, kind, seller, workstation and email.
    results.append({l[i], l[i + 1], l[i + 2], l[i + 3], l[i + 4], l[i + 5], l[i + 6], l[i + 7], l[i + 8],
                    l[i + 9], l[i + 10]});
  }
  return results;
}

QString SearchStatusText(const QString& status, const QString& kind) {
  // A status other than "0" wins over the kind: status "1" with kind "1" gives "Ei käytössä", not
  // "Demo".
  if (status != u"0") return QStringLiteral("Ei käytössä");
  if (kind == u"1") return QStringLiteral("Demo");
  if (kind == u"2") return QStringLiteral("Kumppani");
  return QStringLiteral("Käytössä");
}

QString SearchCountText(qsizetype rows) {
  if (rows == 0) return QStringLiteral(" Ei hakutuloksia.");
  return QStringLiteral(" Hakutuloksia %1 kpl.").arg(rows);
}

TListRow SearchListRow(const TSearchResult& r) {
  // SellerId becomes the caption and the ten others fill columns 1 to 10 in TSearchColumn order;
  // the raw status goes in "STA" and its text in "Tila".
  return TListRow(r.SellerId, {r.CustomerId, r.Status, r.ResellerName, r.CustomerName, r.LicenceUser,
                               SearchStatusText(r.Status, r.Kind), r.Seller, r.WorkstationId,
                               r.WorkstationName, r.Email});
}

TSearchHit SearchHitOf(const TSearchResult& r) {
  return {r.SellerId, r.CustomerId, r.WorkstationId, r.Status};
}

std::optional<QList<TSearchResult>> Search2(const QString& seller, const QString& customer,
                                            const QString& workstation) {
  QByteArray answer;
  TRequester().DoFileRequestV3(AdminEndpoint() + QStringLiteral("SEARCH2"),
                               SearchParams(seller, customer, workstation), answer);
  return ReadSearchAnswer(answer);
}

void OpenSearchResult(TAccountView& view, const TSearchHit& hit) {
  // The remaining steps are guarded by a try block, so an exception from any pick stops the later
  // levels and shows the message.
  if (hit.s_sid.isEmpty()) return;
  try {
    view.PickSeller(hit.s_sid);  // not listed (no seller list at this level): the shown lists stay
    // Only a status of one of the two lists picks a customer; an empty identifier matches no row.
    if ((hit.s_sta == u"0" || hit.s_sta == u"1") && !hit.s_uid.isEmpty()) view.PickCustomer(hit.s_uid);
    if (!hit.s_wid.isEmpty()) view.PickWorkstation(hit.s_wid);
  } catch (const std::exception&) {
    ShowMessage(QStringLiteral("Valittua hakutulosta ei voi näyttää."));
  }
}

}  // namespace tallimo
