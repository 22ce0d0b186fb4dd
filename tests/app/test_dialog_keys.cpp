// The keyboard in the console's dialogs: Escape closes each as "cancel" (the message window
// excepted), and Tab walks each form's fields in the order they are seen.
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "accounts/search_form.h"
#include "app/admin_form.h"
#include "app/msg_form.h"
#include "app/pwd_form.h"
#include "groups/group_settings_editor.h"
#include "groups/new_group_form.h"
#include "monitoring/alert_management.h"
#include "monitoring/alerts_data.h"
#include "service/requester.h"
#include "service/transport_error.h"
#include "support/gui_test_main.h"
#include "support/scripted_service.h"

using namespace tallimo;

namespace {

// Builds a fresh dialog for a data row's window name. The alert dialog is handed the caller's
// TDataModule_ALERTS, and both tests declare that module before the dialog, so it is destroyed
// after the dialog. Any name other than the five tested gives nullptr, so every data row must use
// one of these names.
std::unique_ptr<QDialog> Make(const QString& window, TDataModule_ALERTS& alerts) {
  if (window == "sign-in") return std::make_unique<TPwdForm>();
  if (window == "message") return std::make_unique<TMsgForm>();
  if (window == "search") return std::make_unique<TFormSearch>();
  if (window == "new group") return std::make_unique<TNewGroupForm>();
  if (window == "alert") return std::make_unique<TALERTMANAGEMENT>(alerts);
  return nullptr;
}

// Gives each widget the label used in the expected tab orders: its objectName, or its class name
// if it has none, so an unnamed widget still shows up. QTabWidget names its internal bar
// qt_tabwidget_tabbar, so every tab bar would read alike. Naming the bar after its tab widget
// tells them apart: SellerTabs gives SellerTabs.tabs.
QString Name(const QWidget* w) {
  // A tab widget's bar is called by its tab widget.
  if (w->objectName() == QStringLiteral("qt_tabwidget_tabbar"))
    return w->parentWidget()->objectName() + QStringLiteral(".tabs");
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The object names Tab reaches from the first field, once round: shown, enabled widgets that
// take focus by Tab.
QStringList TabOrder(QWidget* window) {
  QStringList names;
  // The window heads its own focus chain, so the walk starts just after it. The loop stops when it
  // gets back to this first widget or reaches the window, and either one means a full turn.
  QWidget* start = window->nextInFocusChain();
  QWidget* w = start;
  do {
    // Each test drops a widget Tab would not land on in this window. That covers no TabFocus in
    // its policy, hidden (isVisibleTo also drops fields on a tab page that is not current),
    // disabled, belonging to another top-level window, or passing focus to a proxy. Children of a
    // QTabBar, such as its scroll buttons, are skipped so each bar counts once.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() &&
        w->window() == window && !w->focusProxy() && !qobject_cast<QTabBar*>(w->parentWidget()))
      names << Name(w);
    w = w->nextInFocusChain();
  } while (w != start && w != window);
  return names;
}

}  // namespace

