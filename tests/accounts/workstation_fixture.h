#pragma once

// The real main window signed in against the scripted service, with the workstations of one
// customer listed in the workstation pane: what the customer pane leaves behind when it shows a
// customer, without depending on it.
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "accounts/account_view.h"
#include "accounts/workstations_pane.h"
#include "app/admin_form.h"
#include "platform/list_view.h"
#include "service/local_log.h"
#include "service/session.h"
#include "support/console_fixture.h"
#include "support/dialog_recorder.h"
#include "support/log_lines.h"
#include "support/scripted_service.h"

namespace tallimo::test {

// Three workstations; the second in a group.
inline const QByteArray kWorkstations =
    "TOIMISTO-PC01\r\n300001\r\n\r\n\r\nTYÖMAA-LT01\r\n300002\r\n205012\r\nKannettavat\r\n"
    "SRV-01\r\n300003\r\n\r\n\r\n";

// A workstation record of 12 fields.
inline QByteArray WorkstationRecord(const QByteArray& used = "1610612736", const QByteArray& state = "0") {
  return used +
         "\r\n6.2.1.840\r\nWindows 10 Pro\r\n14.03.2021 16:30:05\r\n14.03.2021 16:52:41\r\n48211\r\n"
         "312\r\n" +
         state + "\r\n86\r\n9\r\n IT@Virtanen.fi;jorma@virtanen.fi \r\n Jorma Virtanen \r\n";
}

// A history of two runs, eight keys each.
inline QByteArray TwoRuns() {
  return "ST1=14.03.2021 16:30:05\r\nEND1=14.03.2021 "
         "16:52:41\r\nF1=200\r\nHDL1=180\r\nE1=20\r\nID1=300001014\r\n"
         "STA1=0\r\nTYP1=Ajastettu\r\n"
         "ST2=13.03.2021 0:00:00\r\nEND2=13.03.2021 "
         "0:21:13\r\nF2=48101\r\nHDL2=48101\r\nE2=0\r\nID2=300001013\r\n"
         "STA2=1\r\nTYP2=Manuaalinen";
}

class TWorkstationFixture : public TSignedInConsole {
 public:
  // Signs in as a level-1 user with the GUI flags `gui` and lists the customer's workstations.
  bool Start(const QString& gui = QString()) {
    Reset();
    QFile::remove(LogFilePath());
    Service.Answer(QStringLiteral("AllS"), QByteArray("0"));
    Service.Answer(QStringLiteral("AllWs"), kWorkstations);
    Service.Answer(QStringLiteral("GetWs"), WorkstationRecord());
    Service.Answer(QStringLiteral("GetWsStat"), TwoRuns());
    Service.Answer(QStringLiteral("GETGROUPS"), QByteArray("0"));
    if (!SignIn(1, gui)) return false;
    TAccountSelection& s = View().EditSelection();
    s.CurrentCustomerID = QStringLiteral("20501");
    s.LICQUOTA = 53687091200;
    Pane()->LoadWorkstations(s.CurrentCustomerID);
    Service.ClearRequests();
    return true;
  }

  TAccountView& View() { return Form->AccountView(); }
  TWorkstationsPane* Pane() { return Form->findChild<TWorkstationsPane*>(); }
  TListView* List() { return Pane()->List(); }
  QTabWidget* Tabs() { return Find<QTabWidget>("PageControl1"); }
  bool TabShown(const char* name) { return Tabs()->isTabVisible(Tabs()->indexOf(Find(name))); }

  void Pick(int row) {
    List()->SelectRow(row);
    Pane()->usListViewClick();
  }
  // A left click on a row, through the event loop: what escapes a handler reaches the general
  // error handling, as in the program.
  void ClickRow(TListView* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  static QStringList LogLines() { return LogTexts(); }
};

}  // namespace tallimo::test
