// The customer pane against the scripted service: showing a customer from either list, the
// capacity display, saving, moving between the lists, removing, the level-4 layout, and the exact
// requests the service receives.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "accounts/customers_pane.h"
#include "accounts/workstations_pane.h"
#include "app/admin_form.h"
#include "platform/list_view.h"
#include "service/code_page.h"
#include "service/encodings.h"
#include "service/list_rows_model.h"
#include "service/session.h"
#include "support/console_fixture.h"
#include "support/desktop_double.h"
#include "support/dialog_recorder.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// Exercises the customer pane of the admin form against a scripted service that answers each
// command from canned bodies and records every request it gets. Each test signs in afresh through
// Start, picks rows the way a click would, and then checks the widgets, the account selection and
// the decoded request bodies. kCustomers and FullRecord are the canned answers, and most tests
// change one field of the record with Service.Replace before they pick a row. Decoded turns an
// update body back into plain "key=value" lines, so tests can compare whole requests.
constexpr qint64 kGiB = 1024LL * 1024 * 1024;

// In use, sorted: Alfa Oy 20001, beta Oy 20002, Gamma Ky 20006, Öljy Oy 20004.
// Out of use, sorted: keskeytetty Ky 20005, Vanha Oy 20003.
const QByteArray kCustomers =
    "False\r\nbeta Oy\r\n20002\r\nFalse\r\nAlfa Oy\r\n20001\r\nTrue\r\nVanha Oy\r\n20003\r\n"
    "False\r\n\xC3\x96ljy Oy\r\n20004\r\nTrue\r\nkeskeytetty Ky\r\n20005\r\nFalse\r\nGamma Ky\r\n20006";

// Two workstation entries of four lines each; the pane's asUsers label later shows their count, 2.
const QByteArray kWorkstations = "WS-1\r\n501\r\n7\r\nToimisto\r\nWS-2\r\n502\r\n0\r\n-";

// A full customer record, 21 fields.
QStringList FullRecord() {
  // Field order the pane reads: 0 id, 1 company, 2 address, 3 postal code, 4 city, 5 phone, 6
  // email, 7 seller, 8 contact, 10 used-capacity text, 11 capacity in bytes, 12 licence type, 14
  // licence key, 15 allocation label, 16 note, 17 demo flag, 18 password, 19 contract, 20 business
  // identifier. Tests change single indices of this list.
  return {"20001",
          "Alfa Oy",
          "Mannerheimintie 1",
          "00100",
          "Helsinki",
          "09 123 456",
          "info@alfa.fi",
          "Vendrel Oy",
          "Aino Alfa",
          "1.1.2020",
          "3|1073741824",
          QString::number(10 * kGiB),
          "5 Gt",
          "1001",
          "alfalic",
          "5 Gt",
          QStringLiteral(" 41 62\u00B6 43\u00B6"),
          "0",
          "salainen",
          "SOP-1",
          "1234567-8"};
}

// Joins with CRLF, the same separator the service answers in kCustomers use, so a record built
// here reads like a real answer.
QByteArray Body(const QStringList& lines) {
  return lines.join(QStringLiteral("\r\n")).toUtf8();
}

// The parameter lines of an update with each value decoded from the service's Base64 form and
// read as the Windows-1252 bytes it carries.
QStringList Decoded(const QByteArray& body) {
  QStringList lines;
  // Splitting on LF and chopping a trailing CR accepts both CRLF and bare LF bodies; blank lines,
  // such as the one after the final CRLF, are dropped.
  for (QByteArray line : body.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    // The key keeps its '=' (left(eq + 1)). With no '=', eq is -1: the key part is empty and the
    // whole line is decoded as the value.
    const qsizetype eq = line.indexOf('=');
    lines << QString::fromLatin1(line.left(eq + 1)) +
                 FromWindows1252(Decode64(QString::fromLatin1(line.mid(eq + 1))).toLatin1());
  }
  return lines;
}

// Reads the visible caption of each row in order. Tests compare these lists to check sorting and
// moves between the lists.
QStringList Captions(const TListRowsModel* rows) {
  QStringList out;
  for (qsizetype i = 0; i < rows->RowCount(); ++i) out << rows->Caption(i);
  return out;
}

// Lists a combo box's item texts in order, so tests can check which statuses or licence types are
// offered.
QStringList Items(QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

}  // namespace

// TSignedInConsole supplies Form, Service, Dialogs, Find, Reset, SignIn and Stop, which every test
// here uses. The private helpers find the pane's widgets by object name.
class TestCustomersPane : public QObject, public TSignedInConsole {
  Q_OBJECT
 private:
  // The pane is looked up again on each call, so a helper never keeps a pointer from an earlier
  // sign-in.
  TCustomersPane* Pane() { return Form->findChild<TCustomersPane*>(); }
  // The selection is the shared state the pane fills while showing a customer, and the tests read
  // it back.
  TAccountSelection& Selection() { return Form->AccountView().EditSelection(); }
  QLineEdit* Edit(const QString& name) { return Find<QLineEdit>(name); }
  QLabel* Label(const QString& name) { return Find<QLabel>(name); }
  QComboBox* Status() { return Find<QComboBox>(QStringLiteral("asStatuscb")); }
  QComboBox* LicenceType() { return Find<QComboBox>(QStringLiteral("asLicenceType")); }
  QPlainTextEdit* Memo() { return Find<QPlainTextEdit>(QStringLiteral("asMemo")); }
  QProgressBar* Quota() { return Find<QProgressBar>(QStringLiteral("QuotaFill")); }
  // Index 0 is the button ClickSave presses; the other two only matter for the checks that all
  // three agree.
  QList<QPushButton*> SaveButtons() {
    return {Find<QPushButton>(QStringLiteral("asSaveSettings")),
            Find<QPushButton>(QStringLiteral("asSaveSettings2")),
            Find<QPushButton>(QStringLiteral("asSaveSettings3"))};
  }
  // All three save buttons share one state; false when they differ.
  bool SaveEnabled() {
    const QList<QPushButton*> buttons = SaveButtons();
    const bool first = buttons[0]->isEnabled();
    for (QPushButton* b : buttons) {
      if (b->isEnabled() != first) return false;
    }
    return first;
  }
  // Needs all three disabled, so a mixed state fails both this and SaveEnabled.
  bool SaveDisabled() {
    return !SaveButtons()[0]->isEnabled() && !SaveButtons()[1]->isEnabled() && !SaveButtons()[2]->isEnabled();
  }