// Every test builds its window anew for each data row, so no focus, visibility or result carries
// from one row to the next.
class TestDialogKeys : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Escape is "cancel" in every dialog; the message window closes only through "OK".
  void escape_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("closes");
    QTest::newRow("sign-in") << "sign-in" << true;
    QTest::newRow("search") << "search" << true;
    QTest::newRow("new group") << "new group" << true;
    QTest::newRow("alert") << "alert" << true;
    QTest::newRow("message") << "message" << false;
  }
  // open() shows the dialog window-modal and returns at once, unlike exec(), so the test can go on
  // to press keys and read the state.
  void escape() {
    QFETCH(QString, window);
    QFETCH(bool, closes);
    TDataModule_ALERTS alerts;
    auto dialog = Make(window, alerts);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The key goes to the focused field when there is one, as a user's press would; otherwise it
    // goes to the dialog itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(), Qt::Key_Escape);
    // The message window's closes is false, so it must still be visible, and its result is not
    // read.
    QCOMPARE(dialog->isVisible(), !closes);
    if (closes) QCOMPARE(dialog->result(), int(QDialog::Rejected));
  }

  // While a request from a dialog waits, Escape cancels the request and leaves the dialog open.
  void escapeWhileWaitingCancelsOnlyTheRequest() {
    test::TScriptedService service;
    service.UseAsServiceHosts();
    test::TScriptedAnswer slow;
    slow.Body = "ok";
    // 4000 ms against the 300 ms timer below, so the request is still waiting when Escape arrives.
    slow.DelayMs = 4000;
    service.Answer(QStringLiteral("CMD"), slow);
    TFormSearch dialog;
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // This timer can only fire while DoRequest is on the stack if DoRequest keeps the event loop
    // turning as it waits. The Escape goes to the dialog, not to the requester, yet it must end
    // the request.
    QTimer::singleShot(300, this, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QStringList lines;
    // The cancel has to come out of DoRequest as ERequestCancelled, not as an answer in lines.
    QVERIFY_THROWS_EXCEPTION(
        ERequestCancelled, TRequester().DoRequest(QStringLiteral("CMD"), service.BaseUrl() + "/", {}, lines));
    QVERIFY(dialog.isVisible());
    // With nothing waiting any more, the second Escape closes the dialog just as in escape.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
  }

  void tabOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    // Button1 and Button2 are the sign-in and cancel buttons (Kirjaudu and Peruuta in
    // test_pwd_form).
    QTest::newRow("sign-in") << "sign-in" << QStringList{"edUser", "edPwd", "Button1", "Button2"};
    // btnOK is the message window's only stop: its cancel button is hidden once the window is
    // shown, so isVisibleTo keeps it out.
    QTest::newRow("message") << "message" << QStringList{"btnOK"};
    QTest::newRow("search") << "search"
                            << QStringList{"edSeller", "edCustomer", "edWorkstation", "btnSearch",
                                           "ResListView"};
    // "Luo" is enabled by a typed name.
    QTest::newRow("new group") << "new group" << QStringList{"edNewGrpName", "btCancel"};
    // The alert's fields down the left column, its info text on the right, the buttons below it,
    // then the failed files and their buttons.
    QTest::newRow("alert")
        << "alert"
        << QStringList{
               "edSelectedID",          "cbSelectedStatus",      "edSelectedCustomer", "edSelectedPriority",
               "edSelectedWorkstation", "meSelectedINFO",        "btSendMail",         "btUpdateAction",
               "btCloseForm",           "dbgALERTS_FAILEDFILES", "btnFFClipBoard",     "btnFFSaveToFile"};
  }
  // show() without waiting for exposure is enough here. TabOrder reads only the focus chain,
  // policies and isVisibleTo, none of which needs the window on screen.
  void tabOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    TDataModule_ALERTS alerts;
    auto dialog = Make(window, alerts);
    dialog->show();
    QCOMPARE(TabOrder(dialog.get()), order);
  }

  // The main window's panels: the navigation bar, then each pane from the top left, a list before
  // the form beside it, and a two-column form down its left column first.
  void mainWindowTabOrder_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("order");
    // The current panel's own navigation button is never expected. USERS lists no BtnUsers,
    // SURVEILLANCE lists no btnSURVEILLANCE, and GROUPS lists all three buttons with neither of
    // the other two panel names missing, so that button must be out of reach on its own panel.
    QTest::newRow("users") << "USERS"
                           << QStringList{"BtnReports",
                                          "btnSURVEILLANCE",
                                          "jmListView",
                                          "SellerTabs.tabs",
                                          "sellerDetailsScroll",
                                          "jmName",
                                          "jmAddress",
                                          "jmVisitAddress",
                                          "jmPostalcode",
                                          "jmCity",
                                          "jmPhone",
                                          "jmFax",
                                          "jmContact",
                                          "jmConphone",
                                          "jmEmail",
                                          "jmBillid",
                                          "jmQuota",
                                          "SpeedButton2",
                                          "PageControl2.tabs",
                                          "asListView",
                                          "CustomerTabs.tabs",
                                          "customerDetailsScroll",
                                          "asCompany",
                                          "asAdress",
                                          "asPostal",
                                          "asCity",
                                          "asPhone",
                                          "asEmail",
                                          "asContact",
                                          "asLicenceType",
                                          "asStatuscb",
                                          "asYtunnus",
                                          "usListView",
                                          "PageControl1.tabs",
                                          "asLogListView",
                                          "usInfoScroll"};
    QTest::newRow("surveillance") << "SURVEILLANCE"
                                  << QStringList{
                                         "BtnUsers",           "BtnReports",       "cbSURVEILLANCESTATUS",
                                         "btnReload",          "LMDcbShowErrors",  "LMDcbShowWarnings",
                                         "LMDcbShowOther",     "edCustomerFilter", "btClearCustomerFilter",
                                         "DBGrid_SURVEILLANCE"};
    // The row ends at the page control's bar: no field inside GroupPageControl's pages is expected
    // to be reachable.
    QTest::newRow("groups") << "GROUPS" << QStringList{"BtnUsers",  "BtnReports", "btnSURVEILLANCE",
                                                       "usrGroups", "btAddGroup", "GroupPageControl.tabs"};
  }
  // The group settings editor, page by page (the fields an option switches on stay out until it
  // is set); a page of columns goes down each column in turn.
  void groupEditorTabOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    // The settings page control's bar, under the name Name gives it, is expected first on every
    // page, ahead of that page's fields.
    const QString tabs = QStringLiteral("SettingsPageControl.tabs");
    QTest::newRow("timing") << "TabTiming"
                            << QStringList{tabs,
                                           "mRunTime",
                                           "RunDaily",
                                           "RunSelectedDays",
                                           "NoScheduling",
                                           "TRStartTime",
                                           "TREndTime",
                                           "cbTFRunMonday",
                                           "cbTFRunTuesday",
                                           "cbTFRunWednesday",
                                           "cbTFRunThursday",
                                           "cbTFRunFriday",
                                           "cbTFRunSaturday",
                                           "cbTFRunSunday"};
    QTest::newRow("alerts") << "TabAlert"
                            << QStringList{tabs,       "cbAlert1", "cbAlert2", "cbAlert3", "cbAlert4",
                                           "cbAlert5", "cbAlert6", "cbAlert7", "mEmail"};
    QTest::newRow("commands") << "TabCmd"
                              << QStringList{tabs, "edCmdBeforeBCK", "edCmdBeforeBckParams", "edCmdAfterBCK",
                                             "edCmdAfterBckParams"};
    // The file-type boxes come first, then the exclusion list with its edit and button, then the
    // select and unselect buttons. The size filter comes last, with its on/off box before the size
    // and the unit.
    QTest::newRow("file types") << "TabFTFilter"
                                << QStringList{tabs,
                                               "cbFT_MDP",
                                               "cbFT_accdb",
                                               "cbFT_XLS",
                                               "cbFT_XLW",
                                               "cbFT_XLT",
                                               "cbFT_xlsx",
                                               "cbFT_xlsm",
                                               "cbFT_xlsb",
                                               "cbFT_FPHTML",
                                               "cbFT_ONE",
                                               "cbFT_PPT",
                                               "cbFT_PPS",
                                               "cbFT_POT",
                                               "cbFT_pptx",
                                               "cbFT_pptm",
                                               "cbFT_potx",
                                               "cbFT_potm",
                                               "cbFT_ppsx",
                                               "cbFT_ppsm",
                                               "cbFT_MPH",
                                               "cbFT_VDX",
                                               "cbFT_VSD",
                                               "cbFT_VST",
                                               "cbFT_DOC",
                                               "cbFT_RTF",
                                               "cbFT_docx",
                                               "cbFT_docm",
                                               "cbFT_dot",
                                               "cbFT_dotx",
                                               "cbFT_dotm",
                                               "ExludedFileTypes",
                                               "edExludeFT",
                                               "Button9",
                                               "btnSelectAll",
                                               "btnUnSelectAll",
                                               "cbFilterFileSizeActive",
                                               "edFilterFileSize",
                                               "cbFilterFileSize"};
    QTest::newRow("paths") << "TabPath" << QStringList{tabs, "lvBckPaths", "edAddPath", "btAddPath"};
    // Holds a nested page control: only the fields of its current page are listed after its bar.
    QTest::newRow("deletion") << "TabAutoRemove" << QStringList{tabs,
                                                                "rbDisableAutoRemove",
                                                                "rbAutoRemove",
                                                                "rbAutoVerRemove",
                                                                "PageControl_DeleteRules.tabs",
                                                                "lvAutoRemove",
                                                                "edAddAutoRemovePath",
                                                                "edRemoveDays2"};
    QTest::newRow("versions") << "TabVersion"
                              << QStringList{tabs,       "cbUseVersions",  "cbVersions", "cbUseMontlyVersion",
                                             "edNewDFT", "btAddDeltaType", "lvDelta"};
    QTest::newRow("rights") << "TabRights" << QStringList{tabs, "rbAllRights", "rbLimitedRights"};
    // The page's objectName is used as it stands; every row names a page by objectName, not by
    // caption.
    QTest::newRow("connection") << "Yhteys" << QStringList{tabs, "cbConn1"};
    QTest::newRow("e-mail") << "TabEmail" << QStringList{tabs, "EmailWeekReportEdit"};
  }
  void groupEditorTabOrder() {
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    TGroupSettingsEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* pages = editor.findChild<QTabWidget*>(QStringLiteral("SettingsPageControl"));
    // findChild searches the whole tree under pages by objectName, so each row's page name must
    // name a page of this control.
    pages->setCurrentWidget(pages->findChild<QWidget*>(page));
    // QTabWidget hides every page but the current one, so each row holds only the bar and the
    // chosen page's fields.
    QCOMPARE(TabOrder(&editor), order);
  }

  void mainWindowTabOrder() {
    QFETCH(QString, panel);
    QFETCH(QStringList, order);
    TAdminForm form;
    // The panel is selected before show, so the window first appears with the requested panel in
    // place.
    form.SelectPanel(panel);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(TabOrder(&form), order);
  }
};

TALLIMO_GUI_TEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
