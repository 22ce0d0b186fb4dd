#pragma once

#include <QDate>
#include <QDialog>
#include <QList>

class QDateEdit;
class QPushButton;

namespace tallimo {

class TReportView;
struct TInvoiceReport;

// "RS-Wizard": the three monthly reseller reports as PDF files in a new, time-stamped invoice
// folder under the application folder, each shown in the wizard.
class TRSWIZARD : public QDialog {
  Q_OBJECT
 public:
  explicit TRSWIZARD(QWidget* parent = nullptr);
  ~TRSWIZARD() override;

  QDate EndDate;
  QDate DueDate;
  QString InvoicesPath;  // the folder of the latest run, final slash included

  void btnCRSClick();
  void btnRSCClick();
  void btnRSLClick();
  // Orders one report into a new invoice folder and shows it. True on success.
  bool MakeInvoiceReport(const QString& reportname, QDate endday);
  void MsgForm(const QString& msg);

  TReportView* View() const { return view_; }

 private:
  void ReportButton(const TInvoiceReport& report);
  bool RunReport(const TInvoiceReport& report);

  QDateEdit* end_;
  QDateEdit* due_;
  QList<QPushButton*> buttons_;
  TReportView* view_;
};

}  // namespace tallimo
