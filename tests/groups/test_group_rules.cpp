// The group panel's and the membership's rules without a window: the group list answer, the
// texts, the new group's name filter, the command answers and the workstation-list group filter.
#include <QTest>

#include "accounts/workstation_commands.h"
#include "accounts/workstation_details.h"
#include "groups/group_commands.h"
#include "groups/group_rules.h"

using namespace tallimo;

namespace {

// Flattens a list row into its caption followed by its sub-items, so that groupList can compare a
// whole row as one "|"-joined string.
QStringList Cells(const TListRow& row) {
  return QStringList{row.Caption} + row.SubItems;
}

// Splits a "|"-separated literal into the answer lines that ReadGroupList takes. An empty piece,
// such as the one after the last "|" in "two groups", becomes an empty line.
QStringList Lines(const char* text) {
  return QString::fromUtf8(text).split(u'|');
}

// Each row's sub-items are the workstation id, the group id and the group name. PC2 has an empty
// group id and PC5 a single space, and both count as having no group. PC1 and PC4 share group 17,
// so it shows up twice in the list but is expected only once among the filter items.
const QList<TListRow> kWorkstations = {
    {QStringLiteral("PC1"), {QStringLiteral("1"), QStringLiteral("17"), QStringLiteral("Talous")}},
    {QStringLiteral("PC2"), {QStringLiteral("2"), QString(), QString()}},
    {QStringLiteral("PC3"), {QStringLiteral("3"), QStringLiteral("23"), QStringLiteral("Myynti")}},
    {QStringLiteral("PC4"), {QStringLiteral("4"), QStringLiteral("17"), QStringLiteral("Talous")}},
    {QStringLiteral("PC5"), {QStringLiteral("5"), QStringLiteral(" "), QString()}},
};

}  // namespace

