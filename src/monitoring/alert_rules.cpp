/*
 * Pure helpers behind the alert window. They cover the state names, the bypass timestamp text and
 * the update command's parameters. They split an alert's INFO list into kinds and build the
 * customer explanation from fixed paragraphs. They also build the mailto URL for it, the
 * failed-files footer, the clipboard text, and the save name and format.
 */
#include "monitoring/alert_rules.h"

#include "service/mem_table.h"
#include "service/text_lines.h"

namespace tallimo {
namespace {

// One alert kind named in INFO, with the paragraphs that are joined in order into the explanation.
struct TAlertKind {
  const char16_t* Kind;
  QStringList Pieces;
};

// Built once on the first call and shared after that.
const QList<TAlertKind>& AlertKinds() {
  static const QList<TAlertKind> kinds = {
      {u"LEVYTILA",
       {QStringLiteral("Asemalla on liian vähän vapaata levytilaa varmistuksien suorittamiseen. "),
        QStringLiteral("Tilaa tulisi olla vähintään kolme kertaa (3x) enemmän kuin suurin varmistettava "
                       "tiedosto on kooltaan mutta aina vähintään 20 Gt levytilasta. "),
        QStringLiteral("Tämä koskee levyasemaa, jossa varmistusohjelmiston väliaikaiskansio sijaitsee. "
                       "Tämän vuoksi levylle tulisi luoda lisää tilaa tai siirtää väliaikaiskansio "
                       "toiselle levyasemalle. "),
        QStringLiteral("Tilaa tarvitaan väliaikaisesti varmistusten luontiin (pakkaus ja salaus). ")}},
      {u"VERKKOJAKO/KIRJAUTUMINEN",
       {QStringLiteral("Asema ohittaa verkkoasemien varmistuskohteet, koska käyttäjä (Windows tili) ei "
                       "ole ollut kirjautuneena järjestelmään varmistushetkellä. "),
        QStringLiteral("Tämä johtuu siitä, että taustavarmistuksella ei ole oikeuksia kyseisiin "
                       "kohteisiin. Jotta nämä voitaisiin varmistaa niin tulisi tili pitää "
                       "kirjautuneena/lukittuna.")}},
      {u"KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA",
       {QStringLiteral("Aseman varmistus ohittaa varmistuskohteita, koska näitä ei ole enää olemassa "
                       "tai niihin ei ole riittäviä oikeuksia. "),
        QStringLiteral("Jos näitä ei ole enää paikallisesti olemassa niin niiden valinnat voi poistaa "
                       "luomalla nämä uudelleen ja käynnistämällä sen jälkeen varmistusohjelmiston. "),
        QStringLiteral("Tämän jälkeen ne näkyvät hakemistorakenteessa ja niiden valinnat voi poistaa. ")}},
      {u"VERKKOJAKO/YHTEYS",
       {QStringLiteral("Asema ohittavaa verkkoasemien varmistuskohteet, koska verkkojako/yhteys ei ole "
                       "ollut käytettävissä. Tämän tilanne olisi tärkeää tarkistaa ja tarvittaessa "
                       "korjata.")}},
      {u"KÄYTTÖOIKEUS",
       {QStringLiteral("Aseman varmistus ohittaa varmistuskohteita, koska niille ei ole riittäviä "
                       "oikeuksia. "),
        QStringLiteral("Tämän vuoksi näille tulisi lisätä VendrelService -palvelussa määritellyn "
                       "käyttäjän oikeudet tai jos kyse on verkkoasemasta niin silloin sen käyttäjän "
                       "oikeudet, "),
        // Two blanks after "tarvetta", as the service's customers have always received it.
        QStringLiteral("jolla tämä asema on yhdistetty. Jos näitä kohteita ei ole tarvetta  varmistaa "
                       "niin niiden valinta olisi hyvä poistaa tai laittaa ohitukseen, jotta näistä ei "
                       "tulisi turhia hälytyksiä.")}},
  };
  return kinds;
}

// Blanks and control characters, as the delimited-list reading skips them.
bool IsBlank(QChar c) {
  // Code points 1–0x20. NUL is excluded because SplitAlertKinds cuts the text at the first NUL
  // before reading it.
  return c.unicode() >= 1 && c.unicode() <= 0x20;
}

// Unlike IsBlank, this also trims NUL, since it trims everything up to 0x20.
QString TrimBlanks(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= 0x20) ++begin;
  while (end > begin && text[end - 1].unicode() <= 0x20) --end;
  return text.mid(begin, end - begin);
}

}  // namespace

// The order matches the combo box index; index i is sent as status i + 1.
const QStringList& AlertStateNames() {
  static const QStringList names = {QStringLiteral("KÄSITTELEMÄTÖN"), QStringLiteral("RATKAISTU"),
                                    QStringLiteral("ODOTTAVA"), QStringLiteral("OHITETTAVA")};
  return names;
}

// A space separates date and time. The time uses dots and three-digit milliseconds, e.g.
// 14.05.09.007.
QString BypassValue(QDate date, QTime timeOfDay) {
  return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
         timeOfDay.toString(QStringLiteral("hh.mm.ss.zzz"));
}

