#pragma once

#include <QDate>
#include <QDialog>

#include "reports/new_report_rules.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;

namespace tallimo {

// "Uusi Raportti": a report, its scope ("Kohde"), an option and a period, chosen before the
// reports panel orders the report. Sends nothing itself.
class TNewReportForm : public QDialog {
  Q_OBJECT
 public:
  // `context` carries the profile level and the shown seller and customer (its
  // SelectedCustomername the customer pane's name); `selectedCustomerID` the shown licence number.
  TNewReportForm(const TScopeContext& context, const QString& selectedCustomerID, QWidget* parent = nullptr);
  ~TNewReportForm() override;

  QString SelectedCustomername() const { return context_.SelectedCustomername; }
  QString SelectedCustomerID() const { return selectedCustomerID_; }
  int RepFilter = 0;
  int RepFilter2 = 0;

  QString ChosenReport() const;
  QDate StartDate() const;
  QDate EndDate() const;

  void lcbREPORTChange();
  void END_LMDCalendarEditChange();
  void Button1Click();
  void Button2Click();

 private:
  void ApplyDateRule(const TReportDateRule& rule);

  TScopeContext context_;
  QString selectedCustomerID_;
  QComboBox* lcbREPORT_;
  QComboBox* cbView_;
  QComboBox* lcbOPTIONS_;
  QStandardItemModel* options_;
  QLabel* optionsLabel_;
  QDateEdit* start_;
  QDateEdit* end_;
  QLabel* dash_;
  QPushButton* today_;
  QPushButton* ok_;
  bool adjusting_ = false;
};

}  // namespace tallimo
