// The surveillance list's and the alert window's rules without a window: the filter expressions
// (run through the real filter engine), the column layout, the INFO splitting and the e-mail, the
// state change's parameters and the failed-files list as text.
#include <QTest>
#include <QUrlQuery>

#include "monitoring/alert_rules.h"
#include "monitoring/alerts_data.h"
#include "monitoring/surveillance_rules.h"
#include "service/code_page.h"
#include "service/mem_table.h"
#include "service/session.h"
#include "service/text_lines.h"

using namespace tallimo;

namespace {

// PRIORITY and CUSTOMER rows for the filter: one of each priority from -1 to 5.
TDataTable Alerts() {
  TDataTable t;
  t.AddField(FieldOf("PRIORITY", TFieldType::Int32));
  t.AddField(FieldOf("CUSTOMER", TFieldType::String, 100));
  const QStringList customers = {"Miinus Oy",  "Nolla Oy", "Kone Oy", "Rakennus KONE Ab",
                                 "O'Brien Ky", "100% Oy",  "Paino_Oy"};
  // Each priority p from -1 to 5 takes customers[p + 1], so p = -1 gets "Miinus Oy" and p = 2 gets
  // "Rakennus KONE Ab". The names hold a quote, a percent sign, an underscore and both cases of
  // "kone", which the filter rows below depend on.
  for (int p = -1; p <= 5; ++p) t.AppendRow({p, customers[p + 1]});
  return t;
}

// Runs an expression through the real filter engine and returns column 1 (CUSTOMER) for each row
// that passes. Case-insensitivity is set before loading; the "customer, case ignored" row relies
// on it to match "KONE" with "kone".
QStringList ShownCustomers(const QString& expression) {
  TMemTable table;
  table.SetCaseInsensitive(true);
  table.Load(Alerts());
  table.SetFilter(expression);
  // Filtering is switched on only after the expression is set. RowCount and AsText then cover just
  // the admitted rows.
  table.SetFiltered(true);
  QStringList out;
  for (qsizetype r = 0; r < table.RowCount(); ++r) out << table.AsText(r, 1);
  return out;
}

// AlertExplanation's output is compared with these texts character by character. Every blank,
// including the trailing ones and the double blank in kOikeus, has to match exactly.
const QString kLevytila = QStringLiteral(
    "Asemalla on liian vähän vapaata levytilaa varmistuksien suorittamiseen. Tilaa tulisi olla vähintään "
    "kolme "
    "kertaa (3x) enemmän kuin suurin varmistettava tiedosto on kooltaan mutta aina vähintään 20 Gt "
    "levytilasta. "
    "Tämä koskee levyasemaa, jossa varmistusohjelmiston väliaikaiskansio sijaitsee. Tämän vuoksi levylle "
    "tulisi "
    "luoda lisää tilaa tai siirtää väliaikaiskansio toiselle levyasemalle. Tilaa tarvitaan väliaikaisesti "
    "varmistusten luontiin (pakkaus ja salaus). ");
const QString kYhteys = QStringLiteral(
    "Asema ohittavaa verkkoasemien varmistuskohteet, koska verkkojako/yhteys ei ole ollut käytettävissä. "
    "Tämän "
    "tilanne olisi tärkeää tarkistaa ja tarvittaessa korjata.");
const QString kOikeus = QStringLiteral(
    "Aseman varmistus ohittaa varmistuskohteita, koska niille ei ole riittäviä oikeuksia. Tämän vuoksi "
    "näille "
    "tulisi lisätä VendrelService -palvelussa määritellyn käyttäjän oikeudet tai jos kyse on verkkoasemasta "
    "niin "
    "silloin sen käyttäjän oikeudet, jolla tämä asema on yhdistetty. Jos näitä kohteita ei ole tarvetta  "
    "varmistaa niin niiden valinta olisi hyvä poistaa tai laittaa ohitukseen, jotta näistä ei tulisi turhia "
    "hälytyksiä.");
const QString kOlemassa = QStringLiteral(
    "Aseman varmistus ohittaa varmistuskohteita, koska näitä ei ole enää olemassa tai niihin ei ole "
    "riittäviä "
    "oikeuksia. Jos näitä ei ole enää paikallisesti olemassa niin niiden valinnat voi poistaa luomalla nämä "
    "uudelleen ja käynnistämällä sen jälkeen varmistusohjelmiston. Tämän jälkeen ne näkyvät "
    "hakemistorakenteessa "
    "ja niiden valinnat voi poistaa. ");
const QString kClosing = QStringLiteral("Jos vain tulee kysyttävää tai ongelmia niin olettehan yhteydessä.");

}  // namespace

