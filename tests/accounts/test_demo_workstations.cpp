// The demo service's workstation commands, driven by the console's own requests over HTTPS: groups,
// deletion and file count agree with the pane's readers and change the directory as the service
// would; the histories give runs of every state the backup log tells apart.
#include <QCryptographicHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "accounts/worker.h"
#include "accounts/workstation_commands.h"
#include "demo_directory.h"
#include "demo_server.h"
#include "demo_users.h"
#include "demo_world.h"
#include "service/endpoints.h"
#include "service/session.h"
#include "statistics/backup_log.h"
#include "support/demo_fixture.h"
#include "support/dialog_recorder.h"
#include "tls_identity.h"

using namespace tallimo;
using namespace tallimo::demo;
using namespace tallimo::test;

class TestDemoWorkstations : public QObject, public TDemoConsole {
  Q_OBJECT
 private:
  // A workstation of the level-5 user's own seller.
  const TDemoWorkstation& LevelFiveWorkstation() {
    for (int id : Directory().Seller(1007)->Customers) {
      const TDemoCustomer& c = *Directory().Customer(id);
      if (!c.Workstations.empty()) return *Directory().Workstation(c.Workstations.front());
    }
    qFatal("seller 1007 has no workstations");
  }

  // The workstations of a licence, as the list shows them.
  QList<TListRow> Workstations(const QString& customer) {
    TPlainListRows rows;
    Worker.GetAllWs(customer, rows);
    return rows.Rows;
  }

 private Q_SLOTS:
  void init() { QVERIFY(Start()); }
  void cleanup() { Stop(); }

  // Every workstation of the licence finds its own group among the licence's groups.
  void groups() {
    int members = 0, outside = 0;
    for (const TListRow& row : Workstations(QStringLiteral("20501"))) {
      const TWorkstationGroups groups = RequestWorkstationGroups(row.SubItems[0]);
      QVERIFY(!groups.Refused);
      QStringList names;
      for (const TWorkstationGroup& g : groups.Groups) names << g.Name;
      QCOMPARE(names, (QStringList{"Palvelimet", "Kannettavat", "Toimisto"}));
      // The list's group identifier; a workstation in no group has none.
      QCOMPARE(groups.SelectedGroup ? QString::number(groups.SelectedGroup) : QString(), row.SubItems[1]);
      (groups.SelectedGroup ? members : outside)++;
    }
    QVERIFY(members >= 2);

    // A licence whose machines use no groups has none to offer.
    for (const auto& [id, seller] : Directory().Sellers()) {
      for (int customer : seller.Customers) {
        const TDemoCustomer& c = *Directory().Customer(customer);
        if (c.Workstations.empty() || !Directory().Groups(c).isEmpty()) continue;
        QCOMPARE(RequestWorkstationGroups(QString::number(c.Workstations.front())).Groups.size(), 0);
        ++outside;
      }
    }
    QVERIFY(outside >= 1);

    Session().PasswordHash = QString(128, u'0');
    QVERIFY(RequestWorkstationGroups(QStringLiteral("300001")).Refused);
  }

  void deletion() {
    const QList<TListRow> before = Workstations(QStringLiteral("20501"));
    const TListRow& doomed = before[1];
    QCOMPARE(DeleteWorkstation(doomed.SubItems[0], doomed.Caption + u'X'),
             QStringLiteral("0"));  // not by that name
    QCOMPARE(DeleteWorkstation(doomed.SubItems[0], doomed.Caption), QStringLiteral("1"));
    const QList<TListRow> after = Workstations(QStringLiteral("20501"));
    QCOMPARE(after.size(), before.size() - 1);
    for (const TListRow& row : after) QVERIFY(row.SubItems[0] != doomed.SubItems[0]);
    QVERIFY(!Directory().Workstation(doomed.SubItems[0].toInt()));
    QCOMPARE(DeleteWorkstation(doomed.SubItems[0], doomed.Caption), QStringLiteral("0"));  // already gone

    // Level 5 sees its seller's workstations but may not delete them.
    QVERIFY(SignInAsDemoUser(QStringLiteral("raportti")));
    const TDemoWorkstation& w = LevelFiveWorkstation();
    QCOMPARE(DeleteWorkstation(QString::number(w.Id), w.Name), QStringLiteral("2"));
    QVERIFY(Directory().Workstation(w.Id));

    Session().PasswordHash = QString(128, u'0');
    QCOMPARE(DeleteWorkstation(QString::number(w.Id), w.Name), QStringLiteral("-1"));
  }

  void fileCount() {
    for (const TListRow& row : Workstations(QStringLiteral("20501"))) {
      const TFileCount count = FileCountOf(RequestFileCount(row.SubItems[0]));
      QVERIFY2(count.Message.isEmpty(), qPrintable(count.Message));
      QVERIFY(count.Count.toInt() >= 0);
    }
    const QString server = Workstations(QStringLiteral("20501")).last().SubItems[0];  // SRV-01
    QVERIFY(RequestFileCount(server).toInt() > 100000);

    QVERIFY(SignInAsDemoUser(QStringLiteral("raportti")));
    QCOMPARE(RequestFileCount(QString::number(LevelFiveWorkstation().Id)), QStringLiteral("-2"));
    QCOMPARE(RequestFileCount(server), QStringLiteral("-1"));  // another seller's workstation
  }

  // The seeded histories show every state text of the log: complete runs, interrupted ones,
  // failures that stored most files and failures that stored hardly any.
  void historiesShowEveryState() {
    QSet<QString> kinds;
    for (const TListRow& row : Workstations(QStringLiteral("20501"))) {
      QStringList answer;
      Worker.GetAllWsStats(row.SubItems[0], answer);
      for (const TListRow& run : BackupLogRows(answer)) {
        const QString state = run.SubItems.value(5);
        kinds.insert(state.endsWith(QStringLiteral(" %")) ? QStringLiteral("%") : state);
      }
    }
    QVERIFY2(kinds.contains("OK") && kinds.contains("Keskeytetty") && kinds.contains("%") &&
                 kinds.contains("Epäonnistunut"),
             qPrintable(QStringList(kinds.values()).join(',')));
  }
};

QTEST_GUILESS_MAIN(TestDemoWorkstations)
#include "test_demo_workstations.moc"
