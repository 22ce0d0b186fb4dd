// The search window's rules without a window: the answer read into hits, the "Tila" texts, the
// status line, the request's parameter lines with their percent-encoded values, and the list row.
#include <QTest>

#include "accounts/account_view.h"
#include "accounts/search_hits.h"
#include "accounts/worker.h"
#include "service/code_page.h"
#include "service/encodings.h"
#include "service/form_encoding.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "support/dialog_recorder.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// The service's answer for these lines: the lines' bytes (UTF-8 unless told) in its Base64 form.
QByteArray Answer(const QStringList& lines, bool windows1252 = false) {
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  const QByteArray bytes = windows1252 ? ToWindows1252(text) : text.toUtf8();
  return Encode64(QString::fromLatin1(bytes)).toLatin1();
}

// Hit n of a made-up answer: its eleven lines.
QStringList HitLines(int n) {
  const QString k = QString::number(n);
  return {"10" + k,       "200" + k,      "300" + k,           "Jälleenmyyjä " + k,
          "Asiakas " + k, "kayttaja" + k, QStringLiteral("0"), QStringLiteral("0"),
          "Myyjä " + k,   "PC-" + k,      k + "@esimerkki.fi"};
}

QStringList Hits(int count) {
  QStringList lines;
  for (int n = 1; n <= count; ++n) lines += HitLines(n);
  return lines;
}

}  // namespace