class TestSurveillanceRules : public QObject {
  Q_OBJECT
 private slots:
  // The exact expression for every combination of boxes and customer texts, and the rows the
  // filter engine then admits.
  void filterExpression_data() {
    QTest::addColumn<bool>("errors");
    QTest::addColumn<bool>("warnings");
    QTest::addColumn<bool>("other");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("shown");
    // The error and warning fragments end in a blank and the other fragment does not. Joining them
    // gives double blanks, such as "(PRIORITY=3)  OR (PRIORITY > 3)". Because the expected strings
    // are built from the same pieces, the spacing is pinned exactly.
    const QString e = QStringLiteral("(PRIORITY=1 OR PRIORITY=2) "), w = QStringLiteral("(PRIORITY=3) "),
                  o = QStringLiteral("(PRIORITY > 3)");
    QTest::newRow("errors") << true << false << false << ""
                            << "(" + e + ")" << QStringList{"Kone Oy", "Rakennus KONE Ab"};
    QTest::newRow("warnings") << false << true << false << ""
                              << "(" + w + ")" << QStringList{"O'Brien Ky"};
    QTest::newRow("other") << false << false << true << ""
                           << "(" + o + ")" << QStringList{"100% Oy", "Paino_Oy"};
    QTest::newRow("errors and warnings")
        << true << true << false << ""
        << "(" + e + " OR " + w + ")" << QStringList{"Kone Oy", "Rakennus KONE Ab", "O'Brien Ky"};
    QTest::newRow("errors and other")
        << true << false << true << ""
        << "(" + e + " OR " + o + ")" << QStringList{"Kone Oy", "Rakennus KONE Ab", "100% Oy", "Paino_Oy"};
    QTest::newRow("warnings and other")
        << false << true << true << ""
        << "(" + w + " OR " + o + ")" << QStringList{"O'Brien Ky", "100% Oy", "Paino_Oy"};
    // Priority 0 ("Nolla Oy") belongs to no group, so it stays hidden even with all three boxes
    // checked.
    QTest::newRow("all three: priority 0 still hidden")
        << true << true << true << ""
        << "(" + e + " OR " + w + " OR " + o + ")"
        << QStringList{"Kone Oy", "Rakennus KONE Ab", "O'Brien Ky", "100% Oy", "Paino_Oy"};
    // With no box checked, the expression falls back to PRIORITY < 0, which admits only the
    // priority -1 row.
    QTest::newRow("none: only below zero") << false << false << false << ""
                                           << "(PRIORITY < 0)" << QStringList{"Miinus Oy"};
    QTest::newRow("customer, case ignored")
        << true << false << false << "kone"
        << "(" + e + ") AND (CUSTOMER LIKE '%kone%')" << QStringList{"Kone Oy", "Rakennus KONE Ab"};
    // A customer text of only blanks adds no condition at all.
    QTest::newRow("blanks only: no customer condition")
        << true << false << false << "   "
        << "(" + e + ")" << QStringList{"Kone Oy", "Rakennus KONE Ab"};
    // Non-blank text keeps its leading blank in the pattern. So " kone" matches only "Rakennus
    // KONE Ab", where a blank comes before KONE.
    QTest::newRow("leading blank kept")
        << true << false << false << " kone"
        << "(" + e + ") AND (CUSTOMER LIKE '% kone%')" << QStringList{"Rakennus KONE Ab"};
    // A single quote in the text is doubled inside the quoted literal.
    QTest::newRow("quote doubled") << false << true << false << "o'b"
                                   << "(" + w + ") AND (CUSTOMER LIKE '%o''b%')" << QStringList{"O'Brien Ky"};
    // The typed % and _ go into the pattern as they stand, with nothing escaped. The expected rows
    // record what the filter engine admits for them.
    QTest::newRow("percent literal") << false << false << true << "0%"
                                     << "(" + o + ") AND (CUSTOMER LIKE '%0%%')" << QStringList{"100% Oy"};
    QTest::newRow("underscore literal")
        << false << false << true << "o_"
        << "(" + o + ") AND (CUSTOMER LIKE '%o_%')" << QStringList{"Paino_Oy"};
    // The below-zero fallback is combined with the customer condition through AND, like any group
    // expression.
    QTest::newRow("none and customer")
        << false << false << false << "oy"
        << "(PRIORITY < 0) AND (CUSTOMER LIKE '%oy%')" << QStringList{"Miinus Oy"};
  }
  // Checks both the exact string and its effect in the engine. A change that only alters spacing
  // still fails the first compare, even if the same rows come out.
  void filterExpression() {
    QFETCH(bool, errors);
    QFETCH(bool, warnings);
    QFETCH(bool, other);
    QFETCH(QString, customer);
    QFETCH(QString, expression);
    QFETCH(QStringList, shown);
    TSurveillanceFilter filter;
    filter.SetPriorityGroups(errors, warnings, other);
    filter.SetCustomerText(customer);
    QCOMPARE(filter.Expression(), expression);
    QCOMPARE(ShownCustomers(filter.Expression()), shown);
  }

