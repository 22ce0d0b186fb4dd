// The demo service's alert commands, driven by the console's own requests and readers: the list
// by state, every priority and kind in the hand-made set, both packet forms, the failed files and
// e-mail address of an alert, and state changes that the next list shows.
#include <QSet>
#include <QTest>

#include "demo_surveillance.h"
#include "monitoring/alert_rules.h"
#include "monitoring/alerts_data.h"
#include "monitoring/surveillance_rules.h"
#include "service/requester.h"
#include "support/demo_fixture.h"

using namespace tallimo;
using namespace tallimo::demo;
using namespace tallimo::test;

namespace {

// The console's own requester posts to the demo admin endpoint. The request's return value is not
// looked at; each test judges the reply by its bytes alone.
QByteArray Post(const QString& command, const QStringList& params) {
  QByteArray answer;
  TRequester().DoFileRequestV3(AdminEndpoint() + command, params, answer);
  return answer;
}

// Lists as user "usr" for state sta. State 0 is every state, as listByState's sums show.
TDataTable List(int sta) {
  const QByteArray answer = Post(QStringLiteral("GETSURVEILLANCEDATA"),
                                 TCommandParams::Credentials(u"usr").Add(u"sta", QString::number(sta)));
  return ReadDataPacket(answer);
}

}  // namespace

