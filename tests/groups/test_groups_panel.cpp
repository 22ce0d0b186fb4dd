// The groups panel on the real main window (BRONTAL layout) against the scripted service: opening
// it, the group list, creating and removing groups, and a group's "Tiedot" tab.
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "demo_group_sections.h"
#include "demo_packets.h"
#include "groups/group_settings_sections.h"
#include "groups/groups_panel.h"
#include "groups/new_group_form.h"
#include "platform/list_view.h"
#include "service/encodings.h"
#include "service/list_rows_model.h"
#include "service/local_log.h"
#include "support/console_fixture.h"
#include "support/gui_test_main.h"
#include "support/log_lines.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// The licence "virtanen01" and its seller 1001 in the service Base64 form, as the commands send them.
const QByteArray kLicence64 = "TcboT65kPMumCG";
// Request bodies are compared byte for byte with these encoded forms, so listing, creating and
// removing all depend on them staying in step with the encoder.
const QByteArray kSeller64 = "CJ0mCG";

// A "GRPLIST" answer: the decoded lines, each ended by CR LF, in the service Base64 form.
QByteArray GroupList(const QStringList& lines) {
  // Every line, the last one included, ends with CR LF before the whole text is encoded. As a
  // result GroupList({"-1"}) is an encoded line, unlike the raw "-1" refusal.
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return Encode64(text).toLatin1();
}
// Each group takes six lines, and the panel shows the fifth and sixth as "50 Gt / 5 Gt" and the
// third as SubItem(r, 1). Cutting the list with mid(0, 4) or mid(0, 10) gives the short answers in
// listAnswers.
const QStringList kTwoGroups = {"1001", "20501", "205011", "Talous", "50", "5",
                                "1001", "20501", "205012", "Myynti", "20", "2"};

// The packet has one row for group 205011. licenceGB and groupGB fill L_QUOTA and G_QUOTAMAX,
// which later become the total slider's maximum and value: (500, 50) gives 500 and 50.
QString GroupRecordPacket(int licenceGB, int groupGB) {
  demo::TDemoPacket p;
  p.Field("G_ID", TFieldType::Int32)
      .Field("G_NAME", TFieldType::String, 30)
      .Field("L_QUOTA", TFieldType::Int32)
      .Field("G_QUOTAMAX", TFieldType::Int32);
  p.Row({205011, QStringLiteral("Talous"), licenceGB, groupGB});
  return QString::fromUtf8(p.Xml(TXmlEncoding::Utf8));
}
// Both members carry a quota of 5, which becomes the per-member slider value once the group is
// clicked.
QString MembersPacket() {
  demo::TDemoPacket p;
  p.Field("W_ID", TFieldType::Int32)
      .Field("W_NAME", TFieldType::String, 50)
      .Field("W_QUOTAMAX", TFieldType::Int32);
  p.Row({300001, QStringLiteral("TOIMISTO-PC01"), 5});
  p.Row({300002, QStringLiteral("TYÖMAA-LT01"), 5});
  return QString::fromUtf8(p.Xml(TXmlEncoding::Utf8));
}
// These are the same two members as MembersPacket, as (name, id, quota) strings. They feed both
// the demo sections and the expected saved info section, so the two stay equal.
const QList<TGroupMember> kMembers = {
    {QStringLiteral("TOIMISTO-PC01"), QStringLiteral("300001"), QStringLiteral("5")},
    {QStringLiteral("TYÖMAA-LT01"), QStringLiteral("300002"), QStringLiteral("5")}};

// The group's sections as a new demo group has them, the record and members as given.
TGroupSections Sections(const QString& record, const QString& members) {
  // The demo defaults fill every section, and only the record and members buffers are replaced, so
  // the other sections can be compared unchanged after a save.
  TGroupSections sections = demo::DemoGroupSections(QStringLiteral("Talous"), 50, 500, kMembers);
  sections.VENGRPINFO1_XML = record;
  sections.VENGRPINFO2_XML = members;
  return sections;
}

