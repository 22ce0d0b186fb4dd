// The demo service's group commands, driven by the console's own requests over HTTPS: the demo
// reads the Base64 form and the enciphered hash with its own code, so the two are checked against
// each other, and the groups change as the service would change them.
#include <QTest>

#include "accounts/workstation_commands.h"
#include "groups/group_commands.h"
#include "groups/group_rules.h"
#include "groups/group_settings_sections.h"
#include "service/session.h"
#include "support/demo_fixture.h"

using namespace tallimo;
using namespace tallimo::demo;
using namespace tallimo::test;

namespace {

const QString kLicence = QStringLiteral("rakvirtanen");  // customer 20501

}  // namespace

class TestDemoGroups : public QObject, public TDemoConsole {
  Q_OBJECT
 private:
  QStringList GroupNames() {
    const TGroupListAnswer answer = RequestGroupList(kLicence);
    if (answer.Refused) return {QStringLiteral("refused")};
    const TGroupListRead read = ReadGroupList(answer.Lines);
    QStringList names;
    for (const TListRow& row : read.Rows) names << row.Caption + u'|' + row.SubItems[gcGid - 1];
    return names;
  }

 private Q_SLOTS:
  void init() { QVERIFY(Start()); }
  void cleanup() { Stop(); }

  void listing() {
    const TGroupListAnswer answer = RequestGroupList(kLicence);
    QVERIFY(!answer.Refused);
    const TGroupListRead read = ReadGroupList(answer.Lines);
    QVERIFY(read.Failure.isEmpty());
    QCOMPARE(read.Rows.size(), 3);
    const TListRow& first = read.Rows[0];
    QCOMPARE(first.Caption, QStringLiteral("Palvelimet"));
    QCOMPARE(first.SubItems[gcSid - 1], QStringLiteral("1005"));
    QCOMPARE(first.SubItems[gcUid - 1], QStringLiteral("20501"));
    QCOMPARE(first.SubItems[gcDesc - 1],
             GroupDesc(first.SubItems[gcGQuota - 1], first.SubItems[gcWQuota - 1]));
    QVERIFY(first.SubItems[gcGQuota - 1].toInt() > 0);
    // Another seller's licence, and a wrong hash, are refused.
    QVERIFY(RequestGroupList(QStringLiteral("nobody")).Refused);
    Session().PasswordHash = QString(128, u'0');
    QVERIFY(RequestGroupList(kLicence).Refused);
  }

  void creatingAndRemoving() {
    QCOMPARE(NewGroupMessage(RequestNewGroup(kLicence, QStringLiteral("Etätyö"))).Kind,
             TGroupCommandMessage::None);
    QStringList names = GroupNames();
    QCOMPARE(names.size(), 4);
    QVERIFY(names.last().startsWith(QStringLiteral("Etätyö|")));
    QCOMPARE(NewGroupMessage(RequestNewGroup(kLicence, QStringLiteral("etätyö"))).Text,
             QStringLiteral("Ryhmä on jo olemassa."));

    const QString gid = names.last().section(u'|', 1);
    QCOMPARE(RemoveGroupMessage(RequestRemoveGroup(kLicence, gid)).Text,
             QStringLiteral("Ryhmä on poistettu."));
    QCOMPARE(GroupNames().size(), 3);
    QCOMPARE(RemoveGroupMessage(RequestRemoveGroup(kLicence, gid)).Kind, TGroupCommandMessage::None);

    // The removal's credentials are read with the demo's own cipher: a wrong hash is refused.
    Session().PasswordHash = QString(128, u'A');
    QCOMPARE(RemoveGroupMessage(RequestRemoveGroup(kLicence, QStringLiteral("205011"))).Text,
             QStringLiteral("Ryhmää ei voitu poistaa."));
  }

  void joining() {
    const TDemoCustomer& customer = *Directory().Customer(20501);
    TDemoWorkstation& w = *Directory().Workstation(customer.Workstations.front());
    const QString wid = QString::number(w.Id);
    QCOMPARE(JoinGroupMessage(JoinWorkstationToGroup(wid, 205013, kLicence)), QString());
    QCOMPARE(w.GroupId, 205013);
    QCOMPARE(w.GroupName, QStringLiteral("Toimisto"));
    QCOMPARE(RequestWorkstationGroups(wid).SelectedGroup, 205013);
    QCOMPARE(JoinGroupMessage(JoinWorkstationToGroup(wid, 0, kLicence)), QString());
    QCOMPARE(w.GroupId, 0);
    QCOMPARE(JoinGroupMessage(JoinWorkstationToGroup(wid, 999, kLicence)),
             QStringLiteral("Työasemaa ei voitu liittää ryhmään jota ei ole olemassa"));
    QCOMPARE(JoinGroupMessage(JoinWorkstationToGroup(wid, 205013, QStringLiteral("other"))),
             QStringLiteral("Työaseman liittäminen ryhmään ei onnistunut"));
  }

  // The sections fetched read back as the console reads them; those saved are served again, and
  // the record renames the group and sets its reservation.
  void settings() {
    TGroupSections fetched;
    QVERIFY(RequestGroupSections(QStringLiteral("205011"), kLicence, fetched));
    const std::optional<TGroupRecord> record = ReadGroupRecord(fetched.VENGRPINFO1_XML);
    QVERIFY(record);
    QCOMPARE(record->Name, QStringLiteral("Palvelimet"));
    QCOMPARE(record->LicenceQuotaGB, 50);
    QVERIFY(fetched.VENCONF_XML.contains(QStringLiteral("<RunTime>")));
    QVERIFY(!ReadGroupMembers(fetched.VENGRPINFO2_XML).isEmpty());

    TGroupSections saved = fetched;
    saved.VENCONF_XML.replace(QStringLiteral("<RunTime>18:00</RunTime>"),
                              QStringLiteral("<RunTime>21:30</RunTime>"));
    saved.VENGRPINFO_XML =
        WriteGroupInfoSection(QStringLiteral("205011"), QStringLiteral("Palvelimet & NAS"), 30, {});
    QVERIFY(PostGroupSections(QStringLiteral("205011"), kLicence, saved));
    QVERIFY(GroupNames().contains(QStringLiteral("Palvelimet & NAS|205011")));
    TGroupSections again;
    QVERIFY(RequestGroupSections(QStringLiteral("205011"), kLicence, again));
    QVERIFY(again.VENCONF_XML.contains(QStringLiteral("<RunTime>21:30</RunTime>")));
    QCOMPARE(ReadGroupRecord(again.VENGRPINFO1_XML)->GroupQuotaGB, 30);

    // Another licence's group, and a record that does not read, are refused.
    QVERIFY(!RequestGroupSections(QStringLiteral("205011"), QStringLiteral("other"), again));
    saved.VENGRPINFO_XML = QStringLiteral("<GROUPINFO>");
    QVERIFY(!PostGroupSections(QStringLiteral("205011"), kLicence, saved));
  }
};

QTEST_GUILESS_MAIN(TestDemoGroups)
#include "test_demo_groups.moc"