  // A click on a row of "Käytössä" (list 0) or of "Ei käytössä" (list 1), with its tab shown.
  void Pick(int list, int row) {
    // Shows the list's tab first, so the row the test selects is on screen as it would be for a
    // user.
    Find<QTabWidget>(QStringLiteral("PageControl2"))->setCurrentIndex(list);
    TListView* view = list == 0 ? Pane()->InUseList() : Pane()->NotInUseList();
    view->SelectRow(row);
    // Calls the click handler directly after selecting the row. Selecting alone, as
    // readOnlyAndProgrammaticChangesDoNotEnableSaving does, only sets the status and loads no
    // record.
    list == 0 ? Pane()->asListViewClick() : Pane()->asListview2Click();
  }
  // Steps with arrow keys instead of setCurrentIndex, so the change comes in as keyboard input the
  // way a user's would. editsEnableSaving shows that such input enables saving.
  void Choose(QComboBox* box, int index) {
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  }
  // Brings the first customer tab to the front before clicking the first save button, the path a
  // user takes.
  void ClickSave() {
    Find<QTabWidget>(QStringLiteral("CustomerTabs"))->setCurrentIndex(0);
    QTest::mouseClick(SaveButtons()[0], Qt::LeftButton);
  }

  // Reset clears the previous session, so ownLicenceLayout can call this again after init. The
  // three scripted answers cover what signing in and showing a customer request; prf is the access
  // level passed to SignIn.
  void Start(int prf) {
    Reset();
    Service.Answer(QStringLiteral("AllC2"), kCustomers);
    Service.Answer(QStringLiteral("GetC2"), Body(FullRecord()));
    Service.Answer(QStringLiteral("AllWs"), kWorkstations);
    QVERIFY(SignIn(prf));
  }

 private Q_SLOTS:
  // Every test starts signed in at level 2; only ownLicenceLayout switches to level 4.
  void init() { Start(2); }
  void cleanup() { Stop(); }