// A fresh demo service starts in init and stops in cleanup, so the alert changes made in updates
// do not carry into other tests.
class TestDemoSurveillance : public QObject, public TDemoConsole {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(Start()); }
  void cleanup() { Stop(); }

  // The all-states list must have more than 20 rows and 15 fields, including every field the
  // console reads. Across its rows it must cover states 1 to 4, priorities 0 to 6, the five kinds
  // named below, and at least one alert with a bypass start.
  void listByState() {
    const TDataTable all = List(0);
    QVERIFY(all.RowCount() > 20);
    QCOMPARE(all.FieldCount(), 15);
    for (const QString& field : SurveillanceFieldsRead()) QVERIFY(all.FieldIndex(field) >= 0);
    QSet<qint64> priorities, states;
    QSet<QString> kinds;
    const int status = all.FieldIndex(u"STATUS"), priority = all.FieldIndex(u"PRIORITY");
    int bypassed = 0;
    for (qsizetype r = 0; r < all.RowCount(); ++r) {
      states << CellInteger(all, r, status);
      priorities << CellInteger(all, r, priority);
      // INFO can hold several kinds; SplitAlertKinds separates them before they are collected.
      for (const QString& kind : SplitAlertKinds(CellText(all, r, all.FieldIndex(u"INFO")))) kinds << kind;
      if (!all.Column(all.FieldIndex(u"BYPASSSTART")).IsNull(r)) ++bypassed;
    }
    QCOMPARE(states, (QSet<qint64>{1, 2, 3, 4}));
    QCOMPARE(priorities, (QSet<qint64>{0, 1, 2, 3, 4, 5, 6}));
    for (const char* kind :
         {"LEVYTILA", "VERKKOJAKO/KIRJAUTUMINEN", "KÄYTTÖOIKEUS TAI KOHDETTA EI OLE OLEMASSA",
          "VERKKOJAKO/YHTEYS", "KÄYTTÖOIKEUS"})
      QVERIFY2(kinds.contains(QString::fromUtf8(kind)), kind);
    QVERIFY(bypassed > 0);

    // The four single-state lists must partition the full list: every row carries the requested
    // state, and the counts add up to the state-0 count.
    qsizetype sum = 0;
    for (int sta = 1; sta <= 4; ++sta) {
      const TDataTable one = List(sta);
      for (qsizetype r = 0; r < one.RowCount(); ++r) QCOMPARE(CellInteger(one, r, status), qint64(sta));
      sum += one.RowCount();
    }
    QCOMPARE(sum, all.RowCount());
    // 5 lies outside 0..4 and is answered with "-1" instead of a packet.
    QCOMPARE(
        Post(QStringLiteral("GETSURVEILLANCEDATA"), TCommandParams::Credentials(u"usr").Add(u"sta", "5")),
        QByteArray("-1"));
  }

  // A level-4 user sees the alerts of its own licence only, and has some to handle.
  void ownLicenceOnly() {
    // After signing in as this demo user, state 1 must still return rows. Every row of the full
    // list names the company of customer 20501.
    QVERIFY(SignInAsDemoUser(QStringLiteral("asiakas")));
    const TDataTable unhandled = List(1);
    QVERIFY(unhandled.RowCount() > 0);
    const QString company = Directory().Customer(20501)->Company;
    const TDataTable all = List(0);
    for (qsizetype r = 0; r < all.RowCount(); ++r)
      QCOMPARE(CellText(all, r, all.FieldIndex(u"CUSTOMER")), company);
  }

  // Packets are not binary by default. After the world switches to the binary form, both the
  // seller list and the alert list arrive binary, and the reader still finds their fields.
  void packetForms() {
    QVERIFY(!IsBinaryDataPacket(
        Post(QStringLiteral("GETSURVEILLANCEDATASEL"), TCommandParams::Credentials(u"usr"))));
    Demo.World().Surveillance().SetPacketForm(TPacketForm::Binary);
    const QByteArray sellers =
        Post(QStringLiteral("GETSURVEILLANCEDATASEL"), TCommandParams::Credentials(u"usr"));
    QVERIFY(IsBinaryDataPacket(sellers));
    QVERIFY(ReadDataPacket(sellers).FieldIndex(u"SELLER") >= 0);
    QVERIFY(IsBinaryDataPacket(
        Post(QStringLiteral("GETSURVEILLANCEDATA"), TCommandParams::Credentials(u"usr").Add(u"sta", "0"))));
  }

  void largeList() {
    // The fourth TDemoSize value alone sets the alert count; the world builds exactly 100000
    // alerts.
    TDemoWorld world(TDemoSize{0, 0, 0, 100'000});
    QCOMPARE(world.Surveillance().Alerts().size(), std::size_t(100'000));
  }

  // The failed-files table puts TARGET first and ERROR second. The address command, spelt as its
  // name stands, answers the alert customer's e-mail as UTF-8 text. An aid of 1 is answered with
  // "-1".
  void failedFilesAndAddress() {
    const TDemoAlert& alert = Demo.World().Surveillance().Alerts().at(9);
    const QString aid = QString::number(alert.Id);
    const TDataTable files = ReadDataPacket(Post(QStringLiteral("GETSURVEILLANCEDATAFAILEDFILESAID"),
                                                 TCommandParams::Credentials(u"usr").Add(u"aid", aid)));
    QCOMPARE(files.FieldIndex(u"TARGET"), 0);
    QCOMPARE(files.FieldIndex(u"ERROR"), 1);
    const QByteArray address = Post(QStringLiteral("GETSURVAILLANCEDATAEMAILAID"),
                                    TCommandParams::Credentials(u"usr").Add(u"aid", aid));
    QCOMPARE(QString::fromUtf8(address), Directory().Customer(alert.CustomerId)->Email);
    QCOMPARE(Post(QStringLiteral("GETSURVAILLANCEDATAEMAILAID"),
                  TCommandParams::Credentials(u"usr").Add(u"aid", "1")),
             QByteArray("-1"));
  }

  // The console's own parameters: bypass with "." (and ":") accepted, other states clear it.
  void updates() {
    const TDemoAlert& alert = Demo.World().Surveillance().Alerts().at(4);
    const QString id = QString::number(alert.Id);
    // Every update sends INFO with a bare line feed, and the service stores it as CRLF, as the
    // Info check shows.
    auto update = [&](int state, const QString& start, const QString& end) {
      return Post(QStringLiteral("UPDSURVEILLANCEDATA"),
                  AlertUpdateParams(id, state, start, end, QStringLiteral("LEVYTILA,\nsoitettu")));
    };
    // Sent state 3 is stored as 4, and later sent state 1 is stored as 2: the stored status is the
    // sent value plus one. Times with dots as separators are accepted, and the setter becomes
    // "palvelu".
    QCOMPARE(update(3, "2026-12-12 14.05.09.000", "2026-12-26 14.05.09.000"), QByteArray("1"));
    const TDemoAlert& changed = *Demo.World().Surveillance().Alert(alert.Id);
    QCOMPARE(changed.Status, 4);
    QCOMPARE(changed.BypassEnd, QDateTime(QDate(2026, 12, 26), QTime(14, 5, 9)));
    QCOMPARE(changed.Info, QStringLiteral("LEVYTILA,\r\nsoitettu"));
    QCOMPARE(changed.Setter, QStringLiteral("palvelu"));
    // Colons as time separators are accepted too.
    QCOMPARE(update(3, "2026-12-12 14:05:09.000", "2026-12-13 14:05:09.000"), QByteArray("1"));
    // A bypass state with empty times is refused.
    QCOMPARE(update(3, "", ""), QByteArray("-1"));
    // A non-bypass state ignores the time texts and clears the bypass start.
    QCOMPARE(update(1, "x", "y"), QByteArray("1"));
    QCOMPARE(changed.Status, 2);
    QVERIFY(!changed.BypassStart.isValid());
    QCOMPARE(update(-1, "", ""), QByteArray("-1"));
  }
};

QTEST_GUILESS_MAIN(TestDemoSurveillance)
#include "test_demo_surveillance.moc"