// A "GetGrpXML" answer: one line per fetched section, its text in the entity form.
QByteArray GroupSectionsAnswer(const TGroupSections& s) {
  QString text;
  // Each entry pairs a section name with a pointer to a TGroupSections member, which
  // s.*section.Buffer reads.
  for (const TSectionName& section : kFetchedSections) {
    // Each on one line: the line breaks between the XML's parts go, as the service leaves them out.
    QString oneLine = s.*section.Buffer;
    oneLine.remove(u'\r').remove(u'\n');
    // Each line is Name=entity-encoded text followed by CR LF, and the whole answer is sent as
    // UTF-8.
    text += QString::fromUtf16(section.Name) + u'=' + EntityEncode(oneLine) + QStringLiteral("\r\n");
  }
  return text.toUtf8();
}
QByteArray GroupSections(const QString& record, const QString& members) {
  return GroupSectionsAnswer(Sections(record, members));
}

// Types each character of `text` into `widget` as a key press carrying it (QTest's key clicks take
// ASCII only).
void Type(QWidget* widget, const QString& text) {
  // Sending the character as event text lets non-ASCII input such as 'ä' reach the line edit and
  // its input filter the same way typing would.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// Runs `act` on the dialog of type T once it is shown (a modal dialog blocks the test until then).
template <typename T>
void WhenShown(std::function<void(T*)> act) {
  // A modal exec() blocks until the dialog closes, so this must be armed before the click that
  // opens it. Every 10 ms the timer looks for a visible top-level T. It stops and schedules its
  // own deletion before act runs, so act runs once.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<T*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      act(dialog);
      return;
    }
  });
  timer->start();
}

}  // namespace

class TestGroupsPanel : public QObject {
  Q_OBJECT
 private:
  TSignedInConsole f_;

