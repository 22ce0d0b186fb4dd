// The demo service's "SEARCH2", driven by the console's own request over HTTPS: the directory is
// searched by seller, customer or licence user, and workstation or e-mail, within what the user
// may see, and the hits read back into the rows the search window lists.
#include <QTest>

#include "accounts/search_hits.h"
#include "support/demo_fixture.h"

using namespace tallimo;
using namespace tallimo::demo;
using namespace tallimo::test;

namespace {

QStringList Customers(const QList<TSearchResult>& hits) {
  QStringList out;
  for (const TSearchResult& h : hits) out << h.CustomerName;
  return out;
}

}  // namespace

class TestDemoSearch : public QObject, public TDemoConsole {
  Q_OBJECT
 private Q_SLOTS:
  void init() { QVERIFY(Start()); }
  void cleanup() { Stop(); }

  // Customer texts find licences by name or licence user; each hit carries the directory's values
  // and its "Tila".
  void byCustomer() {
    const auto hits = Search2(QString(), QStringLiteral("mäkelä"), QString());
    QVERIFY(hits);
    QVERIFY(Customers(*hits).contains(QStringLiteral("Kuljetus Mäkelä Oy")));
    for (const TSearchResult& h : *hits) {
      const TDemoCustomer* c = Directory().Customer(h.CustomerId.toInt());
      QVERIFY(c);
      QCOMPARE(h.SellerId, QString::number(c->SellerId));
      QVERIFY(c->Company.contains(QStringLiteral("mäkelä"), Qt::CaseInsensitive) ||
              c->LicenceUser.contains(QStringLiteral("mäkelä"), Qt::CaseInsensitive));
      QCOMPARE(h.Status, c->Disabled ? QStringLiteral("1") : QStringLiteral("0"));
      QVERIFY(h.WorkstationId.isEmpty());
    }
    const auto user = Search2(QString(), QStringLiteral("rakvirtanen"), QString());
    QVERIFY(user);
    QCOMPARE(Customers(*user), QStringList{"Rakennus Virtanen Oy"});

    const auto tila = [](const auto& found, const QString& company) {
      for (const TSearchResult& h : *found)
        if (h.CustomerName == company) return SearchStatusText(h.Status, h.Kind);
      return QString();
    };
    QCOMPARE(tila(hits, QStringLiteral("Kuljetus Mäkelä Oy")), QStringLiteral("Ei käytössä"));
    const auto hymy = Search2(QString(), QStringLiteral("Hymy"), QString());
    QCOMPARE(tila(hymy, QStringLiteral("Hammaslääkäriasema Hymy Oy")), QStringLiteral("Demo"));
    const auto own = Search2(QStringLiteral("Vendrel"), QStringLiteral("sisäiset"), QString());
    QCOMPARE(tila(own, QStringLiteral("Vendrel Oy, sisäiset varmistukset")), QStringLiteral("Kumppani"));
  }

  // A workstation text gives one hit per matching workstation; a seller text narrows to the
  // sellers of that name (or of their reseller).
  void byWorkstationAndSeller() {
    const auto hits = Search2(QStringLiteral("Kallio"), QString(), QStringLiteral("SRV-01"));
    QVERIFY(hits && !hits->isEmpty());
    for (const TSearchResult& h : *hits) {
      QCOMPARE(h.SellerId, QStringLiteral("1005"));
      const TDemoWorkstation* w = Directory().Workstation(h.WorkstationId.toInt());
      QVERIFY(w);
      QCOMPARE(h.WorkstationName, w->Name);
      QCOMPARE(QString::number(w->CustomerId), h.CustomerId);
    }
    QVERIFY(Customers(*hits).contains(QStringLiteral("Rakennus Virtanen Oy")));

    // The group's sellers sell under their administrator's name.
    const auto group = Search2(QStringLiteral("Kainuun"), QString(), QString());
    QVERIFY(group && !group->isEmpty());
    for (const TSearchResult& h : *group) {
      QCOMPARE(h.Seller, QStringLiteral("Kainuun Mikrotuki Oy"));
      QCOMPARE(h.ResellerName, QStringLiteral("Pohjolan IT-ryhmä Oy"));
    }
  }

  // Texts with "&", "=" or blanks arrive whole; nothing to search for finds nothing.
  void encodedTextsAndNothing() {
    const auto hits = Search2(QString(), QStringLiteral("Vendrel Oy, sisäiset"), QString());
    QVERIFY(hits);
    QCOMPARE(Customers(*hits), QStringList{"Vendrel Oy, sisäiset varmistukset"});
    const auto none = Search2(QString(), QStringLiteral("a&p2=Oy"), QString());
    QVERIFY(none && none->isEmpty());
    const auto empty = Search2(QString(), QString(), QString());
    QVERIFY(empty && empty->isEmpty());
  }

  // A licence's own user finds only that licence; wrong credentials get "-1".
  void visibilityAndCredentials() {
    QVERIFY(SignInAsDemoUser(QStringLiteral("asiakas")));
    const auto own = Search2(QString(), QStringLiteral("Oy"), QString());
    QVERIFY(own);
    QCOMPARE(Customers(*own), QStringList{"Rakennus Virtanen Oy"});
    Session().PasswordHash = QStringLiteral("00");
    QVERIFY(!Search2(QString(), QStringLiteral("Oy"), QString()));
  }
};

QTEST_GUILESS_MAIN(TestDemoSearch)
#include "test_demo_search.moc"
