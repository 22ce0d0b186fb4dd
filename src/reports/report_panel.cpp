/*
 * Drives the report panel's strip of report buttons. ApplyProfile shows and hides button panels by
 * profile level, session flag and layout, and finally drops panels whose button ended hidden. A
 * report button first writes its dates and filters into state_, through ApplyReportButton or the
 * new-report dialog, and then RequestReport downloads the report into a file under the application
 * data folder and shows it in the embedded report view. The RS wizard and the licence-upgrade
 * dialog run modally from their own buttons, and two arrow buttons scroll the strip.
 */
#include "reports/report_panel.h"

#include <QFileInfo>
#include <QScrollBar>

#include "accounts/account_view.h"
#include "platform/dialogs.h"
#include "platform/form_fields.h"
#include "platform/general_error.h"
#include "reports/licence_upgrade_form.h"
#include "reports/new_report_form.h"
#include "reports/report_view.h"
#include "reports/rs_wizard.h"
#include "service/clock.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/session.h"
#include "service/transport_error.h"
#include "service/wait_cursor.h"
#include "ui_report_panel.h"

namespace tallimo {

namespace {
// Pixels the strip's scroll bar moves per arrow click.
constexpr int kButtonStep = 134;

}  // namespace

TReportPanel::TReportPanel(TAccountView& view, QWidget* parent)
    : QWidget(parent), view_(view), ui_(std::make_unique<Ui::TReportPanel>()) {
  ui_->setupUi(this);
  // Stays hidden until RequestReport shows it in place of ReportViewHint.
  reportView_ = new TReportView(ui_->ReportViewHost);
  reportView_->hide();
  ui_->ReportViewHost->layout()->addWidget(reportView_);
  connect(ui_->btnRBprev, &QToolButton::clicked, this, &TReportPanel::btnRBprevClick);
  connect(ui_->btnRBnext, &QToolButton::clicked, this, &TReportPanel::btnRBnextClick);
  // Buttons are found by the object names in the ReportButtons table; a name with no matching
  // button is skipped, and btnRSSEURANTA gets its own handler that asks before ordering.
  for (const TReportButton& button : ReportButtons()) {
    auto* b = findChild<QPushButton*>(QLatin1StringView(button.Button));
    if (!b) continue;
    if (b == ui_->btnRSSEURANTA) {
      connect(b, &QPushButton::clicked, this, Guarded([this] { btnRSSEURANTAClick(); }));
    } else {
      connect(b, &QPushButton::clicked, this, Guarded([this, &button] { ReportButtonClick(button); }));
    }
  }
  connect(ui_->btnUUSIRPT, &QPushButton::clicked, this, Guarded([this] { btnUUSIRPTClick(); }));
  connect(ui_->btnRSW, &QPushButton::clicked, this, Guarded([this] { btnRSWClick(); }));
  connect(ui_->btnLICENCEUPG, &QPushButton::clicked, this, Guarded([this] { btnLICENCEUPGClick(); }));
}

TReportPanel::~TReportPanel() = default;

void TReportPanel::ApplyProfile(bool brontalLayout) {
  const TSession& session = Session();
  // Level rules first, then the flag, the brontal layout and the level-1-only panels, with
  // HideEmptyButtonPanels last so it sees every button's final state.
  ApplyLevelRules(session.Prf);
  // The flag can re-show the invoice panel at level 2, which the level rules hid.
  if (session.HasFlag(QStringLiteral("SHOWRSBTN")) && (session.Prf == 1 || session.Prf == 2)) {
    SetShown(ui_->LMDSimplePanel_INVOICE, true);
    SetShown(ui_->btnLASKUTUS, true);
  }
  if (brontalLayout) ApplyBrontalRules();
  SetShown(ui_->LMDSimplePanel_PROXY, session.Prf == 1);
  SetShown(ui_->LMDSimplePanel_REPLICATION, session.Prf == 1);
  HideEmptyButtonPanels();
}

// The rules run in this order; a later one may override what an earlier one set.
void TReportPanel::ApplyLevelRules(int prf) {
  Ui::TReportPanel& r = *ui_;
  r.LMDSimplePanel_MYYNNINSEURANTA->setVisible(false);
  r.btnMYYNNINSEURANTA->setVisible(false);
  switch (prf) {
    case 1:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_INVOICE->setEnabled(true);
      SetShown(r.LMDSimplePanel_VERSIONS, true);
      SetShown(r.btnVERSIONS, true);
      break;
    case 2:
    case 3:
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_DEMOLICENCE->setVisible(true);
      r.btnDEMOLICENCEREPORT->setVisible(true);
      SetShown(r.LMDSimplePanel_VERSIONS, false);
      SetShown(r.btnVERSIONS, false);
      break;
    case 4:
      // Level 4's sales panel is set visible here, but the sales rule below passes false for it.
      r.LMDSimplePanel_MYYNTI->setVisible(true);
      r.LMDSimplePanel_DEMOLICENCE->setVisible(false);
      SetShown(r.LMDSimplePanel_VERSIONS, false);
      SetShown(r.btnVERSIONS, false);
      break;
    default:
      break;
  }

  const std::pair<QWidget*, QWidget*> levelOne[] = {{r.LMDSimplePanel_INVOICE, r.btnLASKUTUS},
                                                    {r.LMDSimplePanel_RSSEURANTA, r.btnRSSEURANTA},
                                                    {r.LMDSimplePanel_KAPASITEETTI, r.btnKAPASITEETTI},
                                                    {r.LMDSimplePanel_LICENCEUPG, r.btnLICENCEUPG}};
  for (const auto& [panel, button] : levelOne) {
    SetShown(panel, prf == 1);
    SetShown(button, prf == 1);
  }
  const bool sales = prf >= 1 && prf <= 3;
  SetShown(r.LMDSimplePanel_MYYNTI, sales);
  SetShown(r.btnMYYNTI, sales);
  if (prf == 1) {
    SetShown(r.LMDSimplePanel_RSW, true);
    SetShown(r.LMDSimplePanel_MyyntiPoistot, true);
  } else if (prf >= 3 && prf <= 5) {
    SetShown(r.LMDSimplePanel_RSW, false);
  }
}

void TReportPanel::ApplyBrontalRules() {
  Ui::TReportPanel& r = *ui_;
  for (QWidget* panel : std::initializer_list<QWidget*>{
           r.LMDSimplePanel_NEWREPORT, r.LMDSimplePanel_MYYNTI, r.LMDSimplePanel_MyyntiPoistot,
           r.LMDSimplePanel_INVOICE, r.LMDSimplePanel_MYYNNINSEURANTA, r.LMDSimplePanel_DEMOLICENCE,
           r.btnRBprev, r.btnRBnext}) {
    panel->setVisible(false);
  }
  // The version panel is shown at any level in this layout, overriding the level rules.
  SetShown(r.LMDSimplePanel_RSW, false);
  SetShown(r.LMDSimplePanel_LICENCEUPG, false);
  SetShown(r.LMDSimplePanel_VERSIONS, true);
}

// A button panel whose button is hidden would leave an empty gap in the row.
void TReportPanel::HideEmptyButtonPanels() {
  for (QFrame* panel : ui_->ReportButtonStrip->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
    // Only the first button is checked, and isHidden reads the button's own hide flag, so this
    // works even while the panel itself is not yet visible; a panel without buttons stays.
    if (!buttons.isEmpty() && buttons.first()->isHidden()) panel->setVisible(false);
  }
}

void TReportPanel::ReportButtonClick(const TReportButton& button) {
  // The button's table entry sets the dates and filters in state_ from today's date before the
  // request reads them.
  ApplyReportButton(button, Now().date(), state_);
  QString name = QString::fromLatin1(button.Report);
  // In the brontal GUI btnTILANVARAUS orders KV-TILANVARAUSRAPORTTI instead of its table name.
  if (QLatin1StringView(button.Button) == QLatin1StringView("btnTILANVARAUS") && view_.BrontalGUI())
    name = QStringLiteral("KV-TILANVARAUSRAPORTTI");
  RequestReport(name);
}

// The dates and filters are set before the question, and stay set when it is declined.
void TReportPanel::btnRSSEURANTAClick() {
  const TReportButton* button = FindReportButton(QStringLiteral("btnRSSEURANTA"));
  ApplyReportButton(*button, Now().date(), state_);
  if (!ConfirmOkCancel(
          QStringLiteral("Raportin muodostaminen ja lataaminen voi kestää jonkin aikaa. Haluatko jatkaa?"),
          TallimoCaption(), TDialogIcon::Information))
    return;
  RequestReport(QString::fromLatin1(button->Report));
}

void TReportPanel::btnUUSIRPTClick() {
  const TAccountSelection& selection = view_.Selection();
  // The current licence number goes in as the dialog's selectedCustomerID, which OkFilters parses
  // into RepFilter2 for the licence scope.
  TNewReportForm form(TScopeContext{Session().Prf, selection.CurrentSellerID, selection.CurrentSellerName,
                                    selection.CurrentCustomerID, selection.CurrentCustomerName},
                      selection.CurrentLicenceNumber, window());
  // On cancel state_ is untouched; on OK the filters and dates are stored even when
  // DialogReportName gives no name and nothing is requested.
  if (form.exec() != QDialog::Accepted) return;
  state_.RepFilter = form.RepFilter;
  state_.RepFilter2 = form.RepFilter2;
  state_.SDAY = ReportDate(form.StartDate());
  state_.EDAY = ReportDate(form.EndDate());
  const QString name = DialogReportName(form.ChosenReport());
  if (!name.isEmpty()) RequestReport(name);
}

void TReportPanel::btnRSWClick() {
  TRSWIZARD wizard(window());
  wizard.exec();
}

void TReportPanel::btnLICENCEUPGClick() {
  TRSLICENCEUPGRADE form(window());
  form.exec();
}

bool TReportPanel::RequestReport(const QString& reportName) {
  ui_->ReportViewHint->hide();
  reportView_->show();
  const QString fileType = ui_->cbReportFiletype->currentText();
  QString folder;
  AppDataFolder(folder);
  const QString file = ReportFilePath(folder, reportName, Now(), fileType);
  bool arrived = false;
  try {
    // Without the application folder there is nowhere of our own to write the report to.
    if (file.isEmpty()) throw ETransportError(QStringLiteral("Cannot get Local Application Data path"));
    const TSession& session = Session();
    const TAccountSelection& selection = view_.Selection();
    const TReportContext context{session.Prf,
                                 session.Seid,
                                 selection.CurrentSellerID,
                                 selection.CurrentSellerName,
                                 selection.CurrentCustomerID,
                                 selection.CurrentCustomerName};
    TRequester().DoFileRequest(QStringLiteral("Report"), ReportEndpoint(), file,
                               ReportParams(reportName, context, state_, fileType));
    // Success is judged by the file on disk, not by the request returning, and lastFile_ changes
    // only when a file arrived.
    arrived = QFileInfo::exists(file);
    if (arrived) lastFile_ = file;
    // A file the view cannot open leaves it blank but still counts as arrived.
    if (!arrived || !reportView_->Navigate(file)) reportView_->Blank();
  } catch (const std::exception& e) {
    reportView_->Blank();
    // A request the user cancelled is no failure to show.
    if (!dynamic_cast<const ERequestCancelled*>(&e))
      ShowMessage(QStringLiteral("Virhe ladattaessa raporttia."));
    WriteLog(QStringLiteral("Exception - Report Request: ") + ExceptionText(e));
  }
  // Reached after success and after any caught exception, so the cursor is reset either way.
  if (CursorService()) CursorService()->ResetDefault();
  return arrived;
}

// The strip sits in a scroll box without scroll bars; these two buttons move it a button at a time.
void TReportPanel::btnRBprevClick() {
  // A negative x means the strip has been scrolled away from its start; the scroll bar clamps the
  // value at its minimum.
  if (ui_->ReportButtonStrip->x() < 0) {
    QScrollBar* bar = ui_->ReportButtonScroll->horizontalScrollBar();
    bar->setValue(bar->value() - kButtonStep);
  }
}

void TReportPanel::btnRBnextClick() {
  int visibleWidth = 0;
  for (QWidget* panel :
       ui_->ReportButtonStrip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!panel->isHidden()) visibleWidth += panel->width();
  }
  // Scrolls only while the visible panels still reach past the viewport's right edge. Example: a
  // 600-pixel viewport and 1000 pixels of visible panels give -400, so clicks step at x = 0, -134
  // and -268, and stop once x is -402.
  if (ui_->ReportButtonScroll->viewport()->width() - visibleWidth < ui_->ReportButtonStrip->x()) {
    QScrollBar* bar = ui_->ReportButtonScroll->horizontalScrollBar();
    bar->setValue(bar->value() + kButtonStep);
  }
}

}  // namespace tallimo
