#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tallimo {

// The reports the new-report dialog offers at a profile level, in order (none at level 5).
QStringList ReportsForLevel(int prf);

// What choosing a report does to the dialog's dates and to "Kohde".
struct TReportDateRule {
  enum TSet { Unchanged, Jan2005, Today, LastOfMonth, FollowUp };
  TSet Start = Unchanged;
  TSet End = Unchanged;
  bool StartEnabled = false;
  bool EndEnabled = false;
  int ViewEnabled = -1;  // -1 unchanged, 0 disabled, 1 enabled
};
TReportDateRule DateRuleFor(const QString& report);

// The sales-follow-up period for an end date: the first day of the month holding the day before
// the date eleven months back, and the last day of the month holding the day before the end.
struct TPeriod {
  QDate Start, End;
};
TPeriod FollowUpPeriod(QDate end);

// What the scope list is built from.
struct TScopeContext {
  int Prf = 0;
  QString CurrentSellerID, CurrentSellerName;
  QString CurrentCustomerID;
  QString SelectedCustomername;  // the customer shown in the customer pane
};
QStringList ScopeItems(const QString& report, const TScopeContext& context);

// The dialog's results on OK: `scopeIndex` is the selected "Kohde" item (-1 for none),
// `optionPicked` whether an item of the options list has been picked.
struct TRepFilters {
  int RepFilter = 0;
  int RepFilter2 = 0;
};
TRepFilters OkFilters(const QString& report, const QStringList& scopeItems, int scopeIndex,
                      const QString& selectedCustomerID, bool optionPicked);

inline const QString kSalesFollowUp = QStringLiteral("Myynninseurantaraportti");

}  // namespace tallimo