TCommandParams AlertUpdateParams(const QString& alarmId, int stateIndex, const QString& bypassStart,
                                 const QString& bypassEnd, const QString& info) {
  // The bypass values are sent only in the bypass state; otherwise both are sent empty.
  const bool bypass = stateIndex == kBypassStateIndex;
  TCommandParams params = TCommandParams::Credentials(u"usr");
  // Index 2 is sent as status 3, and index -1 as 0.
  params.Add(u"id", alarmId.trimmed())
      .Add(u"status", QString::number(stateIndex >= 0 ? stateIndex + 1 : 0))
      .Add(u"BYPASSSTART", bypass ? bypassStart : QString())
      .Add(u"BYPASSEND", bypass ? bypassEnd : QString())
      .AddLastText(u"INFO", info);
  return params;
}

// The comma-delimited list read the non-strict way: blanks and control characters around items
// are skipped and end an unquoted item; a quoted item runs to its closing quote (a doubled quote
// is one quote) or to the end; NUL ends the text.
QStringList SplitAlertKinds(const QString& info) {
  QStringList items;
  // Everything from the first NUL on is ignored.
  const qsizetype nul = info.indexOf(QChar(0));
  const QStringView text = QStringView(info).left(nul < 0 ? info.size() : nul);
  const qsizetype n = text.size();
  qsizetype p = 0;
  auto skipBlanks = [&] {
    while (p < n && IsBlank(text[p])) ++p;
  };
  // Example: ` a , "b,""c" ,` gives "a", then `b,"c`, then an empty item for the final comma.
  skipBlanks();
  while (p < n) {
    QString item;
    if (text[p] == u'"') {
      ++p;
      while (p < n) {
        if (text[p] == u'"') {
          if (p + 1 < n && text[p + 1] == u'"') {
            item += u'"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const qsizetype start = p;
      while (p < n && text[p].unicode() > 0x20 && text[p] != u',') ++p;
      item = text.mid(start, p - start).toString();
    }
    items << item;
    skipBlanks();
    if (p < n && text[p] == u',') {
      // Only a comma that is the very last character adds a trailing empty item. In "a, " the
      // comma is followed by a blank, so the list ends with just "a".
      if (p + 1 == n) items << QString();
      do {
        ++p;
      } while (p < n && IsBlank(text[p]));
    }
  }
  return items;
}

QString AlertExplanation(const QString& info) {
  QString text;
  for (const QString& item : SplitAlertKinds(info)) {
    // Matching is exact and case-sensitive. A kind listed twice adds its paragraphs twice, an
    // unknown kind adds nothing, and the closing sentence is always added.
    const QString kind = TrimBlanks(item);
    for (const TAlertKind& known : AlertKinds()) {
      if (kind == QStringView(known.Kind)) text += known.Pieces.join(QString());
    }
  }
  return text + QStringLiteral("Jos vain tulee kysyttävää tai ongelmia niin olettehan yhteydessä.");
}

QString AlertMailSubject(const QString& customer, const QString& workstation) {
  return QStringLiteral("BRONTAL - HÄLYTYS / ALARM - ") + customer + QStringLiteral(" - ") + workstation;
}

QString MailSafeText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    // Unicode noncharacters, U+FDD0–U+FDEF and every code point ending in FFFE or FFFF, become
    // U+FFFD.
    const bool nonCharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
    out += nonCharacter ? QString(QChar(0xFFFD)) : QString::fromUcs4(&c, 1);
  }
  return out;
}

QUrl AlertMailUrl(const QString& address, const QString& subjectText, const QString& bodyText) {
  const QString subject = MailSafeText(subjectText);
  const QString body = MailSafeText(bodyText);
  const QString recipient = WithoutLineEnd(MailSafeText(address));
  // "@" and the comma between addresses keep their meaning in the recipient; everything else
  // that is not unreserved is encoded.
  const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(recipient, "@,") +
                             "?subject=" + QUrl::toPercentEncoding(subject) +
                             "&body=" + QUrl::toPercentEncoding(body);
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QString FailedFilesFooter(qsizetype rows) {
  // Zero or a negative count gives the no-errors text.
  if (rows <= 0) return QStringLiteral("Ei virheitä.");
  return QStringLiteral("Virheitä: ") + QString::number(rows) + QStringLiteral(" kpl.");
}

QString FailedFilesLoadFailedText() {
  return QStringLiteral("Virhelistaa ei voitu hakea. Yritä myöhemmin uudelleen.");
}

QString TableClipboardText(const TMemTable& table) {
  QString text;
  // A header line of field names comes first. Each row then begins with CR LF, and every cell is
  // followed by a tab, so lines end with a tab and there is no final CR LF.
  for (const TFieldDef& field : table.Fields()) text += field.Name + u'\t';
  for (qsizetype row = 0; row < table.RowCount(); ++row) {
    text += QStringLiteral("\r\n");
    for (int field = 0; field < table.FieldCount(); ++field) text += table.AsText(row, field) + u'\t';
  }
  return text;
}

QString ProposedSaveName(const QString& customer, const QString& workstation) {
  QString name = customer + u' ' + workstation;
  // Path separators become '_': customer "A/B" with workstation "C" gives "A_B C".
  name.replace(u'/', u'_').replace(u'\\', u'_');
  return name;
}

TPacketForm SaveFormFor(const QString& path) {
  // The ".xml" check ignores case; every other extension, or none, gives Binary.
  return path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) ? TPacketForm::Xml : TPacketForm::Binary;
}

}  // namespace tallimo