  void footerAndLayout() {
    QCOMPARE(SurveillanceFooter(0), QStringLiteral("Ei hakutuloksia."));
    QCOMPARE(SurveillanceFooter(12345), QStringLiteral("Hakutuloksia: 12345 kpl."));
    // widths[p] and centred[p] give the expected layout for column positions 0 to 14, and the loop
    // checks all fifteen. A new column needs both arrays extended.
    const int widths[] = {45, 45, 50, 55, 30, 250, 110, 130, 0, 0, 45, 45, 950, 0, 0};
    const bool centred[] = {false, true,  true, false, true,  false, false, false,
                            false, false, true, true,  false, false, false};
    for (int p = 0; p < 15; ++p) {
      QCOMPARE(SurveillanceColumn(p).Width, widths[p]);
      QCOMPARE(SurveillanceColumn(p).Centred, centred[p]);
    }
    // "-1", an empty answer, and "-1" followed by CR LF all count as a refusal. "-10" does not, so
    // the check is not a plain prefix match.
    QVERIFY(IsAlertRefusal("-1") && IsAlertRefusal("") && IsAlertRefusal("-1\r\n"));
    QVERIFY(!IsAlertRefusal("1") && !IsAlertRefusal("-10"));
  }

  // The non-strict comma-delimited reading of INFO.
  void splitInfo_data() {
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << "   " << QStringList{};
    QTest::newRow("two kinds") << "LEVYTILA,VERKKOJAKO/YHTEYS"
                               << QStringList{"LEVYTILA", "VERKKOJAKO/YHTEYS"};
    // Outside quotes a blank splits items just as a comma does, so the unquoted phrase turns into
    // seven items.
    QTest::newRow("unquoted multi-word")
        << "LEVYTILA, KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA"
        << QStringList{"LEVYTILA", "KÄYTTÖOIKEUS", "TAI", "KOHDETTA", "EI", "OLE", "OLEMASSA"};
    QTest::newRow("quoted multi-word")
        << "LEVYTILA, \"KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA\""
        << QStringList{"LEVYTILA", "KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA"};
    // Inside quotes, commas and blanks are kept, and a doubled quote gives one quote character. An
    // unterminated quote runs to the end of the text.
    QTest::newRow("quoted with comma and doubled quote")
        << "\"a, \"\"b\"\"\",c" << QStringList{"a, \"b\"", "c"};
    QTest::newRow("unterminated quote") << "\"a,b" << QStringList{"a,b"};
    // A trailing comma leaves an empty last item. A comma followed by a blank leaves none, and a
    // lone comma gives two empty items.
    QTest::newRow("trailing comma") << "LEVYTILA," << QStringList{"LEVYTILA", ""};
    QTest::newRow("comma then blank at the end") << "LEVYTILA, " << QStringList{"LEVYTILA"};
    QTest::newRow("lone comma") << "," << QStringList{"", ""};
    QTest::newRow("empty item between") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("line breaks separate") << "a\r\nb" << QStringList{"a", "b"};
  }
  void splitInfo() {
    QFETCH(QString, info);
    QFETCH(QStringList, items);
    QCOMPARE(SplitAlertKinds(info), items);
  }