  // Each shown row is written as "caption|sub-item 6", the column that holds the "x Gt / y Gt"
  // quota text.
  TGroupsPanel* Panel() { return f_.Form->GroupsPanel(); }
  TListView* Groups() { return Panel()->GroupList(); }
  QStringList Shown() {
    QStringList rows;
    for (qsizetype r = 0; r < Panel()->Groups()->RowCount(); ++r)
      rows << Panel()->Groups()->Caption(r) + u'|' + Panel()->Groups()->SubItem(r, 6);
    return rows;
  }
  void Open() { f_.Find<QToolButton>("btnGROUPS")->click(); }
  // Clicking the centre of the row's first cell goes through the view's mouse handling, as a user
  // click would, rather than just setting the selection.
  void ClickGroup(int row) {
    const QRect rect = Groups()->visualRect(Groups()->model()->index(row, 0));
    QTest::mouseClick(Groups()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // The tabs are enabled together only once a group's settings have loaded.
  bool TabsEnabled() {
    return f_.Find("TabGroupInfo")->isEnabled() && f_.Find("TabGroupSettings")->isEnabled();
  }
  // The two save buttons must always agree. A mismatch stops the whole run rather than failing one
  // check.
  bool SaveEnabled() {
    const bool one = f_.Find<QPushButton>("BtnSAVE1")->isEnabled();
    if (one != f_.Find<QPushButton>("BtnSAVE2")->isEnabled()) qFatal("the save buttons differ");
    return one;
  }

 private Q_SLOTS:
  // The log file is removed so that LogTexts holds only this test's lines. "AllS" is answered
  // before signing in. The selection supplies customer 20501, a licence and a 500 GB quota, which
  // becomes the total slider's maximum. Every test starts with the two-group list scripted.
  void init() {
    f_.Reset();
    QFile::remove(LogFilePath());
    f_.Service.Answer(QStringLiteral("AllS"), QByteArray("0"));
    QVERIFY(f_.SignIn(1, QStringLiteral("BRONTAL")));
    TAccountSelection& s = f_.Form->AccountView().EditSelection();
    s.CurrentCustomerID = QStringLiteral("20501");
    s.CurrentLicenceNumber = QStringLiteral("virtanen01");
    s.LicenceQuotaGB = 500;
    f_.Service.Answer(QStringLiteral("GRPLIST"), GroupList(kTwoGroups));
  }
  void cleanup() { f_.Stop(); }

  // A licence of only blanks counts as none: an information dialog appears, the panel stays
  // hidden, and no request is sent.
  void openingWithoutALicence() {
    f_.Form->AccountView().EditSelection().CurrentLicenceNumber = QStringLiteral("  ");
    Open();
    QCOMPARE(f_.Dialogs->Records.size(), 1);
    QCOMPARE(f_.Dialogs->Records[0].Kind, TDialogKind::Information);
    QCOMPARE(f_.Dialogs->Records[0].Text, QStringLiteral("Ole hyvä ja valitse lisenssi ensin."));
    QCOMPARE(f_.Dialogs->Records[0].Caption, QStringLiteral("Vendrel Tallimo"));
    QVERIFY(f_.Find("GROUPS")->isHidden());
    QVERIFY(f_.Service.Requests().isEmpty());
  }

  // GRPLIST sends its fields as CR LF lines, with the seller and licence encoded. The navigation
  // button stays disabled while the panel is open, and the tabs stay disabled until a group is
  // clicked.
  void openingListsTheLicencesGroups() {
    Open();
    QVERIFY(!f_.Find("GROUPS")->isHidden());
    QVERIFY(!f_.Find<QToolButton>("btnGROUPS")->isEnabled());
    const TRecordedRequest request = f_.Service.Last(QStringLiteral("GRPLIST"));
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/GRPLIST"));
    QCOMPARE(request.Body,
             "sUsr=testi\r\nsPwd=" + kHash + "\r\nsid=" + kSeller64 + "\r\nusr=" + kLicence64 + "\r\n");
    QCOMPARE(Shown(), (QStringList{"Talous|50 Gt / 5 Gt", "Myynti|20 Gt / 2 Gt"}));
    QCOMPARE(Panel()->Groups()->SubItem(1, 1), QStringLiteral("205012"));
    QVERIFY(Panel()->GroupFirstTimePathNotification());
    QVERIFY(!TabsEnabled());
    QVERIFY(!f_.Find("btRemoveGroup")->isEnabled());
    QCOMPARE(f_.Find<QTabWidget>("GroupPageControl")->currentWidget(), f_.Find("TabGroupInfo"));
    QVERIFY(f_.Dialogs->Records.isEmpty());
  }

  // A raw "-1" is a refusal that shows a dialog and is logged. An encoded "-1", or four lines
  // (less than one whole group), shows nothing. Ten lines show the first group and log the index
  // error at 10. A 503 shows a dialog and logs the status line.
  void listAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QString>("logged");
    QTest::newRow("refused") << QByteArray("-1") << 200 << QStringList{}
                             << QStringList{"Haussa tapahtui virhe"} << "Error - ListGroups";
    QTest::newRow("decoded -1") << GroupList({"-1"}) << 200 << QStringList{} << QStringList{} << "";
    QTest::newRow("four lines") << GroupList(kTwoGroups.mid(0, 4)) << 200 << QStringList{} << QStringList{}
                                << "";
    QTest::newRow("short last group")
        << GroupList(kTwoGroups.mid(0, 10)) << 200 << QStringList{"Talous|50 Gt / 5 Gt"} << QStringList{}
        << "Error when listing groups:List index out of bounds (10)";
    QTest::newRow("transport failure")
        << QByteArray("x") << 503 << QStringList{} << QStringList{"Ryhmiä ei voida näyttää."}
        << "Error when listing groups:HTTP/1.1 503 Service Unavailable";
  }
  void listAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, dialogs);
    QFETCH(QString, logged);
    // Replace overrides the list that init scripted, so this row's answer is the one served.
    f_.Service.Replace(QStringLiteral("GRPLIST"), TScriptedAnswer{answer, status});
    Open();
    QCOMPARE(Shown(), rows);
    QCOMPARE(f_.Dialogs->Texts(), dialogs);
    if (!logged.isEmpty()) QVERIFY2(LogTexts().contains(logged), qPrintable(LogTexts().join(u'\n')));
  }

  // The name takes no blank and no é; Enter presses "Luo".
  void creatingAGroup() {
    Open();
    f_.Service.Answer(QStringLiteral("NEWGROUP"), QByteArray("0\r\n"));
    QString typed;
    // The dialog must be handled before the click, because the click blocks until the form closes.
    WhenShown<TNewGroupForm>([&typed](TNewGroupForm* form) {
      QCOMPARE(form->windowTitle(), QStringLiteral("Vendrel Tallimo"));
      auto* edit = Find<QLineEdit>(form, QStringLiteral("edNewGrpName"));
      Type(edit, QStringLiteral("Ryhmä é1"));
      typed = edit->text();
      QTest::keyClick(edit, Qt::Key_Return);
    });
    // Clearing after Open leaves only the reload in the GRPLIST count.
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("btAddGroup")->click();
    QCOMPARE(typed, QStringLiteral("Ryhmä1"));
    const TRecordedRequest request = f_.Service.Last(QStringLiteral("NEWGROUP"));
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/NEWGROUP"));
    QCOMPARE(request.Body, "sUsr=testi&sPwd=" + kHash + "&Lic=" + kLicence64 + "&Gname=KdbeRUGn");
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"Ryhmä on jo olemassa."});
    QCOMPARE(f_.Dialogs->Records[0].Caption, QStringLiteral("Vendrel Tallimo"));
    QCOMPARE(f_.Service.Count(QStringLiteral("GRPLIST")), 1);  // reloaded
  }

  // Closing the form with its cancel button sends no NEWGROUP but still fetches the list once.
  void cancellingTheCreationStillReloads() {
    Open();
    WhenShown<TNewGroupForm>(
        [](TNewGroupForm* form) { Find<QPushButton>(form, QStringLiteral("btCancel"))->click(); });
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("btAddGroup")->click();
    QCOMPARE(f_.Service.Count(QStringLiteral("NEWGROUP")), 0);
    QCOMPARE(f_.Service.Count(QStringLiteral("GRPLIST")), 1);
  }

  // The question names the selected row's group and defaults to refusing. With the first answer
  // scripted as a refusal, nothing is sent. After Clear, the second click reaches REMGRP, and its
  // "1" answer brings an information dialog and a reload.
  void removingAGroup() {
    Open();
    Groups()->SelectRow(1);
    QVERIFY(f_.Find("btRemoveGroup")->isEnabled());
    f_.Service.Answer(QStringLiteral("REMGRP"), QByteArray("1\r\n"));
    f_.Dialogs->Answer({false});
    f_.Find<QPushButton>("btRemoveGroup")->click();
    QCOMPARE(f_.Dialogs->Records.size(), 1);
    const TDialogRequest question = f_.Dialogs->Records[0];
    QCOMPARE(question.Text, QStringLiteral("Oletko varma, että haluat poistaa ryhmän Myynti?"));
    QCOMPARE(question.Caption, QStringLiteral("Ryhmän poisto"));
    QCOMPARE(question.Kind, TDialogKind::ConfirmYesNo);
    QCOMPARE(question.DefaultButton, TDefaultButton::Refuse);
    QCOMPARE(f_.Service.Count(QStringLiteral("REMGRP")), 0);

    f_.Dialogs->Clear();
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("btRemoveGroup")->click();
    const TRecordedRequest request = f_.Service.Last(QStringLiteral("REMGRP"));
    // Unlike GRPLIST, this body joins its fields with '&'. The '/' and '+' in the encoded password
    // are URL-escaped as %2F and %2B.
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/REMGRP"));
    // The credentials in the Base64 form, the hash enciphered with the fixed key first.
    QCOMPARE(request.Body,
             "sUsr=T6LpT6a&sPwd=7G8F%2FDOv697vsvfeqdUMzn9xLpvDFTcinP%2FYCTq89f3ge69txrpMhAwKfIvBDP1qRTE2%"
             "2BDh1RD5nQ"
             "zV51vNPrPO5sGgMXLe5K8ytxwnWTZA34mAruzPNDWe13WRS7Pe57wQ1pPcc3Izp0lvMCFPoLSaXOFtsICseMglejXicO64&"
             "Lic=" +
                 kLicence64 + "&Gid=CZ0rC34o");
    QCOMPARE(f_.Dialogs->Texts(),
             (QStringList{"Oletko varma, että haluat poistaa ryhmän Myynti?", "Ryhmä on poistettu."}));
    QCOMPARE(f_.Dialogs->Records[1].Kind, TDialogKind::Information);
    QCOMPARE(f_.Service.Count(QStringLiteral("GRPLIST")), 1);
  }

  // "-1" shows a message, any other answer stays silent, and a 502 is only logged. mid(1) skips
  // the confirming question, which comes first.
  void removalFailures_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("logged");
    QTest::newRow("-1") << QByteArray("-1\r\n") << 200 << QStringList{"Ryhmää ei voitu poistaa."} << "";
    QTest::newRow("other") << QByteArray("0\r\n") << 200 << QStringList{} << "";
    QTest::newRow("transport failure")
        << QByteArray("x") << 502 << QStringList{} << "RemGroup error: HTTP/1.1 502 Bad Gateway";
  }
  void removalFailures() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QStringList, messages);
    QFETCH(QString, logged);
    Open();
    Groups()->SelectRow(0);
    f_.Service.Answer(QStringLiteral("REMGRP"), TScriptedAnswer{answer, status});
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("btRemoveGroup")->click();
    QCOMPARE(f_.Dialogs->Texts().mid(1), messages);
    if (!logged.isEmpty()) QVERIFY(LogTexts().contains(logged));
    QCOMPARE(f_.Service.Count(QStringLiteral("GRPLIST")), 1);  // reloaded in every case
  }

  // GetGrpXML sends Gid and Lic in plain text with CR LF lines. The total slider's maximum is the
  // licence quota (500) and its value the group's (50). The member slider's maximum follows the
  // group value (50), and its value is the member quota (5).
  void clickingAGroupShowsItsInformation() {
    Open();
    f_.Service.Answer(QStringLiteral("GetGrpXML"),
                      GroupSections(GroupRecordPacket(500, 50), MembersPacket()));
    ClickGroup(0);
    const TRecordedRequest request = f_.Service.Last(QStringLiteral("GetGrpXML"));
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/GetGrpXML"));
    QCOMPARE(request.Body, "sUsr=testi\r\nsPwd=" + kHash + "\r\nGid=205011\r\nLic=virtanen01\r\n");
    QCOMPARE(f_.Form->AccountView().Selection().SelectedGroupID, QStringLiteral("205011"));
    QVERIFY2(f_.Dialogs->Records.isEmpty(),
             qPrintable(f_.Dialogs->Texts().join(u'|') + LogTexts().join(u'|')));
    QVERIFY(TabsEnabled());
    QVERIFY(!SaveEnabled());
    auto* total = f_.Find<QSlider>("tbCapTotal");
    auto* user = f_.Find<QSlider>("tbCapUser");
    QCOMPARE(f_.Find<QLineEdit>("edGroupName")->text(), QStringLiteral("Talous"));
    QCOMPARE(total->maximum(), 500);
    QCOMPARE(total->value(), 50);
    QCOMPARE(user->maximum(), 50);
    QCOMPARE(user->value(), 5);  // the row's WQUOTA
    QCOMPARE(f_.Find<QLabel>("slGQ")->text(), QStringLiteral("50 Gt / 500 Gt"));
    QCOMPARE(f_.Find<QLabel>("lbWQ")->text(), QStringLiteral("5 Gt / 50 Gt"));
    QCOMPARE(Panel()->Members()->RowCount(), 2);
    QCOMPARE(Panel()->Members()->Caption(1), QStringLiteral("TYÖMAA-LT01"));

    // The group's reservation cannot go below its member count; every edit enables saving.
    total->setValue(0);
    QCOMPARE(total->value(), 2);
    QCOMPARE(total->minimum(), 2);
    QCOMPARE(user->maximum(), 2);
    QVERIFY(SaveEnabled());
    user->setValue(1);
    QCOMPARE(f_.Find<QLabel>("lbWQ")->text(), QStringLiteral("1 Gt / 2 Gt"));
    QCOMPARE(Panel()->Members()->SubItem(0, 2), QStringLiteral("1"));
    QCOMPARE(Panel()->Members()->SubItem(1, 2), QStringLiteral("1"));
  }

  // An answer of "-1" or "0" asks the user to check the connection. A broken record logs a line
  // starting "CDS1: ", and broken members one starting "CDS2: ". The tabs stay disabled in every
  // case.
  void groupSettingsFailures_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logged");
    QTest::newRow("-1") << QByteArray("-1") << "Ryhmän asetuksia ei voitu ladata. Tarkista yhteys."
                        << "";
    QTest::newRow("0") << QByteArray("0") << "Ryhmän asetuksia ei voitu ladata. Tarkista yhteys."
                       << "";
    QTest::newRow("bad record") << GroupSections(QStringLiteral("<DATAPACKET"), MembersPacket())
                                << "Ryhmän asetuksia ei voitu ladata."
                                << "CDS1: ";
    QTest::newRow("bad members") << GroupSections(GroupRecordPacket(500, 50), QStringLiteral("<x/>"))
                                 << "Ryhmän asetuksia ei voitu ladata."
                                 << "CDS2: ";
  }
  void groupSettingsFailures() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    QFETCH(QString, logged);
    Open();
    f_.Service.Answer(QStringLiteral("GetGrpXML"), answer);
    ClickGroup(1);
    QCOMPARE(f_.Dialogs->Texts(), QStringList{message});
    QVERIFY(!TabsEnabled());
    if (!logged.isEmpty()) {
      const QStringList log = LogTexts();
      // Log lines are matched by prefix, because the parser's own message follows it.
      QVERIFY2(std::any_of(log.cbegin(), log.cend(), [&](const QString& l) { return l.startsWith(logged); }),
               qPrintable(log.join(u'\n')));
    }
  }

  // F5 on the groups panel fetches the group list again as the navigation button does, but not
  // while a group's edits wait to be saved.
  void reloadKey() {
    Open();
    const TRecordedRequest first = f_.Service.Last(QStringLiteral("GRPLIST"));
    f_.Service.ClearRequests();
    QTest::keyClick(f_.Form.get(), Qt::Key_F5);
    QCOMPARE(f_.Service.Count(QStringLiteral("GRPLIST")), 1);
    QCOMPARE(f_.Service.Last(QStringLiteral("GRPLIST")).Body, first.Body);
    f_.Service.Answer(QStringLiteral("GetGrpXML"),
                      GroupSectionsAnswer(Sections(GroupRecordPacket(500, 50), MembersPacket())));
    ClickGroup(0);
    f_.Find<QLineEdit>("edGroupName")->setText(QStringLiteral("Talous2"));
    QVERIFY(SaveEnabled());
    f_.Service.ClearRequests();
    QTest::keyClick(f_.Form.get(), Qt::Key_F5);
    QVERIFY(f_.Service.Requests().isEmpty());
    QCOMPARE(f_.Find<QLineEdit>("edGroupName")->text(), QStringLiteral("Talous2"));
  }

  // A save sends every section, the edited group record among them and the others as they came,
  // reloads the list and keeps the group picked with its tabs closed until it is clicked again.
  void savingAGroup() {
    Open();
    const TGroupSections fetched = Sections(GroupRecordPacket(500, 50), MembersPacket());
    f_.Service.Answer(QStringLiteral("GetGrpXML"), GroupSectionsAnswer(fetched));
    ClickGroup(0);
    QVERIFY(TabsEnabled());
    f_.Find<QLineEdit>("edGroupName")->setText(QStringLiteral("Talous2"));
    QVERIFY(SaveEnabled());
    f_.Service.Answer(QStringLiteral("SETGRPXML"), QByteArray("1"));
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("BtnSAVE2")->click();

    const TRecordedRequest request = f_.Service.Last(QStringLiteral("SETGRPXML"));
    QCOMPARE(request.Path, QStringLiteral("/Scripts2/KX_ISAPI20.dll/SETGRPXML"));
    const QStringList lines = QString::fromUtf8(request.Body).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 14);  // thirteen lines, each ended by CR LF
    QCOMPARE(lines.mid(0, 4), (QStringList{"sUsr=testi", "sPwd=" + QString::fromLatin1(kHash), "Gid=205011",
                                           "Lic=virtanen01"}));
    // "<missing>" never equals an encoded section, so a section left out of the body fails its
    // comparison.
    const auto sent = [&lines](const char* name) {
      const QString prefix = QString::fromLatin1(name) + u'=';
      for (const QString& line : lines) {
        if (line.startsWith(prefix)) return line.mid(prefix.size());
      }
      return QStringLiteral("<missing>");
    };
    // The info section is rebuilt with the new name, the group quota of 50 and the same members.
    // The other sections must match what was fetched.
    QCOMPARE(sent("VENGRPINFO_XML"), EntityParam(WriteGroupInfoSection(
                                         QStringLiteral("205011"), QStringLiteral("Talous2"), 50, kMembers)));
    QCOMPARE(sent("VENCONF_XML"), EntityParam(fetched.VENCONF_XML));
    QCOMPARE(sent("VENTF_XML"), EntityParam(fetched.VENTF_XML));
    QCOMPARE(sent("VENALERT_XML"), EntityParam(fetched.VENALERT_XML));
    QCOMPARE(sent("VDDATANET_XML"), EntityParam(fetched.VDDATANET_XML));

    // After a save, the list reloads and row 0 stays selected, but the tabs close and the name
    // field empties until the group is clicked again.
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"Tallennus suoritettu"});
    QCOMPARE(f_.Service.Count(QStringLiteral("GRPLIST")), 1);
    QCOMPARE(Groups()->SelectedRow(), 0);
    QVERIFY(!TabsEnabled());
    QVERIFY(!SaveEnabled());
    QCOMPARE(f_.Find<QLineEdit>("edGroupName")->text(), QString());
  }

  // A "-1", "False" anywhere in the answer, an empty answer and an HTTP 500 all count as a failed
  // save.
  void savingFailures_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::newRow("-1") << QByteArray("-1") << 200;
    QTest::newRow("False anywhere") << QByteArray("Tallennus: False") << 200;
    QTest::newRow("empty is a refusal") << QByteArray() << 200;
    QTest::newRow("transport failure") << QByteArray("x") << 500;
  }
  // A failed save shows one message, keeps both tabs and the save buttons enabled, and does not
  // reload the list.
  void savingFailures() {
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    Open();
    f_.Service.Answer(QStringLiteral("GetGrpXML"),
                      GroupSections(GroupRecordPacket(500, 50), MembersPacket()));
    ClickGroup(0);
    f_.Find<QLineEdit>("edGroupName")->setText(QStringLiteral("Talous2"));
    f_.Service.Answer(QStringLiteral("SETGRPXML"), TScriptedAnswer{answer, status});
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("BtnSAVE1")->click();
    QCOMPARE(f_.Service.Count(QStringLiteral("SETGRPXML")), 1);
    QCOMPARE(f_.Dialogs->Texts(), QStringList{"Asetuksia ei voitu tallentaa"});
    QVERIFY(SaveEnabled());  // the edits are still there to save
    QVERIFY(TabsEnabled());
    QCOMPARE(f_.Service.Count(QStringLiteral("GRPLIST")), 0);
  }

  // "25.61" fails the time check, so the save stops with a message before any SETGRPXML request is
  // sent.
  void anInvalidTimeStopsTheSave() {
    Open();
    f_.Service.Answer(QStringLiteral("GetGrpXML"),
                      GroupSections(GroupRecordPacket(500, 50), MembersPacket()));
    ClickGroup(0);
    f_.Find<QLineEdit>("mRunTime")->setText(QStringLiteral("25.61"));
    f_.Service.ClearRequests();
    f_.Find<QPushButton>("BtnSAVE1")->click();
    QVERIFY(f_.Dialogs->Texts().contains(QStringLiteral("Virheellinen aika.")));
    QCOMPARE(f_.Service.Count(QStringLiteral("SETGRPXML")), 0);
  }
};

TALLIMO_GUI_TEST_MAIN(TestGroupsPanel)
#include "test_groups_panel.moc"