class TestGroupRules : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // A group takes six answer lines: seller, customer, group id, name, group quota and workstation
  // quota. The expected row puts the fourth line first as the caption, then the third, first,
  // second, fifth and sixth lines. Last comes the description GroupDesc builds from the two
  // quotas, so "1001|20501|205011|Talous|50|5" reads as "Talous|205011|1001|20501|50|5|50 Gt / 5
  // Gt".
  void groupList_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows");  // caption and sub-items of each row, joined by "|"
    QTest::addColumn<bool>("failed");
    // A lone "-1" gives no rows and no failure.
    QTest::newRow("refused") << QStringList{"-1"} << QStringList{} << false;
    // Four lines on their own give no rows and no failure.
    QTest::newRow("four lines") << Lines("1001|20501|205011|Talous") << QStringList{} << false;
    // The trailing "|" leaves the second group an empty sixth line. Its description is therefore
    // "20 Gt /  Gt", with two spaces, because the quota texts are joined as they come.
    QTest::newRow("two groups") << Lines("1001|20501|205011|Talous|50|5|1001|20501|205012|Myynti|20|")
                                << QStringList{"Talous|205011|1001|20501|50|5|50 Gt / 5 Gt",
                                               "Myynti|205012|1001|20501|20||20 Gt /  Gt"}
                                << false;
    // Four lines of a second group start it; without its fifth and sixth the reading fails.
    QTest::newRow("short last group") << Lines("1001|20501|205011|Talous|50|5|1001|20501|205012|Myynti")
                                      << QStringList{"Talous|205011|1001|20501|50|5|50 Gt / 5 Gt"} << true;
    // With the fifth line present but the sixth missing, the reading still fails. The first,
    // complete group stays in Rows next to the failure.
    QTest::newRow("five lines of a second group")
        << Lines("1001|20501|205011|Talous|50|5|1001|20501|205012|Myynti|20")
        << QStringList{"Talous|205011|1001|20501|50|5|50 Gt / 5 Gt"} << true;
    // Fewer than four trailing lines are left alone.
    QTest::newRow("three trailing lines")
        << Lines("1001|20501|205011|Talous|50|5|1001|20501|205012")
        << QStringList{"Talous|205011|1001|20501|50|5|50 Gt / 5 Gt"} << false;
  }
  // Only whether Failure is empty is checked, not its text.
  void groupList() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    QFETCH(bool, failed);
    const TGroupListRead read = ReadGroupList(lines);
    QStringList shown;
    for (const TListRow& row : read.Rows) shown << Cells(row).join(u'|');
    QCOMPARE(shown, rows);
    QCOMPARE(!read.Failure.isEmpty(), failed);
  }

  // GroupDesc takes the quotas as text and CapacityText takes them as numbers; both give the form
  // "<a> Gt / <b> Gt".
  void texts() {
    QCOMPARE(GroupDesc(QStringLiteral("50"), QStringLiteral("5")), QStringLiteral("50 Gt / 5 Gt"));
    QCOMPARE(CapacityText(20, 500), QStringLiteral("20 Gt / 500 Gt"));
    QCOMPARE(RemoveGroupQuestion(QStringLiteral("Talous")),
             QStringLiteral("Oletko varma, että haluat poistaa ryhmän Talous?"));
  }

  // The rows fix what NewGroupNameText keeps. It keeps the ASCII letters and digits used here and
  // Ä, Ö, ä, ö. It drops spaces, punctuation, CR, LF, tab, é, Å, å, ü and characters above 255.
  // For example, "ÅåüX" keeps only "X".
  void newGroupName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("space") << QStringLiteral("Ryhmä 1") << QStringLiteral("Ryhmä1");
    QTest::newRow("é") << QStringLiteral("Café") << QStringLiteral("Caf");
    QTest::newRow("Ä Ö ä ö") << QStringLiteral("ÄÖäö") << QStringLiteral("ÄÖäö");
    QTest::newRow("Å å ü") << QStringLiteral("ÅåüX") << QStringLiteral("X");
    QTest::newRow("digits") << QStringLiteral("0123456789") << QStringLiteral("0123456789");
    QTest::newRow("punctuation") << QStringLiteral("a-b_c.d'e\"f") << QStringLiteral("abcdef");
    QTest::newRow("line break and tab") << QStringLiteral("a\r\nb\tc") << QStringLiteral("abc");
    QTest::newRow("above 255") << QStringLiteral("a€b") << QStringLiteral("ab");
  }
  void newGroupName() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(NewGroupNameText(typed), kept);
  }

  // Each row feeds one answer to both NewGroupMessage and RemoveGroupMessage. "-1" is an error for
  // both, "0" gives information only on creating and "1" only on removing. Any other code, or a
  // second line, gives no message from either.
  void commandAnswers_data() {
    QTest::addColumn<QStringList>("answer");
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("removed");
    QTest::newRow("-1") << QStringList{"-1"} << "E:Uutta ryhmää ei voitu luoda. Tarkista internet-yhteys."
                        << "E:Ryhmää ei voitu poistaa.";
    QTest::newRow("0") << QStringList{"0"} << "I:Ryhmä on jo olemassa."
                       << "";
    QTest::newRow("1") << QStringList{"1"} << ""
                       << "I:Ryhmä on poistettu.";
    QTest::newRow("other") << QStringList{"7"} << ""
                           << "";
    QTest::newRow("two lines") << QStringList{"-1", "x"} << ""
                               << "";
  }
  void commandAnswers() {
    QFETCH(QStringList, answer);
    QFETCH(QString, created);
    QFETCH(QString, removed);
    // Flattens a message to the table's form: an empty string for None, otherwise "E:" for Error
    // or "I:" for any other kind, followed by the text.
    const auto text = [](const TGroupCommandMessage& m) {
      if (m.Kind == TGroupCommandMessage::None) return QString();
      return (m.Kind == TGroupCommandMessage::Error ? QStringLiteral("E:") : QStringLiteral("I:")) + m.Text;
    };
    QCOMPARE(text(NewGroupMessage(answer)), created);
    QCOMPARE(text(RemoveGroupMessage(answer)), removed);
  }

  // JoinGroupMessage returns the text to show, and an empty string when the join is accepted. "-1"
  // and an empty answer give the same refusal, "-2" gives the missing-group text, and "1" or any
  // other text gives nothing.
  void joinAnswers_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("-1") << "-1"
                        << "Työaseman liittäminen ryhmään ei onnistunut";
    QTest::newRow("empty is a refusal") << ""
                                        << "Työaseman liittäminen ryhmään ei onnistunut";
    QTest::newRow("-2") << "-2"
                        << "Työasemaa ei voitu liittää ryhmään jota ei ole olemassa";
    QTest::newRow("1") << "1"
                       << "";
    QTest::newRow("other") << "OK"
                           << "";
  }
  void joinAnswers() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QCOMPARE(JoinGroupMessage(answer), message);
  }

  // Both cases start with the two fixed entries. The group ids from sub-item 1 follow once each,
  // in list order: 17 from PC1 and 23 from PC3. PC4's repeated 17 and PC5's single space add
  // nothing.
  void groupFilterItems() {
    QCOMPARE(GroupFilterItems({}), (QStringList{"Näytä kaikki", "Näytä ryhmättömät"}));
    // Distinct, not blank, in list order.
    QCOMPARE(GroupFilterItems(kWorkstations), (QStringList{"Näytä kaikki", "Näytä ryhmättömät", "17", "23"}));
  }

  // Index 0 expects no rows back. Index 1 returns the rows whose group id is empty or a single
  // space. From index 2 on, a row is returned only when its group id equals the text exactly, so
  // "2" matches neither group 23 nor PC2, whose workstation id is "2".
  void groupFilter_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all") << 0 << "Näytä kaikki" << QStringList{};
    QTest::newRow("without a group") << 1 << "Näytä ryhmättömät" << QStringList{"PC2", "PC5"};
    QTest::newRow("group 17") << 2 << "17" << QStringList{"PC1", "PC4"};
    QTest::newRow("exact text only") << 3 << "2" << QStringList{};
  }
  // Each returned row must keep all three sub-items and not only its caption.
  void groupFilter() {
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QStringList shown;
    for (const TListRow& row : FilteredWorkstations(kWorkstations, index, text)) {
      shown << row.Caption;
      QCOMPARE(row.SubItems.size(), 3);  // copied whole
    }
    QCOMPARE(shown, names);
  }
};

// Builds a main function that creates a QCoreApplication, without a GUI, and runs every private
// slot of TestGroupRules.
QTEST_GUILESS_MAIN(TestGroupRules)
#include "test_group_rules.moc"
