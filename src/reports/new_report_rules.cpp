/*
 * Holds the new-report dialog's rules as plain functions of a report name and a context: which
 * reports a profile level sees, how a report sets the dates and the scope box, the sales follow-up
 * period, the scope items, and the filters OK yields. ScopeItems and OkFilters work as a pair,
 * since the position of the chosen scope item becomes RepFilter unless its text marks the selected
 * licence.
 */
#include "reports/new_report_rules.h"

namespace tallimo {

// Level 1 sees nine reports, levels 2 and 3 six, level 4 two; any other level gets an empty list
// and so a dialog with no report to choose.
QStringList ReportsForLevel(int prf) {
  switch (prf) {
    case 1:
      return {QStringLiteral("Demolisenssiraportti"),    QStringLiteral("Laskutusraportti"),
              QStringLiteral("Myynninseurantaraportti"), QStringLiteral("Myyntiraportti"),
              QStringLiteral("Tilanvarausraportti"),     QStringLiteral("Kulvio"),
              QStringLiteral("Valvontaraportti"),        QStringLiteral("Kapasiteettiraportti"),
              QStringLiteral("RS-Seurantaraportti")};
    case 2:
    case 3:
      return {QStringLiteral("Demolisenssiraportti"),
              QStringLiteral("Laskutusraportti"),
              QStringLiteral("Myyntiraportti"),
              QStringLiteral("Tilanvarausraportti"),
              QStringLiteral("Kulvio"),
              QStringLiteral("Valvontaraportti")};
    case 4:
      return {QStringLiteral("Tilanvarausraportti"), QStringLiteral("Valvontaraportti")};
    default:
      return {};
  }
}

TReportDateRule DateRuleFor(const QString& report) {
  using R = TReportDateRule;
  if (report == QStringLiteral("Valvontaraportti") || report == QStringLiteral("Myyntiraportti"))
    return {R::Jan2005, R::Today, true, true, -1};
  if (report == QStringLiteral("Tilanvarausraportti")) return {R::Unchanged, R::Unchanged, false, false, -1};
  if (report == QStringLiteral("Laskutusraportti")) return {R::Jan2005, R::LastOfMonth, false, true, -1};
  if (report == kSalesFollowUp) return {R::FollowUp, R::FollowUp, false, true, -1};
  if (report == QStringLiteral("Kulvio")) return {R::Jan2005, R::Today, false, false, 1};
  if (report == QStringLiteral("Demolisenssiraportti") || report == QStringLiteral("RS-Seurantaraportti"))
    return {R::Unchanged, R::Unchanged, false, false, 1};
  if (report == QStringLiteral("Kapasiteettiraportti")) return {R::Unchanged, R::Unchanged, false, false, 0};
  return {};
}

TPeriod FollowUpPeriod(QDate end) {
  // addMonths keeps the day where the month has it and otherwise uses the month's last day.
  // Example: an end of 15 March 2024 gives back = 14 April 2023 and dayBefore = 14 March 2024, so
  // 1 April 2023 to 31 March 2024.
  const QDate back = end.addMonths(-11).addDays(-1);
  const QDate dayBefore = end.addDays(-1);
  return {QDate(back.year(), back.month(), 1),
          QDate(dayBefore.year(), dayBefore.month(), dayBefore.daysInMonth())};
}

QStringList ScopeItems(const QString& report, const TScopeContext& c) {
  const QString seller = QStringLiteral("Valittu myyjä: ") + c.CurrentSellerName;
  const bool hasSeller = !c.CurrentSellerID.isEmpty();
  const QString licence = QStringLiteral("Valittu lisenssi: ") + c.SelectedCustomername;
  const bool hasLicence = !c.SelectedCustomername.isEmpty();
  const QString all = QStringLiteral("Kaikki");
  const QString own = QStringLiteral("Omat asiakkaat");
  QStringList items;
  // Optional items are appended after the fixed ones, so the fixed items keep their positions, and
  // thus their RepFilter codes, whether or not a seller or licence is known.
  auto addIf = [&items](bool condition, const QString& item) {
    if (condition) items << item;
  };
  const bool one = c.Prf == 1, twoThree = c.Prf == 2 || c.Prf == 3;
  if (report == QStringLiteral("Valvontaraportti")) {
    if (one) {
      items << all << own;
      addIf(hasSeller, seller);
      addIf(hasLicence, licence);
    } else if (twoThree) {
      items << all;
      addIf(hasLicence, licence);
    } else if (c.Prf == 4) {
      items << all;
    }
  } else if (report == QStringLiteral("Tilanvarausraportti")) {
    if (one) {
      items << all << own << seller;
    } else if (twoThree) {
      items << all;
      addIf(!c.CurrentCustomerID.isEmpty(), QStringLiteral("Valittu asiakas: ") + c.SelectedCustomername);
    }
  } else if (report == QStringLiteral("Laskutusraportti") || report == QStringLiteral("Myyntiraportti")) {
    if (one || c.Prf == 2) {
      items << all;
      addIf(hasSeller, seller);
    } else if (c.Prf == 3) {
      items << all;
    }
  } else if (report == kSalesFollowUp) {
    if (one) {
      items << QStringLiteral("Kaikki myyjät") << QStringLiteral("RS-Partnerit");
      addIf(hasSeller, seller);
    } else if (twoThree) {
      items << all;
    }
  } else if (report == QStringLiteral("Demolisenssiraportti")) {
    if (one) {
      items << QStringLiteral("Kaikki myyjät") << QStringLiteral("RS-myyjät") << own;
      addIf(hasSeller, seller);
    } else if (twoThree) {
      items << all << own;
      addIf(hasSeller, seller);
    }
  } else if (report == QStringLiteral("Kulvio")) {
    if (one) {
      items << QStringLiteral("Kaikki myyjät") << QStringLiteral("Omat");
    } else if (c.Prf == 2) {
      items << QStringLiteral("Omat");
    }
  } else if (report == QStringLiteral("Kapasiteettiraportti")) {
    if (one) items << all;
  } else if (report == QStringLiteral("RS-Seurantaraportti")) {
    if (one) {
      items << QStringLiteral("Kaikki RS-myyjät");
      addIf(hasSeller, seller);
    }
  }
  return items;
}

TRepFilters OkFilters(const QString& report, const QStringList& scopeItems, int scopeIndex,
                      const QString& selectedCustomerID, bool optionPicked) {
  TRepFilters f;
  // An index of -1 or past the list leaves both filters 0.
  if (scopeIndex >= 0 && scopeIndex < scopeItems.size()) {
    // The first 17 characters are exactly the licence item's prefix. Example: at level 1 without a
    // seller the licence item sits at index 2 and would give 3, but it is sent as 4, and a licence
    // number that is not a base-10 integer gives RepFilter2 0.
    if (scopeItems[scopeIndex].left(17) == QStringLiteral("Valittu lisenssi:")) {
      f.RepFilter = 4;
      bool ok = false;
      const int licence = selectedCustomerID.toInt(&ok, 10);
      f.RepFilter2 = ok ? licence : 0;
    } else {
      // Example: "Omat asiakkaat" at index 1 gives RepFilter 2.
      f.RepFilter = scopeIndex + 1;
    }
  }
  // The picked option overrides RepFilter2 for the sales follow-up report.
  if (optionPicked && report == kSalesFollowUp) f.RepFilter2 = 1;
  return f;
}

}  // namespace tallimo