  void listsAreSortedWithHiddenIds() {
    // The captions show that case is ignored (beta sits between Alfa and Gamma) and that Öljy
    // sorts after the plain letters. The True rows of kCustomers land in the second list.
    QCOMPARE(Captions(Pane()->InUseRows()), (QStringList{"Alfa Oy", "beta Oy", "Gamma Ky", "Öljy Oy"}));
    QCOMPARE(Captions(Pane()->NotInUseRows()), (QStringList{"keskeytetty Ky", "Vanha Oy"}));
    QCOMPARE(Pane()->InUseRows()->SubItem(3, 1), QStringLiteral("20004"));
    QVERIFY(Pane()->InUseList()->isColumnHidden(1));
    QVERIFY(Pane()->NotInUseList()->isColumnHidden(1));
    QVERIFY(Pane()->InUseList()->isHeaderHidden());
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("caption");
    // 0 means no limit was set; the check below then expects QLineEdit's default maximum of 32767.
    QTest::addColumn<int>("maxLength");  // 0: none
    const QString details = "Asiakastiedot", extra = "Lisätiedot";
    QTest::newRow("asCompany") << "asCompany" << details << "Yritys" << 60;
    QTest::newRow("asAdress") << "asAdress" << details << "Osoite" << 0;
    QTest::newRow("asPostal") << "asPostal" << details << "Postinumero" << 30;
    QTest::newRow("asCity") << "asCity" << details << "Paikkakunta" << 50;
    QTest::newRow("asPhone") << "asPhone" << details << "Puhelin" << 30;
    QTest::newRow("asEmail") << "asEmail" << details << "Sähköposti" << 100;
    QTest::newRow("asContact") << "asContact" << details << "Yht.henkilö" << 90;
    QTest::newRow("asLicenceType") << "asLicenceType" << details << "Lisenssi" << 0;
    QTest::newRow("asStatuscb") << "asStatuscb" << details << "Tila" << 0;
    QTest::newRow("asYtunnus") << "asYtunnus" << details << "Y-tunnus" << 0;
    QTest::newRow("edLicencekey") << "edLicencekey" << extra << "Käyttäjätunnus" << 0;
    QTest::newRow("edLicencepwd") << "edLicencepwd" << extra << "Salasana" << 0;
    QTest::newRow("edContract") << "edContract" << extra << "Sopimusnumero" << 30;
    QTest::newRow("asSeller") << "asSeller" << extra << "Myyjä" << 0;
  }
  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, tab);
    QFETCH(QString, caption);
    QFETCH(int, maxLength);
    auto* tabs = Find<QTabWidget>(QStringLiteral("CustomerTabs"));
    QWidget* control = Find(name);
    QCOMPARE(Label(name + "Label")->text(), caption);
    // Walks up the parents until it reaches a widget that is a page of CustomerTabs, and so finds
    // which tab holds the control.
    QWidget* page = control;
    while (page && tabs->indexOf(page) < 0) page = page->parentWidget();
    QVERIFY(page);
    QCOMPARE(tabs->tabText(tabs->indexOf(page)), tab);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      QCOMPARE(edit->maxLength(), maxLength ? maxLength : 32767);
      // Only the two licence fields, whose names start with edLicence, are read-only.
      QCOMPARE(edit->isReadOnly(), name.startsWith("edLicence"));
    }
  }

  void showingACustomer() {
    // Set before the pick and checked empty afterwards: showing a customer clears the seller id.
    Selection().CurrentSellerID = QStringLiteral("1001");
    Pick(0, 0);
    // The record is requested by the customer's id, and then its workstations with the same id.
    // Both bodies start with the common lines of level 2.
    QCOMPARE(Service.Last(QStringLiteral("GetC2")).Body, CommonLines(2) + "uid=20001\r\n");
    QCOMPARE(Service.Last(QStringLiteral("AllWs")).Body, CommonLines(2) + "cid=20001\r\n");
    QVERIFY2(Dialogs->Records.isEmpty(), qPrintable(Dialogs->Texts().join('|')));
    const QStringList shown = {"asCompany", "asAdress",     "asPostal",     "asCity",
                               "asPhone",   "asEmail",      "asContact",    "asSeller",
                               "asYtunnus", "edLicencekey", "edLicencepwd", "edContract"};
    QStringList values;
    for (const QString& name : shown) values << Edit(name)->text();
    QCOMPARE(values,
             (QStringList{"Alfa Oy", "Mannerheimintie 1", "00100", "Helsinki", "09 123 456", "info@alfa.fi",
                          "Aino Alfa", "Vendrel Oy", "1234567-8", "alfalic", "salainen", "SOP-1"}));
    QCOMPARE(Label("asLicNum")->text(), QStringLiteral("alfalic"));
    QCOMPARE(Label("asAlloc")->text(), QStringLiteral("5 Gt"));
    // Two, the number of entries in kWorkstations.
    QCOMPARE(Label("asUsers")->text(), QStringLiteral("2"));
    // The note field " 41 62¶ 43¶" holds one character per space-separated entry, and ¶ breaks the
    // line. The last ¶ adds no trailing newline, so the memo shows two lines.
    QCOMPARE(Memo()->toPlainText(), QStringLiteral("Ab\nC"));
    QCOMPARE(Items(Status()), (QStringList{"Demo", "Käytössä", "Ei käytössä", "Poista asiakas"}));
    QCOMPARE(Status()->currentText(), QStringLiteral("Käytössä"));
    QVERIFY(Status()->isVisibleTo(Pane()));
    QCOMPARE(Items(LicenceType()), (QStringList{"100 Mt", "500 Mt", "1 Gt", "5 Gt", "VD2.5 Gt"}));
    QCOMPARE(LicenceType()->currentText(), QStringLiteral("5 Gt"));
    // Worked example: capacity 10 GiB and used 1073741824 bytes (1 GiB). The bar value is 10, the
    // used share in percent; the bar text is the free 9.00 Gt; the tooltip shows the used 1.00 Gt;
    // the label shows 90% free.
    QCOMPARE(Quota()->value(), 10);
    QCOMPARE(Quota()->text(), QStringLiteral("9.00 Gt"));
    QCOMPARE(Quota()->toolTip(), QStringLiteral("Käytetty: 1.00 Gt"));
    QCOMPARE(Label("QuotaFillPercent")->text(), QStringLiteral("90%"));
    QVERIFY(Label("QuotaFillPercent")->isVisibleTo(Pane()->InfoBox()));
    QCOMPARE(Selection().CurrentCustomerID, QStringLiteral("20001"));
    QCOMPARE(Selection().CurrentCustomerName, QStringLiteral("Alfa Oy"));
    QCOMPARE(Selection().CurrentLicenceNumber, QStringLiteral("alfalic"));
    QCOMPARE(Selection().LICQUOTA, 10 * kGiB);
    QCOMPARE(Selection().LicenceQuotaGB, 10);
    // The id set at the start of the test is gone after the customer is shown.
    QVERIFY(Selection().CurrentSellerID.isEmpty());
    // Showing a customer also fills the workstations pane from the AllWs answer.
    QCOMPARE(Form->findChild<TWorkstationsPane*>()->Rows()->RowCount(), 2);
    QVERIFY(SaveDisabled());
    // Lastlist and EditedRow remember which list and row the shown customer came from. A later
    // save uses them to move or update that row.
    QCOMPARE(Pane()->Lastlist(), 0);
    QCOMPARE(Pane()->EditedRow(), 0);
  }

  void statusShown_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("demoField");
    QTest::addColumn<QString>("status");
    // Row 1 of list 0 is beta Oy (20002); row 1 of list 1 is Vanha Oy (20003).
    QTest::newRow("in use") << 0 << "0"
                            << "Käytössä";
    QTest::newRow("demo") << 0 << "1"
                          << "Demo";
    QTest::newRow("out of use") << 1 << "0"
                                << "Ei käytössä";
    // The list wins over the demo flag: a customer from the out-of-use list is shown out of use,
    // demo or not.
    QTest::newRow("demo out of use") << 1 << "1"
                                     << "Ei käytössä";
  }
  void statusShown() {
    QFETCH(int, list);
    QFETCH(QString, demoField);
    QFETCH(QString, status);
    QStringList record = FullRecord();
    // Index 17 is the demo flag.
    record[17] = demoField;
    Service.Replace(QStringLiteral("GetC2"), Body(record));
    Pick(list, 1);
    QCOMPARE(Status()->currentText(), status);
    QCOMPARE(Pane()->Lastlist(), list);
    QCOMPARE(Pane()->EditedRow(), 1);
    QCOMPARE(Service.Last(QStringLiteral("GetC2")).Body,
             CommonLines(2) + (list ? "uid=20003\r\n" : "uid=20002\r\n"));
  }

  // Answers that are no record clear what the previous customer left and allow no save.
  void answersThatAreNotARecord_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("workstationsLoaded");
    // "0" is the service's answer for no record found. No dialog is shown and no workstations are
    // requested.
    QTest::newRow("nothing found") << QByteArray("0") << QStringList{} << false;
    // An answer starting with 55 is a service error; its second line is shown after "Palvelinvirhe
    // : ". The workstation list is still requested.
    QTest::newRow("service error") << QByteArray("55\r\nKanta kiinni")
                                   << QStringList{"Palvelinvirhe : Kanta kiinni"} << true;
    // Twelve fields, too short to be a record, show no dialog but still load the workstations.
    QTest::newRow("twelve fields") << Body(FullRecord().mid(0, 12)) << QStringList{} << true;
  }
  void answersThatAreNotARecord() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    QFETCH(bool, workstationsLoaded);
    Pick(0, 0);
    // Alfa Oy is shown first with the full record, so the checks below prove that its values were
    // cleared, not merely never set.
    Service.Replace(QStringLiteral("GetC2"), answer);
    // Clears the recorded requests so the AllWs count covers only the second pick.
    Service.ClearRequests();
    Pick(0, 1);
    QCOMPARE(Dialogs->Texts(), shown);
    // The label shows 2 only when the workstations were loaded for this pick; otherwise it is
    // empty.
    QCOMPARE(Service.Count(QStringLiteral("AllWs")), workstationsLoaded ? 1 : 0);
    QCOMPARE(Label("asUsers")->text(), workstationsLoaded ? QStringLiteral("2") : QString());
    // The id still follows the clicked row (beta Oy), though its record was not shown.
    QCOMPARE(Selection().CurrentCustomerID, QStringLiteral("20002"));
    for (const char* name : {"asCompany", "asYtunnus", "edLicencekey", "edContract"}) {
      QVERIFY2(Edit(name)->text().isEmpty(), name);
    }
    QVERIFY(Label("asLicNum")->text().isEmpty());
    QVERIFY(Label("asAlloc")->text().isEmpty());
    QVERIFY(Selection().CurrentLicenceNumber.isEmpty());
    QCOMPARE(Selection().LICQUOTA, 0);
    QCOMPARE(Status()->currentIndex(), -1);
    QCOMPARE(LicenceType()->count(), 0);
    QVERIFY(Memo()->toPlainText().isEmpty());
    // Typing over an empty form would blank the customer on the service.
    QTest::keyClicks(Edit("asPhone"), "040");
    QVERIFY(SaveDisabled());
    Pane()->asSaveSettingsClick();
    // Calling the save handler directly also sends no UC2, so saving is blocked in the handler as
    // well, not only at the button.
    QCOMPARE(Service.Count(QStringLiteral("UC2")), 0);
  }

  // A record without the optional fields: nothing of the customer shown before stays on screen or
  // goes into a save, the business identifier least of all.
  void recordOfThirteenFields() {
    Pick(0, 0);
    // Fields 0 to 12 only: the record ends with the licence type, with no licence key, allocation,
    // note, demo flag, password, contract or business identifier.
    QStringList record = FullRecord().mid(0, 13);
    record[1] = QStringLiteral("Beta Oy");
    Service.Replace(QStringLiteral("GetC2"), Body(record));
    Pick(0, 1);
    QCOMPARE(Edit("asCompany")->text(), QStringLiteral("Beta Oy"));
    // Index 8 is inside the 13 fields, so the contact is shown from this record.
    QCOMPARE(Edit("asContact")->text(), QStringLiteral("Aino Alfa"));
    QVERIFY(Memo()->toPlainText().isEmpty());
    // With no demo flag in the record, a customer from the in-use list is shown as Käytössä.
    QCOMPARE(Status()->currentText(), QStringLiteral("Käytössä"));
    for (const char* name : {"edLicencekey", "edLicencepwd", "edContract", "asYtunnus"}) {
      QVERIFY2(Edit(name)->text().isEmpty(), name);
    }
    QVERIFY(Label("asLicNum")->text().isEmpty());
    QVERIFY(Label("asAlloc")->text().isEmpty());
    QVERIFY(Selection().CurrentLicenceNumber.isEmpty());

    QTest::keyClicks(Edit("asPhone"), "9");
    QVERIFY(SaveEnabled());
    Service.Answer(QStringLiteral("UC2"), QByteArray("1"));
    ClickSave();
    const QStringList sent = Decoded(Service.Last(QStringLiteral("UC2")).Body);
    // Update parameter order: us, pwd, pid, seid, uid, comp, addr, pc, ci, puh, con, sel, em, dis,
    // lic, memo, demo, snro, ytunnus. Indices 4 and 5 are therefore uid and comp.
    QCOMPARE(sent.mid(4, 2), (QStringList{"uid=20002", "comp=Beta Oy"}));
    // From index 15 on are the fields this record lacked. They go out empty, and the demo flag
    // goes out as 0 for an in-use customer.
    QCOMPARE(sent.mid(15), (QStringList{"memo=", "demo=0", "snro=", "ytunnus="}));
  }

  void capacity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("barText");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("percent");  // empty: the label stays hidden
    QTest::addColumn<qint64>("licQuota");
    QTest::addColumn<int>("gb");
    // Used 3000000000 bytes exceeds the 2 GiB capacity: the bar is full at 100, the free text
    // floors at " 0 tavua", and the tooltip shows 3000000000 / 2^30 = 2.79 Gt.
    QTest::newRow("used beyond capacity") << "4|3000000000" << QString::number(2 * kGiB) << 100 << " 0 tavua"
                                          << "Käytetty: 2.79 Gt"
                                          << "0%" << 2 * kGiB << 2;
    // A capacity of 0 hides the percent label and leaves the bar empty. The used 500 bytes are
    // shown in bytes, not Gt.
    QTest::newRow("capacity 0") << "4|500"
                                << "0" << 0 << ""
                                << "Käytetty: 500 tavua"
                                << "" << qint64(0) << 0;
    // An empty capacity text leaves the bar, tooltip and label blank. The quota in the selection
    // also stays 0, even though the capacity field holds 1 GiB.
    QTest::newRow("no capacity text") << "" << QString::number(kGiB) << 0 << ""
                                      << ""
                                      << "" << qint64(0) << 0;
    // 2.5 GiB with nothing used: 100% free, 2.50 Gt on the bar. LicenceQuotaGB is truncated to 2.
    QTest::newRow("half a gigabyte over two") << "0|0" << QString::number(5 * kGiB / 2) << 0 << "2.50 Gt"
                                              << "Käytetty:  0 tavua"
                                              << "100%" << 5 * kGiB / 2 << 2;
  }
  void capacity() {
    QFETCH(QString, text);
    QFETCH(QString, capacity);
    QFETCH(int, value);
    QFETCH(QString, barText);
    QFETCH(QString, hint);
    QFETCH(QString, percent);
    QFETCH(qint64, licQuota);
    QFETCH(int, gb);
    Pick(0, 0);  // a customer with a capacity first: none of it may stay
    QStringList record = FullRecord();
    record[10] = text;
    record[11] = capacity;
    Service.Replace(QStringLiteral("GetC2"), Body(record));
    Pick(0, 1);
    QCOMPARE(Quota()->value(), value);
    QCOMPARE(Quota()->text(), barText);
    QCOMPARE(Quota()->toolTip(), hint);
    QCOMPARE(Label("QuotaFillPercent")->isVisibleTo(Pane()->InfoBox()), !percent.isEmpty());
    if (!percent.isEmpty()) QCOMPARE(Label("QuotaFillPercent")->text(), percent);
    QCOMPARE(Selection().LICQUOTA, licQuota);
    // Both picks load the workstations, so AllWs is counted twice.
    QCOMPARE(Selection().LicenceQuotaGB, gb);
    QCOMPARE(LicenceType()->currentText(), QStringLiteral("5 Gt"));
    QCOMPARE(Service.Count(QStringLiteral("AllWs")), 2);
  }

  // An unreadable capacity ends the display with the conversion's message: no licence types, no
  // workstations, and no save of the half-shown customer.
  void capacityNotANumber() {
    QStringList record = FullRecord();
    // Index 10 is the used-capacity text; here it holds no pipe and no number.
    record[10] = QStringLiteral("abc");
    Service.Replace(QStringLiteral("GetC2"), Body(record));
    Pick(1, 0);
    // The conversion's own message follows the "Yhteysvirhe: " prefix and is recorded as an Error
    // dialog.
    QCOMPARE(Dialogs->Texts(), QStringList{"Yhteysvirhe: 'abc' is not a valid integer value"});
    QCOMPARE(Dialogs->Records[0].Kind, TDialogKind::Error);
    // Fields shown before the failure stay: this record's company is Alfa Oy, although row 0 of
    // the out-of-use list was clicked.
    QCOMPARE(Edit("asCompany")->text(), QStringLiteral("Alfa Oy"));
    QCOMPARE(LicenceType()->count(), 0);
    QCOMPARE(Status()->currentText(), QStringLiteral("Käytössä"));  // the out-of-use status is skipped too
    QCOMPARE(Service.Count(QStringLiteral("AllWs")), 0);
    QTest::keyClicks(Edit("asPhone"), "1");
    QVERIFY(SaveDisabled());
  }

  void transportFailureWhileShowing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("recordShown");
    // When the record request fails, nothing of the customer is shown.
    QTest::newRow("customer record") << "GetC2" << false;
    // When only the workstation request fails, the record is already on screen, but saving stays
    // disabled.
    QTest::newRow("workstation list") << "AllWs" << true;
  }
  void transportFailureWhileShowing() {
    QFETCH(QString, command);
    QFETCH(bool, recordShown);
    TScriptedAnswer failure;
    // A transport status, not a service answer. The pane shows the HTTP status line after
    // "Yhteysvirhe: ".
    failure.Status = 503;
    Service.Replace(command, failure);
    Pick(0, 0);
    QCOMPARE(Dialogs->Texts(), QStringList{"Yhteysvirhe: HTTP/1.1 503 Service Unavailable"});
    QCOMPARE(Edit("asCompany")->text(), recordShown ? QStringLiteral("Alfa Oy") : QString());
    QVERIFY(SaveDisabled());
  }

  void clickOnEmptySpace() {
    Pick(0, 0);
    QTest::keyClicks(Edit("asPhone"), "9");
    QVERIFY(SaveEnabled());
    Service.ClearRequests();
    Find<QTabWidget>(QStringLiteral("PageControl2"))->setCurrentIndex(1);
    QWidget* viewport = Pane()->NotInUseList()->viewport();
    // Clicks 3 pixels above the bottom of the viewport. The out-of-use list has only two rows, so
    // the click lands on no row.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, viewport->height() - 3));
    QVERIFY(Service.Requests().isEmpty());
    // A click on no row clears the status items and the contract but keeps the other shown fields,
    // and requests nothing.
    QCOMPARE(Status()->count(), 0);
    QVERIFY(Edit("edContract")->text().isEmpty());
    QCOMPARE(Edit("asCompany")->text(), QStringLiteral("Alfa Oy"));
    // Without a status the customer cannot be saved: its state would be lost.
    QVERIFY(SaveDisabled());
    QTest::keyClicks(Edit("asPhone"), "9");
    QVERIFY(SaveDisabled());
  }

  void editsEnableSaving_data() {
    QTest::addColumn<QString>("name");
    // Every field a user may type into or choose from on this pane; the read-only licence fields
    // are left out.
    for (const char* name :
         {"asCompany", "asAdress", "asPostal", "asCity", "asPhone", "asEmail", "asContact", "asYtunnus",
          "edContract", "asSeller", "asMemo", "asLicenceType", "asStatuscb"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }
  void editsEnableSaving() {
    QFETCH(QString, name);
    Pick(0, 0);
    QVERIFY(SaveDisabled());
    QWidget* control = Find(name);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
      // Key_Up moves each box one item back from its shown value (Käytössä to Demo, 5 Gt to 1 Gt),
      // which counts as a user edit.
      QTest::keyClick(box, Qt::Key_Up);
    } else {
      QTest::keyClicks(control, "x");
    }
    QVERIFY(SaveEnabled());
  }

  void readOnlyAndProgrammaticChangesDoNotEnableSaving() {
    Pick(0, 0);
    // The field is read-only, so the keystroke changes nothing and enables no save.
    QTest::keyClicks(Edit("edLicencekey"), "x");
    QCOMPARE(Edit("edLicencekey")->text(), QStringLiteral("alfalic"));
    // Selecting a row of "Ei käytössä" sets the status, which is no edit of the user's.
    Pane()->NotInUseList()->SelectRow(0);
    QCOMPARE(Status()->currentIndex(), 2);
    QVERIFY(SaveDisabled());
  }

  void saving() {
    Pick(0, 0);
    Edit("asCompany")->setText(QStringLiteral("Äijälä & Co €"));
    // Ω cannot be written in Windows-1252, so it is sent as '?'. Ä, ä and € can, and come back
    // unchanged.
    Edit("asCity")->setText(QStringLiteral("Ωmega"));  // outside the code page
    Edit("asYtunnus")->clear();
    QTest::keyClicks(Edit("asYtunnus"), "7654321-0");
    Memo()->selectAll();
    // The memo goes out as one space and two hex digits per character, with ¶ after each line, as
    // the expected memo= line below shows for rivi1 and rivi2.
    QTest::keyClicks(Memo(), QStringLiteral("rivi1\u00B6rivi2"));  // a typed "¶" starts a line
    QCOMPARE(Memo()->toPlainText(), QStringLiteral("rivi1\nrivi2"));
    // The item reads "VD2.5 Gt" but is sent as "VD2,5 Gt".
    Choose(LicenceType(), 4);  // VD2.5 Gt
    // Demo keeps the customer in the in-use list: the save sends dis=0 and demo=1, and both lists
    // keep their rows.
    Choose(Status(), 0);       // Demo, staying in "Käytössä"
    QVERIFY(SaveEnabled());
    Service.Answer(QStringLiteral("UC2"), QByteArray("1"));
    ClickSave();
    // The confirmation is a ConfirmOkCancel dialog, and the success note comes only after the
    // update returns "1".
    QCOMPARE(Dialogs->Texts(), (QStringList{"Haluatko varmasti päivittää asiakkaan?", "Päivitys onnistui."}));
    QCOMPARE(Dialogs->Records[0].Kind, TDialogKind::ConfirmOkCancel);
    QCOMPARE(Dialogs->Records[1].Kind, TDialogKind::Information);
    // The full parameter list: access level 2 gives pid=2, and seid 1001 and uid 20001 come from
    // the signed-in user and the shown record. Fields the user did not touch, such as the address,
    // are resent as shown.
    QCOMPARE(Decoded(Service.Last(QStringLiteral("UC2")).Body),
             (QStringList{"us=testi", "pwd=" + QString::fromLatin1(kHash), "pid=2", "seid=1001", "uid=20001",
                          "comp=Äijälä & Co €", "addr=Mannerheimintie 1", "pc=00100", "ci=?mega",
                          "puh=09 123 456", "con=Aino Alfa", "sel=Vendrel Oy", "em=info@alfa.fi", "dis=0",
                          "lic=VD2,5 Gt", "memo= 72 69 76 69 31\u00B6 72 69 76 69 32\u00B6", "demo=1",
                          "snro=SOP-1", "ytunnus=7654321-0"}));
    // A successful save disables the buttons again until the next edit.
    QVERIFY(SaveDisabled());
    QCOMPARE(Captions(Pane()->InUseRows()), (QStringList{"Alfa Oy", "beta Oy", "Gamma Ky", "Öljy Oy"}));
    QCOMPARE(Pane()->NotInUseRows()->RowCount(), 2);
    QCOMPARE(Pane()->Lastlist(), 0);
  }

  // A type the user may not give is not among the items: the customer keeps the one it has.
  void licenceTypeNotOffered() {
    QStringList record = FullRecord();
    record[12] = QStringLiteral("50 Gt");
    Service.Replace(QStringLiteral("GetC2"), Body(record));
    Pick(0, 0);
    // No item matches "50 Gt", so the box shows nothing.
    QCOMPARE(LicenceType()->currentIndex(), -1);
    QTest::keyClicks(Edit("asPhone"), "0");
    Service.Answer(QStringLiteral("UC2"), QByteArray("1"));
    ClickSave();
    // The save sends the type held from the record, not an item of the box.
    QVERIFY(Decoded(Service.Last(QStringLiteral("UC2")).Body).contains(QStringLiteral("lic=50 Gt")));
  }

  void savingRefusedOrCancelled_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    // The user cancels: no update is sent.
    QTest::newRow("cancelled") << false << QByteArray()
                               << QStringList{"Haluatko varmasti päivittää asiakkaan?"};
    // For UC2, "0" means the update failed ("1" is success).
    QTest::newRow("refused") << true << QByteArray("0")
                             << QStringList{"Haluatko varmasti päivittää asiakkaan?",
                                            "Päivitys epäonnistui."};
    // A service error shows its own text and then the general failure note.
    QTest::newRow("service error") << true << QByteArray("55\r\nHuolto")
                                   << QStringList{"Haluatko varmasti päivittää asiakkaan?",
                                                  "Palvelinvirhe : Huolto", "Päivitys epäonnistui."};
  }
  void savingRefusedOrCancelled() {
    QFETCH(bool, confirm);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    Pick(0, 1);
    // The status is changed too, so a failed save must not move beta Oy to the other list.
    Choose(Status(), 2);
    QTest::keyClick(Edit("asPhone"), Qt::Key_End);  // a shown field starts at its beginning
    QTest::keyClicks(Edit("asPhone"), "5");
    // Answers the confirmation with OK or Cancel.
    Dialogs->Answer({confirm});
    if (!answer.isEmpty()) Service.Answer(QStringLiteral("UC2"), answer);
    ClickSave();
    QCOMPARE(Dialogs->Texts(), shown);
    QCOMPARE(Service.Count(QStringLiteral("UC2")), confirm ? 1 : 0);
    if (confirm) QCOMPARE(Dialogs->Records.last().Kind, TDialogKind::Error);
    // The typed "5" lands after the shown number because of the End key; the edit survives the
    // failed save.
    QCOMPARE(Edit("asPhone")->text(), QStringLiteral("09 123 4565"));
    // After a failure the edits are still unsaved, so saving stays enabled.
    QVERIFY(SaveEnabled());
    QCOMPARE(Pane()->InUseRows()->RowCount(), 4);
    QCOMPARE(Pane()->NotInUseRows()->RowCount(), 2);
  }

  void movesBetweenLists() {
    // The same "1" answers all three saves in this test.
    Service.Answer(QStringLiteral("UC2"), QByteArray("1"));
    auto* lists = Find<QTabWidget>(QStringLiteral("PageControl2"));
    Pick(0, 1);  // beta Oy
    // Status 2, Ei käytössä, turns the save into a move out of use.
    Choose(Status(), 2);
    ClickSave();
    // Index 13 is dis, the out-of-use flag.
    QCOMPARE(Decoded(Service.Last(QStringLiteral("UC2")).Body).mid(13, 1), QStringList{"dis=1"});
    // The saved row leaves the in-use list and is inserted into the out-of-use list in sorted
    // position, here first.
    QCOMPARE(Captions(Pane()->InUseRows()), (QStringList{"Alfa Oy", "Gamma Ky", "Öljy Oy"}));
    QCOMPARE(Captions(Pane()->NotInUseRows()), (QStringList{"beta Oy", "keskeytetty Ky", "Vanha Oy"}));
    QCOMPARE(Pane()->NotInUseRows()->SubItem(0, 1), QStringLiteral("20002"));
    // The pane switches to the out-of-use tab and selects the moved row, so it stays the one being
    // edited.
    QCOMPARE(lists->currentWidget()->objectName(), QStringLiteral("tabNotUse"));
    QCOMPARE(Pane()->NotInUseList()->SelectedRow(), 0);
    QCOMPARE(Pane()->Lastlist(), 1);
    QCOMPARE(Pane()->EditedRow(), 0);
    QVERIFY(SaveDisabled());

    // Saved again out of use: stays where it is.
    QTest::keyClicks(Edit("asPhone"), "1");
    ClickSave();
    // A save that keeps the status moves nothing.
    QCOMPARE(Pane()->NotInUseRows()->RowCount(), 3);

    // Status 1, Käytössä, moves the customer back.
    Choose(Status(), 1);  // back in use
    ClickSave();
    const QStringList sent = Decoded(Service.Last(QStringLiteral("UC2")).Body);
    QCOMPARE(sent.mid(13, 1), QStringList{"dis=0"});
    // The memo was never edited, yet it goes out exactly as the record gave it: the note survives
    // a round trip unchanged.
    QCOMPARE(sent.mid(15, 2), (QStringList{"memo= 41 62\u00B6 43\u00B6", "demo=0"}));
    QCOMPARE(Captions(Pane()->InUseRows()), (QStringList{"Alfa Oy", "beta Oy", "Gamma Ky", "Öljy Oy"}));
    QCOMPARE(Captions(Pane()->NotInUseRows()), (QStringList{"keskeytetty Ky", "Vanha Oy"}));
    QCOMPARE(lists->currentWidget()->objectName(), QStringLiteral("tabInUse"));
    // beta Oy is back at row 1 of the in-use list, which becomes the list and row being edited.
    QCOMPARE(Pane()->InUseList()->SelectedRow(), 1);
    QCOMPARE(Pane()->Lastlist(), 0);
    QCOMPARE(Pane()->EditedRow(), 1);

    // And as a demo from "Ei käytössä": the same move, with the demo flag.
    Pick(1, 1);  // Vanha Oy
    // Demo from the out-of-use list moves the customer in just as Käytössä does.
    Choose(Status(), 0);
    ClickSave();
    QCOMPARE(Decoded(Service.Last(QStringLiteral("UC2")).Body).mid(15, 2),
             (QStringList{"memo= 41 62\u00B6 43\u00B6", "demo=1"}));
    // Vanha Oy is placed by sort order, at row 3 between Gamma Ky and Öljy Oy.
    QCOMPARE(Captions(Pane()->InUseRows()),
             (QStringList{"Alfa Oy", "beta Oy", "Gamma Ky", "Vanha Oy", "Öljy Oy"}));
    QCOMPARE(Captions(Pane()->NotInUseRows()), QStringList{"keskeytetty Ky"});
    QCOMPARE(Pane()->InUseList()->SelectedRow(), 3);
  }

  void removing_data() {
    QTest::addColumn<int>("list");
    QTest::newRow("from Käytössä") << 0;
    QTest::newRow("from Ei käytössä") << 1;
  }
  void removing() {
    QFETCH(int, list);
    // For SUTR, "0" is the success answer, the opposite of UC2.
    Service.Answer(QStringLiteral("SUTR"), QByteArray("0"));
    Pick(list, 1);
    const QString id = Selection().CurrentCustomerID;
    // Index 3, Poista asiakas, turns the save button into a removal.
    Choose(Status(), 3);
    ClickSave();
    QCOMPARE(Dialogs->Texts(),
             (QStringList{"Haluatko varmasti poistaa asiakkaan?", "Poistaminen onnistui."}));
    QCOMPARE(Dialogs->Records[0].Kind, TDialogKind::ConfirmOkCancel);
    QCOMPARE(Dialogs->Records[0].DefaultButton, TDefaultButton::Refuse);  // Enter does not remove
    QCOMPARE(Dialogs->Records[1].Kind, TDialogKind::Information);
    // The removal is addressed by the id read before the save, with the common lines of level 2.
    QCOMPARE(Service.Last(QStringLiteral("SUTR")).Body, CommonLines(2) + "uid=" + id.toLatin1() + "\r\n");
    // Row 1 of list 0 is beta Oy and row 1 of list 1 is Vanha Oy; only that row leaves its list.
    const QStringList inUse = list == 0 ? QStringList{"Alfa Oy", "Gamma Ky", "Öljy Oy"}
                                        : QStringList{"Alfa Oy", "beta Oy", "Gamma Ky", "Öljy Oy"};
    const QStringList notInUse =
        list == 1 ? QStringList{"keskeytetty Ky"} : QStringList{"keskeytetty Ky", "Vanha Oy"};
    QCOMPARE(Captions(Pane()->InUseRows()), inUse);
    QCOMPARE(Captions(Pane()->NotInUseRows()), notInUse);
    QCOMPARE(Status()->currentIndex(), -1);
    QVERIFY(Selection().CurrentCustomerID.isEmpty());
    QVERIFY(Edit("asCompany")->text().isEmpty());
    QVERIFY(Edit("asYtunnus")->text().isEmpty());
    // The removed customer's workstations are cleared from the workstations pane as well.
    QCOMPARE(Form->findChild<TWorkstationsPane*>()->Rows()->RowCount(), 0);
    QVERIFY(SaveDisabled());
    // Nothing more can be saved for the removed customer, nor reach the row that took its place.
    QTest::keyClicks(Edit("asCompany"), "Uusi");
    QVERIFY(SaveDisabled());
    Service.ClearRequests();
    // Even a direct call of the save handler sends nothing after a removal.
    Pane()->asSaveSettingsClick();
    QVERIFY(Service.Requests().isEmpty());
  }

  void removalRefusedOrCancelled_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("cancelled") << false << QByteArray()
                               << QStringList{"Haluatko varmasti poistaa asiakkaan?"};
    // For SUTR, "1" means the removal failed.
    QTest::newRow("refused") << true << QByteArray("1")
                             << QStringList{"Haluatko varmasti poistaa asiakkaan?",
                                            "Poistaminen epäonnistui."};
    QTest::newRow("service error") << true << QByteArray("55\r\nEi oikeutta")
                                   << QStringList{"Haluatko varmasti poistaa asiakkaan?",
                                                  "Palvelinvirhe : Ei oikeutta", "Poistaminen epäonnistui."};
  }
  // After a cancel or a failure, the status stays at Poista asiakas, the customer stays selected
  // and saving stays enabled, so the user can try again.
  void removalRefusedOrCancelled() {
    QFETCH(bool, confirm);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    Pick(0, 0);
    Choose(Status(), 3);
    Dialogs->Answer({confirm});
    if (!answer.isEmpty()) Service.Answer(QStringLiteral("SUTR"), answer);
    ClickSave();
    QCOMPARE(Dialogs->Texts(), shown);
    QCOMPARE(Service.Count(QStringLiteral("SUTR")), confirm ? 1 : 0);
    QCOMPARE(Pane()->InUseRows()->RowCount(), 4);
    QCOMPARE(Status()->currentIndex(), 3);
    QCOMPARE(Selection().CurrentCustomerID, QStringLiteral("20001"));
    QVERIFY(SaveEnabled());
  }

  // The general error handler shows a failure of a save or removal; the lists stay as they were.
  void transportFailureWhileSaving_data() {
    // Status 2 makes the save an update (UC2); status 3 makes it a removal (SUTR).
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("question");
    QTest::newRow("move out of use") << "UC2" << 2 << "Haluatko varmasti päivittää asiakkaan?";
    QTest::newRow("removal") << "SUTR" << 3 << "Haluatko varmasti poistaa asiakkaan?";
  }
  void transportFailureWhileSaving() {
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(QString, question);
    TScriptedAnswer failure;
    failure.Status = 500;
    Service.Answer(command, failure);
    // Row 2 of the in-use list is Gamma Ky, 20006.
    Pick(0, 2);
    Choose(Status(), status);
    ClickSave();
    // Unlike a failure while showing, this message has no "Yhteysvirhe: " prefix and comes as an
    // Error dialog right after the confirmation.
    QCOMPARE(Dialogs->Texts(), (QStringList{question, "HTTP/1.1 500 Internal Server Error"}));
    QCOMPARE(Dialogs->Records[1].Kind, TDialogKind::Error);
    QCOMPARE(Service.Count(command), 1);
    QCOMPARE(Captions(Pane()->InUseRows()), (QStringList{"Alfa Oy", "beta Oy", "Gamma Ky", "Öljy Oy"}));
    QCOMPARE(Captions(Pane()->NotInUseRows()), (QStringList{"keskeytetty Ky", "Vanha Oy"}));
    // The row and the customer stay selected, and the edits stay unsaved.
    QCOMPARE(Pane()->InUseList()->SelectedRow(), 2);
    QCOMPARE(Selection().CurrentCustomerID, QStringLiteral("20006"));
    QVERIFY(SaveEnabled());
  }

  void licenceNumberCopied() {
    // The desktop double records what the pane puts on the clipboard, within this test's scope.
    TDesktopDouble desktop;
    Pick(0, 0);
    QTest::mouseDClick(Label("asLicNum"), Qt::LeftButton);
    // A double click on the licence number label copies the label's text.
    QCOMPARE(desktop.Clipboard, QStringLiteral("alfalic"));
  }

  void noteLength() {
    QStringList record = FullRecord();
    // 4998 entries and a closing ¶ give 4998 characters, since a final ¶ adds no newline.
    record[16] = QString(" 61").repeated(4998) + QChar(0x00B6);
    Service.Replace(QStringLiteral("GetC2"), Body(record));
    Pick(0, 0);
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo(), "xyz");
    // The memo takes at most 5000 characters: 4998 + "xy" = 5000, and the "z" is dropped.
    QCOMPARE(Memo()->toPlainText().size(), 5000);
    QVERIFY(Memo()->toPlainText().endsWith(QStringLiteral("axy")));

    // A longer note from the service is shown whole; typing adds nothing to it, deleting works.
    record[16] = QString(" 62").repeated(5003);
    Service.Replace(QStringLiteral("GetC2"), Body(record));
    Pick(0, 1);
    // A note longer than the limit is still shown whole: 5003 characters.
    QCOMPARE(Memo()->toPlainText(), QString(5003, u'b'));
    Memo()->moveCursor(QTextCursor::Start);
    // Typing into an over-long note adds nothing...
    QTest::keyClicks(Memo(), "c");
    QCOMPARE(Memo()->toPlainText(), QString(5003, u'b'));
    QTest::keyClick(Memo(), Qt::Key_Delete);
    // ...but deleting still works: 5003 - 1 = 5002.
    QCOMPARE(Memo()->toPlainText().size(), 5002);
  }

  void clearingThePane() {
    Pick(0, 0);
    // Empties both lists, the boxes, the fields, the quota display and the selection's customer
    // and quota.
    Pane()->ClearPane();
    QCOMPARE(Pane()->InUseRows()->RowCount(), 0);
    QCOMPARE(Pane()->NotInUseRows()->RowCount(), 0);
    QCOMPARE(Status()->count(), 0);
    QCOMPARE(LicenceType()->count(), 0);
    QCOMPARE(LicenceType()->currentText(), QString());
    for (const char* name :
         {"asCompany", "asContact", "edLicencekey", "edLicencepwd", "edContract", "asYtunnus"}) {
      QVERIFY2(Edit(name)->text().isEmpty(), name);
    }
    QVERIFY(Memo()->toPlainText().isEmpty());
    QCOMPARE(Quota()->value(), 0);
    QCOMPARE(Quota()->text(), QString());
    QCOMPARE(Quota()->toolTip(), QString());
    QVERIFY(Selection().CurrentCustomerID.isEmpty());
    QCOMPARE(Selection().LICQUOTA, 0);
    // Clearing also brings the in-use tab to the front.
    QCOMPARE(Find<QTabWidget>(QStringLiteral("PageControl2"))->currentWidget()->objectName(),
             QStringLiteral("tabInUse"));
    QVERIFY(SaveDisabled());
    // After clearing there is no customer to save, so typing leaves saving disabled.
    QTest::keyClicks(Edit("asCompany"), "x");
    QVERIFY(SaveDisabled());
  }

  // Turning the wheel to scroll the form must not change a box the user did not touch: three
  // notches over "Tila" once turned "Demo" into "Poista asiakas" and enabled saving.
  void wheelOverAnUnfocusedBoxScrollsInstead() {
    Pick(0, 0);
    const int status = Status()->currentIndex();
    QVERIFY(!Status()->hasFocus());
    // The wheel is sent at the box's centre.
    const QPointF at(Status()->width() / 2.0, Status()->height() / 2.0);
    for (int notch = 0; notch < 3; ++notch) {
      // An angle delta of -120 is one downward notch. The event goes straight to the box, as the
      // wheel would reach it under the cursor.
      QWheelEvent wheel(at, Status()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(Status(), &wheel);
    }
    // The unfocused box ignores all three notches, and no edit is recorded.
    QCOMPARE(Status()->currentIndex(), status);
    QVERIFY(SaveDisabled());

    Status()->setFocus();  // a box the user works in takes the wheel
    QVERIFY(Status()->hasFocus());
    QWheelEvent wheel(at, Status()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Status(), &wheel);
    // Once focused, one notch moves the box down one item.
    QCOMPARE(Status()->currentIndex(), status + 1);
  }

  // The customer's own user: the first licence is shown on activation, read-only, with nothing
  // to save.
  void ownLicenceLayout() {
    // Level 4 is the customer's own user. Start resets the session that init opened at level 2.
    Start(4);
    // At this level, activating the form requests the first licence itself; no row is picked.
    Form->FormActivate();
    // The record request carries the common lines of level 4 and the first customer's id.
    QCOMPARE(Service.Last(QStringLiteral("GetC2")).Body, CommonLines(4) + "uid=20001\r\n");
    QCOMPARE(Edit("asCompany")->text(), QStringLiteral("Alfa Oy"));
    QCOMPARE(Label("asHeader")->text(), QStringLiteral("Lisenssit"));
    for (const char* name :
         {"asCompany", "asAdress", "asPostal", "asCity", "asSeller", "asEmail", "asPhone", "asContact"}) {
      QVERIFY2(Edit(name)->isReadOnly(), name);
      // and looks it: not the white of a field that takes typing
      const QImage look = Edit(name)->grab().toImage();
      QVERIFY2(look.pixelColor(look.width() / 2, look.height() / 2) != QColor(Qt::white), name);
    }
    for (const char* name :
         {"asSeller", "asSellerLabel", "asStatuscb", "asStatuscbLabel", "asLicenceType", "asLicenceTypeLabel",
          "asSaveSettings", "asSaveSettings2", "asSaveSettings3", "asMemo", "customerExtraContent"}) {
      QVERIFY2(!Find(name)->isVisibleTo(Pane()), name);
    }
    auto* tabs = Find<QTabWidget>(QStringLiteral("CustomerTabs"));
    // Only the two tabs named below remain at this level.
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Asiakastiedot"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Lisätiedot"));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(Find("asCompany")->isVisible());
  }
};

// Builds the GUI test program's entry point for this test class.
TALLIMO_GUI_TEST_MAIN(TestCustomersPane)
#include "test_customers_pane.moc"
