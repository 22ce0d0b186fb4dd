#include "tour_reports.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "app/admin_form.h"
#include "platform/request_waiter.h"
#include "reports/licence_upgrade_form.h"
#include "reports/new_report_form.h"
#include "reports/rs_wizard.h"

namespace tallimo {

namespace {

// Runs `act` on the modal window of type T once it is shown and no request is waiting.
template <typename T>
void WhenShown(QTimer& timer, const std::function<void(T&)>& act) {
  QObject::connect(&timer, &QTimer::timeout, [&timer, act] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible() || RequestWaiting()) return;
    timer.stop();
    act(*window);
  });
  timer.start(200);
}

}  // namespace

void TourReports(TAdminForm& form, const std::function<void(QWidget*, const QString&)>& shot,
                 const std::function<void(int)>& settle) {
  form.SelectPanel(QStringLiteral("REPORTS"));
  settle(300);
  if (auto* valvonta = form.findChild<QPushButton*>(QStringLiteral("btnVALVONTA"))) {
    valvonta->click();
    settle(800);
    shot(&form, QStringLiteral("report-pdf"));
  }

  // The new-report dialog with a report chosen, then cancelled.
  {
    QTimer driver;
    WhenShown<TNewReportForm>(driver, [&](TNewReportForm& dialog) {
      if (auto* report = dialog.findChild<QComboBox*>(QStringLiteral("lcbREPORT"));
          report && report->count() > 0)
        report->setCurrentIndex(report->findText(QStringLiteral("Valvontaraportti")));
      settle(300);
      shot(&dialog, QStringLiteral("new-report"));
      dialog.reject();
    });
    if (auto* button = form.findChild<QPushButton*>(QStringLiteral("btnUUSIRPT"));
        button && button->isVisible())
      button->click();
  }

  // The invoicing wizard and the licence-upgrade window are offered to level 1 only.
  if (auto* button = form.findChild<QPushButton*>(QStringLiteral("btnRSW")); button && button->isVisible()) {
    QTimer driver;
    WhenShown<TRSWIZARD>(driver, [&](TRSWIZARD& wizard) {
      wizard.btnCRSClick();
      settle(800);
      shot(&wizard, QStringLiteral("invoicing-wizard"));
      wizard.reject();
    });
    button->click();
  }
  if (auto* button = form.findChild<QPushButton*>(QStringLiteral("btnLICENCEUPG"));
      button && button->isVisible()) {
    QTimer driver;
    WhenShown<TRSLICENCEUPGRADE>(driver, [&](TRSLICENCEUPGRADE& window) {
      // The load runs on showing and pauses a second before the reload button returns.
      auto* reload = window.findChild<QPushButton*>(QStringLiteral("btnReload"));
      for (int i = 0; i < 30 && reload && !reload->isEnabled(); ++i) settle(100);
      window.btnAcceptAllClick();
      settle(200);
      shot(&window, QStringLiteral("licence-upgrades"));
      window.reject();
    });
    button->click();
  }
}

}  // namespace tallimo