class TestSearchRules : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Eleven lines per hit, in answer order; a trailing incomplete group is no hit.
  void answerToHits_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("hits");
    QTest::newRow("22 lines: two hits") << Answer(Hits(2)) << 2;
    QTest::newRow("21 lines: one hit") << Answer(Hits(2).mid(0, 21)) << 1;
    QTest::newRow("10 lines: none") << Answer(Hits(1).mid(0, 10)) << 0;
    QTest::newRow("empty answer") << QByteArray() << 0;
    QTest::newRow("text after a line break is not read") << Answer(Hits(1)) + "\r\n" + Answer(Hits(1)) << 1;
    QTest::newRow("three hits") << Answer(Hits(3)) << 3;
  }
  void answerToHits() {
    QFETCH(QByteArray, answer);
    QFETCH(int, hits);
    const std::optional<QList<TSearchResult>> results = ReadSearchAnswer(answer);
    QVERIFY(results);
    QCOMPARE(results->size(), hits);
    for (int i = 0; i < hits; ++i) {
      const TSearchResult& r = results->at(i);
      const QStringList expected = HitLines(i + 1);
      QCOMPARE((QStringList{r.SellerId, r.CustomerId, r.WorkstationId, r.ResellerName, r.CustomerName,
                            r.LicenceUser, r.Status, r.Kind, r.Seller, r.WorkstationName, r.Email}),
               expected);
    }
  }

  // "-1" is the service's refusal, not an answer without hits.
  void refusal_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("failed");
    QTest::newRow("-1") << QByteArray("-1") << true;
    QTest::newRow("-1 and a line break") << QByteArray("-1\r\n") << true;
    QTest::newRow("-10") << QByteArray("-10") << false;
    QTest::newRow("nothing") << QByteArray() << false;
  }
  void refusal() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, failed);
    QCOMPARE(!ReadSearchAnswer(answer).has_value(), failed);
  }

  // Names are UTF-8; an older record stored in the single-byte code page still reads.
  void decodedTexts() {
    QStringList lines = HitLines(1);
    lines[4] = QStringLiteral("Kuljetus Mäkelä Oy");
    lines[9] = QStringLiteral("TYÖMAA-LT01 €");
    for (const bool windows1252 : {false, true}) {
      const auto results = ReadSearchAnswer(Answer(lines, windows1252));
      QVERIFY(results && results->size() == 1);
      QCOMPARE(results->first().CustomerName, QStringLiteral("Kuljetus Mäkelä Oy"));
      QCOMPARE(results->first().WorkstationName, QStringLiteral("TYÖMAA-LT01 €"));
    }
  }

  // An answer of little but line breaks fails as an answer too big to read, as others do.
  void tooManyLines() {
    const QByteArray answer = Encode64(QString(200000, u'\n')).toLatin1();
    QVERIFY_THROWS_EXCEPTION(ETransportError, ReadSearchAnswer(answer));
  }

  void tila_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("in use, partner") << "0"
                                     << "2"
                                     << "Kumppani";
    QTest::newRow("in use, demo") << "0"
                                  << "1"
                                  << "Demo";
    QTest::newRow("in use") << "0"
                            << "0"
                            << "Käytössä";
    QTest::newRow("in use, no kind") << "0"
                                     << ""
                                     << "Käytössä";
    QTest::newRow("out of use, demo") << "1"
                                      << "1"
                                      << "Ei käytössä";
    QTest::newRow("out of use, partner") << "1"
                                         << "2"
                                         << "Ei käytössä";
    QTest::newRow("other status") << "2"
                                  << "0"
                                  << "Ei käytössä";
    QTest::newRow("no status") << ""
                               << "1"
                               << "Ei käytössä";
  }
  void tila() {
    QFETCH(QString, status);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QCOMPARE(SearchStatusText(status, kind), text);
  }

  void countText() {
    QCOMPARE(SearchCountText(0), QStringLiteral(" Ei hakutuloksia."));
    QCOMPARE(SearchCountText(1), QStringLiteral(" Hakutuloksia 1 kpl."));
    QCOMPARE(SearchCountText(12), QStringLiteral(" Hakutuloksia 12 kpl."));
  }

  // Only the unreserved characters stay: nothing typed can split a parameter or add one.
  void percentEncoding_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("unreserved") << "AZaz09-._~"
                                << "AZaz09-._~";
    QTest::newRow("separators") << "a&b=c+d e"
                                << "a%26b%3Dc%2Bd%20e";
    QTest::newRow("percent and slash") << "100%/x?y#"
                                       << "100%25%2Fx%3Fy%23";
    QTest::newRow("line breaks") << "a\r\nb"
                                 << "a%0D%0Ab";
    QTest::newRow("UTF-8 bytes") << "Mäkelä €"
                                 << "M%C3%A4kel%C3%A4%20%E2%82%AC";
    QTest::newRow("e-mail") << "it@virtanen.fi"
                            << "it%40virtanen.fi";
    QTest::newRow("empty") << ""
                           << "";
  }
  void percentEncoding() {
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    QCOMPARE(PercentEncode(value), encoded);
  }

  // The lines in their order, every value encoded: the credentials, the texts untrimmed, "empty".
  void params() {
    Session() = TSession();
    Session().UserName = QStringLiteral("matti.m@x");
    Session().PasswordHash = QStringLiteral("ABC123");
    QCOMPARE(SearchParams(QStringLiteral(" Kallio "), QStringLiteral("a&p5=x"), QString()),
             (QStringList{"usr=matti.m%40x", "pwd=ABC123", "p1=%20Kallio%20", "p2=a%26p5%3Dx",
                          "p3=", "p4=empty", "p5=empty"}));
  }

  // The list shows the columns in their order, "Tila" from the status and kind; the hit keeps the
  // identifiers and the status.
  void listRowAndHit() {
    const TSearchResult r{"1005", "20503", "300017", "Tietoturva Kallio Oy", "Hymy Oy",   "hymy20503",
                          "0",    "1",     "Kallio", "VASTAANOTTO01",        "it@hymy.fi"};
    const TListRow row = SearchListRow(r);
    QCOMPARE(SearchColumnTitles().size(), 11);
    QCOMPARE(QStringList{row.Caption} + row.SubItems,
             (QStringList{"1005", "20503", "0", "Tietoturva Kallio Oy", "Hymy Oy", "hymy20503", "Demo",
                          "Kallio", "300017", "VASTAANOTTO01", "it@hymy.fi"}));
    const TSearchHit hit = SearchHitOf(r);
    QCOMPARE((QStringList{hit.s_sid, hit.s_uid, hit.s_wid, hit.s_sta}),
             (QStringList{"1005", "20503", "300017", "0"}));
  }

  // Opening a hit picks level by level through the view, the way clicks do; a level its list does
  // not hold is skipped and the next is still tried.
  void openHit_data() {
    QTest::addColumn<QStringList>("hit");  // s_sid, s_uid, s_wid, s_sta
    QTest::addColumn<bool>("sellerListed");
    QTest::addColumn<QStringList>("picks");
    QTest::newRow("in use, all three levels")
        << QStringList{"1005", "20001", "502", "0"} << true
        << QStringList{"seller 1005", "customer 20001", "workstation 502"};
    QTest::newRow("out of use, no workstation")
        << QStringList{"1005", "20002", "", "1"} << true << QStringList{"seller 1005", "customer 20002"};
    QTest::newRow("status 2 picks no customer")
        << QStringList{"1005", "20003", "501", "2"} << true << QStringList{"seller 1005", "workstation 501"};
    QTest::newRow("no status picks no customer")
        << QStringList{"1005", "20001", "", ""} << true << QStringList{"seller 1005"};
    QTest::newRow("a status without a customer")
        << QStringList{"1005", "", "", "0"} << true << QStringList{"seller 1005"};
    QTest::newRow("seller not listed: the shown lists are searched")
        << QStringList{"1005", "20501", "300001", "0"} << false
        << QStringList{"seller 1005", "customer 20501", "workstation 300001"};
    QTest::newRow("no seller: nothing") << QStringList{"", "20001", "502", "0"} << true << QStringList{};
  }
  void openHit() {
    QFETCH(QStringList, hit);
    QFETCH(bool, sellerListed);
    QFETCH(QStringList, picks);
    TWorker worker;
    TAccountView view(worker);
    QStringList made;
    view.SetLevels({[&](const QString& id) {
                      made << "seller " + id;
                      return sellerListed;
                    },
                    [&](const QString& id) {
                      made << "customer " + id;
                      return true;
                    },
                    [&](const QString& id) {
                      made << "workstation " + id;
                      return true;
                    },
                    {},
                    {},
                    {}});
    TDialogRecorder dialogs;
    OpenSearchResult(view, TSearchHit{hit[0], hit[1], hit[2], hit[3]});
    QCOMPARE(made, picks);
    QVERIFY(dialogs.Records.isEmpty());
  }

  // A failure on the way ends the opening with the message; the levels below are not tried.
  void openHitFailure() {
    TWorker worker;
    TAccountView view(worker);
    QStringList made;
    view.SetLevels({[&](const QString&) -> bool { throw ETransportError(QStringLiteral("yhteys katkesi")); },
                    [&](const QString& id) {
                      made << id;
                      return true;
                    },
                    [&](const QString& id) {
                      made << id;
                      return true;
                    },
                    {},
                    {},
                    {}});
    TDialogRecorder dialogs;
    OpenSearchResult(view, TSearchHit{"1005", "20001", "502", "0"});
    QVERIFY(made.isEmpty());
    QCOMPARE(dialogs.Texts(), QStringList{"Valittua hakutulosta ei voi näyttää."});
  }
};

QTEST_GUILESS_MAIN(TestSearchRules)
#include "test_search_rules.moc"
