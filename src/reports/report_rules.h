#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tallimo {

// The report state of the reports panel: it lives as long as the panel and carries over from one
// report to the next; a button that does not set a value leaves the previous one.
struct TReportState {
  QString SDAY;
  QString EDAY;
  int RepFilter = 0;
  int RepFilter2 = 0;
};

// A report date as the report host reads it: "yyyy,MM,dd".
QString ReportDate(QDate date);
QDate LastDayOfMonth(QDate date);

// The report name as sent and as the file is named: letters a-z upper-cased, nothing else changed.
QString UpperReportName(const QString& name);

// ".xls" when the file-type text is exactly "Excel", ".pdf" for any other text.
QString ReportExtension(const QString& fileType);

// One part of a local file or folder name made safe to join to a folder: no path separator, no
// "..", no leading dot, no control character, at most `maxLength` characters; "_" when nothing
// is left. A report name is cut to kMaxFilePart, a whole file or folder name to kMaxFileName.
inline constexpr int kMaxFilePart = 120;
inline constexpr int kMaxFileName = 200;
QString SafeFilePart(const QString& part, int maxLength = kMaxFilePart);

// `folder` (the per-user application folder, final slash included) followed by the cleaned
// parts joined by "/". Empty when the folder is empty or the result would not lie inside it.
QString PathInsideFolder(const QString& folder, const QStringList& parts);

// The report file: folder + upper-cased name + "_" + timestamp (yyyyMMdd_hhmmsszzz) + extension.
QString ReportFilePath(const QString& folder, const QString& reportName, const QDateTime& started,
                       const QString& fileType);

// What the request reads from the session and the account selection.
struct TReportContext {
  int Prf = 0;
  QString Seid;
  QString CurrentSellerID, CurrentSellerName;
  QString CurrentCustomerID, CurrentCustomerName;
};

// The twelve form parameters of the report command, in their order.
QStringList ReportParams(const QString& reportName, const TReportContext& context, const TReportState& state,
                         const QString& fileType);

// The one-click report buttons and what each sets before ordering.
enum class TDayRule { Unchanged, Fixed20050101, FixedSlashed, ThisYear, Today, LastOfMonth };
struct TReportButton {
  const char* Button;  // object name
  const char* Report;  // the name handed to RequestReport
  TDayRule Start;
  TDayRule End;
  int RepFilter;  // -1: unchanged
  int RepFilter2;
};
const QList<TReportButton>& ReportButtons();
const TReportButton* FindReportButton(const QString& buttonName);
// Sets the button's fields in `state` for the day `today`.
void ApplyReportButton(const TReportButton& button, QDate today, TReportState& state);

// The report name the new-report dialog's item orders; empty for an item that orders nothing.
QString DialogReportName(const QString& item);

// The invoicing wizard.
struct TInvoiceReport {
  const char* Button;
  const char* Caption;
  const char* Report;
  const char* FailureText;
};
const QList<TInvoiceReport>& InvoiceReports();
QDate WizardEndDate(QDate today);  // the last day of the previous month
QDate WizardDueDate(QDate today);  // the last day of the current month
// The invoice folder of a run started at `now`: folder + "Invoices/" + yyyy-MM-dd_hh.mm.ss + "/";
// empty when `appFolder` is empty.
QString InvoiceFolder(const QString& appFolder, const QDateTime& now);
// The five fixed parameters of an invoice report.
QStringList InvoiceParams(const QString& reportName, QDate endDate);

// The licence-upgrade commands.
// The change date as the service reads it: yyyy-MM-dd hh.mm.ss.zzz (the Finnish time separator).
QString LicenceUpgradeDate(const QDateTime& changed);
QStringList LicenceUpgradeLoadParams();
QStringList LicenceUpgradeUpdateParams(qint64 id, const QDateTime& changed, bool accepted);
// How the service answered one update.
enum class TUpdateAnswer { Accepted, Refused, Other };
TUpdateAnswer ReadUpdateAnswer(const QByteArray& answer);
// True when a load answer is a refusal ("-1" or empty).
bool IsLoadRefusal(const QByteArray& answer);

}  // namespace tallimo
