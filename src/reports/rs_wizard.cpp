/*
 * The invoicing wizard dialog. A bar holds the end and due dates and one button per InvoiceReports
 * entry; the report view sits below. A click runs ReportButton, which disables all buttons, makes
 * a new time-stamped folder in RunReport and downloads the PDF in MakeInvoiceReport, then shows
 * it. The public EndDate, DueDate and InvoicesPath fields are updated along this path. A failed
 * download is thrown past the dialog, while a folder problem is shown with the report's own
 * failure text.
 */
#include "reports/rs_wizard.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/form_fields.h"
#include "platform/general_error.h"
#include "platform/message_window.h"
#include "reports/report_rules.h"
#include "reports/report_view.h"
#include "service/clock.h"
#include "service/endpoints.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/transport_error.h"

namespace tallimo {

TRSWIZARD::TRSWIZARD(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TRSWIZARD"));
  setWindowTitle(QStringLiteral("RS-Wizard"));
  setMinimumSize(400, 300);
  resize(900, 640);

  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("RSWizardBar"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(10, 8, 10, 8);
  barLayout->setSpacing(8);
  end_ = NewDateEdit(QStringLiteral("END_LMDCalendarEdit"), bar);
  due_ = NewDateEdit(QStringLiteral("DD_LMDCalendarEdit"), bar);
  auto* endLabel = new QLabel(QStringLiteral("Loppupäivämäärä"), bar);
  endLabel->setBuddy(end_);
  auto* dueLabel = new QLabel(QStringLiteral("Eräpäivämäärä"), bar);
  dueLabel->setBuddy(due_);
  barLayout->addWidget(endLabel);
  barLayout->addWidget(end_);
  barLayout->addSpacing(8);
  barLayout->addWidget(dueLabel);
  barLayout->addWidget(due_);
  barLayout->addStretch(1);
  for (const TInvoiceReport& report : InvoiceReports()) {
    auto* button = new QPushButton(QString::fromUtf8(report.Caption), bar);
    button->setObjectName(QLatin1StringView(report.Button));
    button->setAutoDefault(false);
    barLayout->addWidget(button);
    buttons_ << button;
    // The lambda holds a reference into the function-static invoice list, which outlives the
    // dialog.
    connect(button, &QPushButton::clicked, this, Guarded([this, &report] { ReportButton(report); }));
  }

  view_ = new TReportView(this);
  view_->setObjectName(QStringLiteral("RSReportWebBrowser"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(view_, 1);

  // FormCreate: last month's end, this month's end as the due date.
  const QDate today = Now().date();
  // The defaults come from the replaceable clock, so a test clock fixes them.
  end_->setDate(WizardEndDate(today));
  DueDate = WizardDueDate(today);
  due_->setDate(DueDate);
}

TRSWIZARD::~TRSWIZARD() = default;

void TRSWIZARD::btnCRSClick() {
  ReportButton(InvoiceReports()[0]);
}
void TRSWIZARD::btnRSCClick() {
  ReportButton(InvoiceReports()[1]);
}
void TRSWIZARD::btnRSLClick() {
  ReportButton(InvoiceReports()[2]);
}

void TRSWIZARD::ReportButton(const TInvoiceReport& report) {
  DueDate = due_->date();
  // EndDate is taken only for the first report in the list, chosen by address, not by name.
  if (&report == &InvoiceReports()[0]) EndDate = end_->date();
  for (QPushButton* b : buttons_) b->setEnabled(false);
  // The buttons come back whatever happens, also when the failure goes on to the general handler.
  struct TEnableAgain {
    // Holds a reference to buttons_, so buttons added later would be re-enabled too.
    QList<QPushButton*>& buttons;
    // Runs as the scope ends, also when MakeInvoiceReport rethrows, so the buttons never stay
    // disabled.
    ~TEnableAgain() {
      for (QPushButton* b : buttons) b->setEnabled(true);
    }
  } enableAgain{buttons_};
  // Only a false return shows the failure text; that happens for folder problems, since download
  // errors are thrown instead.
  if (!RunReport(report)) MsgForm(QString::fromUtf8(report.FailureText));
}

bool TRSWIZARD::RunReport(const TInvoiceReport& report) {
  const QDate endday = end_->date();
  QString appFolder;
  AppDataFolder(appFolder);
  if (appFolder.isEmpty()) {
    WriteLog(QStringLiteral("Error - Cannot get Local Application Data path"));
    InvoicesPath.clear();
    return false;
  }
  // Each run gets a new folder named from Now() to the second; the reports of one run are not
  // collected together.
  InvoicesPath = InvoiceFolder(appFolder, Now());
  if (InvoicesPath.isEmpty() || !MakeFolders(InvoicesPath)) {
    WriteLog(QStringLiteral("Error - Cannot create path: ") + InvoicesPath);
    return false;
  }
  return MakeInvoiceReport(QString::fromLatin1(report.Report), endday);
}

bool TRSWIZARD::MakeInvoiceReport(const QString& reportname, QDate endday) {
  // The name is cleaned and checked to lie inside InvoicesPath; an empty result is turned into a
  // thrown error on the next line.
  const QString file = PathInsideFolder(InvoicesPath, {reportname + QStringLiteral(".PDF")});
  try {
    if (file.isEmpty()) throw ETransportError(QStringLiteral("Cannot create report file in ") + InvoicesPath);
    TRequester().DoFileRequest(QStringLiteral("Report"), ReportEndpoint(), file,
                               InvoiceParams(reportname, endday));
  } catch (const std::exception& e) {
    // The general handler reports the failure's own text after this message.
    if (!dynamic_cast<const ERequestCancelled*>(&e))
      MsgForm(QStringLiteral("Virhe muodostattessa pdf-raporttia."));
    WriteLog(QStringLiteral("Exception - RS-Report Request: ") + ExceptionText(e));
    throw;
  }
  // Success means the download finished; a file the view cannot show still returns true, with the
  // empty page shown.
  if (!view_->Navigate(file)) view_->Blank();
  return true;
}

void TRSWIZARD::MsgForm(const QString& msg) {
  ShowMessageWindow(msg);
}

}  // namespace tallimo