  void explanation_data() {
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << kClosing;
    QTest::newRow("two kinds in order") << "LEVYTILA,VERKKOJAKO/YHTEYS" << kLevytila + kYhteys + kClosing;
    // Explanations follow the order of INFO. In the unquoted phrase only the word KÄYTTÖOIKEUS
    // maps to a text (kOikeus), while the quoted whole phrase maps to kOlemassa.
    QTest::newRow("unquoted multi-word")
        << "LEVYTILA, KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA" << kLevytila + kOikeus + kClosing;
    QTest::newRow("quoted multi-word")
        << "LEVYTILA, \"KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA\"" << kLevytila + kOlemassa + kClosing;
    // Kinds are matched case-sensitively, a repeated kind is explained again, and an unknown kind
    // adds nothing. The closing sentence is always appended, so empty INFO gives just kClosing.
    QTest::newRow("twice, case-sensitive, unknown")
        << "VERKKOJAKO/YHTEYS,levytila,MUU,VERKKOJAKO/YHTEYS" << kYhteys + kYhteys + kClosing;
  }
  void explanation() {
    QFETCH(QString, info);
    QFETCH(QString, text);
    QCOMPARE(AlertExplanation(info), text);
  }

  // What the mail program reads back from the address: exactly the recipient, subject and body.
  void mailUrl_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("customer");
    QTest::newRow("plain") << "info@alfa.fi"
                           << "info@alfa.fi"
                           << "Alfa Oy [alfa]";
    // The trailing CR LF of the answer is gone from the recipient. The &, =, # and ? in the
    // customer must come back unchanged inside the subject.
    QTest::newRow("ampersand, equals, hash and blanks") << "it@b.fi\r\n"
                                                        << "it@b.fi"
                                                        << "Bäck & Co = #1 [b?x]";
    // An empty answer still produces a valid mailto URL with an empty path and both query items.
    QTest::newRow("refused: empty recipient") << ""
                                              << ""
                                              << "Plus+Percent% Oy [p]";
  }
  void mailUrl() {
    QFETCH(QString, answer);
    QFETCH(QString, recipient);
    QFETCH(QString, customer);
    // The subject is the fixed prefix, then the customer, then " - " and the workstation.
    const QString subject = AlertMailSubject(customer, QStringLiteral("WS-1"));
    QCOMPARE(subject, QStringLiteral("BRONTAL - HÄLYTYS / ALARM - ") + customer + QStringLiteral(" - WS-1"));
    const QString body = AlertExplanation(QStringLiteral("LEVYTILA")) + QStringLiteral("\r\nrivi 2");
    const QUrl url = AlertMailUrl(answer, subject, body);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(QUrl::FullyDecoded), recipient);
    const QUrlQuery query(url);
    // Exactly two items: an & or = in the subject or body must be percent-encoded, or it would
    // split off an extra item.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
    const QByteArray encoded = url.toEncoded();
    // The body's CR LF and the blanks travel percent-encoded, never raw, in the encoded form.
    QVERIFY(!encoded.contains(' ') && !encoded.contains('\n'));
  }

  // The bypass values use "." between the time's parts whatever the system's locale says.
  void bypassValue() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(BypassValue(QDate(2026, 12, 12), QTime(14, 5, 9, 0)), QStringLiteral("2026-12-12 14.05.09.000"));
    QCOMPARE(BypassValue(QDate(2027, 1, 3), QTime(7, 0, 0, 45)), QStringLiteral("2027-01-03 07.00.00.045"));
    QLocale::setDefault(QLocale::c());
  }

  // The body of "UPDSURVEILLANCEDATA": parameter order, bypass values only for "OHITETTAVA", the
  // info text with its line breaks as the last line.
  void updateParams_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("body");
    const QString tail = QStringLiteral("INFO=LEVYTILA,\r\nsoitettu asiakkaalle\r\n");
    const QString head = QStringLiteral("usr=testi\r\npwd=HASH\r\nid=50007\r\n");
    // State 3 becomes status=4 with both bypass values filled in. States 1, 0 and -1 become status
    // 2, 1 and 0 (state + 1), and their bypass fields are present but empty.
    QTest::newRow("OHITETTAVA") << 3
                                << head +
                                       "status=4\r\nBYPASSSTART=2026-12-12 14.05.09.000\r\n"
                                       "BYPASSEND=2026-12-26 14.05.09.000\r\n" +
                                       tail;
    QTest::newRow("RATKAISTU") << 1 << head + "status=2\r\nBYPASSSTART=\r\nBYPASSEND=\r\n" + tail;
    QTest::newRow("KÄSITTELEMÄTÖN") << 0 << head + "status=1\r\nBYPASSSTART=\r\nBYPASSEND=\r\n" + tail;
    QTest::newRow("none selected") << -1 << head + "status=0\r\nBYPASSSTART=\r\nBYPASSEND=\r\n" + tail;
  }
  void updateParams() {
    QFETCH(int, state);
    QFETCH(QString, body);
    // Session() is shared state, so the user name and hash must be set before the call that reads
    // them into usr and pwd.
    Session().UserName = QStringLiteral("testi");
    Session().PasswordHash = QStringLiteral("HASH");
    // The id " 50007 " comes out trimmed as id=50007. The \n inside the info text appears as CR LF
    // in the joined body, and the last line also ends in CR LF.
    const QStringList params = AlertUpdateParams(
        QStringLiteral(" 50007 "), state, QStringLiteral("2026-12-12 14.05.09.000"),
        QStringLiteral("2026-12-26 14.05.09.000"), QStringLiteral("LEVYTILA,\nsoitettu asiakkaalle"));
    QCOMPARE(JoinLines(params), body);
  }

  // Header line of field names, then the rows; each value followed by a tab; CR LF between lines.
  void clipboardText() {
    TDataTable t;
    t.AddField(FieldOf("TARGET", TFieldType::String, 260));
    t.AddField(FieldOf("ERROR", TFieldType::String, 250));
    TMemTable table;
    table.Load(t);
    // An empty table still gives the header line, with a tab after each name and no CR LF at the
    // end.
    QCOMPARE(TableClipboardText(table), QStringLiteral("TARGET\tERROR\t"));
    t.AppendRow({QStringLiteral("C:\\a.txt"), QStringLiteral("Lukittu")});
    t.AppendRow({QStringLiteral("D:\\b"), QVariant()});
    // The table is reloaded so that it holds the two rows just appended. A null value becomes an
    // empty field that is still followed by its tab, and there is no CR LF after the last row.
    table.Load(t);
    QCOMPARE(TableClipboardText(table),
             QStringLiteral("TARGET\tERROR\t\r\nC:\\a.txt\tLukittu\t\r\nD:\\b\t\t"));
  }

  void saveName() {
    QCOMPARE(ProposedSaveName(QStringLiteral("Alfa Oy [alfa]"), QStringLiteral("WS-1")),
             QStringLiteral("Alfa Oy [alfa] WS-1"));
    // Both "/" and "\" become "_", and dots are kept, so "../PC" becomes ".._PC". The customer and
    // the workstation are joined with one blank.
    QCOMPARE(ProposedSaveName(QStringLiteral("A/S Nord\\Syd [x]"), QStringLiteral("../PC")),
             QStringLiteral("A_S Nord_Syd [x] .._PC"));
  }

  void saveForm() {
    // Only a final ".xml" extension, in either case, chooses Xml. ".txt" and ".xml.bak" choose
    // Binary.
    QCOMPARE(SaveFormFor(QStringLiteral("/home/u/Alfa Oy WS-1.xml")), TPacketForm::Xml);
    QCOMPARE(SaveFormFor(QStringLiteral("/home/u/a.XML")), TPacketForm::Xml);
    QCOMPARE(SaveFormFor(QStringLiteral("/home/u/a.txt")), TPacketForm::Binary);
    QCOMPARE(SaveFormFor(QStringLiteral("/home/u/a.xml.bak")), TPacketForm::Binary);
  }

  // A noncharacter, which URL decoders do not give back, travels as U+FFFD, so the mail program
  // gets exactly what the link says.
  void mailLinkCarriesNoNoncharacters() {
    // The same address is passed as recipient and subject. U+FFFF in the path and U+FDD0 in the
    // body both decode back as U+FFFD.
    const QString address = QStringLiteral("a") + QChar(0xFFFF) + QStringLiteral("@x.fi");
    const QUrl url = AlertMailUrl(address, address, QStringLiteral("b") + QChar(0xFDD0));
    QCOMPARE(url.path(QUrl::FullyDecoded), QStringLiteral("a\uFFFD@x.fi"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("b\uFFFD"));
  }
};

// The tests run without a display, since no window is created.
QTEST_GUILESS_MAIN(TestSurveillanceRules)
#include "test_surveillance_rules.moc"
