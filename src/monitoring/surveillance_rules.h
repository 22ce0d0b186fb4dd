#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tallimo {

// The surveillance list's rules that need no widget: the state filter's items, the filter
// expression in the table's own language, the footer texts and the grid's column layout.

// An answer of the alert commands that is a refusal: "-1" or nothing (blanks and line breaks
// around it aside).
bool IsAlertRefusal(const QByteArray& answer);

// The state filter's items; the selected index is the "sta" sent to the service.
const QStringList& SurveillanceStateItems();
QString SurveillanceStatePrompt();  // "<< Valitse ryhmä >>"

// The filter state of the surveillance list. Each text is empty when its condition is absent.
struct TSurveillanceFilter {
  QString AlertDataFilter1Str;  // "Virheet"
  QString AlertDataFilter2Str;  // "Varoitukset"
  QString AlertDataFilter3Str;  // "Muut"
  QString AlertDataFilterStr;   // the combined priority condition
  QString AlertDataFilterCustomer;

  void SetPriorityGroups(bool errors, bool warnings, bool other);
  // From the customer edit's text after a key release: empty when the text is only blanks,
  // otherwise a LIKE on the untrimmed text, quotes doubled.
  void SetCustomerText(const QString& text);
  // The table's filter: the priority condition, and the customer condition when there is one.
  QString Expression() const;
};

// "Hakutuloksia: N kpl." or "Ei hakutuloksia.".
QString SurveillanceFooter(qsizetype shownRows);
QString SurveillanceLoadFailedText();  // "Hakua ei voitu suorittaa."

// Width and alignment of a grid column, by its position in the packet.
struct TColumnLayout {
  int Width = 0;  // 0: the grid's default width
  bool Centred = false;
};
TColumnLayout SurveillanceColumn(int position);

}  // namespace tallimo
