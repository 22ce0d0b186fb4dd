/*
 * Widget-free helpers for the surveillance list: they recognise a refused answer, give the state
 * items and texts, build the table's filter expression from the priority groups and the customer
 * text, and look up a fixed column layout by position. SetPriorityGroups and SetCustomerText each
 * update their part of the filter, and Expression joins the parts.
 */
#include "monitoring/surveillance_rules.h"

#include "service/filter_expression.h"

namespace tallimo {

bool IsAlertRefusal(const QByteArray& answer) {
  // trimmed strips blanks and line breaks, so " -1\r\n" is a refusal, while "-10" is not.
  const QByteArray text = answer.trimmed();
  return text.isEmpty() || text == "-1";
}

const QStringList& SurveillanceStateItems() {
  static const QStringList items = {QStringLiteral("KAIKKI"), QStringLiteral("KÄSITTELEMÄTTÖMÄT"),
                                    QStringLiteral("RATKAISTUT"), QStringLiteral("ODOTTAVAT"),
                                    QStringLiteral("OHITETTAVAT")};
  return items;
}

QString SurveillanceStatePrompt() {
  return QStringLiteral("<< Valitse ryhmä >>");
}

void TSurveillanceFilter::SetPriorityGroups(bool errors, bool warnings, bool other) {
  AlertDataFilter1Str = errors ? QStringLiteral("(PRIORITY=1 OR PRIORITY=2) ") : QString();
  AlertDataFilter2Str = warnings ? QStringLiteral("(PRIORITY=3) ") : QString();
  AlertDataFilter3Str = other ? QStringLiteral("(PRIORITY > 3)") : QString();
  QStringList groups;
  for (const QString* group : {&AlertDataFilter1Str, &AlertDataFilter2Str, &AlertDataFilter3Str}) {
    if (!group->isEmpty()) groups << *group;
  }
  // With no group chosen, the condition is PRIORITY < 0. With errors and other chosen, it is
  // "((PRIORITY=1 OR PRIORITY=2)  OR (PRIORITY > 3))"; the double blank comes from the first
  // group's trailing space.
  AlertDataFilterStr =
      groups.isEmpty() ? QStringLiteral("(PRIORITY < 0)") : u'(' + groups.join(QStringLiteral(" OR ")) + u')';
}

void TSurveillanceFilter::SetCustomerText(const QString& text) {
  // QuoteText doubles a quote in the text, which would otherwise end the literal early.
  AlertDataFilterCustomer =
      text.trimmed().isEmpty()
          ? QString()
          : QStringLiteral("(CUSTOMER LIKE ") + TFilterExpression::QuoteText(u'%' + text + u'%') + u')';
}

QString TSurveillanceFilter::Expression() const {
  if (AlertDataFilterCustomer.isEmpty()) return AlertDataFilterStr;
  return AlertDataFilterStr + QStringLiteral(" AND ") + AlertDataFilterCustomer;
}

QString SurveillanceFooter(qsizetype shownRows) {
  if (shownRows <= 0) return QStringLiteral("Ei hakutuloksia.");
  return QStringLiteral("Hakutuloksia: ") + QString::number(shownRows) + QStringLiteral(" kpl.");
}

QString SurveillanceLoadFailedText() {
  return QStringLiteral("Hakua ei voitu suorittaa.");
}

TColumnLayout SurveillanceColumn(int position) {
  static constexpr TColumnLayout kColumns[] = {
      {45, false},  {45, true}, {50, true}, {55, false}, {30, true}, {250, false}, {110, false},
      {130, false}, {0, false}, {0, false}, {45, true},  {45, true}, {950, false}};
  // A position outside the 13 entries gets the default width, left-aligned.
  if (position < 0 || position >= int(std::size(kColumns))) return {};
  return kColumns[position];
}

}  // namespace tallimo
